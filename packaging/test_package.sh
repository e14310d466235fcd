#!/usr/bin/env bash
# Takes the Debian package that build_package.sh built into PACKAGE_DIR,
# installs it with apt-get, starts every packaged program from /usr/bin on $DISPLAY,
# closes it with Escape, removes the package and checks that none of its
# files are left.
#   test_package.sh PACKAGE_DIR PACKAGE PROGRAM...
# PROGRAM lists the programs the package is expected to hold. Each must print
# its banner ("Pathmoor!" for pathmoor) as its first line and map a window
# with that title. The package is installed system-wide, so this needs root
# or sudo without a password; an earlier install of PACKAGE is removed first,
# and the package is removed again however the test ends.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
package_dir=$1
package=$2
shift 2
programs=("$@")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        as_root=(sudo -n)
    else
        fail "installing the $package package needs root or sudo without a password"
    fi
fi
[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set (run the tests through scripts/with-xvfb.sh)"
for tool in dpkg-deb file apt-get xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh test installs it)"
done

# Waits for the dpkg lock instead of failing when another apt run holds it.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive
     apt-get -y -q -o DPkg::Lock::Timeout=600)

is_installed() {
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'
}

work=$(mktemp -d)
# apt-get reads the package as its unprivileged download user.
chmod 755 "$work"
running=()
cleanup() {
    for pid in "${running[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    xdotool keyup Escape 2>/dev/null || true
    if is_installed; then
        "${apt[@]}" purge "$package" >"$work/cleanup.log" 2>&1 || cat "$work/cleanup.log" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# --- the package -----------------------------------------------------------
# A copy in the work folder, which apt-get's download user can read.
debs=("$package_dir/${package}_"*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one ${package}_*.deb, found: ${debs[*]}"
deb=$work/$(basename "${debs[0]}")
cp "${debs[0]}" "$deb"
chmod 644 "$deb"
echo "installing $(basename "$deb")"

# The runtime libraries come from dpkg-shlibdeps, not from a written list.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libsfml-graphics2.5 libsfml-window2.5 libsfml-system2.5; do
    grep -Eq "(^|[ ,])$library( |,|$)" <<<"$depends" || fail "Depends lacks $library"
done
description=$(dpkg-deb -f "$deb" Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "the description has no long part: $description"

# --- install ---------------------------------------------------------------
if is_installed; then
    echo "== removing an earlier install of $package"
    "${apt[@]}" purge "$package" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "could not remove the earlier install"; }
fi
echo "== installing"
"${apt[@]}" install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
is_installed || fail "$package is not installed after apt-get install"

dpkg -L "$package" >"$work/files"
# What was a file, a link or a directory once installed, for the check after
# removal.
owned_files=()
owned_dirs=()
while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        owned_dirs+=("$path")
    elif [ -e "$path" ] || [ -L "$path" ]; then
        owned_files+=("$path")
    fi
done <"$work/files"

expect_installed() {
    grep -qxF "$1" "$work/files" || fail "$package does not list $1"
    [ -f "$1" ] || fail "$1 is missing after install"
}

doc=/usr/share/doc/$package
expect_installed "$doc/README.md"
expect_installed "$doc/copyright"
expect_installed "$doc/changelog.gz"

# Exactly the expected programs, each with its entry and icons.
listed_programs=$(grep '^/usr/bin/.' "$work/files" | sed 's|^/usr/bin/||' | sort)
[ "$listed_programs" = "$(printf '%s\n' "${programs[@]}" | sort)" ] \
    || fail "programs in the package: $(echo $listed_programs); expected: ${programs[*]}"
for program in "${programs[@]}"; do
    entry=/usr/share/applications/$program.desktop
    svg=/usr/share/icons/hicolor/scalable/apps/$program.svg
    png=/usr/share/icons/hicolor/64x64/apps/$program.png
    page=/usr/share/man/man1/$program.1.gz
    metainfo=/usr/share/metainfo/invalid.gridbench.$program.metainfo.xml
    for path in "/usr/bin/$program" "$entry" "$svg" "$png" "$page" "$metainfo"; do
        expect_installed "$path"
    done
    # man finds the installed page by the program's name.
    [ "$(man -w "$program" 2>/dev/null)" = "$page" ] || fail "man -w $program does not find $page"
    [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
    file -b "$svg" | grep -q 'SVG' || fail "$svg is not an SVG image: $(file -b "$svg")"
    file -b "$png" | grep -q 'PNG image data, 64 x 64' || fail "$png is not a 64 x 64 PNG: $(file -b "$png")"

    # The entry starts this program, in a terminal, with the installed icon.
    "$here/test_desktop_entries.sh" "$entry" >/dev/null || fail "$entry does not validate"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ "$(command -v "${exec_line%% *}")" = "/usr/bin/$program" ] \
        || fail "$entry runs '$exec_line', which is not /usr/bin/$program"
    grep -qx 'Terminal=true' "$entry" || fail "$entry does not start a terminal"
    grep -qx "Icon=$program" "$entry" || fail "$entry does not name the icon $program"
done

# --- start -----------------------------------------------------------------
# Waits up to LIMIT seconds for CONDITION while the process PID lives.
wait_for() {
    local limit=$1 pid=$2
    shift 2
    local tries=$((limit * 4))
    while [ $tries -gt 0 ]; do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || { "$@"; return; }
        sleep 0.25
        tries=$((tries - 1))
    done
    return 1
}

# These act on the program started last: its $program, $pid, $title and
# output files $out and $err.
report() {
    echo "--- stdout of $program:" >&2; head -n 20 "$out" >&2
    echo "--- stderr of $program:" >&2; head -n 20 "$err" >&2
    fail "$*"
}
banner_shown() { [ "$(head -n 1 "$out")" = "$title" ]; }
# Sets $window to a viewable window with the program's title. The programs
# do not name their process on their windows, so the display must have no
# such window before the program starts.
window_shown() {
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
exited() { ! kill -0 "$pid" 2>/dev/null; }

for program in "${programs[@]}"; do
    title="${program^}!"
    out=$work/$program.out
    err=$work/$program.err
    ! window_shown || fail "a window titled '$title' is already on $DISPLAY"
    echo "== starting /usr/bin/$program"
    (cd / && exec "/usr/bin/$program") </dev/null >"$out" 2>"$err" &
    pid=$!
    running=("$pid")

    wait_for 60 "$pid" banner_shown || report "$program did not print '$title' first"

    wait_for 60 "$pid" window_shown || report "$program mapped no window titled '$title'"
    echo "banner '$title' and window $window"

    # Escape held down until the program has seen it and ended.
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool keydown Escape || report "xdotool could not press Escape"
    wait_for 60 "$pid" exited || true
    xdotool keyup Escape
    exited || report "$program did not end on Escape"
    status=0
    wait "$pid" || status=$?
    running=()
    [ $status -eq 0 ] || report "$program ended with status $status"
done

# --- remove ----------------------------------------------------------------
echo "== removing"
"${apt[@]}" purge "$package" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
! is_installed || fail "$package is still installed after apt-get purge"

left=()
for path in "${owned_files[@]}"; do
    if [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done
# Directories may stay only when another package still owns them.
for path in "${owned_dirs[@]}"; do
    if [ -d "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
        left+=("$path/")
    fi
done
[ ${#left[@]} -eq 0 ] || fail "left behind after removal: ${left[*]}"

echo "ok: built, installed, started ${programs[*]} and removed $package (${#owned_files[@]} files)"
