#!/usr/bin/env bash
# Formats every C++ file of the project (common, pathmoor, heatloom, tests,
# bench) with clang-format and the .clang-format at the root:
#   scripts/format.sh           rewrites the files that differ
#   scripts/format.sh --check   changes nothing: lists the files that differ
#                               and fails if there is any
# The formatter's version is pinned (CLANG_FORMAT, default clang-format-14):
# another version may lay out the same code differently.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=false
case "${1:-}" in
    --check) check=true ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
clang_format=${CLANG_FORMAT:-clang-format-14}
"$root/scripts/deps.sh" format

cd "$root"
mapfile -t files < <(find common pathmoor heatloom tests bench -type f \
                         \( -name '*.cpp' -o -name '*.hpp' \) | sort)
differing=()
for file in "${files[@]}"; do
    if ! "$clang_format" --style=file "$file" | cmp -s - "$file"; then
        differing+=("$file")
    fi
done

if ! $check; then
    for file in "${differing[@]}"; do
        "$clang_format" --style=file -i "$file"
        echo "formatted $file"
    done
    exit 0
fi
if [ ${#differing[@]} -eq 0 ]; then
    echo "format: all ${#files[@]} files match .clang-format"
    exit 0
fi
echo "format: ${#differing[@]} of ${#files[@]} files differ from .clang-format (scripts/format.sh fixes them):"
printf '  %s\n' "${differing[@]}"
exit 1
