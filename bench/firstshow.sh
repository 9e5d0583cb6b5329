#!/usr/bin/env bash
# The first show of every window: what it costs the loop thread from Show() to
# the end of its first paint, on the offscreen platform (bench/firstshow.cpp),
# when the program's start has readied every window at idle, when nothing was
# readied ahead, and, to compare, what a later show of the same window costs.
# Median of RUNS fresh processes for each.
#
#   bench/firstshow.sh [BUILD_DIR] [RUNS]      (defaults: build/, 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs="${2:-5}"
cmake --build "$build" --target morvane-firstshow >/dev/null
xdg=$(mktemp -d)
trap 'rm -rf "$xdg"' EXIT
chmod 700 "$xdg"
for n in $(seq 2 13); do
    for mode in prepared unprepared again; do
        for i in $(seq 1 "$runs"); do
            echo "$n $mode $(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$xdg" QT_LOGGING_RULES='*.debug=false' \
                "$build/bench/morvane-firstshow" "$n" "$mode" 2>/dev/null)"
        done
    done
done >"$xdg/runs"
python3 "$root/bench/firstshow.py" "$xdg/runs"
