#!/usr/bin/env bash
# Installs what is missing, builds, and starts one of the programs:
#   ./run.sh pathmoor     (or: ./run.sh heatloom)
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
program=${1:-pathmoor}
case "$program" in
    pathmoor|heatloom) ;;
    *) echo "usage: $0 pathmoor|heatloom" >&2; exit 2 ;;
esac
"$root/scripts/deps.sh" run
# Only the program and what it needs: the tests build with ./test.sh.
"$root/scripts/build.sh" build --target "$program"
exec "$root/build/bin/$program"
