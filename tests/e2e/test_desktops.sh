#!/usr/bin/env bash
# The show on the desktops it meets: the whole road under one window manager
# (or none, or GNOME on Wayland through its Xwayland). At each scene the
# window the program brings to the front must stand at its place, lie above
# every other window, hold the keyboard focus (and be the window manager's
# active window), and show on the screen its active caption bar and its whole
# frame, also where other windows lie under it. On the way, what desktops have
# got wrong before: a click on the disabled login window, bringing the FBI
# menu back over its own windows, a minimised analyzer that the control panel
# shows again, a held press on the analyzer's "stop".
#
#   bash tests/e2e/test_desktops.sh path/to/morvane WM [LAYOUT]
#       WM: none openbox xfwm4 metacity mutter gnome-wayland i3 sway
#       LAYOUT (Xvfb desktops): monitors (the primary monitor right of a
#       laptop's) or small (800 x 600); see E2E_LAYOUT in lib.sh
#   E2E_EMITS=10 bash ...   then the emit scene ten times more, each in a fresh
#                           program (about 15 s a run)
#
# Prints one line per scene, "WM  scene  pass|FAIL  what was wrong".
source "$(dirname "$0")/lib.sh"
exe="${1:?usage: test_desktops.sh path/to/morvane WM}"
wm="${2:?usage: test_desktops.sh path/to/morvane WM}"
E2E_DESKTOP="$wm"
E2E_LAYOUT="${3:-}"
FAILS=0

row() { printf '%-14s %-34s %s\n' "$wm${E2E_LAYOUT:+/$E2E_LAYOUT}" "$1" "$2"; }

# Where a window of the design (X Y W H, the outer frame) stands: its designed
# place from the primary monitor's top-left corner, moved the least that keeps
# it on that monitor; one too large for it keeps its top-left corner there,
# and the login window its corner face (at the frame's 3, 623).
fit_axis() {   # place size start length reach
    local p="$1" size="$2" lo="$3" len="$4" reach="$5"
    if [ "$size" -le "$len" ]; then
        [ "$p" -lt "$lo" ] && p=$lo
        [ $((p + size)) -gt $((lo + len)) ] && p=$((lo + len - size))
    else
        p=$lo
        [ "$reach" -ge 0 ] && [ $((p + reach)) -gt $((lo + len - 1)) ] && p=$((lo + len - 1 - reach))
    fi
    echo "$p"
}
expected_place() {   # title X Y W H
    local rx=-1 ry=-1
    [ "$1" = MORVANE ] && rx=3 ry=623
    echo "$(fit_axis $((PRIMARY_X + $2)) "$4" "$PRIMARY_X" "$PRIMARY_W" "$rx")" \
         "$(fit_axis $((PRIMARY_Y + $3)) "$5" "$PRIMARY_Y" "$PRIMARY_H" "$ry")" "$4" "$5"
}

# One scene: the window with this title must be the front one at its place
# (outer frame X Y W H).
# sway centres every window and takes no place from X: there the row says
# where the window stands, and the other checks hold.
scene() {
    local name="$1" title="$2" place wid got problems
    place=$(expected_place "$title" "$3" "$4" "$5" "$6")
    wid=$(wait_window "$title" "${7:-5}") || { row "$name" "FAIL  \"$title\" did not appear"; FAILS=$((FAILS + 1)); return 1; }
    # The window manager and its compositor settle a moment after the map; a
    # loaded machine takes longer. What is still wrong after 5 s stays wrong
    # (a window behind another stays there for the whole scene).
    local i
    for i in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.5
        got=$(geometry "$wid")
        problems=$(front_problems "$title")
        [ "$wm" = sway ] || [ "$got" = "$place" ] || problems="stands at $got, not at $place${problems:+; }$problems"
        [ -z "$problems" ] && break
    done
    if [ -z "$problems" ]; then
        if [ "$wm" = sway ]; then row "$name" "pass  (sway put it at $got)"; else row "$name" "pass"; fi
    else
        row "$name" "FAIL  $(tr '\n' ';' <<<"$problems" | sed 's/;$//; s/;/; /g')"
        FAILS=$((FAILS + 1))
        keep_pictures "$name"
    fi
    WID=$wid
}
# E2E_SHOTS=DIR keeps the screen and the stacking of a failed scene.
keep_pictures() {
    [ -n "${E2E_SHOTS:-}" ] || return 0
    local tag
    tag="$wm-$(tr -c 'a-zA-Z0-9\n' '-' <<<"$1")"
    mkdir -p "$E2E_SHOTS"
    [ -f "$E2E_TMP/front.xwd" ] && convert "xwd:$E2E_TMP/front.xwd" "$E2E_SHOTS/$tag-screen.png"
    windows_top_first >"$E2E_SHOTS/$tag-stacking.txt"
    xwininfo -root -tree >>"$E2E_SHOTS/$tag-stacking.txt"
    return 0
}
# A check that is not a window in front: name, then the problem (empty: pass).
verdict() {
    if [ -z "$2" ]; then row "$1" "pass"; else row "$1" "FAIL  $2"; FAILS=$((FAILS + 1)); fi
}
give_up() { row "$1" "FAIL  $2"; echo "FAIL: the road stops at \"$1\"" >&2; exit 1; }

# A point in a window's client area, on the screen.
at() {
    local gx gy
    read -r gx gy _ _ <<<"$(geometry "$1")"
    echo $((gx + FRAME_LEFT + $2)) $((gy + FRAME_TOP + $3))
}
tap() { click $(at "$1" "$2" "$3"); }
close_box() {
    local gx gy gw _
    read -r gx gy gw _ <<<"$(geometry "$1")"
    click $((gx + gw - 13)) $((gy + 12))
}
stacked_above() {   # title above title, in the X stacking
    windows_top_first | awk -v a="$1" -v b="$2" '{ t = substr($0, index($0, " ") + 1) }
        t == a && !seen_b { found = 1 } t == b { seen_b = 1 } END { exit !found }'
}

# The corner door; on a screen that cuts the login window off below the
# door's first rows, along the screen's last row.
corner_door() {
    local lx="$1" ly="$2" bottom=$((PRIMARY_Y + PRIMARY_H - 1))
    if [ $((ly + FRAME_TOP + 610)) -le "$bottom" ]; then open_corner_door "$lx" "$ly"; return; fi
    move_to $((lx + FRAME_LEFT + 40)) $((bottom - 100))
    move_to $((lx + FRAME_LEFT + 9)) "$bottom"
    sleep 0.2
    click $((lx + FRAME_LEFT + 9)) "$bottom"
}

start_desktop "$wm"
start_program "$exe"

# ---------------------------------------------------------------- the prankster's set-up
scene "login window" MORVANE 122 65 802 643 15 || give_up "login window" "no login window"
login=$WID
learn_frame "$login"
read -r lx ly _ _ <<<"$(geometry "$login")"
corner_door "$lx" "$ly"
scene "control panel" "Control Panel" 305 102 441 525 || give_up "control panel" "the corner door opened nothing"
panel=$WID
tap "$panel" 202 468                      # ABOUT
scene "about window" "About this software" 84 173 887 434
tap "$panel" 6 30                         # back to the panel, where the about window leaves it bare
scene "control panel again" "Control Panel" 305 102 441 525
tap "$panel" 147 228                      # the password analyzer's switch
tap "$panel" 362 467                      # I agree
scene "password analyzer" "Password Analyzer ver2.02" 511 5 504 267 || give_up "password analyzer" "no analyzer"
analyzer=$WID

# Minimised, the analyzer comes back with the next OK of the control panel.
read -r ax ay aw _ <<<"$(geometry "$analyzer")"
click $((ax + aw - 13 - 18)) $((ay + 12))   # its minimise box
sleep 0.5
corner_door "$lx" "$ly"
wait_window "Control Panel" 5 >/dev/null || give_up "control panel, third time" "the corner door opened nothing"
tap "$panel" 362 467
scene "minimised analyzer shown again" "Password Analyzer ver2.02" 511 5 504 267

# A held press on "stop" hides the analyzer under the pointer; the login
# window's corner must answer the pointer at once afterwards.
tap "$analyzer" 444 216                   # process
sleep 0.3
read -r sx sy <<<"$(at "$analyzer" 444 216)"
press "$sx" "$sy"
sleep 0.2
release "$sx" "$sy"
wait_gone "Password Analyzer ver2.02" 3 || verdict "held stop hides the analyzer" "the analyzer stayed"
corner_door "$lx" "$ly"
scene "corner door after a held stop" "Control Panel" 305 102 441 525 3
tap "$panel" 200 20                       # the title: the panel goes, the settings stay
wait_gone "Control Panel" 3 || give_up "control panel closed by its title" "the panel stayed"

# ---------------------------------------------------------------- the FBI
tap "$login" 416 390
type_text root
tap "$login" 416 478
type_text fern
key Return
scene "FBI menu" "Federal Bureau of Investigation" 322 136 410 486 15 || give_up "FBI menu" "no FBI menu"
menu=$WID
tap "$menu" 109 80
scene "agent search" "AGENTS SEARCH" 307 97 463 565 && close_box "$WID"
wait_gone "AGENTS SEARCH" 3
tap "$menu" 109 136
scene "who's online" "who's online" 273 200 493 271
whos=$WID
tap "$menu" 197 398                       # the menu's bare ground, beside who's online
scene "FBI menu over who's online" "Federal Bureau of Investigation" 322 136 410 486
tap "$menu" 109 136                       # who's online again: it comes to the front
scene "who's online brought back" "who's online" 273 200 493 271
tap "$login" 700 100                      # the disabled login window
scene "click on the disabled login" "Federal Bureau of Investigation" 322 136 410 486
stacked_above "who's online" MORVANE && problem="" || problem="the login window lies above who's online"
verdict "FBI windows stay above the login" "$problem"
close_box "$whos"
wait_gone "who's online" 3
tap "$menu" 200 194
scene "access refused" "!" 306 229 447 152 && tap "$WID" 220 92
wait_gone "!" 3
tap "$menu" 109 288
scene "download" "Downloading....." 75 68 849 595 && close_box "$WID"
wait_gone "Downloading....." 3

# ---------------------------------------------------------------- the emission
tap "$menu" 50 442
scene "command console" "command menu" 205 188 640 187 || give_up "command console" "UNIX MODE opened nothing"
tap "$WID" 304 140
type_text "emit virus"
key Return
scene "emitting window" "EMITTING......" 93 150 795 480 3
scene "trace window" "TRACING......" 292 216 622 435 12

# A fresh program in place of the one running; sets login to its login window.
fresh_program() {
    signal_program TERM
    wait "$PROGRAM_PID" 2>/dev/null
    start_program "$exe"
    login=$(wait_window MORVANE 15) || give_up "$1" "no login window"
    learn_frame "$login"
    sleep 0.5
}

# ---------------------------------------------------------------- the Pentagon
fresh_program "Defense department window"
read -r lx ly _ _ <<<"$(geometry "$login")"
corner_door "$lx" "$ly"
panel=$(wait_window "Control Panel" 5) || give_up "Defense department window" "the corner door opened nothing"
sleep 0.3
tap "$panel" 200 91                       # the server list's text
key ctrl+a
type_text "Pentagon - U.S. Department of Defense"
tap "$panel" 362 467
wait_gone "Control Panel" 5
tap "$login" 416 390
type_text root
tap "$login" 416 478
type_text fern
key Return
scene "Defense department window" "Department of Defense" 197 41 603 665 15

# ---------------------------------------------------------------- the emit scene again
# The race between the program's own activation and the window manager's
# reports shows in some runs only: the emit scene in fresh programs.
for run in $(seq 1 "${E2E_EMITS:-0}"); do
    fresh_program "emit run $run"
    tap "$login" 416 390
    type_text root
    tap "$login" 416 478
    type_text fern
    key Return
    menu=$(wait_window "Federal Bureau of Investigation" 15) || give_up "emit run $run" "no FBI menu"
    sleep 0.5
    tap "$menu" 50 442
    console=$(wait_window "command menu" 5) || give_up "emit run $run" "no console"
    sleep 0.3
    tap "$console" 304 140
    type_text "emit virus"
    key Return
    scene "emitting window, run $run" "EMITTING......" 93 150 795 480 3
done

if [ "$FAILS" != 0 ]; then
    echo "--- the program's output:"; program_log | tail -n 20
    fail "$FAILS scene(s) failed under $wm"
fi
echo "PASS: every scene under $wm"
