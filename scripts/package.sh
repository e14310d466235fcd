#!/usr/bin/env bash
# Installs what is missing, builds into build/ and makes the Debian package
# there (build/gridbench_<version>_<arch>.deb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" package
"$root/scripts/build.sh" build
cd "$root/build"
cpack -G DEB
