#!/usr/bin/env bash
# Checks the package's release records against the project's version and
# the AppStream metadata with appstreamcli (no network): the changelog's
# newest entry and each metainfo file's newest release must name VERSION,
# each metainfo file must validate without warnings and name a desktop
# entry of ours as what launches it.
#   test_metadata.sh VERSION CHANGELOG METAINFO...
set -uo pipefail

version=$1
changelog=$2
shift 2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in appstreamcli dpkg-parsechangelog; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh test installs it)"
done

newest=$(dpkg-parsechangelog -l "$changelog" -S Version) || fail "$changelog does not parse"
[ "$newest" = "$version" ] || fail "the newest changelog entry is $newest, the project's version $version"
echo "ok: $changelog starts at $version"

status=0
for metainfo in "$@"; do
    here=$(dirname "$metainfo")
    problems=()
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || problems+=("$report")
    release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    [ "$release" = "$version" ] || problems+=("newest release '$release', the project's version $version")
    desktop_id=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -n "$desktop_id" ] && [ -f "$here/$desktop_id" ] \
        || problems+=("launches '$desktop_id', which is no desktop entry beside it")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $metainfo"
    else
        printf '%s\n' "${problems[@]}"
        echo "FAIL: $metainfo" >&2
        status=1
    fi
done
exit $status
