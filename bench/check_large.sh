#!/usr/bin/env bash
# Measures `quorvel-gsd check` of two large files against `wc -l` of the same file: a 47 MB
# file of two-byte lines and a 98 MB file of comment lines. Prints for each the processor time
# (user + system, the median of paired runs, warm cache) of both, their ratio, and the check's
# peak memory beside the file's size, and MISSED after a figure above its goal (the ratio at most
# 10, the peak at most twice the file).
#
#   bench/check_large.sh <path/to/quorvel-gsd> <path/to/run_time> [runs]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
tool="${1:-$here/build/bin/quorvel-gsd}"
run_time="${2:-$here/build/bench/bench/run_time}"
runs="${3:-9}"
if [ ! -x "$tool" ]; then
    echo "no executable at $tool (build first, or pass its path)" >&2
    exit 2
fi
if [ ! -x "$run_time" ]; then
    echo "no run_time at $run_time (part of the benchmark build)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# `piece` repeated up to `bytes` bytes into `file`.
make_file() {
    local file=$1 piece=$2 bytes=$3
    printf -- "$piece" > "$work/piece"
    # Doubling the piece up to a block of 1 MB, then blocks up to the size.
    while [ "$(stat -c %s "$work/piece")" -lt 1048576 ]; do
        cat "$work/piece" "$work/piece" > "$work/piece2" && mv "$work/piece2" "$work/piece"
    done
    : > "$file"
    while [ "$(stat -c %s "$file")" -lt "$bytes" ]; do cat "$work/piece" >> "$file"; done
    truncate -s "$bytes" "$file"
}

# "user+system seconds peak-KB" of one run of "$@".
measure() { "$run_time" "$@"; }

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

compare() {
    local name=$1 file=$2 size ratios="" peaks="" checks="" wcs="" c w
    size=$(stat -c %s "$file")
    cat "$file" > /dev/null  # warm the page cache
    for ((r = 0; r < runs; r++)); do
        read -r c peak < <(measure "$tool" check "$file")
        read -r w _ < <(measure wc -l "$file")
        checks+="$c"$'\n'
        wcs+="$w"$'\n'
        peaks+="$peak"$'\n'
        ratios+=$(awk -v c="$c" -v w="$w" 'BEGIN { if (w < 1e-6) w = 1e-6; printf "%.2f", c / w }')$'\n'
    done
    local mc mw mr mp
    mc=$(printf "%s" "$checks" | median)
    mw=$(printf "%s" "$wcs" | median)
    mr=$(printf "%s" "$ratios" | median)
    mp=$(printf "%s" "$peaks" | median)
    local times peak
    times=$(awk -v r="$mr" 'BEGIN { print (r > 10 ? "MISSED" : "") }')
    peak=$(awk -v p="$mp" -v s="$size" 'BEGIN { print (p * 1024 / s > 2 ? "MISSED" : "") }')
    printf "%-28s %6.1f MB  check %6.3f s  wc -l %6.3f s  ratio %6.2f %-6s  peak %7.1f MB = %4.2f x the file %s\n" \
        "$name" "$(awk -v s="$size" 'BEGIN { print s / 1048576 }')" "$mc" "$mw" "$mr" "$times" \
        "$(awk -v p="$mp" 'BEGIN { print p / 1024 }')" "$(awk -v p="$mp" -v s="$size" 'BEGIN { print p * 1024 / s }')" \
        "$peak"
}

make_file "$work/two-byte-lines.gsd" '=\n' 47000000
make_file "$work/comment-lines.gsd" '; a comment line of the file\r\n' 98000000
echo "processor time (user + system), median of $runs paired runs; goal: ratio <= 10, peak <= 2 x the file"
compare "two-byte lines" "$work/two-byte-lines.gsd"
compare "comment lines" "$work/comment-lines.gsd"
