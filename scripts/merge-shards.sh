#!/usr/bin/env bash
# Merges the CSV outputs of a batch run split with --shard I/N into the
# whole run's rows, in the order of the problem column (the last one):
#   merge-shards.sh PART.csv... > all.csv
# Name every part, e.g. part-{0..7}.csv, not a pattern: a pattern drops a
# part that was never written without a word. Nothing is written and the
# status is 1, with one line on standard error naming the part, when a part
# is missing or empty, does not begin with the batch header (or with another
# header than the first part), ends inside a row, or when the rows skip or
# repeat a problem (a part left out, cut short or given twice). A part cut
# short after the last problem of the run cannot be told from a whole one:
# check each shard's exit status too.
set -euo pipefail
me=merge-shards.sh
if [ $# -eq 0 ]; then
    echo "usage: $0 PART.csv... > all.csv" >&2
    exit 2
fi
fail() {
    echo "$me: $*" >&2
    exit 1
}

header=
for part in "$@"; do
    [ -e "$part" ] || fail "$part: missing (did its shard run?)"
    [ -f "$part" ] && [ -r "$part" ] || fail "$part: not a readable file"
    [ -s "$part" ] || fail "$part: empty (did its shard run?)"
    [ -z "$(tail -c 1 -- "$part")" ] || fail "$part: ends inside a row (cut short?)"
    first=$(head -n 1 -- "$part")
    case $first in
        line,*,problem) ;;
        *) fail "$part: not the output of pathmoor --batch (no CSV header on line 1)" ;;
    esac
    if [ -z "$header" ]; then
        header=$first
    elif [ "$first" != "$header" ]; then
        fail "$part: another header than $1's"
    fi
done

merged=$(mktemp)
trap 'rm -f "$merged"' EXIT
# Each row gets its problem and its part's number in front for the sort.
index=0
for part in "$@"; do
    index=$((index + 1))
    tail -n +2 -- "$part" | awk -F, -v part=$index '{ print $NF "," part "," $0 }'
done | sort -t, -k1,1n -k2,2n >"$merged"
# The problems must run 0, 1, 2, ... without a gap or a repeat.
names=$(printf '%s\n' "$@")
PART_NAMES=$names awk -F, -v me="$me" '
    BEGIN { split(ENVIRON["PART_NAMES"], name, "\n") }
    $1 !~ /^[0-9]+$/ {
        printf "%s: %s: a row without a problem number at its end\n", me, name[$2] > "/dev/stderr"
        exit 1
    }
    $1 + 0 < expected {
        printf "%s: %s: problem %d a second time (a part given twice?)\n", me, name[$2], $1 > "/dev/stderr"
        exit 1
    }
    $1 + 0 > expected {
        printf "%s: no row for problem %d: the part of its shard is missing or cut short\n", me, expected > "/dev/stderr"
        exit 1
    }
    { expected++ }' "$merged"
printf '%s\n' "$header"
cut -d, -f3- "$merged"
