#!/usr/bin/env bash
# The Pentagon road on a real X server, with no window manager and with
# openbox: the corner face opens the control panel, the Pentagon is picked,
# OK, the default login typed, and about 9 s after Enter the Defense
# department window stands at its place with its blue file list; DISCONNECT
# takes the prankster back to the login window, and CANCEL ends the program.
source "$(dirname "$0")/lib.sh"
exe="$1"

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# Its pixel at a point of a control: pixel SHOT WID NAME X Y
control_pixel() { locate "$2" "$3" "$4" "$5"; pixel "$1" "$PX" "$PY"; }

for wm in none openbox; do
    start_x "$wm"
    start_program "$exe"
    await_login "$wm"; login=$LOGIN

    # The white corner reveals the face; the face opens the control panel.
    open_corner_door "$login"
    panel=$(wait_window "Control Panel" 5) || fail "[$wm] the face did not open the control panel"
    wait_ready "$panel" || fail "[$wm] the control panel never took the focus"
    read -r px py _ _ <<<"$(geometry "$panel")"
    read -r want_x want_y _ _ <<<"$(window_place Form2)"
    [ "$px $py" = "$want_x $want_y" ] || fail "[$wm] control panel at $px,$py, expected $want_x,$want_y"
    tap "$panel" Form2.ComboBox1   # the server list's text
    key ctrl+a
    type_text "Pentagon - U.S. Department of Defense"
    tap "$panel" Form2.Image2      # OK
    wait_gone "Control Panel" 5 || fail "[$wm] OK did not close the control panel"

    wait_ready "$login" || fail "[$wm] the login window never took the focus back"
    tap "$login" Form1.Edit1
    type_text "root"
    tap "$login" Form1.MaskEdit1
    type_text "fern"
    key Return
    t0=$(now_ms)
    defense=$(wait_window "Department of Defense" 15) || fail "[$wm] no Defense department window after the login"
    opened=$(since_ms "$t0")
    [ "$opened" -ge 8000 ] && [ "$opened" -le 11000 ] ||
        fail "[$wm] the Defense department window opened ${opened} ms after Enter, expected about 9000"
    wait_ready "$defense" || fail "[$wm] the Defense department window never took the focus"
    geo=$(geometry "$defense")
    [ "$geo" = "$(window_place Form10)" ] || fail "[$wm] Defense department window at '$geo', expected '$(window_place Form10)'"
    shot="$E2E_TMP/defense-$wm.png"
    # Blue list box beside its first title; the seal banner's white ground.
    list_blue() { screenshot "$shot" && [ "$(control_pixel "$shot" "$defense" Form10.ListBox1 526 8)" = 0000FF ]; }
    wait_for 10 "the file list drawn blue" list_blue || fail "[$wm] the file list is not blue"
    [ "$(control_pixel "$shot" "$defense" Form10.Image1 2 2)" = FFFFFF ] || fail "[$wm] the seal banner is not there"
    echo "[$wm] Defense department window ${opened} ms after Enter, at $geo"

    tap "$defense" Form10.Image3   # DISCONNECT
    wait_gone "Department of Defense" 3 || fail "[$wm] DISCONNECT did not close the Defense department window"
    [ -n "$(find_windows MORVANE)" ] || fail "[$wm] the login window is gone"
    tap "$login" Form1.Image8   # CANCEL
    wait_exit 5 || fail "[$wm] CANCEL did not end the program"
    [ "$EXIT_STATUS" = 0 ] || fail "[$wm] the program ended with status $EXIT_STATUS"
    echo "[$wm] DISCONNECT back to the login window, CANCEL ended the program"
    next_round
done
echo "PASS"
