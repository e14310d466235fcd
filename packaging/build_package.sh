#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree into OUT_DIR,
# once for the package tests that check it (lintian, install and removal).
#   build_package.sh BUILD_DIR PACKAGE OUT_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
package=$2
out=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh test installs it)"
done

rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    fail "cpack could not build the package"
fi
debs=("$out/${package}_"*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one ${package}_*.deb, found: ${debs[*]}"
echo "built ${debs[0]}"
