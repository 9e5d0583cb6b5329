#!/usr/bin/env bash
# Hostile use on a real X server (no window manager), where the toolkit would
# run loops or waits of its own inside a handler:
#   - selected text in a read-only memo pressed and dragged out of the window,
#     held for seconds and released on the desktop, while the login's granted
#     sequence runs: the FBI menu must still come about 9.9 s after Enter.
# Each case prints one line; docs/robustness.md quotes them.
source "$(dirname "$0")/lib.sh"
exe="$1"

start_x

# ---------------------------------------------------------------- a drag out of a memo

start_program "$exe"
login=$(wait_window MORVANE 60) || { program_log; fail "[drag] no login window"; }
sleep 0.5
read -r lx ly _ _ <<<"$(geometry "$login")"
# The about window, left on the screen: ABOUT in the control panel, then the
# panel's title picture, which leaves the panel without its OK sequence.
open_corner_door "$lx" "$ly"
panel=$(wait_window "Control Panel" 5) || fail "[drag] the corner door opened no control panel"
sleep 0.3
read -r px py _ _ <<<"$(geometry "$panel")"
click $((px + 3 + 174)) $((py + 22 + 450))   # ABOUT
about=$(wait_window "About this software" 5) || fail "[drag] ABOUT opened no about window"
click $((px + 3 + 148)) $((py + 22 + 18))    # the title picture
wait_gone "Control Panel" 5 || fail "[drag] the title picture did not leave the control panel"
# The accomplice logs in with the keyboard (the about window stays in front).
xdotool windowfocus "$login"
sleep 0.3
type_text root
key Tab
type_text fern
key Return
t0=$(now_ms)
# The first line of the notice board, selected by a double click, pressed
# again and dragged down and out of the window; held 6 s, released on the desktop.
read -r ax ay _ _ <<<"$(geometry "$about")"
mx=$((ax + 3 + 520 + 14)) my=$((ay + 22 + 48 + 9))
xdotool mousemove --sync "$mx" "$my" click --repeat 2 --delay 80 1
sleep 0.3
xdotool mousedown 1   # no --sync moves from here: they would wait on a pointer grab
for i in $(seq 1 12); do xdotool mousemove $((mx + 8 * i)) $((my + 30 * i)); sleep 0.05; done
sleep 6
xdotool mousemove 1200 1000
sleep 0.2
xdotool mouseup 1
held=$(since_ms "$t0")
menu=$(wait_window "Federal Bureau of Investigation" 30) || fail "[drag] no FBI menu 30 s after Enter"
took=$(since_ms "$t0")
[ "$took" -le 12900 ] || fail "[drag] the FBI menu came ${took} ms after Enter, designed 9900: the drag held up the timers"
kill -TERM "$PROGRAM_PID"
wait_exit 5 || fail "[drag] the program did not end on SIGTERM"
echo "drag out of the about window's notice board, held until ${held} ms after Enter: FBI menu at ${took} ms (designed 9900)"

echo "PASS"
