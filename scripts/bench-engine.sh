#!/usr/bin/env bash
# The search engine's targets: whole runs of pathmoor --batch and --trace
# beside the textbook yardstick, wall time and peak memory, medians of 5
# (engine_targets). Builds in build-bench like bench.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DGRIDBENCH_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j"$(nproc)" --target engine_targets pathmoor
"$root/build-bench/bin/engine_targets" "$root/build-bench/bin/pathmoor" "$@"

# The editor: pathmoor opening the 2048 x 2048 map with the trace problem
# placed, to its first frame, then Return to the first viewer's first frame
# (frames counted by tests/e2e/frame_counter.cpp), medians of 5.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -shared -fPIC -O2 -o "$work/frame-counter.so" "$root/tests/e2e/frame_counter.cpp" -ldl
argument=$("$root/build-bench/bin/engine_targets" --write "$work")
"$root/scripts/with-xvfb.sh" bash -c '
    now() { date +%s%N; }
    frames() { od -An -tu8 "$1" | tr -d " "; }
    for run in 1 2 3 4 5; do
        count="$0/count"
        head -c 8 /dev/zero >"$count"
        begin=$(now)
        FRAME_COUNT_FILE="$count" LD_PRELOAD="$0/frame-counter.so" "$1" "$2" >/dev/null 2>&1 &
        pid=$!
        until [ "$(frames "$count")" -ge 1 ]; do sleep 0.002; done
        opened=$(now)
        window=$(xdotool search --sync --name "Pathmoor!" | head -1)
        xdotool windowfocus --sync "$window" key Return
        pressed=$(now)
        until [ "$(frames "$count")" -ge 2 ]; do sleep 0.002; done
        shown=$(now)
        kill "$pid"; wait "$pid" 2>/dev/null || true
        echo "$(( (opened - begin) / 1000000 )) $(( (shown - pressed) / 1000000 ))"
    done
' "$work" "$root/build-bench/bin/pathmoor" "$argument" >"$work/times"
open_ms=$(cut -d" " -f1 "$work/times" | sort -n | sed -n 3p)
return_ms=$(cut -d" " -f2 "$work/times" | sort -n | sed -n 3p)
echo "editor   open to first frame $open_ms ms; Return to the viewer's first frame $return_ms ms (medians)"
