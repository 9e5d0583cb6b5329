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
#   bash tests/e2e/test_desktops.sh build/morvane WM [SCREENS]
#       WM: none openbox xfwm4 xfce metacity mutter gnome-wayland i3 sway
#       (xfce: xfwm4 with Xfce's panel along the top of the screen)
#       SCREENS (Xvfb desktops): monitors (the primary monitor right of a
#       laptop's), small (800 x 600) or netbook (1024 x 600); see E2E_SCREENS
#       in lib.sh
#   E2E_EMITS=10 bash ...   then the emit scene ten times more, each in a fresh
#                           program (about 15 s a run)
#   E2E_SNAPSHOT=PATH       the snapshot tool that gives the windows' places on
#                           the work area (by default tools/snapshot beside the
#                           program)
#
# Prints one line per scene, "WM  scene  pass|FAIL  what was wrong".
source "$(dirname "$0")/lib.sh"
exe="${1:?usage: test_desktops.sh path/to/morvane WM}"
wm="${2:?usage: test_desktops.sh path/to/morvane WM}"
E2E_DESKTOP="$wm"
E2E_SCREENS="${3:-}"
FAILS=0

row() { printf '%-14s %-34s %s\n' "$wm${E2E_SCREENS:+/$E2E_SCREENS}" "$1" "$2"; }

# Where each window of the layout stands on this desktop: the program's own
# fitting (snapshot --places) of its designed place, from the primary
# monitor's top-left corner, onto that monitor's work area. It moves a window
# the least that keeps it on the work area; one too large for it keeps its
# top-left corner there, and the login window its corner face. A desktop that
# keeps a window's top on the work area leaves the login window lower than
# that: the program then shows it cut at the top, the rest where it asked for
# it, and its frame counts from where its top would be.
declare -A FITTED=()
fitted_places() {
    local snapshot="${E2E_SNAPSHOT:-$(dirname "$exe")/tools/snapshot}" out kind form rest
    [ -x "$snapshot" ] || fail "no snapshot tool at $snapshot (E2E_SNAPSHOT, or tools/snapshot beside the program: the build makes it)"
    out=$(QT_QPA_PLATFORM=offscreen "$snapshot" --places "$PRIMARY_X" "$PRIMARY_Y" "$AREA_X" "$AREA_Y" "$AREA_W" "$AREA_H") ||
        fail "snapshot --places $PRIMARY_X $PRIMARY_Y $AREA_X $AREA_Y $AREA_W $AREA_H failed"
    while read -r kind form rest; do
        [ "$kind" = place ] && FITTED[$form]=$rest
    done <<<"$out"
    [ ${#FITTED[@]} -eq 13 ] || fail "snapshot --places gave ${#FITTED[@]} places of 13: $out"
}
expected_place() {   # FormN
    [ -n "${FITTED[$1]:-}" ] || fail "no fitted place of $1"
    echo "${FITTED[$1]}"
}
# The work area on the primary monitor: the monitor less the rows and
# columns the desktop's panels take (_NET_WORKAREA), as Qt reads it.
work_area() {
    local wx wy ww wh
    read -r wx wy ww wh <<<"$(xprop -root -notype _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA = //p' | tr -d , | cut -d' ' -f1-4)"
    AREA_X=$PRIMARY_X AREA_Y=$PRIMARY_Y AREA_W=$PRIMARY_W AREA_H=$PRIMARY_H
    [ -n "$wh" ] || return 0
    local x0=$(( wx > PRIMARY_X ? wx : PRIMARY_X )) y0=$(( wy > PRIMARY_Y ? wy : PRIMARY_Y ))
    local x1=$(( wx + ww < PRIMARY_X + PRIMARY_W ? wx + ww : PRIMARY_X + PRIMARY_W ))
    local y1=$(( wy + wh < PRIMARY_Y + PRIMARY_H ? wy + wh : PRIMARY_Y + PRIMARY_H ))
    [ "$x1" -gt "$x0" ] && [ "$y1" -gt "$y0" ] && AREA_X=$x0 AREA_Y=$y0 AREA_W=$((x1 - x0)) AREA_H=$((y1 - y0))
    return 0
}

# The window type the program writes for every window but the login window:
# window managers act on the first type of the list they know, which must be
# the normal one (a dialog is placed and stacked their own way), and tiling
# desktops float a window that names the dialog type anywhere in it.
type_problems() {   # wid title
    [ "$2" = MORVANE ] && return 0
    local types first
    types=$(xprop -id "$1" -notype _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^_NET_WM_WINDOW_TYPE = //p')
    first=$(tr ',' '\n' <<<"$types" | tr -d ' ' | grep -m 1 '^_NET_WM_WINDOW_TYPE_')
    [ "$first" = _NET_WM_WINDOW_TYPE_NORMAL ] || echo "its window type is ${types:-none}: a window manager takes it for ${first:-no type it knows}, not a normal window"
    grep -q _NET_WM_WINDOW_TYPE_DIALOG <<<"$types" || echo "its window type ${types:-none} names no dialog: a tiling desktop tiles it"
}

# What keeps the window from being the front one at its place (nothing: it is).
scene_problems() {   # wid title place
    local got problems
    got=$(frame_geometry "$1")
    problems=$(front_problems "$2"; type_problems "$1" "$2")
    [ "$wm" = sway ] || [ "$got" = "$3" ] || problems="stands at $got, not at $3${problems:+; }$problems"
    printf '%s' "$problems"
}
# One scene: the window with this title must be the front one at the place
# its window of the layout (FormN) is designed at, as the screens let it.
# sway centres every window and takes no place from X: there the row says
# where the window stands, and the other checks hold.
scene() {
    local name="$1" title="$2" place wid problems t0 timeout
    place=$(expected_place "$3")
    wid=$(wait_window "$title" "${4:-5}") || { row "$name" "FAIL  \"$title\" did not appear"; FAILS=$((FAILS + 1)); return 1; }
    # The window manager and its compositor settle some time after the map;
    # a loaded machine takes longer. The scene passes once the window is in
    # front and still is at the next look; it fails when it has not got
    # there within the patience.
    timeout=$(patience 5)
    t0=$(now_ms)
    while :; do
        problems=$(scene_problems "$wid" "$title" "$place")
        [ -z "$problems" ] && problems=$(scene_problems "$wid" "$title" "$place")
        [ -z "$problems" ] && break
        [ "$(since_ms "$t0")" -ge $((timeout * 1000)) ] && break
        sleep 0.1
    done
    if [ -z "$problems" ]; then
        if [ "$wm" = sway ]; then row "$name" "pass  (sway put it at $(geometry "$wid"))"; else row "$name" "pass"; fi
    else
        row "$name" "FAIL  $(tr '\n' ';' <<<"$problems" | sed 's/;$//; s/;/; /g')"
        FAILS=$((FAILS + 1))
        keep_pictures "$name"
    fi
    WID=$wid
}
# The screen and the stacking of a failed scene, kept in E2E_SHOTS.
keep_pictures() {
    local tag
    tag="$wm-$(tr -c 'a-zA-Z0-9\n' '-' <<<"$1")"
    mkdir -p "$E2E_SHOTS"
    [ -f "$E2E_TMP/front.xwd" ] && convert "xwd:$E2E_TMP/front.xwd" "$E2E_SHOTS/$tag-screen.png"
    windows_top_first >"$E2E_SHOTS/$tag-stacking.txt"
    xwininfo -root -tree >>"$E2E_SHOTS/$tag-stacking.txt"
    echo "$wm: \"$1\": the screen and the stacking in $E2E_SHOTS/$tag-*" >&2
    return 0
}
# A check that is not a window in front: name, then the problem (empty: pass).
verdict() {
    if [ -z "$2" ]; then row "$1" "pass"; else row "$1" "FAIL  $2"; FAILS=$((FAILS + 1)); fi
}
give_up() { row "$1" "FAIL  $2"; fail "the road stops at \"$1\""; }
stacked_above() {   # title above title, in the X stacking
    windows_top_first | awk -v a="$1" -v b="$2" '{ t = substr($0, index($0, " ") + 1) }
        t == a && !seen_b { found = 1 } t == b { seen_b = 1 } END { exit !found }'
}

# Sets PX PY: a point of the control panel's bare ground that the about
# window leaves bare where the desktop put the two (from their geometry): the
# left margin by the server list as designed, else a margin or a corner of
# the panel the about window does not reach (sway centres both).
panel_beside_about() {   # panel about
    local ax ay aw ah p
    read -r ax ay aw ah <<<"$(geometry "$2")"
    for p in "6 30" "6 3" "429 3" "6 497" "429 497" "70 470" "429 470"; do
        # shellcheck disable=SC2086
        locate "$1" Form2 $p
        [ "$PX" -lt "$ax" ] || [ "$PX" -ge $((ax + aw)) ] || [ "$PY" -lt "$ay" ] || [ "$PY" -ge $((ay + ah)) ] && return 0
    done
    read -r ax ay aw ah <<<"$(geometry "$1")"
    fail "the about window at $(geometry "$2") covers every bare point of the control panel at $ax $ay $aw $ah"
}

# The corner door; on a screen that cuts the login window off below the
# face's first rows, along the screen's last row.
corner_door() {
    local login="$1" bottom=$((PRIMARY_Y + PRIMARY_H - 1))
    locate "$login" Form1.Image21
    if [ "$PY" -le "$bottom" ]; then open_corner_door "$login"; return; fi
    point_to "$login" Form1 40 500            # bare ground above the corner
    locate "$login" Form1.Image20
    move_to "$PX" "$bottom"                   # the white corner's last row on the screen
    locate "$login" Form1.Image21
    click "$PX" "$bottom"                     # the face
}

start_desktop "$wm"
work_area
fitted_places
start_program "$exe"

# ---------------------------------------------------------------- the prankster's set-up
scene "login window" MORVANE Form1 15 || give_up "login window" "no login window"
login=$WID
# The prankster's door and the login's buttons lie on the work area, whatever
# the desktop did with the place asked for (the face's first row at least).
problem=""
for c in Form1.Image20 Form1.Image6 Form1.Image8; do
    read -r cx cy cw ch <<<"$(control_rect "$login" "$c")"
    [ "$c" = Form1.Image20 ] && ch=1
    [ "$cx" -ge "$AREA_X" ] && [ "$cy" -ge "$AREA_Y" ] && [ $((cx + cw)) -le $((AREA_X + AREA_W)) ] &&
        [ $((cy + ch)) -le $((AREA_Y + AREA_H)) ] || problem="${problem:+$problem; }$c at $cx $cy ${cw}x$ch is not on the work area"
done
verdict "corner door, LOGIN and CANCEL in reach" "$problem"
corner_door "$login"
scene "control panel" "Control Panel" Form2 || give_up "control panel" "the corner door opened nothing"
panel=$WID

# A tap on the caption bar (press and release, no motion between) moves
# nothing: the window stays where it is when the pointer then moves on with
# the button up. (A window manager's move asked for at the press, after the
# release had gone by, dragged the window on after the tap under i3.)
before=$(frame_geometry "$panel")
read -r px py _ _ <<<"$before"
click $((px + 150)) $((py + 12))
move_to $((px + 250)) $((py + 200))
move_to $((px + 230)) $((py + 260))
sleep 0.3
after=$(frame_geometry "$panel")
[ "$after" = "$before" ] && problem="" || problem="the panel followed the bare pointer after a tap on its caption: from $before to $after"
verdict "a tap on the caption moves nothing" "$problem"
tap "$panel" Form2.Image5                 # ABOUT
scene "about window" "About this software" Form3
panel_beside_about "$panel" "$WID"        # back to the panel, where the about window leaves it bare
click "$PX" "$PY"
scene "control panel again" "Control Panel" Form2
tap "$panel" Form2.CheckBox2 7 8          # the password analyzer's switch, its box
agree "$panel" || give_up "password analyzer" "the control panel stayed after I agree"
scene "password analyzer" "Password Analyzer ver2.02" Form9 || give_up "password analyzer" "no analyzer"
analyzer=$WID

# Minimised, the analyzer comes back with the next OK of the control panel.
minimise_box "$analyzer"
wait_gone "Password Analyzer ver2.02" 5 || give_up "analyzer minimised" "its minimise box left it on the screen"
corner_door "$login"
panel=$(wait_window "Control Panel" 5) || give_up "control panel, third time" "the corner door opened nothing"
wait_ready "$panel" || give_up "control panel, third time" "the panel never took the focus"
tap "$panel" Form2.Image2
scene "minimised analyzer shown again" "Password Analyzer ver2.02" Form9

# A held press on "stop" hides the analyzer under the pointer; the login
# window's corner must answer the pointer at once afterwards. The release
# comes once the press has hidden the analyzer.
tap "$analyzer" Form9.Button1             # process
locate "$analyzer" Form9.Button1
press "$PX" "$PY"                         # stop
wait_gone "Password Analyzer ver2.02" 3 || verdict "held stop hides the analyzer" "the analyzer stayed"
release "$PX" "$PY"
corner_door "$login"
scene "corner door after a held stop" "Control Panel" Form2 3
tap "$panel" Form2.Image3                 # the title: the panel goes, the settings stay
wait_gone "Control Panel" 3 || give_up "control panel closed by its title" "the panel stayed"

# ---------------------------------------------------------------- the FBI
log_in() {
    wait_ready "$login" || give_up "log in" "the login window never took the focus"
    tap "$login" Form1.Edit1
    type_text root
    tap "$login" Form1.MaskEdit1
    type_text fern
    key Return
}
log_in
scene "FBI menu" "Federal Bureau of Investigation" Form4 15 || give_up "FBI menu" "no FBI menu"
menu=$WID
tap "$menu" Form4.Image2                  # FBI agents search
scene "agent search" "AGENTS SEARCH" Form7 && close_box "$WID"
wait_gone "AGENTS SEARCH" 3
tap "$menu" Form4.Image8                  # who's online
scene "who's online" "who's online" Form6
whos=$WID
tap "$menu" Form4 197 398                 # the menu's bare ground, beside who's online
scene "FBI menu over who's online" "Federal Bureau of Investigation" Form4
tap "$menu" Form4.Image8                  # who's online again: it comes to the front
scene "who's online brought back" "who's online" Form6
tap "$login" Form1.Image1                 # the disabled login window's banner
scene "click on the disabled login" "Federal Bureau of Investigation" Form4
stacked_above "who's online" MORVANE && problem="" || problem="the login window lies above who's online"
verdict "FBI windows stay above the login" "$problem"
close_box "$whos"
wait_gone "who's online" 3
tap "$menu" Form4.Label10                 # FBI central server
scene "access refused" "!" Form5 && tap "$WID" Form5.Image2
wait_gone "!" 3
tap "$menu" Form4.Image4                  # a download
scene "download" "Downloading....." Form8 && close_box "$WID"
wait_gone "Downloading....." 3

# ---------------------------------------------------------------- the emission
tap "$menu" Form4.Label13                 # UNIX MODE
scene "command console" "command menu" Form11 || give_up "command console" "UNIX MODE opened nothing"
tap "$WID" Form11.Edit1
type_text "emit virus"
key Return
scene "emitting window" "EMITTING......" Form12 3
scene "trace window" "TRACING......" Form13 12

# A fresh program in place of the one running; sets login to its login window.
fresh_program() {
    signal_program TERM
    wait "$PROGRAM_PID" 2>/dev/null
    start_program "$exe"
    login=$(wait_window MORVANE 15) || give_up "$1" "no login window"
    wait_ready "$login" || give_up "$1" "the login window never took the focus"
    # Where the desktop keeps the window lower than asked, the window is cut
    # at the top some 300 ms after the map: the door is where it belongs then.
    [ "$wm" = sway ] && return 0
    local place
    place=$(expected_place Form1)
    wait_for 5 "the login window at $place" eval '[ "$(frame_geometry "$login")" = "$place" ]' ||
        give_up "$1" "the login window stands at $(frame_geometry "$login"), not at $place"
}

# ---------------------------------------------------------------- the Pentagon
fresh_program "Defense department window"
corner_door "$login"
panel=$(wait_window "Control Panel" 5) || give_up "Defense department window" "the corner door opened nothing"
wait_ready "$panel" || give_up "Defense department window" "the control panel never took the focus"
tap "$panel" Form2.ComboBox1              # the server list's text
key ctrl+a
type_text "Pentagon - U.S. Department of Defense"
tap "$panel" Form2.Image2
wait_gone "Control Panel" 5
log_in
scene "Defense department window" "Department of Defense" Form10 15

# ---------------------------------------------------------------- the emit scene again
# The race between the program's own activation and the window manager's
# reports shows in some runs only: the emit scene in fresh programs.
for run in $(seq 1 "${E2E_EMITS:-0}"); do
    fresh_program "emit run $run"
    log_in
    menu=$(wait_window "Federal Bureau of Investigation" 15) || give_up "emit run $run" "no FBI menu"
    wait_ready "$menu" || give_up "emit run $run" "the FBI menu never took the focus"
    tap "$menu" Form4.Label13
    console=$(wait_window "command menu" 5) || give_up "emit run $run" "no console"
    wait_ready "$console" || give_up "emit run $run" "the console never took the focus"
    tap "$console" Form11.Edit1
    type_text "emit virus"
    key Return
    scene "emitting window, run $run" "EMITTING......" Form12 3
done

if [ "$FAILS" != 0 ]; then
    echo "--- the program's output:"; program_log | tail -n 20
    fail "$FAILS scene(s) failed under $wm"
fi
echo "PASS: every scene under $wm"
