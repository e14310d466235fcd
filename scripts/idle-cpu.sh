#!/usr/bin/env bash
# Measures what idle editors and viewers cost, end to end, in a private X
# server where a software renderer draws every frame and vertical sync is
# unavailable:
#   scripts/idle-cpu.sh [SECONDS]     (default: 10)
# Builds the programs (Release, in build-bench), then for each case starts
# the program, leaves it alone for a second and reports over SECONDS: the
# frames it presented per second, and the CPU time of the program (all its
# threads) and of the X server, as shares of one core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
"$root/scripts/deps.sh" bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j"$(nproc)" --target heatloom pathmoor >/dev/null
bin="$root/build-bench/bin"

work=$(mktemp -d)
# Frames are counted by a wrapper of glXSwapBuffers preloaded into the program.
cc -shared -fPIC -O2 -o "$work/frame-counter.so" "$root/scripts/frame-counter.c" -ldl
counter="$work/frames"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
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
        'BEGIN { printf "%-26s %5.1f frames/s   program %5.1f%% of a core   X server %5.1f%%\n",
                 name, f / s, 100 * p / hz / s, 100 * x / hz / s }'
}

start "$bin/heatloom"
heatloom=$(wait_for_window 'Heatloom!')
measure "heatloom editor 400x300"
# An ally, an enemy and a building: most cells painted. The editor samples
# the button once per frame, so each press is held for a few frames.
for object in "1 100 100" "2 250 150" "3 175 225"; do
    set -- $object
    xdotool key "$1" mousemove --window "$heatloom" "$2" "$3" mousedown 1 sleep 0.1 mouseup 1
    sleep 0.2
done
measure "heatloom with 3 objects"
stop_program

start "$bin/pathmoor"
editor=$(wait_for_window 'Pathmoor!')
measure "pathmoor editor 400x300"

# Start in cell (0, 0), target in cell (5, 4): a 6 x 5 search, 420 x 350.
xdotool key 1 mousemove --window "$editor" 30 30 click 1
xdotool key 2 mousemove --window "$editor" 380 290 click 1
sleep 0.3
xdotool key Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Pathmoor!$' getwindowgeometry 2>/dev/null |
        grep -q 'Geometry: 420x350' && break
    sleep 0.1
done
measure "pathmoor viewer 420x350"
stop_program
