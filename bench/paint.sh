#!/usr/bin/env bash
# Paint time of every window in its busiest state on the offscreen platform
# (Google Benchmark: bench/paint_bench.cpp), with the 2 ms target beside it.
#
#   bench/paint.sh [BUILD_DIR]       (default: build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cmake --build "$build" --target morvane_paint_bench >/dev/null
xdg=$(mktemp -d)
trap 'rm -rf "$xdg"' EXIT
chmod 700 "$xdg"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$xdg" QT_LOGGING_RULES='*.debug=false' \
    "$build/bench/morvane_paint_bench" --benchmark_format=csv 2>/dev/null >"$xdg/paint.csv"
python3 "$root/bench/paint.py" "$xdg/paint.csv"
