#!/usr/bin/env bash
# Fuzzes every target side by side for $FUZZ_SECONDS seconds each (60 by default), one log per
# target, and ends with one line per target. Exit status non-zero when any target failed.
#   fuzz_all.sh <fuzz build folder> <project folder> <shared folder>
set -uo pipefail
build=$1 source=$2 shared=$3
work="$build/fuzz"
mkdir -p "$work/logs"
names=(gsd_file function_list ini module_statement user_prm_data document_roundtrip codepage)

echo "Fuzzing ${#names[@]} targets for ${FUZZ_SECONDS:-60} s each, side by side; logs in $work/logs"
pids=()
for name in "${names[@]}"; do
    "$source/fuzz/run_fuzzer.sh" run "$work/fuzz_$name" "$work" "$name" "$source" "$shared" \
        >"$work/logs/$name.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    log="$work/logs/$name.log"
    if wait "${pids[$i]}"; then
        result="ok"
    else
        result="FAILED: see $log, inputs in $work/artifacts/$name/"
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
    corpus=$(find "$work/corpus/$name" -type f 2>/dev/null | wc -l)
    printf '%-19s runs %-10s coverage %-6s corpus %-6s %s\n' "$name" "${runs:-?}" "${cov:-?}" "$corpus" "$result"
done
exit $status
