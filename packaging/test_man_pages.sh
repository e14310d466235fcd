#!/usr/bin/env bash
# Checks manual pages: both man-db's formatter (groff, all warnings on, as
# lintian runs it) and mandoc's linter must report nothing, and the page
# must render with the sections a reader looks for.
#   test_man_pages.sh PAGE...
set -uo pipefail

for tool in man mandoc; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (scripts/deps.sh test installs it)" >&2
        exit 1
    fi
done

sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT "SEE ALSO")
status=0
for page in "$@"; do
    problems=()
    groff_report=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -n "$groff_report" ] && problems+=("groff: $groff_report")
    mandoc_report=$(mandoc -T lint -W warning "$page" 2>&1)
    [ -n "$mandoc_report" ] && problems+=("$mandoc_report")

    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
    for section in "${sections[@]}"; do
        grep -qx "$section" <<<"$rendered" || problems+=("no section $section")
    done

    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $page"
    else
        printf '%s\n' "${problems[@]}"
        echo "FAIL: $page" >&2
        status=1
    fi
done
exit $status
