#!/usr/bin/env python3
"""The table of bench/paint.sh: each window's paint time against the 2 ms target.

  bench/paint.py CSV

CSV is Google Benchmark's --benchmark_format=csv output of morvane_paint_bench
(times in ms).
"""
import argparse
import csv

ap = argparse.ArgumentParser(description="Each window's paint time, from morvane_paint_bench's CSV.")
ap.add_argument("csv", help="morvane_paint_bench's output in --benchmark_format=csv")
args = ap.parse_args()

rows = [r for r in csv.reader(open(args.csv)) if r]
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
