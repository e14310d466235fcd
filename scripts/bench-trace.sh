#!/usr/bin/env bash
# Times pathmoor --trace on the 512 x 512 maps beside the searches alone
# (the trace/ benchmarks), then measures the peak memory of each in a
# process of its own (trace_peak). Builds in build-bench like bench.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DGRIDBENCH_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j"$(nproc)" --target gridbench_bench trace_peak
"$root/scripts/with-xvfb.sh" "$root/build-bench/bin/gridbench_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter='^trace/' "$@"
echo
echo "Peak resident memory (the trace written to a file):"
trace_file=$(mktemp)
trap 'rm -f "$trace_file"' EXIT
for map in open walls; do
    for mode in search trace; do
        printf '  %-6s %-7s ' "$map" "$mode"
        "$root/build-bench/bin/trace_peak" "$map" "$mode" 2>&1 >"$trace_file" | tail -1
    done
done
