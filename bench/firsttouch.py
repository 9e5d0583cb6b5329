#!/usr/bin/env python3
"""The figures of bench/firsttouch.sh: the windows' thread around the first key.

  bench/firsttouch.py OUT RUNS CPUS

OUT holds, for each run N: N.stall (morvane-stallwatch's "MS LATENCY" lines),
N.keys (morvane-key's "press MS release MS" lines, one a key), N.before and
N.after (the native windows before the first key and two seconds after it).
"""
import statistics
import sys

out, runs, cpus = sys.argv[1], int(sys.argv[2]), sys.argv[3]


def spread(values):
    if not values:
        return "none"
    return "median %5.1f  (min %5.1f, max %5.1f)" % (statistics.median(values), min(values), max(values))


before, after, natives = [], [], []
for run in range(1, runs + 1):
    pings = [tuple(map(float, l.split())) for l in open("%s/%d.stall" % (out, run)) if l.strip()]
    presses = [float(l.split()[1]) for l in open("%s/%d.keys" % (out, run)) if l.startswith("press")]
    first = presses[0]
    # A ping counts where it went out: before the first key, or within the
    # two seconds after it.
    before.append(max((lat for t, lat in pings if t < first), default=0.0))
    after.append(max((lat for t, lat in pings if first <= t < first + 2000), default=0.0))
    natives.append("%s -> %s" % tuple(open("%s/%d.%s" % (out, run, when)).read().strip() for when in ("before", "after")))

print("the first touch at the login window, %d fresh starts on Xvfb, cores: %s" % (runs, cpus))
print("  native windows before the first key -> two seconds after it: %s" % ", ".join(natives))
print("  the windows' thread's worst answer to a ping, ms (pinged every 2 ms):")
print("    the second before the first key          %s" % spread(before))
print("    the two seconds after it (5 keys, 80 ms apart)  %s  (target: within 16 ms)" % spread(after))
