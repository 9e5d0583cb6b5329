#!/usr/bin/env bash
# The analyzer road on a real X server with openbox: the control panel's
# analyzer switch and OK bring up the password analyzer at its place; "stop"
# puts it away and its release starts nothing; shown again, "process" shows
# "SUCCEEDED!" 20 s later, the granted sequence puts the analyzer away about
# 1.1 s after that, and the FBI menu opens about 9.9 s after the success.
source "$(dirname "$0")/lib.sh"
exe="$1"

# Share of pure black pixels in a rectangle of a screenshot.
black_share() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fill white +opaque black -negate -format "%[fx:mean]" info:
}

start_x openbox
start_program "$exe"
login=$(wait_window "MORVANE" 10) || { program_log; fail "no login window"; }
learn_frame "$login"
wait_painted "$login" || fail "the login window was never drawn"
read -r lx ly _ _ <<<"$(geometry "$login")"
cx=$((lx + FRAME_LEFT)) cy=$((ly + FRAME_TOP))

open_panel() {
    move_to $((cx + 5)) $((cy + 605))
    sleep 0.2
    click $((cx + 9)) $((cy + 609))
    panel=$(wait_window "Control Panel" 5) || fail "the face did not open the control panel"
    read -r px py _ _ <<<"$(geometry "$panel")"
}
ok_panel() {
    click $((px + FRAME_LEFT + 362)) $((py + FRAME_TOP + 467))
    wait_gone "Control Panel" 5 || fail "OK did not close the control panel"
    analyzer=$(wait_window "Password Analyzer ver2.02" 3) || fail "OK did not bring up the analyzer"
    sleep 0.3
}

open_panel
click $((px + FRAME_LEFT + 148)) $((py + FRAME_TOP + 228))   # the analyzer switch
ok_panel
geo=$(geometry "$analyzer")
[ "$geo" = "511 5 504 267" ] || fail "analyzer at '$geo', expected '511 5 504 267'"
ax=$((511 + FRAME_LEFT)) ay=$((5 + FRAME_TOP))
button_x=$((ax + 444)) button_y=$((ay + 216))

# A run stopped at once: the press on "stop" closes the analyzer, and the
# release of that press must not start an unseen run (which would open the
# FBI menu about 20 s later, some seconds before the real run's).
click "$button_x" "$button_y"
sleep 1
click "$button_x" "$button_y"
wait_gone "Password Analyzer ver2.02" 2 || fail "\"stop\" did not put the analyzer away"
echo "\"stop\" put the analyzer away"
sleep 0.5

open_panel
ok_panel
click "$button_x" "$button_y"   # "process"
t0=$(now_ms)
sleep 1
shot="$E2E_TMP/running.png"
screenshot "$shot"
running=$(black_share "$shot" $((ax + 103)) $((ay + 100)) 292 43)

# "SUCCEEDED!" comes at 20 s and blinks for 0.9 s, shown half of the time:
# look until one screenshot has it.
sleep $(awk "BEGIN {print (20050 - $(since_ms "$t0")) / 1000}")
succeeded=0
while [ "$(since_ms "$t0")" -lt 21100 ]; do
    shot="$E2E_TMP/succeeded.png"
    screenshot "$shot"
    succeeded=$(black_share "$shot" $((ax + 103)) $((ay + 100)) 292 43)
    awk "BEGIN {exit !($succeeded > 0.15)}" && break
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

sleep 0.5
read -r mx my _ _ <<<"$(geometry "$menu")"
click $((mx + FRAME_LEFT + 331)) $((my + FRAME_TOP + 432))   # the FBI menu's DISCONNECT
wait_gone "Federal Bureau of Investigation" 3 || fail "DISCONNECT did not close the FBI menu"
sleep 0.3
click $((cx + 673)) $((cy + 566))   # CANCEL
wait_exit 5 || fail "CANCEL did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"
echo "PASS"
