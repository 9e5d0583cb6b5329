#!/usr/bin/env bash
# Idle cost: the CPU the program takes while the login window waits for the
# audience, over 60 s on a real X server (Xvfb, no window manager), and how
# often it wakes up. The loop sleeps until its next timer deadline; at the
# login window no timer runs, so it should sleep until input comes.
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
c0=$(cpu_ns "$pid"); s0=$(switches "$pid"); t0=$(now_ms)
sleep "$seconds"
c1=$(cpu_ns "$pid"); s1=$(switches "$pid"); t1=$(now_ms)
python3 - "$c0" "$c1" "$s0" "$s1" "$t0" "$t1" "$threads" <<'PY'
import sys
c0, c1, s0, s1, t0, t1, threads = map(int, sys.argv[1:])
secs = (t1 - t0) / 1000
print("idle at the login window, %.1f s on Xvfb (%d threads):" % (secs, threads))
print("  CPU %.4f %% of one core (%.2f ms in all; target at most 0.1 %%)" % ((c1 - c0) / (secs * 1e9) * 100, (c1 - c0) / 1e6))
print("  %.2f wake-ups per second (%d context switches)" % ((s1 - s0) / secs, s1 - s0))
PY
