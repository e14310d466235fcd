#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench) and runs them in a private
# X server; extra arguments go to the benchmark program, for example
#   scripts/bench.sh --benchmark_filter=heatloom_frame
# Each benchmark runs 5 times; the report gives the median of the 5 and the
# run ends with the ratios the performance targets are stated in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DGRIDBENCH_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j"$(nproc)" --target gridbench_bench
"$root/scripts/with-xvfb.sh" "$root/build-bench/bin/gridbench_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
