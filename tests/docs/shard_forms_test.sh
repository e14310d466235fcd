#!/usr/bin/env bash
# Runs the forms that docs/files.md gives for a batch run in shards, as a
# user pastes them, on a small set on this machine, and checks that the
# merged parts are the whole run's rows (the time columns, 13 and 14, aside).
#   shard_forms_test.sh ROOT BIN_DIR parallel|merge-failures|slurm
# ROOT is the repository, BIN_DIR holds the built pathmoor. Status 77 skips.
set -uo pipefail
root=$1
bin=$2
mode=$3
merge=$root/scripts/merge-shards.sh
docs=$root/docs/files.md

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# shellcheck source=fenced_block.sh
. "$root/tests/docs/fenced_block.sh"
# The fenced block that follows the line holding MARKER in docs/files.md.
block_after() {
    fenced_block "$docs" "$1" ||
        fail "docs/files.md has no fenced block right after the line with \"$1\" (moved or renamed?)"
}

# PATTERN must be in TEXT, to be replaced for the run here.
must_hold() {
    grep -qF -- "$2" <<<"$1" || fail "the $3 in docs/files.md no longer holds \"$2\": update this test"
}

# A set of two .scen files on two maps: 12 problems, more than 8 shards'
# worth, so that every part has rows.
sets=$work/data/sets
mkdir -p "$sets"
cp "$root/examples/maze.map" "$root/examples/maze.map.scen" "$sets/"
printf 'type octile\nheight 3\nwidth 4\nmap\n....\n.@..\n....\n' >"$sets/m.map"
printf 'version 1\n0\tm.map\t4\t3\t0\t0\t3\t0\t3\n0\tm.map\t4\t3\t0\t0\t3\t2\t3.82842712\n1\tm.map\t4\t3\t0\t2\t3\t0\t3.82842712\n' >"$sets/b.scen"
"$bin/pathmoor" --batch "$sets" >whole.csv 2>/dev/null || fail "the whole run failed"
[ "$(wc -l <whole.csv)" -eq 13 ] || fail "the whole run has $(wc -l <whole.csv) lines, not 13"

# FILE holds the whole run's rows, time columns aside.
same_as_whole() {
    cmp -s <(cut -d, -f1-12,15- whole.csv) <(cut -d, -f1-12,15- "$1") ||
        fail "$2: the merged rows differ from the whole run's: $(diff <(cut -d, -f1-12,15- whole.csv) <(cut -d, -f1-12,15- "$1") | head -n 4)"
}

merge_form=$(block_after "merge form:") || exit 1
must_hold "$merge_form" "/data/" "merge form"
merge_here=${merge_form//\/data\//$work/data/}

case $mode in
parallel)
    command -v parallel >/dev/null || { echo "SKIP: GNU parallel is missing (scripts/deps.sh test installs it)"; exit 77; }
    parallel_form=$(block_after "parallel form:") || exit 1
    must_hold "$parallel_form" "--sshlogin host1,host2" "parallel form"
    must_hold "$parallel_form" "/data/" "parallel form"
    here=${parallel_form//--sshlogin host1,host2/--sshlogin :}
    here=${here//\/data\//$work/data/}

    # With pathmoor on the PATH, the parts merge to the whole run.
    (PATH="$bin:$PATH" bash -c "$here") >parallel.out 2>&1 || fail "the parallel form failed: $(cat parallel.out)"
    for i in 0 1 2 3 4 5 6 7; do
        [ "$(wc -l <"$work/data/part-$i.csv")" -gt 1 ] || fail "part $i has no rows"
    done
    (cd "$root" && bash -c "$merge_here") 2>merge.err || fail "the merge form failed: $(cat merge.err)"
    same_as_whole "$work/data/all.csv" "parallel and merge forms"
    [ ! -s merge.err ] || fail "the merge wrote on standard error: $(cat merge.err)"

    # Where pathmoor cannot run (not found on a host: status 127, nothing
    # written), every shard leaves an empty part: parallel reports the
    # failures and the merge refuses, naming the first part. A stand-in
    # gives the same, whether or not a package is installed meanwhile.
    rm -f "$work"/data/part-*.csv "$work/data/all.csv"
    mkdir -p broken
    printf '#!/bin/sh\necho "pathmoor: command not found" >&2\nexit 127\n' >broken/pathmoor
    chmod +x broken/pathmoor
    (PATH="$work/broken:$PATH" bash -c "$here") >/dev/null 2>&1
    status=$?
    [ "$status" -eq 8 ] || fail "parallel over shards that cannot run ended with $status, not 8"
    (cd "$root" && bash -c "$merge_here") 2>merge.err && fail "the merge of empty parts succeeded"
    grep -qF "$work/data/part-0.csv: empty" merge.err || fail "the merge's message does not name the empty part: $(cat merge.err)"
    [ ! -s "$work/data/all.csv" ] || fail "the merge of empty parts wrote rows"
    ;;

merge-failures)
    parts=()
    for i in 0 1 2; do
        "$bin/pathmoor" --batch "$sets" --shard "$i/3" >"p$i.csv" 2>/dev/null || fail "shard $i/3 failed"
        parts+=("p$i.csv")
    done
    "$merge" "${parts[@]}" >merged.csv 2>merge.err || fail "the merge of whole parts failed: $(cat merge.err)"
    same_as_whole merged.csv "three parts"
    # More shards than problems: the parts past the last problem hold the
    # header alone, which is whole.
    many=()
    for i in $(seq 0 13); do
        "$bin/pathmoor" --batch "$sets" --shard "$i/14" >"q$i.csv" 2>/dev/null || fail "shard $i/14 failed"
        many+=("q$i.csv")
    done
    "$merge" "${many[@]}" >merged14.csv 2>merge.err || fail "the merge of 14 parts failed: $(cat merge.err)"
    same_as_whole merged14.csv "fourteen parts"

    : >empty.csv
    head -c -1 p1.csv >cut.csv
    head -n 2 p1.csv >short.csv
    printf 'type octile\n' >other.csv
    sed '1s/problem$/problem,extra/' p1.csv >header.csv
    # Parts given | what the message must hold
    cases=(
        "p0.csv gone.csv p2.csv|gone.csv: missing"
        "p0.csv empty.csv p2.csv|empty.csv: empty"
        "p0.csv cut.csv p2.csv|cut.csv: ends inside a row"
        "p0.csv short.csv p2.csv|no row for problem 4"
        "p0.csv p2.csv|no row for problem 1"
        "p0.csv p1.csv p1.csv p2.csv|p1.csv: problem 1 a second time"
        "p0.csv other.csv p2.csv|other.csv: not the output of pathmoor --batch"
        "p0.csv header.csv p2.csv|header.csv: not the output of pathmoor --batch"
    )
    for entry in "${cases[@]}"; do
        read -ra given <<<"${entry%%|*}"
        expected=${entry#*|}
        "$merge" "${given[@]}" >out.csv 2>err.txt
        status=$?
        [ "$status" -eq 1 ] || fail "merge of ${given[*]}: status $status, not 1"
        [ ! -s out.csv ] || fail "merge of ${given[*]}: wrote rows"
        [ "$(wc -l <err.txt)" -eq 1 ] && grep -qF "merge-shards.sh: $expected" err.txt ||
            fail "merge of ${given[*]}: said \"$(cat err.txt)\", not \"$expected\""
    done
    ;;

slurm)
    job=$root/examples/slurm-batch.sbatch
    [ "$(head -n 1 "$job")" = "#!/bin/bash" ] || fail "$job does not begin with #!/bin/bash"
    for option in --array=0-7 --cpus-per-task= --output=; do
        grep -q "^#SBATCH $option" "$job" || fail "$job has no #SBATCH $option line"
    done
    # sbatch reads #SBATCH lines only above the first command.
    awk '/^#SBATCH/ && seen { exit 1 } !/^#/ && NF { seen = 1 }' "$job" ||
        fail "$job has an #SBATCH line below a command, where sbatch does not read it"
    bash -n "$job" || fail "$job does not parse"

    # Each task as SLURM starts it, with 2 CPUs; a stand-in pathmoor on the
    # PATH records its arguments and runs the real one.
    mkdir -p fake
    printf '#!/bin/sh\necho "$*" >>"%s/args"\nexec "%s/pathmoor" "$@"\n' "$work" "$bin" >fake/pathmoor
    chmod +x fake/pathmoor
    for task in 0 1 2 3 4 5 6 7; do
        (cd "$work" && PATH="$work/fake:$PATH" SETS="$sets" OUT="$work/data" SLURM_ARRAY_TASK_ID=$task \
            SLURM_ARRAY_TASK_COUNT=8 SLURM_CPUS_PER_TASK=2 bash "$job") 2>task.err ||
            fail "task $task failed: $(cat task.err)"
    done
    [ "$(grep -c -- "--shard [0-7]/8 --jobs 2\$" args)" -eq 8 ] ||
        fail "the tasks did not each run one shard of 8 with the task's 2 CPUs: $(cat args)"
    # The parts go where the docs' merge form reads them.
    merge_slurm=$merge_here
    (cd "$root" && bash -c "$merge_slurm") 2>merge.err || fail "the merge after the tasks failed: $(cat merge.err)"
    same_as_whole "$work/data/all.csv" "SLURM tasks"
    ls "$work"/data/*.partial >/dev/null 2>&1 && fail "a task left a .partial file"

    # A task whose search fails leaves no part, and the merge names it.
    rm -f "$work"/data/part-* "$work/data/all.csv"
    for task in 0 1 2 3 4 5 6 7; do
        sets_here=$sets
        [ "$task" -eq 5 ] && sets_here=$work/no-such-folder
        (cd "$work" && PATH="$bin:$PATH" SETS="$sets_here" OUT="$work/data" SLURM_ARRAY_TASK_ID=$task \
            SLURM_ARRAY_TASK_COUNT=8 SLURM_CPUS_PER_TASK=1 bash "$job") 2>/dev/null
        status=$?
        if [ "$task" -eq 5 ]; then [ "$status" -ne 0 ] || fail "task 5 on a missing folder succeeded"; fi
    done
    [ -e "$work/data/part-5.csv" ] && fail "the failed task left a part"
    (cd "$root" && bash -c "$merge_slurm") 2>merge.err && fail "the merge without part 5 succeeded"
    grep -qF "$work/data/part-5.csv: missing" merge.err || fail "the merge does not name part 5: $(cat merge.err)"
    ;;
*)
    echo "usage: $0 ROOT BIN_DIR parallel|merge-failures|slurm" >&2
    exit 2
    ;;
esac
echo "ok: $mode"
