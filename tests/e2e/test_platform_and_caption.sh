#!/usr/bin/env bash
# On X whatever the environment asks for, and a caption bar that a tap does
# not set moving.
#
# QT_QPA_PLATFORM=wayland (a common setting on Wayland desktops) still starts
# the program on the X display; where Qt's X platform cannot be loaded, one
# line says so (and not that the display is at fault). Under openbox and with
# no window manager, a tap on a caption bar, quick or long, leaves the window
# where it is: the pointer moving on with the button up does not take it
# along, and the next click reaches the window's control. A drag still moves
# it, by as much as the pointer went.
source "$(dirname "$0")/lib.sh"
exe="$1"

# Qt's X platform missing: the program beside a qt.conf that points Qt at an
# empty plug-in folder.
mkdir -p "$E2E_TMP/noplugins"
cp "$exe" "$E2E_TMP/noplugins/morvane"
printf '[Paths]\nPrefix=%s\nPlugins=%s\n' "$E2E_TMP/noplugins" "$E2E_TMP/noplugins/plugins" >"$E2E_TMP/noplugins/qt.conf"
start_x none
out=$(QT_QPA_PLATFORM=wayland "$E2E_TMP/noplugins/morvane" 2>&1)
status=$?
[ "$status" = 1 ] || fail "with no X platform the status was $status"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "with no X platform it printed: $out"
grep -q "xcb" <<<"$out" && ! grep -q "display" <<<"$out" || fail "with no X platform it said: $out"
echo "no X platform: status 1, '$out'"
next_round

for wm in none openbox; do
    start_x "$wm"
    QT_QPA_PLATFORM=wayland start_program "$exe"
    await_login "$wm"
    echo "[$wm] QT_QPA_PLATFORM=wayland: the login window is on the X display"
    read -r x0 y0 _ _ <<<"$(geometry "$LOGIN")"
    cx=$((x0 + 300)) cy=$((y0 + 10))              # the caption bar
    for hold in 0 0.3; do
        press "$cx" "$cy"
        [ "$hold" = 0 ] || sleep "$hold"
        release "$cx" "$cy"
        move_to $((cx + 120)) $((cy + 200))
        sleep 0.3
        move_to $((cx + 160)) $((cy + 260))
        sleep 0.5
        got=$(geometry "$LOGIN")
        [ "$got" = "$x0 $y0 802 643" ] || fail "[$wm] after a tap of ${hold} s the login window went from $x0 $y0 to $got"
    done
    # The next click reaches the window: the password field takes the focus
    # and the keys.
    tap "$LOGIN" Form1.MaskEdit1
    type_text abc
    sleep 0.3
    [ "$(geometry "$LOGIN")" = "$x0 $y0 802 643" ] || fail "[$wm] the click after the taps moved the window"
    # A drag: press, move with the button held, release. A window manager
    # moves the window from where the pointer is when it is asked to: the
    # first motion's pixel may be left behind.
    press "$cx" "$cy"
    move_to $((cx + 1)) $((cy + 1))
    sleep 0.2
    move_to $((cx + 40)) $((cy + 30))
    sleep 0.3
    release $((cx + 40)) $((cy + 30))
    sleep 0.5
    got=$(geometry "$LOGIN")
    case "$got" in
        "$((x0 + 40)) $((y0 + 30)) 802 643"|"$((x0 + 39)) $((y0 + 29)) 802 643") ;;
        *) fail "[$wm] a drag of 40,30 took the window from $x0 $y0 to $got" ;;
    esac
    echo "[$wm] taps of 0 and 0.3 s left the window at $x0,$y0; a drag of 40,30 moved it there"
    next_round
done
echo "PASS"
