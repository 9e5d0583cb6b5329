#!/usr/bin/env python3
"""The table of bench/firstshow.sh: the median show time of each window.

  bench/firstshow.py RUNS

RUNS holds one line a run, "N MODE MS": window N (2..13), MODE prepared (the
start readied it), unprepared (nothing readied) or again (a later show), and
the milliseconds from Show() to the end of its paint.
"""
import argparse
import statistics

ap = argparse.ArgumentParser(description="The median show time of each window, from bench/firstshow.sh's runs.")
ap.add_argument("runs", help='the file of runs, one "N MODE MS" a line')
args = ap.parse_args()

names = ["login", "control panel", "about", "FBI menu", "access refused", "who's online", "agent search",
         "download", "analyzer", "Defense department", "command console", "emitting", "trace"]
t = {}
for line in open(args.runs):
    n, mode, ms = line.split()
    t.setdefault((int(n), mode), []).append(float(ms))
print("show of each window, Show() to the end of its paint, offscreen, median ms:")
print("  %-25s %12s %12s %12s" % ("window", "first show", "first show,", "later show"))
print("  %-25s %12s %12s" % ("", "(readied)", "not readied"))
for n in range(2, 14):
    p, u, a = (statistics.median(t[(n, m)]) for m in ("prepared", "unprepared", "again"))
    print("  Form%-2d %-18s %12.2f %12.2f %12.2f" % (n, names[n - 1], p, u, a))
