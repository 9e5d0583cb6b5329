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
# The designed times follow from the periods of the program's timers; the
# figures are worked out from the run's files by bench/road.py, which holds
# the designed timeline.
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

python3 "$root/bench/road.py" "$out" --cores "$(nproc)" --wm "$wm" --roads "$roads" --loads "$loads" --long-text "$long" \
    --layout "$E2E_LAYOUT"
