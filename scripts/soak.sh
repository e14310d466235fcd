#!/usr/bin/env bash
# The long soak, not part of ./test.sh (it takes about an hour):
#   scripts/soak.sh [BUILD_DIR]        (default: build, the normal build)
# Builds the normal build and runs the input storm of each program for
# 100,000 X events (SOAK_EVENTS to change that), the two side by side, each
# in its own private X server. Every storm reads its program's memory after
# 1,000 events and then every 5,000, each time with everything removed and
# the window at 400 x 300, and fails if resident memory at the end exceeds
# that after 1,000 events by more than 8 MB, or if it keeps rising over the
# last half of the run (a least-squares slope above 1 MiB per 10,000
# events). STORM_SEED replays a seed in both storms; without it each storm
# prints the seed it drew. The logs stay in BUILD_DIR/soak/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
events=${SOAK_EVENTS:-100000}
"$root/scripts/deps.sh" test
"$root/scripts/build.sh" "$dir"
logs="$root/$dir/soak"
mkdir -p "$logs"

start=$(date +%s)
declare -A storm
for program in pathmoor heatloom; do
    STORM_EVENTS=$events "$root/scripts/with-xvfb.sh" "$root/$dir/bin/${program}_storm_test" \
        --gtest_filter="Storm*.SeededInputStorm" >"$logs/$program.log" 2>&1 &
    storm[$program]=$!
done

failed=0
for program in pathmoor heatloom; do
    status=0
    wait "${storm[$program]}" || status=$?
    echo "== $program: $( ((status == 0)) && echo passed || echo "FAILED (status $status)")"
    grep -E '^(storm seed|storm figures|  after |memory growth)' "$logs/$program.log" || true
    if ((status != 0)); then
        failed=1
        grep -E -A3 'Failure' "$logs/$program.log" || true
    fi
done
echo "== $((($(date +%s) - start) / 60)) minutes; logs in $logs"
exit $failed
