#!/usr/bin/env bash
# Writes of Quorvel.ini when the editor opens a file: the real editor, offscreen, opening a file
# from its command line and ending after its first paint, traced for the renames that put a new
# ini file in place and for the fsyncs.
#   ini_writes.sh <folder of the editor and quorvel-gsd> <folder of function list files>
set -euo pipefail
bin=$1 data=$2
if ! command -v strace >/dev/null; then
    echo "(strace is missing: no figure)"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program folder of its own, so that the figures start from no ini file.
cp "$bin/Quorvel" "$work/"
cp "$data"/*.fnl "$work/"
"$bin/quorvel-gsd" write "$work/DOC.GSD" >/dev/null

open_once() {
    env QT_QPA_PLATFORM=offscreen QUORVEL_EXIT_AFTER_SHOW=1 \
        strace -f -qq -e trace=rename,renameat,renameat2,fsync,fdatasync -o "$work/trace" \
        "$work/Quorvel" "$work/DOC.GSD" >/dev/null 2>&1
    local writes fsyncs
    writes=$(grep -c 'rename.*Quorvel\.ini"' "$work/trace" || true)
    fsyncs=$(grep -c -E 'f(data)?sync\(' "$work/trace" || true)
    local missed=""
    [ "$writes" -gt "$3" ] && missed="MISSED"
    printf '%-44s %d write(s) of Quorvel.ini, %d fsync(s)   (goal: %s; before: 2 writes, 4-6 fsyncs) %s\n' \
        "$1" "$writes" "$fsyncs" "$2" "$missed"
}
# The label, the goal as printed and as the most writes allowed.
open_once "open of a file not yet listed:" "one" 1
open_once "open of the file already at the top:" "none" 0
