#!/usr/bin/env bash
# Installs what is missing, checks the layout against .clang-format and runs
# the static analysis (any difference or finding fails the run), builds, and runs every test (unit, picture and end-to-end) inside a
# private X server: first in the normal build, then in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the
# test that caused it; last in a build without the window system's extras
# (-DGRIDBENCH_X11=OFF), so that the portable path cannot rot. Every build
# treats compiler warnings as errors, as CI does.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh" test

echo "== format check"
"$root/scripts/format.sh" --check

echo "== static analysis"
"$root/scripts/tidy.sh"

echo "== normal build"
"$root/scripts/build.sh" build -DGRIDBENCH_WERROR=ON
"$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build" --output-on-failure --timeout 900

echo "== sanitizer build"
"$root/scripts/build.sh" build-asan -DGRIDBENCH_SANITIZE=ON -DGRIDBENCH_WERROR=ON
# Leaks are checked separately (the leak-check tests run the programs under
# valgrind): the software GL driver unloads itself at exit, and the few blocks
# it leaks then can no longer be told apart from ours by LeakSanitizer.
# The package tests install the normal build's package and need no second run.
ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build-asan" --output-on-failure \
    --timeout 1800 -E '^Package\.'

echo "== portable build (no X11 extras)"
# SFML alone: only the programs and the tests that do not check the extras'
# memory or package; tests of an extra skip themselves, naming it. Debug
# compiles fastest, and the pixels do not depend on optimisation on x86-64.
cmake -S "$root" -B "$root/build-portable" -DCMAKE_BUILD_TYPE=Debug -DGRIDBENCH_X11=OFF \
    -DGRIDBENCH_WERROR=ON -DGRIDBENCH_BENCHMARKS=OFF \
    -DGRIDBENCH_PANEL_FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf >/dev/null
cmake --build "$root/build-portable" -j"$(nproc)" --target pathmoor heatloom common_tests \
    files_tests startup_tests start_up_test batch_tests pathmoor_tests heatloom_tests \
    pathmoor_e2e_test heatloom_e2e_test inspector_e2e_test redraw_e2e_test
"$root/scripts/with-xvfb.sh" ctest --test-dir "$root/build-portable" --output-on-failure \
    --timeout 900 -E '_NOT_BUILT$|^(Package\.|Storm|LeakCheck)'
