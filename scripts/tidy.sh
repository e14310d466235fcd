#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of
# the project, the benchmarks included, and fails on any finding:
#   scripts/tidy.sh                 every file
#   scripts/tidy.sh FILE...         only these source files
#   scripts/tidy.sh --deep [FILE...]
#                                   the same with the Clang static analyser
#                                   (clang-analyzer-*) too: a few times
#                                   slower, so run by hand, not by ./test.sh
# The compile database comes from a build directory of its own, build-tidy,
# which is only configured, never built. The full output of each file stays
# in build-tidy/tidy/; the findings, each once however many files include
# its header, are printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
clang_tidy=${CLANG_TIDY:-clang-tidy-14}
deep=0
if [ "${1:-}" = --deep ]; then
    deep=1
    shift
fi
"$root/scripts/deps.sh" lint

dir="$root/build-tidy"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDBENCH_BENCHMARKS=ON >/dev/null
logs="$dir/tidy"
rm -rf "$logs"
mkdir -p "$logs"

if [ $# -gt 0 ]; then
    files=()
    for file in "$@"; do
        files+=("$(cd "$(dirname "$file")" && pwd)/$(basename "$file")")
    done
else
    # Every translation unit of the database that lies in the source tree.
    mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$dir/compile_commands.json" |
                             grep -v "^$dir/" | sort -u)
fi

run_one() {
    local file=$1 log checks=()
    log="$logs/$(echo "${file#"$root"/}" | tr / _).log"
    if [ "$deep" -eq 1 ]; then
        # Checks given on the command line come after those of every
        # .clang-tidy, so the benchmarks' two exceptions to the analyser
        # are repeated here (their reasons are in bench/.clang-tidy).
        checks=(--checks='clang-analyzer-*')
        case $file in
            "$root"/bench/*)
                checks=(--checks='clang-analyzer-*,-clang-analyzer-deadcode.DeadStores,-clang-analyzer-cplusplus.NewDeleteLeaks') ;;
        esac
    fi
    "$clang_tidy" -p "$dir" --quiet "${checks[@]}" "$file" >"$log" 2>&1 || echo "$file" >>"$logs/failed"
}
export -f run_one
export clang_tidy deep dir logs root
printf '%s\n' "${files[@]}" | xargs -P"$(nproc)" -I{} bash -c 'run_one "$1"' _ {}

findings=$(cat "$logs"/*.log | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' | sort -u || true)
if [ -z "$findings" ] && [ ! -s "$logs/failed" ]; then
    echo "tidy: no findings in ${#files[@]} files"
    exit 0
fi
if [ -n "$findings" ]; then
    echo "$findings"
    echo "tidy: $(echo "$findings" | wc -l) findings in ${#files[@]} files (full output in $logs)"
fi
if [ -s "$logs/failed" ]; then
    echo "tidy: clang-tidy failed on:"
    sed 's/^/  /' "$logs/failed"
fi
exit 1
