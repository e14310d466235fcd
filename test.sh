#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, picture and
# end-to-end) inside a private X server.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh" test
"$root/scripts/build.sh" build
"$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build" --output-on-failure --timeout 600
