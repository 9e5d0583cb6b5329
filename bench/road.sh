#!/usr/bin/env bash
# The whole road on a real X server (Xvfb, no window manager), twice side by
# side: on a quiet machine, and with every core kept busy by other processes.
# Prints, for each run:
#   - the timeline: every milestone the audience sees, against its designed
#     time, measured on the screen itself (morvane-pixelwatch reads the
#     watched parts of the screen about every 0.5 ms);
#   - the drift of each chain: the least-squares slope of its errors over time;
#   - the CPU the program takes while the trace window runs, and while the
#     emitting window runs;
#   - the peak memory (maximum resident set) of the whole road.
#
#   bench/road.sh [BUILD_DIR] [WM]     (default: build/, no window manager; builds what it needs)
#       WM: one of tests/e2e/lib.sh's desktops on Xvfb: openbox xfwm4 metacity mutter
#
# The login chain counts from the release of Enter in the password field (the
# login check runs on it); the emission chain from the press of Enter on
# "emit virus" (the console acts on the key going down). morvane-key strokes
# both and notes when the X server had them. The designed times are those of the
# program's timers: the granted sequence ticks every 1100 ms, the skulls every
# 150 ms, the upload bar every 350 ms, the countdown every 1000 ms, the reveal
# every 2000 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
wm="${2:-none}"
cmake --build "$build" --target morvane morvane-pixelwatch morvane-key >/dev/null
source "$root/tests/e2e/lib.sh"
set +e
exe="$build/morvane"
watch="$build/bench/morvane-pixelwatch"
stroke="$build/bench/morvane-key"
out=$(mktemp -d)

# Watched parts of the screen (x, y, w, h), where the windows stand as designed.
REGIONS=(
    band=223,380,601,3        # login window: the prompt, ACCESS GRANTED, CONNECTING
    dots=685,396,60,1         # login window: the four dots
    menu=420,148,200,1        # the FBI menu's caption bar
    emit=100,160,90,1         # the emitting window's caption bar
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

# One road; its figures go to $out/$1.*
run_road() {
    local tag="$1" wid menu console t0 t1 pid cpu0 cpu1 ms0 ms1
    start_x "$wm"
    (cd "$build" && exec /usr/bin/time -f '%M' -o "$out/$tag.rss" "$exe") >"$out/$tag.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=($PROGRAM_PID)
    wid=$(wait_window MORVANE 15) || { cat "$out/$tag.log"; fail "[$tag] no login window"; }
    pid=$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')
    sleep 1
    "$watch" "${REGIONS[@]}" >"$out/$tag.watch" &
    local watch_pid=$!
    E2E_PIDS+=($watch_pid)
    sleep 0.5

    click_client "$wid" 416 390
    type_text root
    click_client "$wid" 416 478
    type_text fern
    sleep 0.3
    echo "login $("$stroke" ff0d 40)" >"$out/$tag.keys"

    menu=$(wait_window "Federal Bureau of Investigation" 15) || fail "[$tag] no FBI menu"
    sleep 0.5
    click_client "$menu" 48 442
    console=$(wait_window "command menu" 5) || fail "[$tag] UNIX MODE opened no console"
    sleep 0.3
    click_client "$console" 304 140
    type_text "emit virus"
    sleep 0.3
    echo "command $("$stroke" ff0d 40)" >>"$out/$tag.keys"
    wait_window "EMITTING......" 5 >/dev/null || fail "[$tag] no emitting window"
    sleep 1
    cpu0=$(schedstat_ns "$pid"); ms0=$(now_ms)
    sleep 7
    cpu1=$(schedstat_ns "$pid"); ms1=$(now_ms)
    echo "emitting $cpu0 $cpu1 $ms0 $ms1" >"$out/$tag.cpu"
    wait_window "TRACING......" 10 >/dev/null || fail "[$tag] no trace window"
    sleep 0.5
    cpu0=$(schedstat_ns "$pid"); ms0=$(now_ms)
    sleep 13
    cpu1=$(schedstat_ns "$pid"); ms1=$(now_ms)
    echo "trace $cpu0 $cpu1 $ms0 $ms1" >>"$out/$tag.cpu"
    wait_exit 10 || fail "[$tag] the program did not end by itself"
    sleep 0.3
    kill "$watch_pid" 2>/dev/null
    wait "$watch_pid" 2>/dev/null
    cleanup_e2e
    E2E_PIDS=()
    E2E_TMP=$(mktemp -d)
}

run_road quiet
busy_start
run_road busy
busy_stop

python3 - "$out" "$(nproc)" "$wm" <<'PY'
import sys, statistics
out, cores, wm = sys.argv[1], sys.argv[2], sys.argv[3]

# Designed times, ms from the chain's zero.
login = [("prompt vanishes (the login check)", "band", 0), ("ACCESS GRANTED", "band", 2200),
         ("ACCESS GRANTED off", "band", 3300), ("CONNECTING", "band", 4400),
         ("first dot", "dots", 5500), ("second dot", "dots", 6600), ("third dot", "dots", 7700),
         ("fourth dot, then the prompt again", "band", 8800), ("FBI menu appears", "menu", 9900)]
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

def load(tag):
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

def chains(tag):
    ch = load(tag)
    keys = {}
    for line in open("%s/%s.keys" % (out, tag)):
        f = line.split()
        keys[f[0]] = (float(f[2]), float(f[4]))
    zero_a = keys["login"][1]      # Enter released in the password field
    zero_b = keys["command"][0]    # Enter pressed on "emit virus"
    a = match(ch, login, zero_a)
    b = match(ch, emission, zero_b)
    cpu = {}
    for line in open("%s/%s.cpu" % (out, tag)):
        name, c0, c1, m0, m1 = line.split()
        cpu[name] = (int(c1) - int(c0)) / ((int(m1) - int(m0)) * 1e6) * 100
    rss = open("%s/%s.rss" % (out, tag)).read().split()[-1]
    return a, b, cpu, int(rss)

quiet, busy = chains("quiet"), chains("busy")

def fmt(e):
    return "  missed" if e is None else "%+8.1f" % e

print("Timeline on Xvfb, %s; error" % ("no window manager" if wm == "none" else "window manager " + wm) + " = measured on the screen - designed, in ms.")
print("Columns: quiet machine | all %s cores kept busy by %s busy loops." % (cores, cores))
for title, qa, ba in (("Login chain (0 = Enter released in the password field)", quiet[0], busy[0]),
                      ("Emission chain (0 = Enter pressed on \"emit virus\")", quiet[1], busy[1])):
    print()
    print("%-44s %9s %9s %9s" % (title, "designed", "quiet", "busy"))
    for (label, t, eq), (_, _, eb) in zip(qa, ba):
        print("%-44s %9d %9s %9s" % (label, t, fmt(eq), fmt(eb)))

APPEARS = ("appears", "ends by itself")   # a window mapped or gone: map, expose and a first paint

def summary(rows):
    timed = [(t, e, label) for label, t, e in rows if e is not None]
    missed = sum(1 for _, _, e in rows if e is None)
    inner = [e for t, e, label in timed if not label.endswith(APPEARS)]
    windows = [e for t, e, label in timed if label.endswith(APPEARS)]
    # Drift: the least-squares slope of the error over the chain, in ms per 10 s.
    n = len(timed)
    mt = sum(t for t, _, _ in timed) / n
    me = sum(e for _, e, _ in timed) / n
    var = sum((t - mt) ** 2 for t, _, _ in timed)
    slope = sum((t - mt) * (e - me) for t, e, _ in timed) / var * 10000 if var else 0.0
    worst = lambda es: max(abs(e) for e in es) if es else float("nan")
    return worst(inner), worst(windows), me, slope, missed, len(rows)

print()
for tag, r in (("quiet", quiet), ("busy", busy)):
    for name, rows in (("login", r[0]), ("emission", r[1])):
        inner, windows, mean, slope, missed, n = summary(rows)
        print("%-5s %-8s chain: %3d milestones, %d missed; worst |error| %.1f ms for changes inside a window, "
              "%.1f ms for windows appearing or going; mean %+.1f ms; drift %+.2f ms per 10 s"
              % (tag, name, n, missed, inner, windows, mean, slope))
    print("%-5s CPU of the program: %.2f %% of one core while the trace window runs, %.2f %% while the "
          "emitting window runs" % (tag, r[2]["trace"], r[2]["emitting"]))
    print("%-5s peak memory of the whole road (maximum resident set): %.1f MB" % (tag, r[3] / 1024))
PY
