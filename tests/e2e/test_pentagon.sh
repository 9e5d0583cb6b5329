#!/usr/bin/env bash
# The Pentagon road on a real X server, with no window manager and with
# openbox: the corner face opens the control panel, the Pentagon is picked,
# OK, the default login typed, and about 9 s after Enter the Defense
# department window stands at its place with its blue file list; DISCONNECT
# takes the prankster back to the login window, and CANCEL ends the program.
source "$(dirname "$0")/lib.sh"
exe="$1"

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

for wm in none openbox; do
    start_x "$wm"
    start_program "$exe"
    await_login "$wm"; login=$LOGIN
    read -r lx ly _ _ <<<"$(geometry "$login")"
    cx=$((lx + FRAME_LEFT)) cy=$((ly + FRAME_TOP))   # the login window's client area

    # The white corner reveals the face; the face opens the control panel.
    move_to $((cx + 5)) $((cy + 605))
    sleep 0.2
    click $((cx + 9)) $((cy + 609))
    panel=$(wait_window "Control Panel" 5) || fail "[$wm] the face did not open the control panel"
    read -r px py _ _ <<<"$(geometry "$panel")"
    [ "$px $py" = "305 102" ] || fail "[$wm] control panel at $px,$py, expected 305,102"
    click $((px + FRAME_LEFT + 200)) $((py + FRAME_TOP + 91))   # the server list's text
    key ctrl+a
    type_text "Pentagon - U.S. Department of Defense"
    click $((px + FRAME_LEFT + 362)) $((py + FRAME_TOP + 467))  # OK
    wait_gone "Control Panel" 5 || fail "[$wm] OK did not close the control panel"

    click $((cx + 471)) $((cy + 390))
    type_text "root"
    click $((cx + 472)) $((cy + 478))
    type_text "fern"
    key Return
    t0=$(now_ms)
    defense=$(wait_window "Department of Defense" 15) || fail "[$wm] no Defense department window after the login"
    opened=$(since_ms "$t0")
    [ "$opened" -ge 8000 ] && [ "$opened" -le 11000 ] ||
        fail "[$wm] the Defense department window opened ${opened} ms after Enter, expected about 9000"
    sleep 0.5
    geo=$(geometry "$defense")
    [ "$geo" = "197 41 603 665" ] || fail "[$wm] Defense department window at '$geo', expected '197 41 603 665'"
    shot="$E2E_TMP/defense-$wm.png"
    screenshot "$shot"
    # Blue list box beside its first title; the seal banner's white ground.
    [ "$(pixel "$shot" $((197 + FRAME_LEFT + 540)) $((41 + FRAME_TOP + 240)))" = 0000FF ] || fail "[$wm] the file list is not blue"
    [ "$(pixel "$shot" $((197 + FRAME_LEFT + 52)) $((41 + FRAME_TOP + 10)))" = FFFFFF ] || fail "[$wm] the seal banner is not there"
    echo "[$wm] Defense department window ${opened} ms after Enter, at 197,41 603x665"

    click $((197 + FRAME_LEFT + 523)) $((41 + FRAME_TOP + 616))   # DISCONNECT
    wait_gone "Department of Defense" 3 || fail "[$wm] DISCONNECT did not close the Defense department window"
    [ -n "$(find_windows MORVANE)" ] || fail "[$wm] the login window is gone"
    sleep 0.3
    click $((cx + 673)) $((cy + 566))   # CANCEL
    wait_exit 5 || fail "[$wm] CANCEL did not end the program"
    [ "$EXIT_STATUS" = 0 ] || fail "[$wm] the program ended with status $EXIT_STATUS"
    echo "[$wm] DISCONNECT back to the login window, CANCEL ended the program"
    next_round
done
echo "PASS"
