#!/usr/bin/env bash
# Checks the Debian package that build_package.sh built into PACKAGE_DIR
# with lintian: any error or warning fails; information and pedantic tags
# are shown and pass. Also checks that the package carries the project's
# version and the dependencies that dpkg-shlibdeps cannot find.
#   test_lintian.sh PACKAGE_DIR PACKAGE VERSION
set -euo pipefail

dir=$1
package=$2
version=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in dpkg-deb lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh test installs it)"
done

debs=("$dir/${package}_"*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one ${package}_*.deb, found: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] \
    || fail "the package's version is $(dpkg-deb -f "$deb" Version), the project's $version"
# The font is found through fontconfig at run time, not linked.
depends=$(dpkg-deb -f "$deb" Depends)
grep -Eq '(^|[ ,])fonts-dejavu-core( |,|$)' <<<"$depends" || fail "Depends lacks fonts-dejavu-core: $depends"

status=0
report=$(lintian --display-info --pedantic --fail-on error,warning "$deb" 2>&1) || status=$?
# Lintian complains on standard error when it runs as root; that is no tag.
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
[ -n "$report" ] && echo "$report"
if [ $status -ne 0 ] || grep -Eq '^[EW]: ' <<<"$report"; then
    fail "lintian reports errors or warnings (status $status)"
fi
echo "ok: lintian reports no error and no warning on $(basename "$deb")"
