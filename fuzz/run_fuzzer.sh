#!/usr/bin/env bash
# Runs one fuzz target over its seed folders.
#   run_fuzzer.sh seeds <binary> <work dir> <name> <project dir> <shared dir>
#       every saved regression input and every seed once, then exit
#   run_fuzzer.sh run   <binary> <work dir> <name> <project dir> <shared dir>
#       fuzz for $FUZZ_SECONDS seconds (60 by default)
# New inputs go to <work dir>/corpus/<name>, crashes to <work dir>/artifacts/<name>/. A crash,
# a leak, a time-out or going over the memory limit ends the run with a non-zero status.
set -euo pipefail
mode=$1 binary=$2 work=$3 name=$4 source=$5 shared=$6

# The seeds: every test fixture (the writer's golden files among them), the foreign GSD files,
# the sample function lists, and small hand-made seeds for the ini file and the decoders.
# libFuzzer reads folders recursively; folders that do not exist are left out.
fixtures="$source/tests/data"
case "$name" in
gsd_file)         candidates=("$fixtures" "$shared/corpus/foreign-gsd") ;;
function_list)    candidates=("$source/data" "$fixtures") ;;
ini)              candidates=("$source/fuzz/seeds/ini" "$fixtures") ;;
module_statement) candidates=("$source/fuzz/seeds/module_statement") ;;
user_prm_data)    candidates=("$source/fuzz/seeds/user_prm_data") ;;
document_roundtrip) candidates=("$source/fuzz/seeds/document_roundtrip") ;;
codepage)         candidates=("$source/fuzz/seeds/codepage" "$source/data") ;;
*) echo "unknown fuzz target $name" >&2; exit 2 ;;
esac
candidates=("$source/fuzz/regressions/$name" "${candidates[@]}")

dirs=()
for d in "${candidates[@]}"; do
    if [ -d "$d" ] && [ -n "$(ls -A "$d" 2>/dev/null)" ]; then
        dirs+=("$d")
    fi
done

options=(-rss_limit_mb=2048 -timeout=10 -print_final_stats=1)
dict="$source/fuzz/dicts/$name.dict"
[ -f "$dict" ] && options+=("-dict=$dict")

case "$mode" in
seeds)
    if [ ${#dirs[@]} -eq 0 ]; then
        echo "$name: no seeds yet"
        exit 0
    fi
    artifacts="$work/artifacts/$name"
    mkdir -p "$artifacts"
    echo "$name: running every input of ${dirs[*]}"
    exec "$binary" "${options[@]}" -runs=0 -artifact_prefix="$artifacts/" "${dirs[@]}"
    ;;
run)
    corpus="$work/corpus/$name"
    artifacts="$work/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    seconds=${FUZZ_SECONDS:-60}
    # The files this editor writes are a few KiB; mutating the 190 KiB foreign files whole
    # would only slow the search.
    [ "$name" = gsd_file ] && options+=(-max_len=16384)
    # Every check of the code page target walks the whole input several times per code page:
    # inputs of a few KiB hold every case of lead, trail and cut bytes, and run twice as often.
    [ "$name" = codepage ] && options+=(-max_len=4096)
    echo "$name: fuzzing for $seconds s (corpus $corpus, crashes in $artifacts)"
    exec "$binary" "${options[@]}" -max_total_time="$seconds" -artifact_prefix="$artifacts/" \
        "$corpus" "${dirs[@]}"
    ;;
*)
    echo "usage: $0 seeds|run <binary> <work dir> <name> <project dir> <shared dir>" >&2
    exit 2
    ;;
esac
