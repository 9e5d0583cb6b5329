#!/usr/bin/env bash
# The analyzer road on a real X server with openbox: the control panel's
# analyzer switch and OK bring up the password analyzer at its place; "stop"
# puts it away and its release starts nothing; shown again, "process" shows
# "SUCCEEDED!" 20 s later, the granted sequence puts the analyzer away about
# 1.1 s after that, and the FBI menu opens about 9.9 s after the success.
source "$(dirname "$0")/lib.sh"
exe="$1"

# Share of pure black pixels in a screen rectangle (X Y W H), read from the screen file.
black_share() { screen_colour_fraction "$1" "$2" "$3" "$4" black; }

start_x openbox
start_program "$exe"
login=$(wait_window "MORVANE" 10) || { program_log; fail "no login window"; }
wait_painted "$login" || fail "the login window was never drawn"

open_panel() {
    open_corner_door "$login"
    panel=$(wait_window "Control Panel" 5) || fail "the face did not open the control panel"
    wait_ready "$panel" || fail "the control panel never took the focus"
}
ok_panel() {
    tap "$panel" Form2.Image2   # I agree
    wait_gone "Control Panel" 5 || fail "OK did not close the control panel"
    analyzer=$(wait_window "Password Analyzer ver2.02" 3) || fail "OK did not bring up the analyzer"
    wait_ready "$analyzer" || fail "the analyzer never took the focus"
}

open_panel
tap "$panel" Form2.CheckBox2 8 8   # the analyzer switch
ok_panel
geo=$(geometry "$analyzer")
[ "$geo" = "$(window_place Form9)" ] || fail "analyzer at '$geo', expected '$(window_place Form9)'"
read -r button_x button_y <<<"$(control_point "$analyzer" Form9.Button1)"
read -r sx sy sw sh <<<"$(control_rect "$analyzer" Form9.Image2)"   # where "SUCCEEDED!" shows

# A run stopped at once: the press on "stop" closes the analyzer, and the
# release of that press must not start an unseen run (which would open the
# FBI menu about 20 s later, some seconds before the real run's).
click "$button_x" "$button_y"
click "$button_x" "$button_y"
wait_gone "Password Analyzer ver2.02" 2 || fail "\"stop\" did not put the analyzer away"
echo "\"stop\" put the analyzer away"
wait_ready "$login" || fail "the login window never took the focus back"

open_panel
ok_panel
click "$button_x" "$button_y"   # "process"
t0=$(now_ms)
move_to 1279 1023   # the pointer out of what is looked at
# While the run goes on the bar sweeps where "SUCCEEDED!" will show: the
# most black seen there in the first second.
running=0
while [ "$(since_ms "$t0")" -lt 1000 ]; do
    v=$(black_share "$sx" "$sy" "$sw" "$sh")
    awk "BEGIN {exit !($v > $running)}" && running=$v
done

# "SUCCEEDED!" comes at 20 s and blinks for 0.9 s, shown half of the time:
# look until one look has it.
succeeded=0
while [ "$(since_ms "$t0")" -lt 21100 ]; do
    succeeded=$(black_share "$sx" "$sy" "$sw" "$sh")
    [ "$(since_ms "$t0")" -ge 20000 ] && awk "BEGIN {exit !($succeeded > 0.15)}" && break
    sleep 0.02
done
awk "BEGIN {exit !($succeeded > 0.15 && $running < 0.05)}" ||
    fail "no \"SUCCEEDED!\" seen 20 to 21.1 s after \"process\" (black share $succeeded, while running $running)"
echo "\"SUCCEEDED!\" seen at $(since_ms "$t0") ms (black share $succeeded, $running while running)"

wait_gone "Password Analyzer ver2.02" 5 || fail "the granted sequence did not put the analyzer away"
gone=$(since_ms "$t0")
[ "$gone" -ge 20000 ] && [ "$gone" -le 23000 ] || fail "the analyzer went away ${gone} ms after \"process\", expected about 21100"
menu=$(wait_window "Federal Bureau of Investigation" 15) || fail "no FBI menu after the analyzer's success"
opened=$(since_ms "$t0")
[ "$opened" -ge 28500 ] && [ "$opened" -le 32000 ] ||
    fail "the FBI menu opened ${opened} ms after \"process\", expected about 29900"
echo "analyzer away at ${gone} ms, FBI menu at ${opened} ms after \"process\""

wait_ready "$menu" || fail "the FBI menu never took the focus"
tap "$menu" Form4.Image12   # DISCONNECT
wait_gone "Federal Bureau of Investigation" 3 || fail "DISCONNECT did not close the FBI menu"
tap "$login" Form1.Image8   # CANCEL
wait_exit 5 || fail "CANCEL did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"
echo "PASS"
