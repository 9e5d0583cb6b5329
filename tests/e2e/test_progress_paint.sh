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
learn_frame "$login"
sleep 0.5
read -r lx ly _ _ <<<"$(geometry "$login")"
open_corner_door "$lx" "$ly"
panel=$(wait_window "Control Panel" 5) || fail "the corner door opened nothing"
sleep 0.3
click_client "$panel" 147 228          # the analyzer's switch
click_client "$panel" 362 467          # I agree
analyzer=$(wait_window "Password Analyzer ver2.02" 5) || fail "no password analyzer"
sleep 0.5
read -r ax ay _ _ <<<"$(geometry "$analyzer")"
click_client "$analyzer" 444 216       # process: the bar sweeps
sleep 0.3

# The bar's client rectangle is 112,105 273x33; this pixel lies 6 px inside
# its right end, halfway down.
x=$((ax + FRAME_LEFT + 112 + 273 - 6)) y=$((ay + FRAME_TOP + 105 + 16))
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
