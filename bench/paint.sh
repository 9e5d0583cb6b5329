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
python3 - "$xdg/paint.csv" <<'PY'
import csv, sys
rows = [r for r in csv.reader(open(sys.argv[1])) if r]
head = rows.index(next(r for r in rows if r and r[0] == "name"))
cols = rows[head]
print("paint of each window in its busiest state, offscreen, full repaint into a pixmap:")
print("  %-26s %10s %10s  %s" % ("window", "wall ms", "CPU ms", "target 2 ms"))
worst = 0.0
for r in rows[head + 1:]:
    d = dict(zip(cols, r))
    name = d["name"].split("/")[0]
    real, cpu = float(d["real_time"]), float(d["cpu_time"])
    worst = max(worst, real)
    print("  %-26s %10.3f %10.3f  %s" % (name, real, cpu, "met" if real <= 2 else "MISSED"))
print("  slowest: %.3f ms" % worst)
PY
