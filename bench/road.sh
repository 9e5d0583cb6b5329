#!/usr/bin/env bash
# The roads of a staging on a real X server (Xvfb), on a quiet machine and
# with every core kept busy by other processes:
#   fbi       the control panel with the prankster's e-mail and phone, the
#             login, the FBI menu, UNIX MODE, "emit virus", the trace window
#             and the program's end by itself;
#   pentagon  the control panel set to the Pentagon, the login, the Defense
#             department window;
#   analyzer  the control panel with the analyzer switch on, "process", the
#             analyzer's "SUCCEEDED!" and the FBI menu it opens.
# Prints, for each:
#   - the timeline: every milestone the audience sees, against its designed
#     time, measured on the screen itself (morvane-pixelwatch reads the
#     watched parts of the X server's screen file about every 0.5 ms, which
#     puts no load on the server), from the input that
#     starts it as the X server had it (morvane-key strokes it);
#   - the summary of the milestones with the worst error, and the drift of
#     each chain (the least-squares slope of its errors over time);
#   - the CPU the program takes while the trace window runs, and while the
#     emitting window runs;
#   - the peak memory (maximum resident set) of each road;
#   - the floor of a window appearing under this window manager and load
#     (morvane-mapfloor: a bare window's map request until it is on the screen);
#   - beside each milestone where a window appears, the same for a plain Qt
#     window of that window's size at its place, shown by a timer (morvane-
#     mapfloor --qt, right after the road, under the same window manager and
#     load: one program on the screen at a time), and how far the program's
#     window is behind that floor.
#
#   bench/road.sh [BUILD_DIR] [WM]     (defaults: build/, none; builds what it needs)
#
# LONG_TEXT=N (bench/longtext.sh): the FBI road with texts of N characters,
# pasted from another program: the e-mail address and the phone number in the
# control panel, and, during the emission, the console's command field (the
# console opened again, UNIX MODE), where a key is then held 3 s and one more
# stroked. Prints besides the worst stall of the windows' thread over the
# road (morvane-stallwatch pings the program every 2 ms) and how long that
# last key took to reach the screen.
#
# WM: "none" (no window manager) or one that tests/e2e/lib.sh starts
# (start_x WM): openbox, xfwm4, metacity, mutter or i3. ROADS="fbi pentagon" runs only those roads.
# LOADS="quiet" runs only on the quiet machine.
#
# Zeros: the login chains count from the release of Enter in the password
# field (the login check runs on it); the emission chain from the press of
# Enter on "emit virus" (the console acts on the key going down); the analyzer
# chain from the release of the click on "process" (the run starts on it).
# The designed times are those of the program's timers: the FBI granted
# sequence ticks every 1100 ms, the Pentagon one every 1000 ms, the skulls
# every 150 ms, the upload bar every 350 ms, the countdown every 1000 ms, the
# reveal every 2000 ms, the analyzer's count every 1000 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
wm="${2:-none}"
roads="${ROADS:-fbi pentagon analyzer}"
loads="${LOADS:-quiet busy}"
cmake --build "$build" --target morvane layout morvane-pixelwatch morvane-key morvane-mapfloor morvane-stallwatch >/dev/null
export E2E_LAYOUT="$build/layout.txt"
source "$root/tests/e2e/lib.sh"
set +e
exe="$build/morvane"
watch="$build/bench/morvane-pixelwatch"
stroke="$build/bench/morvane-key"
mapfloor="$build/bench/morvane-mapfloor"
stallwatch="$build/bench/morvane-stallwatch"
long="${LONG_TEXT:-}"
out=$(mktemp -d)
if [ -n "$long" ]; then
    yes 'prankster.' | tr -d '\n' | head -c "$long" >"$out/long.txt"
fi

# Watched parts of the screen (x, y, w, h), where the windows stand as designed.
# A window that appears is watched at its caption bar and across its middle
# (NAME.N: one group, its first change counts): a window manager that zooms
# a new window in from its middle (mutter) shows the middle first.
REGIONS=(
    band=223,380,601,3        # login window: the prompt, ACCESS GRANTED, CONNECTING
    dots=685,396,60,1         # login window: the four dots
    menu.1=420,148,200,1      # the FBI menu's caption bar
    menu.2=427,379,200,1      #   and its middle
    defense.1=300,51,200,1    # the Defense department window's caption bar
    defense.2=398,373,200,1   #   and its middle
    analyzer=611,15,200,1     # the password analyzer's caption bar
    succeeded=617,127,9,43    # the analyzer: the "S" of "SUCCEEDED!", left of the sweeping bar
    emit.1=100,160,90,1       # the emitting window's caption bar
    emit.2=390,390,200,1      #   and its middle
    skull1=137,415,201,1      # the three skulls
    skull2=385,415,201,1
    skull3=641,415,201,1
    bar=257,569,473,1         # the upload bar
    trace=400,226,200,1       # the trace window's caption bar
    count=527,606,60,30       # the countdown
    reveal.1=600,441,200,1      # the six traced values
    reveal.2=600,465,200,1
    reveal.3=600,489,200,1
    reveal.4=600,513,200,1
    reveal.5=600,537,200,1
    reveal.6=600,561,200,1
    end=300,75,300,1          # the login window's caption bar: gone at the end
)
# The console's command field, where the long text's last key shows.
[ -z "$long" ] || REGIONS+=(field=312,344,480,12)

schedstat_ns() {   # CPU time of all threads of a process, in ns
    local pid="$1" total=0 t
    for t in /proc/"$pid"/task/*/schedstat; do
        total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
    done
    echo "$total"
}

BUSY_PIDS=()
busy_start() {
    local i
    for i in $(seq "$(nproc)"); do
        bash -c 'while :; do :; done' &
        BUSY_PIDS+=($!)
    done
}
busy_stop() {
    local pid
    for pid in "${BUSY_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${BUSY_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
    BUSY_PIDS=()
}
trap 'busy_stop; cleanup_e2e; rm -rf "$out"' EXIT

# Starts X, the program and the watch for road $1; sets LOGIN, PID, REAL, WATCH.
begin_road() {
    local tag="$1"
    if [ "$wm" = none ]; then start_x; else start_x "$wm"; fi
    (cd "$build" && exec /usr/bin/time -f '%M' -o "$out/$tag.rss" "$exe") >"$out/$tag.log" 2>&1 &
    adopt_program $!
    LOGIN=$(wait_window MORVANE 15) || { cat "$out/$tag.log"; fail "[$tag] no login window"; }
    PID=$(xprop -id "$LOGIN" _NET_WM_PID | awk '{print $3}')
    adopt "$PID"
    REAL=${E2E_PIDS[-1]}   # the program itself, under time
    sleep 1
    "$watch" --screen "$E2E_SCREEN/Xvfb_screen0" "${REGIONS[@]}" >"$out/$tag.watch" &
    adopt $!
    WATCH=${E2E_PIDS[-1]}
    if [ -n "$long" ]; then
        "$stallwatch" "$LOGIN" >"$out/$tag.stall" &
        adopt $!
    fi
    sleep 0.5
}

# The long text on the clipboard, held by xclip; pasted with Ctrl+V where the
# focus is, in place of what the field holds, and given time to arrive.
long_clipboard() {
    xclip -selection clipboard -i -quiet <"$out/long.txt" >/dev/null 2>&1 &
    adopt $!
    sleep 0.5
}
paste_long() {
    key ctrl+a
    key ctrl+v
    sleep "${1:-2}"
}

end_road() {
    # A road that does not end the program ends it here, so that its peak
    # memory is written.
    signal_own TERM "$REAL"
    wait_exit 10
    sleep 0.3
    signal_own TERM "$WATCH"
    wait "${WATCH%%:*}" 2>/dev/null
    next_round
}

# The control panel through the corner door; PANEL is its window.
open_panel() {
    local tag="$1"
    open_corner_door "$LOGIN"
    PANEL=$(wait_window "Control Panel" 5) || fail "[$tag] the corner door did not open the control panel"
    wait_ready "$PANEL" || fail "[$tag] the control panel never took the focus"
}
panel_agree() {
    tap "$PANEL" Form2.Image2   # "I agree"
    wait_gone "Control Panel" 5 || fail "[$1] the control panel did not close"
}

type_login() {
    tap "$LOGIN" Form1.Edit1
    type_text root
    tap "$LOGIN" Form1.MaskEdit1
    type_text fern
    sleep 0.3
}

road_fbi() {
    local tag="$1" menu console cpu0 cpu1 ms0 ms1
    begin_road "$tag"
    open_panel "$tag"
    [ -z "$long" ] || long_clipboard
    tap "$PANEL" Form2.Edit3   # e-mail
    if [ -n "$long" ]; then paste_long; else key ctrl+a; type_text "prankster@example.org"; fi
    tap "$PANEL" Form2.Edit4   # phone
    if [ -n "$long" ]; then paste_long; else key ctrl+a; type_text "03-1234-5678"; fi
    panel_agree "$tag"
    sleep 0.3
    type_login
    echo "login $("$stroke" ff0d 40)" >"$out/$tag.keys"
    menu=$(wait_window "Federal Bureau of Investigation" 15) || fail "[$tag] no FBI menu"
    sleep 0.5
    tap "$menu" Form4.Label13
    console=$(wait_window "command menu" 5) || fail "[$tag] UNIX MODE opened no console"
    sleep 0.3
    tap "$console" Form11.Edit1
    type_text "emit virus"
    sleep 0.3
    echo "command $("$stroke" ff0d 40)" >>"$out/$tag.keys"
    emitting=$(wait_window "EMITTING......" 5) || fail "[$tag] no emitting window"
    if [ -n "$long" ] && [ -z "${LONG_PANEL_ONLY:-}" ]; then
        # The console again, over the emitting window but clear of its watched
        # parts; the long text pasted into its command field, a key held 3 s,
        # and one more.
        sleep 0.3
        xdotool windowraise "$menu"   # UNIX MODE lies under the emitting window
        tap "$menu" Form4.Label13
        console=$(wait_window "command menu" 5) || fail "[$tag] UNIX MODE opened no console during the emission"
        xdotool windowraise "$emitting" windowraise "$console"
        tap "$console" Form11.Edit1
        paste_long 1.5
        echo "hold $("$stroke" 78 3000)" >>"$out/$tag.keys"
        sleep 0.3
        echo "stroke $("$stroke" 79 40)" >>"$out/$tag.keys"
    fi
    sleep 1
    cpu0=$(schedstat_ns "$PID"); ms0=$(now_ms)
    sleep 7
    cpu1=$(schedstat_ns "$PID"); ms1=$(now_ms)
    echo "emitting $cpu0 $cpu1 $ms0 $ms1" >"$out/$tag.cpu"
    wait_window "TRACING......" 10 >/dev/null || fail "[$tag] no trace window"
    sleep 0.5
    cpu0=$(schedstat_ns "$PID"); ms0=$(now_ms)
    sleep 13
    cpu1=$(schedstat_ns "$PID"); ms1=$(now_ms)
    echo "trace $cpu0 $cpu1 $ms0 $ms1" >>"$out/$tag.cpu"
    wait_exit 10 || fail "[$tag] the program did not end by itself"
    end_road
}

road_pentagon() {
    local tag="$1"
    begin_road "$tag"
    open_panel "$tag"
    tap "$PANEL" Form2.ComboBox1   # the server list's text
    key ctrl+a
    type_text "Pentagon - U.S. Department of Defense"
    panel_agree "$tag"
    sleep 0.3
    type_login
    echo "login $("$stroke" ff0d 40)" >"$out/$tag.keys"
    wait_window "Department of Defense" 15 >/dev/null || fail "[$tag] no Defense department window"
    sleep 0.5
    end_road
}

road_analyzer() {
    local tag="$1" analyzer
    begin_road "$tag"
    open_panel "$tag"
    tap "$PANEL" Form2.CheckBox2 8 8   # the analyzer switch
    panel_agree "$tag"
    analyzer=$(wait_window "Password Analyzer ver2.02" 3) || fail "[$tag] OK brought up no analyzer"
    sleep 0.5
    point_to "$analyzer" Form9.Button1   # "process"
    sleep 0.2
    echo "process $("$stroke" button 1 60)" >"$out/$tag.keys"
    wait_window "Federal Bureau of Investigation" 40 >/dev/null || fail "[$tag] no FBI menu after the analyzer"
    sleep 0.5
    end_road
}

# The floor under this window manager and load: a bare window's map request
# until its colour is on the screen (no toolkit, no paint of its own; under a
# compositing window manager that includes the compositor's frame).
map_floor() {
    if [ "$wm" = none ]; then start_x; else start_x "$wm"; fi
    "$mapfloor" --screen "$E2E_SCREEN/Xvfb_screen0" 20 >"$out/$1.floor" || fail "[$1] morvane-mapfloor failed"
    next_round
}

# The windows that appear on each road, whose milestones are read against a
# plain Qt window of their size at their place.
declare -A ROAD_WINDOWS=([fbi]="Form4 Form12 Form13" [pentagon]="Form10" [analyzer]="Form4")
# A plain Qt window of each of those windows' size at its place, shown by a
# timer of a second, seven times (after one that warms the toolkit up), over
# a Qt owner window at the login window's place.
qt_floor() {
    local tag="$1" road="$2" form
    if [ "$wm" = none ]; then start_x; else start_x "$wm"; fi
    for form in ${ROAD_WINDOWS[$road]}; do
        "$mapfloor" --screen "$E2E_SCREEN/Xvfb_screen0" --qt "$(window_place "$form" | tr ' ' ,)" \
            --owner "$(window_place Form1 | tr ' ' ,)" --delay 1000 7 >"$out/$tag.qt.$form" ||
            fail "[$tag] morvane-mapfloor --qt failed for $form"
    done
    next_round
}

for load in $loads; do
    [ "$load" = busy ] && busy_start
    map_floor "$load"
    for road in $roads; do
        "road_$road" "$load.$road"
        qt_floor "$load.$road" "$road"
    done
    [ "$load" = busy ] && busy_stop
done

python3 - "$out" "$(nproc)" "$wm" "$roads" "$long" "$loads" <<'PY'
import os, sys
out, cores, wm, roads, long_text, loads = (sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4].split(), sys.argv[5],
                                           sys.argv[6].split())

# Designed times, ms from the chain's zero: (label, watched region, time).
fbi_login = [("prompt vanishes (the login check)", "band", 0), ("ACCESS GRANTED", "band", 2200),
             ("ACCESS GRANTED off", "band", 3300), ("CONNECTING", "band", 4400),
             ("first dot", "dots", 5500), ("second dot", "dots", 6600), ("third dot", "dots", 7700),
             ("fourth dot, then the prompt again", "band", 8800), ("FBI menu appears", "menu", 9900)]
pentagon_login = [("prompt vanishes (the login check)", "band", 0), ("ACCESS GRANTED", "band", 2000),
                  ("ACCESS GRANTED off", "band", 3000), ("CONNECTING", "band", 4000),
                  ("first dot", "dots", 5000), ("second dot", "dots", 6000), ("third dot", "dots", 7000),
                  ("fourth dot, then the prompt again", "band", 8000),
                  ("Defense department window appears", "defense", 9000)]
analyzer = [("SUCCEEDED! and the prompt vanishes", "succeeded", 20000), ("analyzer goes away", "analyzer", 21100),
            ("ACCESS GRANTED", "band", 22200), ("ACCESS GRANTED off", "band", 23300),
            ("CONNECTING", "band", 24400), ("first dot", "dots", 25500), ("second dot", "dots", 26600),
            ("third dot", "dots", 27700), ("fourth dot, then the prompt again", "band", 28800),
            ("FBI menu appears", "menu", 29900)]
emission = [("emitting window appears", "emit", 0)]
skull_rect = {1: "skull1", 3: "skull2", 5: "skull3"}
for k in range(1, 66):
    t = 150 * k
    if t >= 9800:
        break
    step = k % 7
    if step in (1, 3, 5):
        emission.append(("skull %d lit" % ((step + 1) // 2), skull_rect[step], t))
    elif step in (2, 4, 6):
        emission.append(("skull %d out" % (step // 2), skull_rect[step - 1], t))
for k in range(1, 28):
    emission.append(("upload bar at %d" % (3 * k), "bar", 350 * k))
emission.append(("trace window appears", "trace", 9800))
for k in range(1, 15):
    emission.append(("countdown shows %d" % (14 - k), "count", 9800 + 1000 * k))
names = ["e-mail address", "network address", "server", "network", "location", "phone number"]
for k in range(1, 7):
    emission.append(("trace reveals the %s" % names[k - 1], "reveal", 9800 + 2000 * k))
emission.append(("program ends by itself", "end", 24800))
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
        out_rows.append(("FBI menu, from Enter", 9900, err(login, "FBI menu appears")[1], "fbi", "Form4"))
        out_rows.append(("emitting window, from Enter on \"emit virus\"", 0, err(em, "emitting window appears")[1],
                         "fbi", "Form12"))
        out_rows.append(("trace window, from Enter on \"emit virus\"", 9800, err(em, "trace window appears")[1],
                         "fbi", "Form13"))
        te, ee = err(em, "trace window appears")[1], err(em, "program ends by itself")[1]
        out_rows.append(("program end, from the trace window", 15000, None if te is None or ee is None else ee - te,
                         "fbi", None))
    if "pentagon" in r:
        out_rows.append(("Defense department window, from Enter", 9000,
                         err(r["pentagon"]["chains"]["pentagon"], "Defense department window appears")[1],
                         "pentagon", "Form10"))
    if "analyzer" in r:
        a = r["analyzer"]["chains"]["analyzer"]
        se, me = err(a, "SUCCEEDED! and the prompt vanishes")[1], err(a, "FBI menu appears")[1]
        out_rows.append(("analyzer's SUCCEEDED!, from the click on \"process\"", 20000, se, "analyzer", None))
        out_rows.append(("analyzer's FBI menu, from SUCCEEDED!", 9900, None if se is None or me is None else me - se,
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
    return worst(inner), worst(windows), me, slope, missed, len(rows)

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
            inner, windows, mean, slope, missed, n = summary(rows)
            print("%-5s %-8s chain: %3d milestones, %d missed; worst |error| %.1f ms for changes inside a window, "
                  "%.1f ms for windows appearing or going; mean %+.1f ms; drift %+.2f ms per 10 s"
                  % (ld, name, n, missed, inner, windows, mean, slope))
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
PY
