#!/usr/bin/env bash
# Installs what is missing, checks the layout against .clang-format and runs
# the static analysis (any difference or finding fails the run), then builds
# and runs every test (unit, picture and end-to-end) in three builds side by
# side, each test program's tests in X servers of their own:
#   - the normal build (build/);
#   - a build with AddressSanitizer and UndefinedBehaviorSanitizer
#     (build-asan/), where any report fails the test that caused it;
#   - a build without the window system's extras (build-portable/,
#     -DGRIDBENCH_X11=OFF), so that the portable path cannot rot.
# Every build treats compiler warnings as errors, as CI does. Each suite's
# output goes to its build folder's suite.log and is printed when all are
# done; the run fails if any suite failed.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh" test

echo "== format check"
"$root/scripts/format.sh" --check

echo "== static analysis"
"$root/scripts/tidy.sh"

# Tests at a time in each suite. Most end-to-end tests spend their time
# waiting for a program to react, so a suite runs more of them than there
# are cores.
cores=$(nproc)
jobs=${GRIDBENCH_TEST_JOBS:-$((cores < 4 ? 4 : cores))}

normal_suite() {
    "$root/scripts/build.sh" build -DGRIDBENCH_WERROR=ON
    "$root/scripts/with-xvfb.sh" ctest --no-tests=error --test-dir "$root/build" --output-on-failure \
        --timeout 900 -j "$jobs"
}

sanitizer_suite() {
    "$root/scripts/build.sh" build-asan -DGRIDBENCH_SANITIZE=ON -DGRIDBENCH_WERROR=ON
    # Leaks are checked separately (the leak-check tests run the programs
    # under valgrind): the software GL driver unloads itself at exit, and the
    # few blocks it leaks then can no longer be told apart from ours by
    # LeakSanitizer. The package tests install the normal build's package
    # and need no second run.
    ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:abort_on_error=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$root/scripts/with-xvfb.sh" ctest --no-tests=error --test-dir "$root/build-asan" --output-on-failure \
        --timeout 1800 -j "$jobs" -LE package
}

portable_suite() {
    # SFML alone: only the programs and the tests that do not check the
    # extras' memory or package; tests of an extra skip themselves, naming
    # it. Debug compiles fastest, and the pixels do not depend on
    # optimisation on x86-64.
    cmake -S "$root" -B "$root/build-portable" -DCMAKE_BUILD_TYPE=Debug -DGRIDBENCH_X11=OFF \
        -DGRIDBENCH_WERROR=ON -DGRIDBENCH_BENCHMARKS=OFF \
        -DGRIDBENCH_PANEL_FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf >/dev/null
    cmake --build "$root/build-portable" -j"$cores" --target pathmoor heatloom common_tests \
        files_tests startup_tests program_start_test batch_tests pathmoor_tests heatloom_tests \
        pathmoor_e2e_test heatloom_e2e_test inspector_e2e_test redraw_e2e_test
    "$root/scripts/with-xvfb.sh" ctest --no-tests=error --test-dir "$root/build-portable" --output-on-failure \
        --timeout 900 -j "$jobs" -E '_NOT_BUILT$' -LE 'package|storm|leak'
}

echo "== normal, sanitizer and portable builds and tests, side by side ($jobs tests at a time each)"
suites=(normal sanitizer portable)
dirs=(build build-asan build-portable)
pids=()
for i in "${!suites[@]}"; do
    mkdir -p "$root/${dirs[$i]}"
    "${suites[$i]}_suite" >"$root/${dirs[$i]}/suite.log" 2>&1 &
    pids+=($!)
done
failed=()
for i in "${!suites[@]}"; do
    if wait "${pids[$i]}"; then
        echo "== ${suites[$i]} suite passed"
    else
        echo "== ${suites[$i]} suite FAILED"
        failed+=("${suites[$i]}")
    fi
done
for i in "${!suites[@]}"; do
    echo "== ${suites[$i]} suite (${dirs[$i]}/suite.log)"
    cat "$root/${dirs[$i]}/suite.log"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed: ${failed[*]}"
    exit 1
fi
