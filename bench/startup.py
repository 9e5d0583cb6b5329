#!/usr/bin/env python3
"""The figures of bench/startup.sh: medians and ratios of the start-up runs.

  bench/startup.py --program "MS ..." --floor "MS ..." --text "MS ..." [--failed N]

Each list holds the ms from exec to first paint of one run: the program, the
toolkit's floor (morvane-floor), and the floor with one line of text.
"""
import argparse
import statistics

ap = argparse.ArgumentParser(description="Medians and ratios of bench/startup.sh's runs.")
ap.add_argument("--program", required=True, help="the program's runs, ms separated by spaces")
ap.add_argument("--floor", required=True, help="the bare floor's runs")
ap.add_argument("--text", required=True, help="the runs of the floor with one line of text")
ap.add_argument("--failed", type=int, default=0, help="starts that painted nothing within 10 s and were tried again")
args = ap.parse_args()

p = [float(x) for x in args.program.split()]
f = [float(x) for x in args.floor.split()]
t = [float(x) for x in args.text.split()]
mp, mf, mt = statistics.median(p), statistics.median(f), statistics.median(t)
print("start-up, exec -> first paint on Xvfb, %d runs each, alternating:" % len(p))
print("  MORVANE login window    median %6.1f ms   (min %.1f, max %.1f)" % (mp, min(p), max(p)))
print("  minimal Qt window       median %6.1f ms   (min %.1f, max %.1f)" % (mf, min(f), max(f)))
print("  same, one line of text  median %6.1f ms   (min %.1f, max %.1f)" % (mt, min(t), max(t)))
print("  ratio %.2f x the toolkit's floor (target at most 1.2 x)" % (mp / mf))
print("  ratio %.2f x the floor with one line of text (the font system's start: %+.1f ms)" % (mp / mt, mt - mf))
print("  runs, MORVANE: " + " ".join("%.1f" % x for x in p))
print("  runs, floor:   " + " ".join("%.1f" % x for x in f))
print("  runs, text:    " + " ".join("%.1f" % x for x in t))
if args.failed:
    print("  starts that painted nothing within 10 s and were tried again: %d" % args.failed)
