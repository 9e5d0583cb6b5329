#!/usr/bin/env python3
"""The figures of bench/idle.sh: CPU and wake-ups at the login window.

  bench/idle.py --cpu C0 C1 --switches S0 S1 --ms T0 T1 --threads N \
      --per-thread BEFORE AFTER --caret-stopped U0 U1 M0 M1

C0, C1: the CPU time of all threads (ns) at the start and the end of the
measurement; S0, S1 their context switches; T0, T1 the clock (ms). BEFORE and
AFTER hold "TID NAME SWITCHES" for each thread at those moments. U0, U1, M0,
M1: switches and clock over the span with the focus taken away.
"""
import argparse

ap = argparse.ArgumentParser(description="CPU and wake-ups at the login window, from bench/idle.sh's readings.")
ap.add_argument("--cpu", nargs=2, type=int, required=True, metavar=("C0", "C1"))
ap.add_argument("--switches", nargs=2, type=int, required=True, metavar=("S0", "S1"))
ap.add_argument("--ms", nargs=2, type=int, required=True, metavar=("T0", "T1"))
ap.add_argument("--threads", type=int, required=True)
ap.add_argument("--per-thread", nargs=2, required=True, metavar=("BEFORE", "AFTER"))
ap.add_argument("--caret-stopped", nargs=4, type=int, required=True, metavar=("U0", "U1", "M0", "M1"))
args = ap.parse_args()

c0, c1 = args.cpu
s0, s1 = args.switches
t0, t1 = args.ms
threads = args.threads
u0, u1, m0, m1 = args.caret_stopped
secs = (t1 - t0) / 1000
print("idle at the login window, %.1f s on Xvfb (%d threads):" % (secs, threads))
print("  CPU %.4f %% of one core (%.2f ms in all; target at most 0.1 %%)" % ((c1 - c0) / (secs * 1e9) * 100, (c1 - c0) / 1e6))
print("  %.2f wake-ups per second (%d context switches)" % ((s1 - s0) / secs, s1 - s0))


def load(path):
    rows = [line.split() for line in open(path)]
    return {r[0]: (r[1], int(r[2])) for r in rows if len(r) == 3}


a, b = load(args.per_thread[0]), load(args.per_thread[1])
for tid, (name, n) in sorted(b.items(), key=lambda kv: -(kv[1][1] - a.get(kv[0], (None, 0))[1])):
    d = n - a.get(tid, (None, 0))[1]
    print("    %-20s %6.2f per second" % (name.replace("_", " "), d / secs))
for tid, (name, n) in a.items():
    if tid not in b:
        print("    %-20s gone during the measurement" % name.replace("_", " "))
print("  with the caret stopped (no focus), %.1f s: %.2f wake-ups per second" % ((m1 - m0) / 1000, (u1 - u0) / ((m1 - m0) / 1000)))
