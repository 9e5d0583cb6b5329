#!/usr/bin/env bash
# Start-up: from exec to the first paint of the login window on a real X
# server (Xvfb, no window manager), side by side with the toolkit's floors: a
# minimal Qt Widgets program (bench/floor.cpp) that opens one frameless
# window of the same size at the same place on the same display, and that
# floor drawing one line of text (morvane-floor --text), which adds the font
# system's start that every window with text pays. The floors start Qt the
# way the program does (the same platform, the accessibility bridge kept from
# forking a D-Bus launcher, the desktop's settings unread).
#
# Each start gives two figures: the wall time to the first paint, and the CPU
# time that the process, all its threads, has spent by then, which the
# machine's load moves far less. Runs alternate between the three programs;
# one unmeasured run of each warms the caches. Then the memory at the login
# window: the program and the floor with text running at once, their private
# dirty memory, proportional set and resident set read once both have settled,
# and the program's again after its first key (the sound library loaded and
# every window readied, as from then on).
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build/, 20)
#   CPUS=0,1 (default)   the programs and the X server on those cores only,
#                        as on a machine of two; CPUS= leaves them unpinned
#   MEMORY_RUNS=3        rounds of the memory reading (0: none)
#
# The time is taken by libmorvane-firstpaint.so (LD_PRELOAD): from the moment
# morvane-launch execs the program to its first image put into a mapped window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs="${2:-20}"
cpus="${CPUS-0,1}"
memory_runs="${MEMORY_RUNS:-3}"
cmake --build "$build" --target morvane morvane-floor morvane-launch morvane-firstpaint morvane-key >/dev/null
source "$root/tests/e2e/lib.sh"
set +e

hook="$build/bench/libmorvane-firstpaint.so"
launch="$build/bench/morvane-launch"
pinned=()
[ -n "$cpus" ] && pinned=(taskset -c "$cpus")

# Starts one program from its own folder, timed by the hook into $result;
# sets STARTED_PID.
start_timed() {
    local result="$1" exe="$2"
    shift 2
    rm -f "$result"
    (cd "$(dirname "$exe")" && LD_PRELOAD="$hook" MORVANE_BENCH_OUT="$result" exec "${pinned[@]}" "$launch" "$exe" "$@") \
        >>"$E2E_TMP/start.log" 2>&1 &
    STARTED_PID=$!
}
# Waits up to 10 s for the first paint noted in $1.
painted_within() {
    local i
    for i in $(seq 1 500); do
        grep -q '^first_paint_cpu_ms=' "$1" 2>/dev/null && return 0
        sleep 0.02
    done
    return 1
}

# Prints "WALL_MS CPU_MS MAIN_CPU_MS" of one start of the program (the last:
# the CPU time of the thread that paints, the windows' thread) (a start that paints
# nothing within 10 s is tried again, once, and counted).
FAILED_STARTS="$E2E_TMP/failed-starts"
first_paint() {
    local figures
    figures=$(first_paint_once "$@") || { echo "$1" >>"$FAILED_STARTS"; figures=$(first_paint_once "$@"); } ||
        fail "$(basename "$1") painted nothing within 10 s, twice"
    echo "$figures"
}
first_paint_once() {
    local result="$E2E_TMP/first-paint" ok=0
    start_timed "$result" "$@"
    painted_within "$result" && ok=1
    kill -TERM "$STARTED_PID" 2>/dev/null
    wait "$STARTED_PID" 2>/dev/null
    [ "$ok" = 1 ] || { cat "$E2E_TMP/start.log" >&2; return 1; }
    local key
    for key in first_paint_ms first_paint_cpu_ms first_paint_thread_cpu_ms; do
        sed -n "s/^$key=//p" "$result" | head -n 1
    done | paste -sd' ' 
    sleep 0.2
}

# "PRIVATE_DIRTY PSS RSS" in kB of a running process (smaps_rollup), the
# private dirty memory without the window's image that the program shares
# with the X server: the kernel counts it as the program's own, or not, as
# the server has it mapped at that moment or not (a window of the same size
# in both programs).
memory_of() {
    local image
    image=$(awk '/^[0-9a-f]+-[0-9a-f]+ / {shared = ($6 ~ /^\/memfd:xorg|^\/SYSV/)} shared && /^Private_Dirty:/ {s += $2} END {print s + 0}' "/proc/$1/smaps")
    awk -v image="$image" '/^Private_Dirty:/ {d=$2} /^Pss:/ {p=$2} /^Rss:/ {r=$2} END {print d - image, p, r}' "/proc/$1/smaps_rollup"
}

start_x
[ -n "$cpus" ] && for entry in "${E2E_PIDS[@]}"; do taskset -apc "$cpus" "${entry%%:*}" >/dev/null; done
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

# The memory: both up at once, read 6 s after both have painted, when the
# program has readied its other windows and let its picture thread go. The
# files a build has just written are written out first: until then their
# pages in the page cache are dirty, and a program that maps them would count
# them as its own private dirty memory.
sync
memory_program=()
memory_text=()
memory_touched=()
for i in $(seq 1 "$memory_runs"); do
    start_timed "$E2E_TMP/memory-program" "$build/morvane"
    p=$STARTED_PID
    start_timed "$E2E_TMP/memory-text" "$build/bench/morvane-floor" --text
    t=$STARTED_PID
    painted_within "$E2E_TMP/memory-program" && painted_within "$E2E_TMP/memory-text" ||
        fail "the memory round's programs did not paint within 10 s"
    sleep 6
    memory_program+=("$(memory_of "$p")")
    memory_text+=("$(memory_of "$t")")
    # The first key, into the login window's ID field, which has the focus.
    "$build/bench/morvane-key" 61 30 >/dev/null
    sleep 3
    memory_touched+=("$(memory_of "$p")")
    kill -TERM "$p" "$t" 2>/dev/null
    wait "$p" "$t" 2>/dev/null
    sleep 0.2
done

failed=$( [ -f "$FAILED_STARTS" ] && wc -l <"$FAILED_STARTS" || echo 0)
join() { local IFS=,; echo "$*"; }
python3 "$root/bench/startup.py" --program "$(join "${program[@]}")" --floor "$(join "${floor[@]}")" \
    --text "$(join "${text[@]}")" --memory-program "$(join "${memory_program[@]}")" \
    --memory-text "$(join "${memory_text[@]}")" --memory-touched "$(join "${memory_touched[@]}")" --cpus "${cpus:-all}" --failed "$failed"
