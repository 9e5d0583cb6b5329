#!/usr/bin/env bash
# Hostile use on a real X server (no window manager), where the toolkit would
# run loops or waits of its own inside a handler:
#   - selected text in a read-only memo pressed and dragged out of the window,
#     held for seconds and released on the desktop, while the login's granted
#     sequence runs: the FBI menu must still come about 9.9 s after Enter;
#   - Ctrl+V while the program that holds the clipboard is hung (xclip,
#     stopped): the login goes on at once, the paste brings nothing; and with
#     the owner answering, its text (300 000 characters, sent in pieces) lands
#     in the field, and a short one logs in.
# Each case prints one line; docs/robustness.md quotes them.
source "$(dirname "$0")/lib.sh"
exe="$1"

start_x

# ---------------------------------------------------------------- a drag out of a memo

start_program "$exe"
login=$(wait_window MORVANE 60) || { program_log; fail "[drag] no login window"; }
wait_ready "$login" || fail "[drag] the login window never took the focus"
# The about window, left on the screen: ABOUT in the control panel, then the
# panel's title picture, which leaves the panel without its OK sequence.
open_corner_door "$login"
panel=$(wait_window "Control Panel" 5) || fail "[drag] the corner door opened no control panel"
wait_ready "$panel" || fail "[drag] the control panel never took the focus"
tap "$panel" Form2.Image5    # ABOUT
about=$(wait_window "About this software" 5) || fail "[drag] ABOUT opened no about window"
tap "$panel" Form2.Image3    # the title picture
wait_gone "Control Panel" 5 || fail "[drag] the title picture did not leave the control panel"
# The accomplice logs in with the keyboard (the about window stays in front).
xdotool windowfocus "$login"
wait_for 10 "the keyboard focus on the login window" has_focus "$login" || fail "[drag] the login window never took the focus"
type_text root
key Tab
type_text fern
key Return
t0=$(now_ms)
# The first line of the notice board, selected by a double click, pressed
# again and dragged down and out of the window; held 6 s, released on the desktop.
read -r mx my <<<"$(control_point "$about" Form3.Memo1 14 9)"
xdotool mousemove "$mx" "$my" click --repeat 2 --delay 80 1
sleep 0.3
xdotool mousedown 1
for i in $(seq 1 12); do xdotool mousemove $((mx + 8 * i)) $((my + 30 * i)); sleep 0.05; done
sleep 6
xdotool mousemove 1200 1000
sleep 0.2
xdotool mouseup 1
held=$(since_ms "$t0")
menu=$(wait_window "Federal Bureau of Investigation" 30) || fail "[drag] no FBI menu 30 s after Enter"
took=$(since_ms "$t0")
[ "$took" -le 12900 ] || fail "[drag] the FBI menu came ${took} ms after Enter, designed 9900: the drag held up the timers"
signal_program TERM
wait_exit 5 || fail "[drag] the program did not end on SIGTERM"
echo "drag out of the about window's notice board, held until ${held} ms after Enter: FBI menu at ${took} ms (designed 9900)"

# ---------------------------------------------------------------- pasting from another program

# Puts text on the clipboard through xclip, which holds it until it is
# stopped (or another program takes the clipboard); its entry in OWNER.
own_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    adopt $!
    OWNER=${E2E_PIDS[-1]}
    holds_clipboard() { [ "$(xclip -selection clipboard -o 2>/dev/null | head -c 4)" = "$(printf '%s' "$1" | head -c 4)" ]; }
    wait_for 10 "xclip holding the clipboard" holds_clipboard "$1" || fail "xclip does not hold the clipboard"
}

# Ink (share of black pixels) inside a field of the login window: within its
# sunken edge and right of the caret, as the X server has it (no pointer).
ink() {   # Form1.Field
    local x y
    read -r x y _ _ <<<"$(control_rect "$login" "$1")"
    x_colour_fraction $((x + 14)) $((y + 4)) 480 52 black
}
inked() { INK=$(ink "$1"); awk -v v="$INK" 'BEGIN { exit !(v > 0.01) }'; }   # more than the caret
# Waits until a field of the login window shows text.
wait_inked() { wait_for 10 "text in $1" inked "$1"; }

# Logs in as root: the password typed as $2 and then Ctrl+V; with $3 set, the
# pasted text is waited for before Enter. The FBI menu must come on time; the
# time it took in TOOK.
login_with_paste() {
    local tag="$1" typed="$2" expect_text="${3:-}" t0 took
    start_program "$exe"
    login=$(wait_window MORVANE 60) || { program_log; fail "[$tag] no login window"; }
    wait_ready "$login" || fail "[$tag] the login window never took the focus"
    tap "$login" Form1.Edit1
    type_text root
    tap "$login" Form1.MaskEdit1
    [ -n "$typed" ] && type_text "$typed"
    key ctrl+v
    [ -z "$expect_text" ] || wait_inked Form1.MaskEdit1 || fail "[$tag] the paste never reached the password field"
    key Return
    t0=$(now_ms)
    wait_window "Federal Bureau of Investigation" 40 >/dev/null || fail "[$tag] no FBI menu 40 s after Enter"
    took=$(since_ms "$t0")
    [ "$took" -le 12900 ] || fail "[$tag] the FBI menu came ${took} ms after Enter, designed 9900: the paste held up the program"
    signal_program TERM
    wait_exit 5 || fail "[$tag] the program did not end on SIGTERM"
    TOOK=$took
}

own_clipboard "anything"
signal_own STOP "$OWNER"
login_with_paste "hung owner" fern
signal_own CONT "$OWNER"; signal_own TERM "$OWNER"
echo "Ctrl+V in the password field while the clipboard's owner is hung: FBI menu at ${TOOK} ms after Enter (designed 9900), nothing pasted"

own_clipboard "fern"
login_with_paste "owner answers" "" text
signal_own TERM "$OWNER"
echo "Ctrl+V of \"fern\" from another program into the empty password field: logged in, FBI menu at ${TOOK} ms after Enter"

# 300 000 characters: the owner sends them in pieces; the login ID field
# keeps its first 18.
own_clipboard "$(head -c 300000 /dev/zero | tr '\0' 'r')"
start_program "$exe"
login=$(wait_window MORVANE 60) || fail "[long paste] no login window"
wait_ready "$login" || fail "[long paste] the login window never took the focus"
tap "$login" Form1.Edit1
key ctrl+v
wait_inked Form1.Edit1 || fail "[long paste] the ID field stayed empty (ink $INK)"
signal_own TERM "$OWNER"
signal_program TERM
wait_exit 5 || fail "[long paste] the program did not end on SIGTERM"
echo "Ctrl+V of 300 000 characters from another program into the login ID field: the field shows them (ink $INK)"

echo "PASS"
