#!/usr/bin/env bash
# Runs a command inside a private X server (1920 x 1080, 24 bits, no window
# manager) and stops the server afterwards. -noreset keeps the server alive
# when its last client disconnects, so that a client leaving just as another
# connects cannot make that connection fail.
set -euo pipefail

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display_number <"$fifo"
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY
"$@"
