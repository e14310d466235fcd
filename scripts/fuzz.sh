#!/usr/bin/env bash
# Fuzzes each reader of outside files (pathmoor scenarios, octile maps, .scen
# lines, heatloom object files, pathmoor costs files, heatloom kinds files) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. Not part of the test command, which replays
# the corpus that this grows (tests/fuzz/corpus/<reader>/).
#
#   scripts/fuzz.sh [SECONDS_PER_READER] [READER...]
#
# Default: 120 seconds for each of the six readers. Needs clang, libFuzzer
# and /usr/bin/time (scripts/deps.sh fuzz). New cases that reach new code are
# merged into the corpus (commit them); a fault leaves its input under
# build-fuzz/artifacts/ and ends the script with status 1.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-120}
shift || true
readers=("$@")
all_readers=(pathmoor_scenario octile_map scen_line heatloom_objects pathmoor_costs heatloom_kinds)
[ ${#readers[@]} -eq 0 ] && readers=("${all_readers[@]}")

out=${FUZZ_BUILD:-$root/build-fuzz}
mkdir -p "$out/artifacts"
cd "$root"

sources=(common/files/text_file.cpp common/files/number_field.cpp common/files/number_text.cpp
         common/files/octile_map.cpp common/files/cell_bitmap.cpp
         pathmoor/formats/scenario_file.cpp pathmoor/formats/costs_file.cpp pathmoor/editor/scenario.cpp pathmoor/editor/blocked_cells.cpp pathmoor/editor/cell_costs.cpp pathmoor/search/astar_records.cpp
         heatloom/formats/objects_file.cpp heatloom/formats/kinds_file.cpp heatloom/field/influence_map.cpp heatloom/field/object_type.cpp
         tests/fuzz/readers.cpp tests/fuzz/fuzz_target.cpp)
flags=(-std=c++17 -O1 -g -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -Icommon -Ipathmoor -Iheatloom -Itests/fuzz)

status=0
for reader in "${readers[@]}"; do
    index=-1
    for i in "${!all_readers[@]}"; do
        [ "${all_readers[$i]}" = "$reader" ] && index=$i
    done
    if [ "$index" -lt 0 ]; then
        echo "fuzz.sh: no reader '$reader' (readers: ${all_readers[*]})" >&2
        exit 2
    fi
    binary="$out/fuzz_$reader"
    clang++ "${flags[@]}" -DFUZZ_READER="$index" "${sources[@]}" -o "$binary" \
        -lsfml-graphics -lsfml-system

    corpus="tests/fuzz/corpus/$reader"
    scratch="$out/scratch/$reader"
    mkdir -p "$corpus" "$scratch"
    echo "== $reader: $seconds s"
    # New inputs go to the scratch folder; the corpus seeds the run.
    # The CPU time of the fuzzer alone, beside its wall time.
    if ! /usr/bin/time -f "cpu: %U s user, %S s system" -o "$out/$reader.cpu" \
        "$binary" "$scratch" "$corpus" -max_total_time="$seconds" -max_len=16384 \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$reader-" 2> "$out/$reader.log"; then
        status=1
        grep -E "ERROR|fuzz fault|SUMMARY" "$out/$reader.log" || tail -20 "$out/$reader.log"
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^Done" "$out/$reader.log" || true
    cat "$out/$reader.cpu"
    # Keep only the cases that reach code the corpus does not.
    "$binary" -merge=1 "$corpus" "$scratch" 2>> "$out/$reader.log" >/dev/null
    echo "corpus: $(ls "$corpus" | wc -l) cases"
done
exit $status
