# Sourced by the tests of the docs' commands.
# fenced_block FILE MARKER: the lines of the fenced block (```) that follows
# the line holding MARKER in FILE, only blank lines between them; status 2
# when there is none.
fenced_block() {
    awk -v marker="$2" '
        index($0, marker) { found = 1; next }
        found == 1 && /^```/ { found = 2; next }
        found == 1 && NF { exit 2 }
        found == 2 && /^```/ { exit 0 }
        found == 2 { print }
        END { if (found != 2) exit 2 }' "$1"
}
