#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose:
#   deps.sh run      what building and starting the programs needs
#   deps.sh package  that, plus what building the Debian package needs
#   deps.sh test     all that, plus what the tests and the static analysis
#                    that ./test.sh runs first need
#   deps.sh bench    what building and running the programs, the benchmarks
#                    and the idle-CPU measurement needs
#   deps.sh format   the formatter (scripts/format.sh)
#   deps.sh lint     what configuring every target needs, and the static
#                    analyser (scripts/tidy.sh)
#   deps.sh fuzz     what scripts/fuzz.sh needs: clang with libFuzzer
set -euo pipefail

run_packages=(g++ make cmake libsfml-dev libx11-dev libfontconfig-dev zlib1g-dev fonts-dejavu-core)
# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies; CPack asks
# file which installed files are programs.
package_packages=(dpkg-dev file)
# openbox is the window manager of the managed-desktop tests; lintian,
# appstream (appstreamcli), man-db and mandoc check the package, its
# metadata and its manual pages; GNU parallel runs the documented shard form.
test_packages=(libgtest-dev xvfb libxtst-dev x11-xserver-utils desktop-file-utils xdotool valgrind
               openbox lintian appstream man-db mandoc parallel)
bench_packages=(libbenchmark-dev xvfb xdotool)
# The formatter and the analyser are pinned to one version: another may lay
# out or judge the same code differently.
format_packages=(clang-format-14)
lint_packages=(clang-tidy-14 libgtest-dev libxtst-dev libbenchmark-dev)
fuzz_packages=(clang libclang-rt-14-dev time)

wanted=("${run_packages[@]}")
case "${1:-run}" in
    package) wanted+=("${package_packages[@]}") ;;
    test) wanted+=("${package_packages[@]}" "${test_packages[@]}" "${lint_packages[@]}") ;;
    bench) wanted+=("${bench_packages[@]}") ;;
    format) wanted=("${format_packages[@]}") ;;
    lint) wanted+=("${lint_packages[@]}") ;;
    fuzz) wanted+=("${fuzz_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
