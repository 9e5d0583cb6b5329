#!/usr/bin/env bash
# A progress bar shows what it holds when the loop paints, on a real X
# server: the password analyzer's bar sweeps from empty to nearly full every
# 480 ms, and its last step (98 + 8, held at 100) is set back to empty in the
# same tick -- the audience never sees the bar full. A bar that paints at
# once when its position changes puts the full bar on the screen for a few
# milliseconds each sweep. The screen is read about every 0.5 ms near the
# bar's right end, where only a full bar reaches.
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

# This pixel lies 6 px inside the bar's right end, halfway down.
x=$((bx + bw - 6)) y=$((by + 16))
"$watch" "end=$x,$y,1,1" >"$E2E_TMP/watch" &
adopt $!
watcher=${E2E_PIDS[-1]}
sleep 6
signal_own TERM "$watcher"
wait "${watcher%%:*}" 2>/dev/null
changes=$(($(grep -c ' end$' "$E2E_TMP/watch") - 1))   # the first line is the state when the watch began
[ "$changes" = 0 ] || fail "the full bar reached the screen: its right end changed $changes times in 6 s (about 12 sweeps)"
echo "the analyzer's bar swept about 12 times in 6 s; its full state never reached the screen"
echo "PASS"
