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
python3 "$root/bench/idle.py" --cpu "$c0" "$c1" --switches "$s0" "$s1" --ms "$t0" "$t1" --threads "$threads" \
    --per-thread "$E2E_TMP/threads0" "$E2E_TMP/threads1" --caret-stopped "$u0" "$u1" "$m0" "$m1"
