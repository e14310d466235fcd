#!/usr/bin/env bash
# Measures what idle editors and viewers cost, end to end, in a private X
# server of 3840 x 2160 pixels where a software renderer draws every frame
# and vertical sync is unavailable:
#   scripts/idle-cpu.sh [SECONDS]     (default: 10; 60 gives an idle minute)
# Builds the programs (Release, in build-bench), then for each window size
# (400 x 300, 1920 x 1080, 3840 x 2160) starts each program, sizes its window,
# leaves it alone for a second and reports over SECONDS: the frames it
# presented per second, the CPU time of the program (all its threads) and of
# the X server as shares of one core, and the program's CPU seconds per idle
# minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
"$root/scripts/deps.sh" bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j"$(nproc)" --target heatloom pathmoor >/dev/null
bin="$root/build-bench/bin"

work=$(mktemp -d)
# Frames are counted by a wrapper of glXSwapBuffers preloaded into the program.
c++ -shared -fPIC -O2 -o "$work/frame-counter.so" "$root/tests/e2e/frame_counter.cpp" -ldl
counter="$work/frames"

Xvfb -displayfd 3 -screen 0 3840x2160x24 -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
program=
stop_program() {
    if [ -n "$program" ]; then
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    fi
    program=
}
cleanup() {
    stop_program
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY

ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process and its threads, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

frames() {
    od -An -t u8 -N 8 "$counter" | tr -d ' '
}

start() {
    head -c 8 /dev/zero >"$counter"
    FRAME_COUNT_FILE="$counter" LD_PRELOAD="$work/frame-counter.so" "$@" >/dev/null 2>&1 &
    program=$!
}

# The newest visible window of that title.
wait_for_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1 && return 0
        sleep 0.1
    done
    echo "no window named $1" >&2
    return 1
}

measure() {
    local name=$1 program_start server_start frames_start
    sleep 1
    program_start=$(cpu_ticks "$program")
    server_start=$(cpu_ticks "$server")
    frames_start=$(frames)
    sleep "$seconds"
    awk -v name="$name" -v p="$(( $(cpu_ticks "$program") - program_start ))" \
        -v x="$(( $(cpu_ticks "$server") - server_start ))" -v f="$(( $(frames) - frames_start ))" \
        -v hz="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%-36s %5.1f frames/s   program %5.1f%% of a core   X server %5.1f%%   %5.2f s per idle minute\n",
                 name, f / s, 100 * p / hz / s, 100 * x / hz / s, 60 * p / hz / s }'
}

# Sizes a window and waits until it has that size.
size_window() {
    xdotool windowsize "$1" "$2" "$3"
    for _ in $(seq 100); do
        xdotool getwindowgeometry "$1" | grep -q "Geometry: $2x$3" && return 0
        sleep 0.1
    done
    echo "the window did not take the size $2 x $3" >&2
    return 1
}

for size in 400x300 1920x1080 3840x2160; do
    width=${size%x*}
    height=${size#*x}

    start "$bin/heatloom"
    heatloom=$(wait_for_window 'Heatloom!')
    size_window "$heatloom" "$width" "$height"
    measure "heatloom editor $size, empty"
    # An ally and an enemy. The editor samples the button once per pass, so
    # each press is held for a few passes.
    for object in "1 100 100" "2 250 150"; do
        set -- $object
        xdotool key "$1" mousemove --window "$heatloom" "$2" "$3" mousedown 1 sleep 0.1 mouseup 1
        sleep 0.2
    done
    measure "heatloom editor $size, 2 objects"
    stop_program

    start "$bin/pathmoor"
    editor=$(wait_for_window 'Pathmoor!')
    size_window "$editor" "$width" "$height"
    measure "pathmoor editor $size"

    # Start in the top-left cell, target in the last whole cell: a search
    # spanning the editor's whole cells.
    columns=$(( width / 70 )) rows=$(( height / 70 ))
    xdotool key 1 mousemove --window "$editor" 30 30 click 1
    xdotool key 2 mousemove --window "$editor" $(( columns * 70 - 35 )) $(( rows * 70 - 35 )) click 1
    sleep 0.3
    xdotool key Return
    viewer_size="$(( columns * 70 ))x$(( rows * 70 ))"
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Pathmoor!$' getwindowgeometry 2>/dev/null |
            grep -q "Geometry: $viewer_size" && break
        sleep 0.1
    done
    measure "pathmoor viewer $viewer_size"
    stop_program
done
