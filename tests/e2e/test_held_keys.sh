#!/usr/bin/env bash
# Enter held in the login window's password field, on a real X server with
# key auto-repeat on: the login check runs once, at the release, never while
# the key is down. The X server sends each repeat as a release and a press
# with one timestamp; a program that takes such a release for a real one
# runs the check in the middle of the hold (the prompt goes, ACCESS DENIED
# flashes) -- for a few repeats in a thousand. Ten long holds with a wrong
# password and a fast repeat, then one with the right one, whose granted
# sequence starts at the release.
source "$(dirname "$0")/lib.sh"
exe="$1"
HOLDS=${E2E_HOLDS:-10}
HOLD_MS=2500

# The prompt "Enter your ID and password" crosses this row of the login
# window, 22 pixels into the prompt's picture ("X Y W" on the screen in PROMPT_ROW).
prompt_up() {
    local x y w
    read -r x y w <<<"$PROMPT_ROW"
    convert "xwd:$E2E_SCREEN/Xvfb_screen0" -crop "${w}x1+$x+$y" +repage -depth 8 txt:- | grep -q '#000000'
}

# Holds Return for HOLD_MS; fails if the prompt goes while it is held.
hold_return() {
    local tag="$1" t0
    prompt_up || fail "[$tag] the prompt is not up before the hold"
    xdotool keydown Return
    t0=$(now_ms)
    while [ "$(since_ms "$t0")" -lt "$HOLD_MS" ]; do
        if ! prompt_up; then
            xdotool keyup Return
            fail "[$tag] the login check ran $(since_ms "$t0") ms into the hold, with Return still down"
        fi
        sleep 0.03
    done
    xdotool keyup Return
}

start_x
xset r on
xset r rate 200 50     # repeats from 200 ms on, 50 a second: some 1000 repeats in all
start_program "$exe"
login=$(wait_window MORVANE 10) || { program_log; fail "no login window"; }
wait_ready "$login" || fail "the login window never took the focus"
read -r x y w _ <<<"$(control_rect "$login" Form1.Image16)"
PROMPT_ROW="$x $((y + 22)) $w"
prompt_gone() { ! prompt_up; }
tap "$login" Form1.Edit1
type_text root
for i in $(seq 1 "$HOLDS"); do
    tap "$login" Form1.MaskEdit1
    type_text wrong
    hold_return "wrong password, hold $i"
    wait_for 5 "the prompt gone: the login check at the release" prompt_gone ||
        fail "[wrong password, hold $i] no login check at the release"
    # The denied sequence ends and the prompt is back.
    wait_for 5 "the prompt back after the denied sequence" prompt_up ||
        fail "[wrong password, hold $i] the denied sequence did not end"
    tap "$login" Form1.Edit1
    type_text root
done
echo "$HOLDS holds of Return with a wrong password: the check ran at each release only"

tap "$login" Form1.MaskEdit1
type_text fern
hold_return "right password"
t0=$(now_ms)
wait_window "Federal Bureau of Investigation" 15 >/dev/null || fail "no FBI menu after the held Return"
took=$(since_ms "$t0")
[ "$took" -ge 9400 ] && [ "$took" -le 10900 ] || fail "the FBI menu came ${took} ms after the release, designed 9900"
echo "the right password, Return held $HOLD_MS ms: the FBI menu ${took} ms after the release"
echo "PASS"
