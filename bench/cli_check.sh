#!/usr/bin/env bash
# Measures `quorvel-gsd check` against `cat` over the same 10,000 valid GSD files, both in one
# call each, and prints the two times and their ratio (best of several runs, warm cache) with its
# goal: checking a file costs at most twice reading it; MISSED when the ratio is above.
#
#   bench/cli_check.sh [path/to/quorvel-gsd] [number of files] [runs]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
tool="${1:-$here/build/bin/quorvel-gsd}"
count="${2:-10000}"
runs="${3:-7}"
if [ ! -x "$tool" ]; then
    echo "no executable at $tool (build first, or pass its path)" >&2
    exit 2
fi
tool="$(realpath "$tool")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A handful of different valid documents, copied round-robin. M1..M8 and S1..S8 are given by
# their bytes: the sample lists do not hold them all, and a name no list holds is refused.
"$tool" write "$work/t0.gsd"
"$tool" write "$work/t1.gsd" --controllers 2 --dynamic-data 1 --input M1 --input S1 --input A1 \
    --output S2 --output B1
"$tool" write "$work/t2.gsd" --description "Line 3 station" --controllers 4 --dynamic-data 3 \
    $(for i in 1 2 3 4 5 6 7 8; do printf -- '--input 0x4D3%s --output 0x533%s ' "$i" "$i"; done)
"$tool" write "$work/t3.gsd" --dynamic-data 10 --input 0x0001
mkdir "$work/files"
for ((i = 0; i < count; i++)); do
    cp "$work/t$((i % 4)).gsd" "$work/files/f$i.gsd"
done
cd "$work/files"
files=(f*.gsd)

now() { date +%s%N; }
best() {  # best wall time in microseconds of "$@" over $runs runs
    local min="" start end t
    for ((r = 0; r < runs; r++)); do
        start=$(now)
        "$@" >/dev/null
        end=$(now)
        t=$(((end - start) / 1000))
        if [ -z "$min" ] || [ "$t" -lt "$min" ]; then min=$t; fi
    done
    echo "$min"
}

cat "${files[@]}" >/dev/null  # warm the page cache
lines=$("$tool" check "${files[@]}" | grep -c ': OK$' || true)
[ "$lines" -eq "$count" ] || { echo "expected $count OK lines, got $lines" >&2; exit 1; }

cat_us=$(best cat "${files[@]}")
check_us=$(best "$tool" check "${files[@]}")
echo "files:               $count"
echo "cat:                 $((cat_us / 1000)).$(printf '%03d' $((cat_us % 1000))) ms"
echo "quorvel-gsd check:   $((check_us / 1000)).$(printf '%03d' $((check_us % 1000))) ms"
awk -v a="$check_us" -v b="$cat_us" -v goal=2.0 'BEGIN {
    r = a / b
    printf "ratio check / cat:   %.2f   goal <= %.2f   %s\n", r, goal, (r > goal ? "MISSED" : "")
}'
