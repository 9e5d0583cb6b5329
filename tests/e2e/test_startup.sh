#!/usr/bin/env bash
# Start-up on a real X server, with no window manager and with openbox: one
# window, the login window's frame where it is designed, the task bar title
# and icon, the other windows and the sound library waiting for the first key
# or click, and the desktop's close request ending the program.
source "$(dirname "$0")/lib.sh"
exe="$1"

# With no display at all: one clear line, status 1, no core.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" 2>&1)
status=$?
[ "$status" = 1 ] || fail "without a display the status was $status"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "without a display it printed: $out"
echo "no display: status 1, '$out'"

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# The program's native windows, mapped or not, at least $1 of them.
readied_windows() { [ "$(xdotool search --class morvane 2>/dev/null | wc -l)" -ge "$1" ]; }
caret_moved() { local was="$1"; shift; [ "$(screen_sum "$@")" != "$was" ]; }
sound_loaded() { grep -q libcanberra "/proc/$PROGRAM_PID/maps"; }

for wm in none openbox; do
    start_x "$wm"
    start_program "$exe"
    wid=$(wait_window "MORVANE" 10) || { program_log; fail "[$wm] no window titled MORVANE"; }
    wait_painted "$wid" || fail "the login window was never drawn"
    [ "$(find_windows MORVANE | wc -l)" = 1 ] || fail "[$wm] more than one MORVANE window"
    visible=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | while read -r id; do
        xprop -id "$id" WM_CLASS 2>/dev/null | grep -qi morvane && echo "$id"; done | wc -l)
    [ "$visible" = 1 ] || fail "[$wm] $visible program windows are mapped at start, expected 1"
    geo=$(geometry "$wid")
    [ "$geo" = "$(window_place Form1)" ] || fail "[$wm] login window frame at '$geo', expected '$(window_place Form1)'"
    xprop -id "$wid" _NET_WM_NAME | grep -q '"MORVANE"' || fail "[$wm] native title is not MORVANE"
    xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "[$wm] no 32x32 icon set"
    shot="$E2E_TMP/start-$wm.png"
    screenshot "$shot"
    # The white client area, as large as the layout has it; the frame's face
    # lies around it, and the caption bar begins inside the frame's border.
    read -r gx gy _ _ <<<"$geo"
    read -r _ _ _ _ cw ch <<<"$(grep '^window Form1 ' "$(layout_file)" | cut -d' ' -f3-)"
    client_origin "$wid" Form1
    l=$CLIENT_X t=$CLIENT_Y r=$((CLIENT_X + cw - 1)) b=$((CLIENT_Y + ch - 1))
    [ "$(pixel "$shot" $l $t)" = FFFFFF ] || fail "[$wm] client's top-left pixel is not white"
    [ "$(pixel "$shot" $r $b)" = FFFFFF ] || fail "[$wm] client's bottom-right pixel is not white"
    [ "$(pixel "$shot" $((l - 1)) $t)" = C0C0C0 ] || fail "[$wm] frame left of the client is not the face colour"
    [ "$(pixel "$shot" $l $((t - 1)))" = C0C0C0 ] || fail "[$wm] the line under the caption is not the face colour"
    [ "$(pixel "$shot" $((r + 1)) $b)" = C0C0C0 ] || fail "[$wm] frame right of the client is not the face colour"
    [ "$(pixel "$shot" $((gx + l - gx)) $((gy + l - gx)))" = 000080 ] || fail "[$wm] the caption bar does not start in active blue"
    if [ "$wm" = none ]; then
        # Untouched, the login window is all the program holds: with the
        # caret blinking (the loop idle), no other window has its native
        # window yet and the sound library is not loaded. A click on the
        # window's ground readies the other twelve and loads the sound.
        read -r fx fy fw fh <<<"$(control_rect "$wid" Form1.Edit1)"
        caret=$(screen_sum $((fx + 2)) $((fy + 2)) $((fw - 4)) $((fh - 4)))
        wait_for 10 "the caret's blink" caret_moved "$caret" $((fx + 2)) $((fy + 2)) $((fw - 4)) $((fh - 4)) ||
            fail "[$wm] the caret in the ID field never blinked"
        natives=$(xdotool search --class morvane 2>/dev/null | wc -l)
        [ "$natives" = 1 ] || fail "[$wm] $natives native windows before any key or click, expected the login window's alone"
        ! sound_loaded || fail "[$wm] the sound library was loaded before any key or click"
        tap "$wid" Form1 785 200
        wait_for 30 "the thirteen windows readied after a click" readied_windows 13 ||
            fail "[$wm] a click did not get the other windows readied"
        wait_for 30 "the sound library loaded after a click" sound_loaded ||
            fail "[$wm] a click did not get the sound ready"
    fi
    if [ "$wm" = openbox ]; then
        wmctrl -c MORVANE || fail "[$wm] wmctrl could not ask for the close"
    else
        signal_program TERM
    fi
    wait_exit 5 || fail "[$wm] the program did not end after the close request"
    [ "$EXIT_STATUS" = 0 ] || fail "[$wm] the program ended with status $EXIT_STATUS"
    echo "[$wm] one window at $geo, title MORVANE, icon set, closed with status 0"
    next_round
done
echo "PASS"
