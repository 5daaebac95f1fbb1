#!/usr/bin/env bash
# Runs every benchmark of an optimised build and prints the figures.
#   run_all.sh <bench build folder> <project folder>
set -euo pipefail
build=$1 source=$2
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# A state folder of the run's own: a recovery file the user's editor left behind would otherwise
# stop every start-up at its question, and the runs must not touch the user's.
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
export XDG_STATE_HOME="$state"

echo "== Core: open, check and save the largest document; the line reader =="
"$build/bench/bench_core"

if [ -x "$build/bench/bench_startup" ]; then
    echo
    echo "== Start-up to the first painted window; resident memory at idle =="
    # On an X server of its own (Xvfb), as a desktop shows the window; offscreen without one.
    if command -v xvfb-run >/dev/null; then
        env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
            "$build/bench/bench_startup"
    else
        echo "(xvfb-run is missing: offscreen)"
        env -u DISPLAY QT_QPA_PLATFORM=offscreen "$build/bench/bench_startup"
    fi
fi

[ -x "$build/bin/Quorvel" ] && { echo; "$source/bench/startup_large.sh" "$build/bin" "$build/bench/run_time"; }

if [ -x "$source/bench/cli_check.sh" ] && [ -x "$build/bin/quorvel-gsd" ]; then
    echo
    echo "== quorvel-gsd check over 10,000 files =="
    "$source/bench/cli_check.sh" "$build/bin/quorvel-gsd"
fi

if [ -x "$source/bench/check_large.sh" ] && [ -x "$build/bin/quorvel-gsd" ]; then
    echo
    echo "== quorvel-gsd check of large files against wc -l of the same file =="
    "$source/bench/check_large.sh" "$build/bin/quorvel-gsd" "$build/bench/run_time"
fi

if [ -x "$source/bench/ini_writes.sh" ] && [ -x "$build/bin/Quorvel" ] && [ -x "$build/bin/quorvel-gsd" ]; then
    echo
    echo "== Writes of Quorvel.ini when a file is opened =="
    "$source/bench/ini_writes.sh" "$build/bin" "$source/data"
fi
