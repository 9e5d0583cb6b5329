#!/usr/bin/env python3
"""The real-display table of bench/longtext.sh, one column for each length.

  bench/longtext.py OUT N...

OUT/road.N holds what bench/road.sh printed for the FBI road with a long text
of N characters (LONG_TEXT=N, under the loads LOADS names, both by default):
its milestones and its long-text lines.
"""
import argparse
import re

ap = argparse.ArgumentParser(description="bench/longtext.sh's table from bench/road.sh's output for each length.")
ap.add_argument("out", help="the folder holding road.N for each length N")
ap.add_argument("sizes", nargs="+", metavar="N", help="the lengths, in the order of the columns")
args = ap.parse_args()
out, sizes = args.out, args.sizes

rows, stall, key = {}, {}, {}
order = []
loads = []
for n in sizes:
    text = open("%s/road.%s" % (out, n)).read().splitlines()
    start = next(i for i, l in enumerate(text) if l.startswith("Milestones"))
    # The header names the loads the road ran under, after "designed".
    loads = text[start].split("designed", 1)[1].split()
    for l in text[start + 1:]:
        if not l.strip():
            break
        m = re.match(r"(.*?)\s+(\d+)((?:\s+\S+){%d})$" % len(loads), l)
        label = m.group(1)
        if label not in rows:
            rows[label] = {}
            order.append((label, m.group(2)))
        rows[label][n] = m.group(3).split()
    for l in text:
        m = re.match(r"(quiet|busy)\s+long text of \d+ characters: worst stall (\S+) ms.*screen after (.*)$", l)
        if m:
            stall.setdefault(n, {})[m.group(1)] = m.group(2)
            key.setdefault(n, {})[m.group(1)] = m.group(3).replace(" ms", "")
cell = lambda values: " / ".join(values)
print("Real display (Xvfb, no window manager), the FBI road with texts of N characters; ms, %s" % cell(loads))
print("%-52s %8s" % ("", "designed") + "".join(" %19s" % ("N = %s" % n) for n in sizes))
for label, designed in order:
    print("%-52s %8s" % (label + ", error", designed) +
          "".join(" %19s" % cell(rows[label].get(n, ["-"] * len(loads))) for n in sizes))
print("%-52s %8s" % ("worst stall of the windows' thread", "") +
      "".join(" %19s" % cell([stall[n][ld] for ld in loads]) for n in sizes))
print("%-52s %8s" % ("a key in the long command field, to the screen", "") +
      "".join(" %19s" % cell([key[n][ld] for ld in loads]) for n in sizes))
