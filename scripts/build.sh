#!/usr/bin/env bash
# Configures and builds into the given directory (default: build):
#   build.sh [DIR [--target NAME]... [CMAKE_OPTION...]]
# With --target, only those targets and what they need are built (the run
# command builds the one program it starts); without, everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
targets=()
while [ "${1:-}" = --target ]; do
    targets+=(--target "$2")
    shift 2
done
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/$dir" -j"$(nproc)" "${targets[@]}"
