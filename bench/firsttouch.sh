#!/usr/bin/env bash
# The first touch: what the prankster's first keys at the login window meet.
# Untouched, the login window waits alone; the first key or click gets the
# sound ready and starts readying the other twelve windows, one per idle pass
# of the loop. Each pass holds the windows' thread for as long as it takes,
# and a key that comes meanwhile waits for it. On a real X server (Xvfb, no
# window manager), RUNS fresh starts: the windows' thread is pinged every
# 2 ms (morvane-stallwatch) from one second before the first key to two
# seconds after it, while five keys are struck 80 ms apart into the ID field
# (morvane-key, through XTEST: a fast typist). Prints the worst ping before
# the keys and after them, and how many native windows the program had before
# the first key and two seconds after it.
#
#   bench/firsttouch.sh [BUILD_DIR] [RUNS]      (defaults: build/, 5)
#   CPUS=0,1 (default)   the program and the X server on those cores only,
#                        as on a machine of two; CPUS= leaves them unpinned
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs="${2:-5}"
cpus="${CPUS-0,1}"
cmake --build "$build" --target morvane layout morvane-stallwatch morvane-key >/dev/null
export E2E_LAYOUT="$build/layout.txt"
source "$root/tests/e2e/lib.sh"
set +e
pinned=()
[ -n "$cpus" ] && pinned=(taskset -c "$cpus")
stroke="$build/bench/morvane-key"
out=$(mktemp -d)
trap 'cleanup_e2e; rm -rf "$out"' EXIT

natives() { xdotool search --class morvane 2>/dev/null | wc -l; }
for run in $(seq 1 "$runs"); do
    start_x
    [ -n "$cpus" ] && for entry in "${E2E_PIDS[@]}"; do taskset -apc "$cpus" "${entry%%:*}" >/dev/null; done
    start_program "$build/morvane"
    [ -n "$cpus" ] && taskset -apc "$cpus" "$PROGRAM_PID" >/dev/null
    login=$(wait_window MORVANE 15) || { program_log; fail "no login window"; }
    wait_ready "$login" || fail "the login window never took the focus"
    sleep 2   # the start is over
    natives >"$out/$run.before"
    "${pinned[@]}" "$build/bench/morvane-stallwatch" "$login" >"$out/$run.stall" &
    adopt $!
    watch=${E2E_PIDS[-1]}
    sleep 1
    : >"$out/$run.keys"
    for k in 72 6f 6f 74 72; do   # r o o t r
        echo "$("$stroke" "$k" 30)" >>"$out/$run.keys"
        sleep 0.05
    done
    sleep 2
    signal_own TERM "$watch"
    wait "${watch%%:*}" 2>/dev/null
    natives >"$out/$run.after"
    next_round
done
python3 "$root/bench/firsttouch.py" "$out" "$runs" "${cpus:-all}"
