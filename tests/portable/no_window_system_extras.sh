#!/bin/sh
# Usage: no_window_system_extras.sh PROGRAM...
# Fails, naming them, when a program has undefined symbols of Xlib, GLX, xcb
# or fontconfig, or mallopt or malloc_trim, or loads one of those libraries
# itself.
status=0
for program in "$@"; do
    symbols=$(nm -D --undefined-only "$program") || { echo "cannot read $program"; exit 1; }
    found=$(printf '%s\n' "$symbols" | awk '{print $NF}' |
        grep -E '^(X[A-Za-z]|glX|xcb_|Fc[A-Z]|mallopt$|malloc_trim$)' || true)
    if [ -n "$found" ]; then
        echo "$program calls the window system itself:"
        printf '  %s\n' $found
        status=1
    fi
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    loaded=$(printf '%s\n' "$needed" | grep -E '^lib(X11|xcb|GL|GLX|OpenGL|fontconfig)' || true)
    if [ -n "$loaded" ]; then
        echo "$program loads window system libraries itself:"
        printf '  %s\n' $loaded
        status=1
    fi
done
exit $status
