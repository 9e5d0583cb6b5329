#!/usr/bin/env bash
# The password analyzer's bar on a real X server: the standard bar, in
# blocks. It sweeps from empty to nearly full every 480 ms; its last block
# lights at 98 and goes when the bar starts over from empty, once a sweep.
# (Its last step, 98 + 8 held at 100, is set back to empty in the same tick
# and never reaches the screen; on the standard bar 100 would look as 98
# does, the last block lit, so the screen cannot tell it.) The screen is read
# about every 0.5 ms inside the last block.
source "$(dirname "$0")/lib.sh"
exe="$1"
watch="$(dirname "$exe")/bench/morvane-pixelwatch"
[ -x "$watch" ] || fail "no $watch (cmake --build builds it)"

start_x
start_program "$exe"
login=$(wait_window MORVANE 10) || { program_log; fail "no login window"; }
wait_ready "$login" || fail "the login window never took the focus"
open_corner_door "$login"
panel=$(wait_window "Control Panel" 5) || fail "the corner door opened nothing"
wait_ready "$panel" || fail "the control panel never took the focus"
tap "$panel" Form2.CheckBox2 7 8       # the analyzer's switch, its box
tap "$panel" Form2.Image2              # I agree
analyzer=$(wait_window "Password Analyzer ver2.02" 5) || fail "no password analyzer"
wait_ready "$analyzer" || fail "the analyzer never took the focus"
read -r bx by bw bh <<<"$(control_rect "$analyzer" Form9.Bar1)"
before=$(screen_sum "$bx" "$by" "$bw" "$bh")
tap "$analyzer" Form9.Button1          # process: the bar sweeps
wait_for 5 "the analyzer's bar sweeping" screen_sum_is_not "$before" "$bx" "$by" "$bw" "$bh" || fail "the bar never showed"

# This pixel lies 6 px inside the bar's right end, halfway down: in the last block.
x=$((bx + bw - 6)) y=$((by + 16))
"$watch" "end=$x,$y,1,1" >"$E2E_TMP/watch" &
adopt $!
watcher=${E2E_PIDS[-1]}
sleep 6
signal_own TERM "$watcher"
wait "${watcher%%:*}" 2>/dev/null
changes=$(($(grep -c ' end$' "$E2E_TMP/watch") - 1))   # the first line is the state when the watch began
# About 12 sweeps: the block on and off once each, give or take a busy machine.
[ "$changes" -ge 14 ] && [ "$changes" -le 26 ] ||
    fail "the bar's last block changed $changes times in 6 s, not about twice a sweep (12 sweeps)"
echo "the analyzer's bar swept about 12 times in 6 s, its last block on and off $changes times"
echo "PASS"
