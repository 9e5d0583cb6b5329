#!/usr/bin/env python3
"""The figures of bench/road.sh, read from what its run left in OUT.

For each road tag LOAD.ROAD (quiet.fbi, busy.pentagon, ...) the run leaves:
  TAG.watch   morvane-pixelwatch's log: "MS REGION", the first line of each
              region its state when the watch began
  TAG.keys    "NAME ... PRESS ... RELEASE" of each stroke morvane-key made
  TAG.rss     /usr/bin/time's maximum resident set, in kB
  TAG.cpu     (fbi) "NAME CPU0 CPU1 MS0 MS1": the program's CPU time over a span
  TAG.stall   (fbi, with a long text) morvane-stallwatch's "MS LATENCY" pings
  TAG.qt.FormN  morvane-mapfloor --qt's "median M worst W" for that window
  LOAD.floor  morvane-mapfloor's "median M worst W" for a bare window

  bench/road.py OUT --cores N --wm WM --roads "fbi pentagon analyzer" --loads "quiet busy" --layout FILE
                [--long-text N]

Prints the timeline of every chain against its designed times, the
milestones, the milestones against the plain Qt window's floor, and a
summary of each load.
"""
import argparse
import os

ap = argparse.ArgumentParser(description="The figures of bench/road.sh from the files its run left.")
ap.add_argument("out", help="the folder the run wrote its files into")
ap.add_argument("--cores", required=True, help="how many cores the busy load kept busy")
ap.add_argument("--wm", required=True, help="the window manager the roads ran under, or none")
ap.add_argument("--roads", required=True, help="the roads that ran, separated by spaces")
ap.add_argument("--loads", required=True, help="the loads they ran under (quiet, busy), separated by spaces")
ap.add_argument("--long-text", default="", help="the length of the long text the FBI road pasted, if any")
ap.add_argument("--layout", required=True, help="the program's layout.txt (the upload bar's size)")
args = ap.parse_args()
out, cores, wm, roads, long_text, loads = (args.out, args.cores, args.wm, args.roads.split(), args.long_text,
                                           args.loads.split())

# The periods of the program's timers, in ms. The program keeps them where it
# makes each timer (AddTimer in windows/unit1.cpp, unit9.cpp, unit12.cpp and
# unit13.cpp); they are written here once more because only the C++ holds them.
FBI_GRANTED = 1100        # TForm1::Timer2, the FBI granted sequence
PENTAGON_GRANTED = 1000   # TForm1::Timer4, the Pentagon granted sequence
ANALYZER_COUNT = 1000     # TForm9::Timer2, the analyzer's seconds count
SKULLS = 150              # TForm12::Timer2, the skulls
UPLOAD = 350              # TForm12::Timer1, the upload bar
REVEAL = 2000             # TForm13::Timer1, the trace window's values
COUNTDOWN = 1000          # TForm13::Timer2, the trace window's countdown

# What the timers make of them: the analyzer "finds" the password at its
# twentieth second; the upload bar climbs by 3 a tick and hands over to the
# trace window at 84; the countdown runs from 14 to 0, and the program ends on
# the tick after it.
ANALYZER_FOUND = 20 * ANALYZER_COUNT
TRACE_SHOWN = 84 // 3 * UPLOAD
PROGRAM_END = 15 * COUNTDOWN


# Designed times, ms from the chain's zero: (label, watched region, time).
def granted(period, last, zero=0):
    """The granted sequence's steps 2 to 9, a period apart; its last step shows the window `last` opens."""
    steps = [("ACCESS GRANTED", "band"), ("ACCESS GRANTED off", "band"), ("CONNECTING", "band"),
             ("first dot", "dots"), ("second dot", "dots"), ("third dot", "dots"),
             ("fourth dot, then the prompt again", "band"), last]
    return [(label, rect, zero + period * k) for k, (label, rect) in enumerate(steps, start=2)]


login_check = ("prompt vanishes (the login check)", "band", 0)
fbi_login = [login_check] + granted(FBI_GRANTED, ("FBI menu appears", "menu"))
pentagon_login = [login_check] + granted(PENTAGON_GRANTED, ("Defense department window appears", "defense"))
analyzer = [("SUCCEEDED! and the prompt vanishes", "succeeded", ANALYZER_FOUND),
            ("analyzer goes away", "analyzer", ANALYZER_FOUND + FBI_GRANTED)] + \
    granted(FBI_GRANTED, ("FBI menu appears", "menu"), ANALYZER_FOUND)
emission = [("emitting window appears", "emit", 0)]
skull_rect = {1: "skull1", 3: "skull2", 5: "skull3"}
for k in range(1, 66):
    t = SKULLS * k
    if t >= TRACE_SHOWN:
        break
    step = k % 7
    if step in (1, 3, 5):
        emission.append(("skull %d lit" % ((step + 1) // 2), skull_rect[step], t))
    elif step in (2, 4, 6):
        emission.append(("skull %d out" % (step // 2), skull_rect[step - 1], t))
# The upload bar is the standard bar in blocks (ui/widgets.cpp, ProgressBar):
# inside a border of two pixels, blocks two thirds of the inner height wide
# with two pixels between them, as many as reach the position, a part of a
# block counting as a whole one. A step of 3 is some 14 pixels, a block 26:
# about every other step lights a new block, and one that lights none changes
# no pixel of the screen. Such a step is no milestone the audience can see.
def bar_blocks(position):
    for line in open(args.layout):
        f = line.split()
        if f[:2] == ["control", "Form12.pb"]:
            inner_w, inner_h = int(f[4]) - 4, int(f[5]) - 4
            reach = inner_w * position // 100
            step = inner_h * 2 // 3 + 2
            return -(-reach // step)
    raise SystemExit("road.py: no Form12.pb in %s" % args.layout)


UNSEEN = "unseen"   # the designed time of a step that changes nothing on the screen
for k in range(1, TRACE_SHOWN // UPLOAD):
    if bar_blocks(3 * k) != bar_blocks(3 * k - 3):
        emission.append(("upload bar at %d" % (3 * k), "bar", UPLOAD * k))
    else:
        emission.append(("upload bar at %d (no new block)" % (3 * k), UNSEEN, UPLOAD * k))
emission.append(("trace window appears", "trace", TRACE_SHOWN))
for k in range(1, 15):
    emission.append(("countdown shows %d" % (14 - k), "count", TRACE_SHOWN + COUNTDOWN * k))
names = ["e-mail address", "network address", "server", "network", "location", "phone number"]
for k in range(1, 7):
    emission.append(("trace reveals the %s" % names[k - 1], "reveal", TRACE_SHOWN + REVEAL * k))
emission.append(("program ends by itself", "end", TRACE_SHOWN + PROGRAM_END))
emission.sort(key=lambda m: m[2])

def load_watch(tag):
    changes = {}
    for line in open("%s/%s.watch" % (out, tag)):
        t, name = line.split()
        changes.setdefault(name, []).append(float(t))
    # The first line of each region is its state when the watch began; the
    # regions named group.N are one group.
    groups = {}
    for name, times in changes.items():
        groups.setdefault(name.split(".")[0], []).extend(times[1:])
    return {g: sorted(ts) for g, ts in groups.items()}

def match(changes, chain, zero):
    used = set()
    rows = []
    for label, rect, t in chain:
        if rect == UNSEEN:
            rows.append((label, t, UNSEEN))
            continue
        best = None
        for i, c in enumerate(changes.get(rect, [])):
            if (rect, i) in used:
                continue
            err = c - zero - t
            if abs(err) <= 150 and (best is None or abs(err) < abs(best[1])):
                best = (i, err)
        if best is None:
            rows.append((label, t, None))
        else:
            used.add((rect, best[0]))
            rows.append((label, t, best[1]))
    return rows

def keys(tag):
    k = {}
    for line in open("%s/%s.keys" % (out, tag)):
        f = line.split()
        k[f[0]] = (float(f[2]), float(f[4]))   # press, release
    return k

def rss(tag):
    return int(open("%s/%s.rss" % (out, tag)).read().split()[-1])

results = {}   # load -> road -> {chains, cpu, rss}
for ld in loads:
    results[ld] = {}
    for road in roads:
        tag = "%s.%s" % (ld, road)
        ch, k = load_watch(tag), keys(tag)
        r = {"rss": rss(tag), "chains": {}}
        if road == "fbi":
            r["chains"]["login"] = match(ch, fbi_login, k["login"][1])
            r["chains"]["emission"] = match(ch, emission, k["command"][0])
            cpu = {}
            for line in open("%s/%s.cpu" % (out, tag)):
                name, c0, c1, m0, m1 = line.split()
                cpu[name] = (int(c1) - int(c0)) / ((int(m1) - int(m0)) * 1e6) * 100
            r["cpu"] = cpu
        elif road == "pentagon":
            r["chains"]["pentagon"] = match(ch, pentagon_login, k["login"][1])
        elif road == "analyzer":
            r["chains"]["analyzer"] = match(ch, analyzer, k["process"][1])
        results[ld][road] = r

def fmt(e):
    if e == UNSEEN:
        return "       -"
    return "  missed" if e is None else "%+8.1f" % e

print("Timeline on Xvfb, window manager: %s; error = measured on the screen - designed, in ms." % wm)
print("Columns: %s." % " | ".join("quiet machine" if ld == "quiet" else
                                   "all %s cores kept busy by %s busy loops" % (cores, cores) for ld in loads))
titles = {"login": "FBI login chain (0 = Enter released in the password field)",
          "emission": "Emission chain (0 = Enter pressed on \"emit virus\")",
          "pentagon": "Pentagon login chain (0 = Enter released in the password field)",
          "analyzer": "Analyzer chain (0 = the click on \"process\" released)"}
for road in roads:
    for name in results[loads[0]][road]["chains"]:
        cols = [results[ld][road]["chains"][name] for ld in loads]
        print()
        print(("%-56s %9s" + " %9s" * len(loads)) % ((titles[name], "designed") + tuple(loads)))
        for i, (label, t, _) in enumerate(cols[0]):
            print(("%-56s %9d" + " %9s" * len(loads)) % ((label, t) + tuple(fmt(c[i][2]) for c in cols)))

def err(rows, label):
    for l, t, e in rows:
        if l == label:
            return t, e
    return None, None

# The milestones the staging is built around, each from the input that starts
# it or, where the design gives it so, from the milestone before it; with the
# window that appears at it, if one does.
def milestones(r):
    out_rows = []
    if "fbi" in r:
        login, em = r["fbi"]["chains"]["login"], r["fbi"]["chains"]["emission"]
        out_rows.append(("FBI menu, from Enter", 9 * FBI_GRANTED, err(login, "FBI menu appears")[1], "fbi", "Form4"))
        out_rows.append(("emitting window, from Enter on \"emit virus\"", 0, err(em, "emitting window appears")[1],
                         "fbi", "Form12"))
        out_rows.append(("trace window, from Enter on \"emit virus\"", TRACE_SHOWN, err(em, "trace window appears")[1],
                         "fbi", "Form13"))
        te, ee = err(em, "trace window appears")[1], err(em, "program ends by itself")[1]
        out_rows.append(("program end, from the trace window", PROGRAM_END,
                         None if te is None or ee is None else ee - te,
                         "fbi", None))
    if "pentagon" in r:
        out_rows.append(("Defense department window, from Enter", 9 * PENTAGON_GRANTED,
                         err(r["pentagon"]["chains"]["pentagon"], "Defense department window appears")[1],
                         "pentagon", "Form10"))
    if "analyzer" in r:
        a = r["analyzer"]["chains"]["analyzer"]
        se, me = err(a, "SUCCEEDED! and the prompt vanishes")[1], err(a, "FBI menu appears")[1]
        out_rows.append(("analyzer's SUCCEEDED!, from the click on \"process\"", ANALYZER_FOUND, se, "analyzer", None))
        out_rows.append(("analyzer's FBI menu, from SUCCEEDED!", 9 * FBI_GRANTED,
                         None if se is None or me is None else me - se,
                         "analyzer", "Form4"))
    return out_rows

# The plain Qt window's time to the screen after its timer (median, worst),
# measured right after the road, for the window of a milestone.
def qt_floor(ld, road, form):
    path = "%s/%s.%s.qt.%s" % (out, ld, road, form)
    if form is None or not os.path.exists(path):
        return None
    f = open(path).read().split()
    return float(f[1]), float(f[3])

ms = {ld: milestones(results[ld]) for ld in loads}
print()
print(("%-56s %9s" + " %9s" * len(loads)) % (("Milestones (error in ms; target: within 16 ms)", "designed") + tuple(loads)))
for i, (label, t, _, _, _) in enumerate(ms[loads[0]]):
    print(("%-56s %9d" + " %9s" * len(loads)) % ((label, t) + tuple(fmt(ms[ld][i][2]) for ld in loads)))

print()
print("Against the floor: where a window appears, \"Qt floor\" is a plain Qt window of its size at its place")
print("shown by a timer (median / worst of 7), \"over\" the milestone's error less that median (target: within 16 ms).")
head = "%-50s %8s" % ("milestone", "designed")
for ld in loads:
    head += " | %-5s %8s %13s %7s" % (ld, "error", "Qt floor", "over")
print(head)
for i, (label, t, _, road, form) in enumerate(ms[loads[0]]):
    line = "%-50s %8d" % (label, t)
    for ld in loads:
        e = ms[ld][i][2]
        fl = qt_floor(ld, road, form)
        fs = "%5.1f / %5.1f" % fl if fl else "-"
        over = "%+7.1f" % (e - fl[0]) if fl and e is not None else "-"
        line += " | %-5s %8s %13s %7s" % ("", fmt(e).strip(), fs, over)
    print(line)

APPEARS = ("appears", "ends by itself", "goes away")   # a window mapped or gone: map, expose and a first paint

def summary(rows):
    unseen = sum(1 for _, _, e in rows if e == UNSEEN)
    rows = [r for r in rows if r[2] != UNSEEN]
    timed = [(t, e, label) for label, t, e in rows if e is not None]
    missed = sum(1 for _, _, e in rows if e is None)
    inner = [e for t, e, label in timed if not label.endswith(APPEARS)]
    windows = [e for t, e, label in timed if label.endswith(APPEARS)]
    # Drift: the least-squares slope of the error over the chain, in ms per 10 s.
    n = len(timed)
    mt = sum(t for t, _, _ in timed) / n if n else 0
    me = sum(e for _, e, _ in timed) / n if n else 0
    var = sum((t - mt) ** 2 for t, _, _ in timed)
    slope = sum((t - mt) * (e - me) for t, e, _ in timed) / var * 10000 if var else 0.0
    worst = lambda es: max(abs(e) for e in es) if es else float("nan")
    return worst(inner), worst(windows), me, slope, missed, len(rows), unseen

print()
for ld in loads:
    es = [abs(m[2]) for m in ms[ld] if m[2] is not None]
    miss = sum(1 for m in ms[ld] if m[2] is None)
    overs = [m[2] - qt_floor(ld, m[3], m[4])[0] for m in ms[ld] if m[2] is not None and qt_floor(ld, m[3], m[4])]
    print("%-5s milestones: worst |error| %.1f ms over %d milestones, %d missed; the windows' worst over the Qt floor "
          "%+.1f ms" % (ld, max(es) if es else float("nan"), len(ms[ld]), miss, max(overs) if overs else float("nan")))
    for road in roads:
        r = results[ld][road]
        for name, rows in r["chains"].items():
            inner, windows, mean, slope, missed, n, unseen = summary(rows)
            print("%-5s %-8s chain: %3d milestones, %d missed%s; worst |error| %.1f ms for changes inside a window, "
                  "%.1f ms for windows appearing or going; mean %+.1f ms; drift %+.2f ms per 10 s"
                  % (ld, name, n, missed,
                     " (and %d steps of the upload bar that light no new block, so change nothing on the screen)"
                     % unseen if unseen else "", inner, windows, mean, slope))
        if "cpu" in r:
            print("%-5s CPU of the program: %.2f %% of one core while the trace window runs, %.2f %% while the "
                  "emitting window runs" % (ld, r["cpu"]["trace"], r["cpu"]["emitting"]))
    floor = open(os.path.join(out, ld + ".floor")).read().split()
    print("%-5s floor of a window appearing (a bare window's map request until it is on the screen, under %s): "
          "median %s ms, worst %s ms" % (ld, wm if wm != "none" else "no window manager", floor[1], floor[3]))
    print("%-5s peak memory (maximum resident set): %s" % (ld, ", ".join(
        "%s road %.1f MB" % (road, results[ld][road]["rss"] / 1024) for road in roads)))
if long_text and "fbi" in roads:
    print()
    for ld in loads:
        tag = "%s.fbi" % ld
        pings = [tuple(map(float, l.split())) for l in open("%s/%s.stall" % (out, tag)) if l.strip()]
        lat = [p[1] for p in pings]
        k = keys(tag)
        press = k["stroke"][0]
        after = [c for c in load_watch(tag).get("field", []) if c >= press]
        shown = "%.1f ms" % (after[0] - press) if after and after[0] - press < 1000 else "missed"
        print("%-5s long text of %s characters: worst stall %.1f ms over %d pings (99th percentile %.1f ms); "
              "a key in the console's command field on the screen after %s"
              % (ld, long_text, max(lat) if lat else float("nan"), len(lat),
                 sorted(lat)[int(len(lat) * 0.99)] if lat else float("nan"), shown))
        worst = sorted(pings, key=lambda p: -p[1])[:3]
        print("%-5s   the longest stalls, ms from Enter on \"emit virus\": %s" % (ld, ", ".join(
            "%.1f ms at %+.0f" % (p[1], p[0] - k["command"][0]) for p in worst)))
