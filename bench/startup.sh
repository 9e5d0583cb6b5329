#!/usr/bin/env bash
# Start-up: from exec to the first paint of the login window on a real X
# server (Xvfb, no window manager), median of 10 runs, side by side with the
# toolkit's floor: a minimal Qt Widgets program (bench/floor.cpp) that opens
# one frameless window of the same size at the same place on the same display;
# and with that floor drawing one line of text (morvane-floor --text), which
# adds the font system's start that every window with text pays.
# Runs alternate between the three; one unmeasured run of each warms the caches.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build/, 10)
#
# The time is taken by libmorvane-firstpaint.so (LD_PRELOAD): from the moment
# morvane-launch execs the program to its first image put into a mapped window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs="${2:-10}"
cmake --build "$build" --target morvane morvane-floor morvane-launch morvane-firstpaint >/dev/null
source "$root/tests/e2e/lib.sh"
set +e

hook="$build/bench/libmorvane-firstpaint.so"
launch="$build/bench/morvane-launch"

# Prints the ms from exec to first paint of one start of the program (a start
# that paints nothing within 10 s is tried again, once, and counted).
FAILED_STARTS="$E2E_TMP/failed-starts"
first_paint() {
    local ms
    ms=$(first_paint_once "$@") || { echo "$1" >>"$FAILED_STARTS"; ms=$(first_paint_once "$@"); } ||
        fail "$(basename "$1") painted nothing within 10 s, twice"
    echo "$ms"
}
first_paint_once() {
    local exe="$1" result="$E2E_TMP/first-paint" pid i
    rm -f "$result"
    (cd "$(dirname "$exe")" && LD_PRELOAD="$hook" MORVANE_BENCH_OUT="$result" exec "$launch" "$@") \
        >"$E2E_TMP/start.log" 2>&1 &
    pid=$!
    for i in $(seq 1 500); do
        [ -s "$result" ] && break
        sleep 0.02
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -s "$result" ] || { cat "$E2E_TMP/start.log" >&2; return 1; }
    sed -n 's/^first_paint_ms=//p' "$result" | head -n 1
    sleep 0.2
}

start_x
first_paint "$build/morvane" >/dev/null
first_paint "$build/bench/morvane-floor" >/dev/null
first_paint "$build/bench/morvane-floor" --text >/dev/null
program=()
floor=()
text=()
for i in $(seq 1 "$runs"); do
    program+=("$(first_paint "$build/morvane")")
    floor+=("$(first_paint "$build/bench/morvane-floor")")
    text+=("$(first_paint "$build/bench/morvane-floor" --text)")
done

failed=$( [ -f "$FAILED_STARTS" ] && wc -l <"$FAILED_STARTS" || echo 0)
python3 "$root/bench/startup.py" --program "${program[*]}" --floor "${floor[*]}" --text "${text[*]}" --failed "$failed"
