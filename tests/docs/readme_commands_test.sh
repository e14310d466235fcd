#!/usr/bin/env bash
# Runs the commands of README.md's example blocks as a user pastes them
# from the repository's root, with the built programs on the PATH, and
# checks that each ends with status 0 and writes what it should. A command
# that opens an editor runs headless instead: pathmoor's with --trace (the
# same searches, walked to the end), heatloom's with --field.
#   readme_commands_test.sh ROOT BIN_DIR
set -uo pipefail
root=$1
bin=$2
readme=$root/README.md

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
die() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=fenced_block.sh
. "$root/tests/docs/fenced_block.sh"
# The lines of the fenced block that follows the line holding MARKER.
block_after() {
    fenced_block "$readme" "$1" ||
        die "README.md has no fenced block right after the line with \"$1\" (moved or renamed?)"
}

# The repository's root as the user sees it, in a folder of its own so that
# the files the commands write go there.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/examples" "$work/examples"
export PATH="$bin:$PATH"
cd "$work" || exit 1

# The weight-1.0 path of a trace: its first path line.
first_path() { grep -m 1 -- ' -> ' "$1"; }

# Checks what COMMAND wrote: out, err and the files it named.
check() {
    local command=$1
    case $command in
    "pathmoor --trace examples/first.pathmoor")
        # Both searches of the manual's two-cell example: the path and the
        # count twice, nothing else but neighbour lines.
        [ "$(grep -c -x '(0, 0) -> (1, 1)' out)" -eq 2 ] || fail "$command: not two paths (0, 0) -> (1, 1)"
        [ "$(grep -c -x 'total nodes expanded: 2' out)" -eq 2 ] || fail "$command: not two counts of 2"
        [ "$(wc -l <out)" -eq 24 ] || fail "$command: $(wc -l <out) lines, not 24"
        ;;
    "pathmoor --trace --no-corner-cutting examples/maze.map.scen:9")
        # Line 9 of the list is (10, 2) to (5, 5); without corner cutting
        # the path goes the long way round by the east edge: 27 cells,
        # two of the steps diagonal (26.83, the published length).
        path=$(first_path out)
        case $path in "(10, 2) -> "*" -> (5, 5)") ;; *) fail "$command: the path is \"$path\"" ;; esac
        steps=$(grep -o ' -> ' <<<"$path" | wc -l)
        [ "$steps" -eq 26 ] || fail "$command: the path has $((steps + 1)) cells, not 27"
        ;;
    "pathmoor --batch examples --no-corner-cutting --check-optimal --plot maze.svg > maze.csv")
        # Status 0 with --check-optimal: every published length is met.
        [ "$(wc -l <"maze.csv")" -eq 10 ] || fail "$command: $(wc -l <"maze.csv") lines, not a header and 9 rows"
        [ "$(cut -d, -f6 "maze.csv" | tail -n +2)" = "$(cut -d, -f7 "maze.csv" | tail -n +2)" ] ||
            fail "$command: the weight-1.0 costs are not the published lengths"
        grep -q '; 0 w1 costs differ from optimal$' err || fail "$command: the summary is \"$(cat err)\""
        grep -q '<svg' "maze.svg" || fail "$command: no chart in maze.svg"
        ;;
    "pathmoor --batch examples --weights 1,1.5,3 --heuristic octile --ties high-g > compare.csv")
        # A header and 9 rows, each weight's columns in the order given, and
        # a summary that names the estimate and the tie rule.
        [ "$(wc -l <"compare.csv")" -eq 10 ] || fail "$command: $(wc -l <"compare.csv") lines, not a header and 9 rows"
        head -n 1 compare.csv | grep -q '^line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,cost_w1.5,expanded_w1.5,cost_w3,expanded_w3,ratio_w1,' ||
            fail "$command: the header is \"$(head -n 1 compare.csv)\""
        grep -q '^pathmoor: octile, ties high-g: 9 problems, ' err || fail "$command: the summary is \"$(cat err)\""
        ;;
    "pathmoor --trace --costs examples/marsh.costs examples/arena.pathmoor")
        # The marsh (cost 20, columns 13 to 16, rows 0 to 15) is crossed at
        # its ford, row 16 and below.
        path=$(first_path out)
        case $path in "(2, 10) -> "*" -> (27, 10)") ;; *) fail "$command: the path is \"$path\"" ;; esac
        grep -o '(1[3-6], [0-9]*)' <<<"$path" | grep -q -v ', 1[6-9])' && fail "$command: the path wades through the marsh: $path"
        ;;
    "heatloom --field examples/skirmish.heatloom --view tension")
        # The file's field line: 24 x 16 values, some above 0 where the
        # sides meet.
        [ "$(wc -l <out)" -eq 16 ] || fail "$command: $(wc -l <out) rows, not 16"
        [ "$(awk '{ print NF }' out | sort -u)" = 24 ] || fail "$command: rows not of 24 values"
        awk '{ for (i = 1; i <= NF; ++i) if ($i + 0 > 0) found = 1 } END { exit !found }' out ||
            fail "$command: no tension anywhere"
        ;;
    "heatloom --field examples/skirmish.heatloom --spread 50 --safest 5,5,4")
        # One line; the spread allies hold their own cells near their
        # strength of 64, and one of them is within four steps.
        [ "$(wc -l <out)" -eq 1 ] || fail "$command: $(wc -l <out) lines, not 1"
        grep -Eq '^safest \([0-9]+, [0-9]+\): value [0-9.]+, [0-4] steps? away$' out ||
            fail "$command: printed \"$(cat out)\""
        ;;
    "heatloom --costs examples/skirmish.heatloom --side allies > skirmish.costs")
        [ "$(head -n 1 "skirmish.costs")" = "pathmoor costs 1" ] || fail "$command: not a costs file"
        [ "$(wc -l <"skirmish.costs")" -eq 17 ] || fail "$command: not 16 rows"
        pathmoor --trace --costs "skirmish.costs" examples/arena.pathmoor >/dev/null 2>&1 ||
            fail "$command: pathmoor refuses the costs it wrote"
        ;;
    "heatloom --costs examples/threat.heatloom --size 30x20 --k 1 > threat.costs")
        [ "$(head -n 1 "threat.costs")" = "pathmoor costs 1" ] || fail "$command: not a costs file"
        [ "$(tail -n +2 "threat.costs" | awk '{ print NF }' | sort -u)" = 30 ] || fail "$command: rows not of 30 costs"
        [ "$(wc -l <"threat.costs")" -eq 21 ] || fail "$command: not 20 rows"
        ;;
    "pathmoor --costs threat.costs examples/arena.pathmoor")
        # Without costs the path is the straight row 10; the enemies at
        # (13, 8), (18, 9) and (15, 12) push it north, off that row.
        pathmoor --trace examples/arena.pathmoor >plain 2>/dev/null || fail "$command: the plain arena fails"
        grep -q -F -- '-> (15, 10) ->' <(first_path plain) || fail "$command: the plain path leaves row 10"
        path=$(first_path out)
        case $path in "(2, 10) -> "*" -> (27, 10)") ;; *) fail "$command: the path is \"$path\"" ;; esac
        grep -q '(1[0-9], 10)' <<<"$path" && fail "$command: the path keeps to row 10 near the enemies: $path"
        grep -q '(1[0-9], [0-5])' <<<"$path" || fail "$command: the path does not bend north: $path"
        ;;
    *)
        fail "README.md's command \"$command\" has no check here: add one"
        return
        ;;
    esac
}

commands=$(block_after "examples: run by") || exit 1
pipeline=$(block_after "pipeline: run by") || exit 1
while IFS= read -r command; do
    [ -n "$command" ] || continue
    run=$command
    # An editor command runs headless.
    case $run in
    "pathmoor --trace "* | "pathmoor --batch "*) ;;
    "pathmoor "*) run="pathmoor --trace ${run#pathmoor }" ;;
    "heatloom --field "* | "heatloom --costs "*) ;;
    "heatloom "*) run="heatloom --field ${run#heatloom }" ;;
    *) fail "README.md's command \"$command\" does not start either program"; continue ;;
    esac
    bash -c "$run" >out 2>err
    status=$?
    if [ "$status" -ne 0 ]; then
        fail "$command: status $status: $(head -n 3 err)"
        continue
    fi
    check "$command"
done <<<"$commands"$'\n'"$pipeline"

[ "$failures" -eq 0 ] || exit 1
echo "ok: every README example command"
