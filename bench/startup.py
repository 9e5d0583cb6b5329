#!/usr/bin/env python3
"""The figures of bench/startup.sh: start-up times and memory against the floors.

  bench/startup.py --program RUNS --floor RUNS --text RUNS
                   [--memory-program READINGS --memory-text READINGS [--memory-touched READINGS]]
                   [--cpus C] [--failed N]

RUNS is a comma-separated list of runs, each "WALL_MS CPU_MS MAIN_CPU_MS":
the ms from exec to the first paint, the CPU time of all the process's
threads by then, and that of the thread that paints (the windows' thread); for the program, the toolkit's floor (morvane-floor), and the floor with
one line of text. READINGS is a comma-separated list of "PRIVATE_DIRTY PSS RSS"
in kB, read at the login window with the program and the floor with text up
at once (--memory-touched: the program's again, after its first key).
"""
import argparse
import statistics

TIME_TARGET = 1.1  # x the floor with text, wall and CPU alike
MEMORY_TARGET = 1.5  # x the floor with text's private dirty memory

ap = argparse.ArgumentParser(description="Start-up and memory figures of bench/startup.sh's runs.")
ap.add_argument("--program", required=True, help="the program's runs")
ap.add_argument("--floor", required=True, help="the bare floor's runs")
ap.add_argument("--text", required=True, help="the runs of the floor with one line of text")
ap.add_argument("--memory-program", default="", help="the program's memory readings")
ap.add_argument("--memory-text", default="", help="the floor with text's memory readings")
ap.add_argument("--memory-touched", default="", help="the program's memory readings after its first key")
ap.add_argument("--cpus", default="all", help="the cores the runs were pinned to")
ap.add_argument("--failed", type=int, default=0, help="starts that painted nothing within 10 s and were tried again")
args = ap.parse_args()


def runs(text, columns):
    rows = [[float(x) for x in r.split()] for r in text.split(",") if r.strip()]
    return [[r[i] for r in rows] for i in range(columns)]


def spread(xs):
    return "median %6.1f  (min %5.1f, max %5.1f)" % (statistics.median(xs), min(xs), max(xs))


def paired(a, b):
    """The median of the run-by-run ratios: each run against the floor's run beside it."""
    return statistics.median(x / y for x, y in zip(a, b))


def verdict(ratio, target):
    return "met" if ratio <= target else "missed"


(pw, pc, pm), (fw, fc, fm), (tw, tc, tm) = runs(args.program, 3), runs(args.floor, 3), runs(args.text, 3)
print("start-up, exec -> first paint on Xvfb, %d alternating runs each, cores: %s" % (len(pw), args.cpus))
print("                          wall ms                              CPU ms, all threads")
for name, w, c in (("MORVANE login window", pw, pc), ("minimal Qt window", fw, fc), ("same, one line of text", tw, tc)):
    print("  %-22s  %s   %s" % (name, spread(w), spread(c)))
for what, p, t in (("wall", pw, tw), ("CPU", pc, tc)):
    r = statistics.median(p) / statistics.median(t)
    print("  %-4s %.2f x the floor with one line of text (run by run %.2f x; target at most %.1f x: %s)"
          % (what, r, paired(p, t), TIME_TARGET, verdict(r, TIME_TARGET)))
print("  the windows' thread alone, CPU median: MORVANE %.1f ms, minimal %.1f ms, text %.1f ms (%.2f x the text floor's)"
      % (statistics.median(pm), statistics.median(fm), statistics.median(tm), statistics.median(pm) / statistics.median(tm)))
print("  the font system's start (text floor less bare floor): wall %+.1f ms, CPU %+.1f ms"
      % (statistics.median(tw) - statistics.median(fw), statistics.median(tc) - statistics.median(fc)))
print("  runs, MORVANE wall: " + " ".join("%.1f" % x for x in pw))
print("  runs, text wall:    " + " ".join("%.1f" % x for x in tw))
print("  runs, MORVANE CPU:  " + " ".join("%.1f" % x for x in pc))
print("  runs, text CPU:     " + " ".join("%.1f" % x for x in tc))
if args.failed:
    print("  starts that painted nothing within 10 s and were tried again: %d" % args.failed)

if args.memory_program and args.memory_text:
    mp, mt = runs(args.memory_program, 3), runs(args.memory_text, 3)
    print("memory at the login window, both up at once, %d rounds, median MB:" % len(mp[0]))
    print("                          private dirty      PSS      RSS")
    for name, m in (("MORVANE login window", mp), ("one line of text", mt)):
        print("  %-22s  %13.1f  %7.1f  %7.1f" % ((name,) + tuple(statistics.median(x) / 1024 for x in m)))
    r = statistics.median(mp[0]) / statistics.median(mt[0])
    print("  private dirty %.2f x the floor with one line of text (target at most %.1f x: %s)"
          % (r, MEMORY_TARGET, verdict(r, MEMORY_TARGET)))
    if args.memory_touched:
        mk = runs(args.memory_touched, 3)
        print("  MORVANE after its first key (the sound library in, every window readied): private dirty %.1f MB,"
              " %.2f x the floor's" % (statistics.median(mk[0]) / 1024, statistics.median(mk[0]) / statistics.median(mt[0])))
