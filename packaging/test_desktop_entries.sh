#!/usr/bin/env bash
# Validates desktop entries with desktop-file-validate. Errors fail it (as
# does the validator's own exit status), and so do warnings, which mark keys
# that menus may misread. Hints are left out: the entries name two main
# categories (education and development) on purpose, which draws one.
#   test_desktop_entries.sh FILE.desktop...
set -uo pipefail

if ! command -v desktop-file-validate >/dev/null; then
    echo "desktop-file-validate is missing (Debian package desktop-file-utils)" >&2
    exit 1
fi

status=0
for entry in "$@"; do
    report=$(desktop-file-validate --no-hints "$entry" 2>&1)
    rc=$?
    [ -n "$report" ] && echo "$report"
    if [ $rc -ne 0 ] || grep -Eq ': (error|warning): ' <<<"$report"; then
        echo "FAIL: $entry" >&2
        status=1
    else
        echo "ok: $entry"
    fi
done
exit $status
