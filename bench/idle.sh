#!/usr/bin/env bash
# Idle cost: the CPU the program takes while the login window waits for the
# audience, over 60 s on a real X server (Xvfb, no window manager), and how
# often each of its threads wakes up. The loop sleeps until its next timer
# deadline: at the login window the caret blinks in the ID field, and the
# Defense department window's notice, hidden, ticks once a second as it does
# from the start. Then the same with the focus taken from the login window,
# which stops the caret: what is left is that one tick a second.
#
#   bench/idle.sh [BUILD_DIR] [SECONDS]      (defaults: build/, 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds="${2:-60}"
cmake --build "$build" --target morvane >/dev/null
source "$root/tests/e2e/lib.sh"
set +e

cpu_ns() {   # CPU time of all threads, in ns
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do total=$((total + $(cut -d' ' -f1 "$t"))); done
    echo "$total"
}
per_thread() {   # "tid name switches" for each thread
    local t
    for t in /proc/"$1"/task/*; do
        echo "$(basename "$t") $(tr ' ' '_' 2>/dev/null <"$t/comm") $(awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' "$t/status" 2>/dev/null)"
    done
}
switches() {   # context switches of all threads (each one a wake-up or a preemption)
    local total=0 t
    for t in /proc/"$1"/task/*/status; do
        total=$((total + $(awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' "$t")))
    done
    echo "$total"
}

start_x
start_program "$build/morvane"
wid=$(wait_window MORVANE 15) || { program_log; fail "no login window"; }
pid=$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')
sleep 2
threads=$(ls /proc/"$pid"/task | wc -l)
per_thread "$pid" >"$E2E_TMP/threads0"
c0=$(cpu_ns "$pid"); s0=$(switches "$pid"); t0=$(now_ms)
sleep "$seconds"
c1=$(cpu_ns "$pid"); s1=$(switches "$pid"); t1=$(now_ms)
per_thread "$pid" >"$E2E_TMP/threads1"
# The caret stopped: the focus goes to the root window.
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 1
u0=$(switches "$pid"); m0=$(now_ms)
sleep $((seconds / 4 + 1))
u1=$(switches "$pid"); m1=$(now_ms)
python3 - "$c0" "$c1" "$s0" "$s1" "$t0" "$t1" "$threads" "$E2E_TMP/threads0" "$E2E_TMP/threads1" "$u0" "$u1" "$m0" "$m1" <<'PY'
import sys
c0, c1, s0, s1, t0, t1, threads = map(int, sys.argv[1:8])
u0, u1, m0, m1 = map(int, sys.argv[10:14])
secs = (t1 - t0) / 1000
print("idle at the login window, %.1f s on Xvfb (%d threads):" % (secs, threads))
print("  CPU %.4f %% of one core (%.2f ms in all; target at most 0.1 %%)" % ((c1 - c0) / (secs * 1e9) * 100, (c1 - c0) / 1e6))
print("  %.2f wake-ups per second (%d context switches)" % ((s1 - s0) / secs, s1 - s0))
def load(path):
    rows = [line.split() for line in open(path)]
    return {r[0]: (r[1], int(r[2])) for r in rows if len(r) == 3}
a, b = load(sys.argv[8]), load(sys.argv[9])
for tid, (name, n) in sorted(b.items(), key=lambda kv: -(kv[1][1] - a.get(kv[0], (None, 0))[1])):
    d = n - a.get(tid, (None, 0))[1]
    print("    %-20s %6.2f per second" % (name.replace("_", " "), d / secs))
for tid, (name, n) in a.items():
    if tid not in b:
        print("    %-20s gone during the measurement" % name.replace("_", " "))
print("  with the caret stopped (no focus), %.1f s: %.2f wake-ups per second" % ((m1 - m0) / 1000, (u1 - u0) / ((m1 - m0) / 1000)))
PY
