#!/usr/bin/env bash
# Measures the editor's start-up to its first painted window with one function list file of
# 200 MB (2.56 million functions) in its program folder, against `quorvel-gsd list` of the same
# file. Prints the processor time (user + system) and the peak resident memory of both (the
# median of paired runs, warm cache), their ratios, and each ratio beside its goal: the editor
# within 2 x the time and 1.5 x the memory; MISSED marks a figure past its goal.
#
#   bench/startup_large.sh <folder of Quorvel and quorvel-gsd> <path/to/run_time> [runs]
#
# The editor runs on an X server of its own (xvfb-run), offscreen without one, and ends one
# event-loop turn after its first paint (QUORVEL_EXIT_AFTER_SHOW=1).
set -euo pipefail

bin=${1:?folder of Quorvel and quorvel-gsd}
run_time=${2:?path to run_time}
runs=${3:-3}
for program in "$bin/Quorvel" "$bin/quorvel-gsd" "$run_time"; do
    if [ ! -x "$program" ]; then
        echo "no executable at $program (build first)" >&2
        exit 2
    fi
done

# An X server of its own when none is given.
if [ -z "${DISPLAY:-}" ] && [ -z "${QUORVEL_LARGE_X:-}" ] && command -v xvfb-run >/dev/null; then
    QUORVEL_LARGE_X=1 exec env -u QT_QPA_PLATFORM xvfb-run -a \
        -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

echo "== Start-up with a function list of 200 MB against quorvel-gsd list of the same file =="
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program folder: the editor and the one large file (the editor reads the function list
# files beside itself; Quorvel.ini goes there too).
mkdir "$work/program" "$work/home"
cp "$bin/Quorvel" "$work/program/"
file="$work/program/Large.fnl"
# 2,560,000 lines of 82 bytes: 209,920,000 bytes (200 MB).
awk 'BEGIN {
    printf "; A large function list for the start-up benchmark.\n"
    for (i = 0; i < 2560000; i++)
        printf "\"%c%c\", \"Measured value number %07d of the large list of functions ...\", 1, 0, 0\n",
            65 + i % 26, 48 + int(i / 26) % 10, i
}' > "$file"
size=$(stat -c %s "$file")

editor() {
    env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local" \
        QUORVEL_EXIT_AFTER_SHOW=1 "$run_time" "$work/program/Quorvel"
}
tool() { "$run_time" "$bin/quorvel-gsd" list --fnl-dir "$work/program"; }

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

cat "$file" > /dev/null  # warm the page cache
times="" peaks="" tool_times="" tool_peaks="" time_ratios="" peak_ratios=""
for ((r = 0; r < runs; r++)); do
    read -r et ep < <(editor)
    read -r tt tp < <(tool)
    times+="$et"$'\n' peaks+="$ep"$'\n' tool_times+="$tt"$'\n' tool_peaks+="$tp"$'\n'
    time_ratios+=$(awk -v a="$et" -v b="$tt" 'BEGIN { if (b < 1e-6) b = 1e-6; printf "%.2f", a / b }')$'\n'
    peak_ratios+=$(awk -v a="$ep" -v b="$tp" 'BEGIN { if (b < 1) b = 1; printf "%.2f", a / b }')$'\n'
done
m() { printf "%s" "$1" | median; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g) ? "met" : "MISSED" }'; }
tr=$(m "$time_ratios") pr=$(m "$peak_ratios")
printf "function list of %.1f MB (2,560,000 functions), median of %d paired runs\n" \
    "$(awk -v s="$size" 'BEGIN { print s / 1048576 }')" "$runs"
printf "time    editor %7.2f s   quorvel-gsd list %7.2f s   ratio %6.2f  (goal <= 2)    %s\n" \
    "$(m "$times")" "$(m "$tool_times")" "$tr" "$(verdict "$tr" 2)"
printf "memory  editor %7.1f MB  quorvel-gsd list %7.1f MB  ratio %6.2f  (goal <= 1.5)  %s\n" \
    "$(awk -v p="$(m "$peaks")" 'BEGIN { print p / 1024 }')" \
    "$(awk -v p="$(m "$tool_peaks")" 'BEGIN { print p / 1024 }')" "$pr" "$(verdict "$pr" 1.5)"
