#!/usr/bin/env bash
# The password analyzer minimised by its own box, on a real X server with no
# window manager and with openbox: it has no task bar entry, so a caption bar
# 160 pixels wide stands for it at the lower left of the work area. A click
# on that bar gives the window back at its place; minimised again, the next
# show (the control panel's OK) gives it back too, and the bar goes. Each
# minimise waits until the OK sequence has run out: its every tick shows the
# analyzer, and so gives a minimised one back. Minimised, the analyzer hands
# the activation to the login window: its caption bar active, typed keys in
# its ID field. Given back by its bar, the analyzer stands in front again
# after the next "I agree".
source "$(dirname "$0")/lib.sh"
exe="$1"

for wm in none openbox; do
    [ "$wm" = none ] && start_x || start_x "$wm"
    start_program "$exe"
    login=$(wait_window "MORVANE" 10) || { program_log; fail "$wm: no login window"; }
    wait_ready "$login" || fail "$wm: the login window never took the focus"

    open_corner_door "$login"
    panel=$(wait_window "Control Panel" 5) || fail "$wm: the face did not open the control panel"
    wait_ready "$panel" || fail "$wm: the control panel never took the focus"
    tap "$panel" Form2.CheckBox2 8 8   # the analyzer switch
    agree "$panel" || fail "$wm: the control panel stayed after I agree"
    analyzer=$(wait_window "Password Analyzer ver2.02" 5) || fail "$wm: OK did not bring up the analyzer"
    wait_ready "$analyzer" || fail "$wm: the analyzer never took the focus"
    place=$(geometry "$analyzer")
    move_to $((PRIMARY_X + PRIMARY_W - 1)) $((PRIMARY_Y + 10))   # the pointer out of what is looked at

    # The lower left of the screen (no panel: the work area is the screen).
    bx=$PRIMARY_X by=$((PRIMARY_Y + PRIMARY_H - 24))
    bare=$(screen_sum "$bx" "$by" 160 24)
    minimise_box "$analyzer"
    wait_gone "Password Analyzer ver2.02" 5 || fail "$wm: the minimise box left the analyzer on the screen"
    wait_for 5 "the caption bar at the lower left" screen_sum_is_not "$bare" "$bx" "$by" 160 24 ||
        fail "$wm: no caption bar at the lower left for the minimised analyzer"
    # Its caption bar: grey (inactive) and the face of its boxes.
    grey=$(screen_colour_fraction "$bx" "$by" 160 24 '#C0C0C0')
    awk "BEGIN {exit !($grey > 0.15)}" || fail "$wm: the bar at the lower left is not the grey caption bar ($grey face)"
    echo "$wm: minimised, the analyzer leaves its caption bar at the lower left"
    wait_for 5 "the keyboard focus on the login window after the minimise" has_focus "$login" ||
        fail "$wm: after the minimise the login window does not hold the keyboard focus"
    read -r gx gy _ _ <<<"$(geometry "$login")"
    wait_for 5 "the login window's caption bar active after the minimise" eval \
        "[ \"\$(x_colour_fraction $((gx + 3)) $((gy + 11)) 1 1 '#000080')\" = 1 ]" ||
        fail "$wm: after the minimise the login window's caption bar is not active"
    echo "$wm: minimised, the analyzer hands the activation to the login window"

    click $((bx + 60)) $((by + 12))
    move_to $((PRIMARY_X + PRIMARY_W - 1)) $((PRIMARY_Y + 10))   # the screen file shows the pointer
    restored=$(wait_window "Password Analyzer ver2.02" 5) || fail "$wm: a click on the bar did not give the analyzer back"
    wait_painted "$restored" || fail "$wm: the analyzer came back undrawn"
    [ "$(geometry "$restored")" = "$place" ] || fail "$wm: the analyzer came back at '$(geometry "$restored")', not at '$place'"
    wait_for 5 "the caption bar gone" screen_sum_is "$bare" "$bx" "$by" 160 24 || fail "$wm: the caption bar stayed"
    echo "$wm: a click on the bar gave the analyzer back at its place"

    open_corner_door "$login"
    panel=$(wait_window "Control Panel" 5) || fail "$wm: the face did not open the control panel after the bar"
    wait_ready "$panel" || fail "$wm: the control panel never took the focus after the bar"
    agree "$panel" || fail "$wm: the control panel stayed after I agree, after the bar"
    problems=""
    wait_for 5 "the analyzer in front after I agree" eval 'problems=$(front_problems "Password Analyzer ver2.02"); [ -z "$problems" ]' ||
        fail "$wm: after the bar and I agree the analyzer is not in front: $problems"
    echo "$wm: given back by its bar, the analyzer stands in front after the next I agree"

    minimise_box "$restored"
    wait_gone "Password Analyzer ver2.02" 5 || fail "$wm: the second minimise left the analyzer on the screen"
    wait_for 5 "the caption bar at the lower left" screen_sum_is_not "$bare" "$bx" "$by" 160 24 ||
        fail "$wm: no caption bar the second time"
    wait_painted "$login" || fail "$wm: the login window is not drawn"
    open_corner_door "$login"
    panel=$(wait_window "Control Panel" 5) || fail "$wm: the face did not open the control panel again"
    wait_ready "$panel" || fail "$wm: the control panel never took the focus again"
    agree "$panel" || fail "$wm: the control panel stayed after I agree, the second time"
    again=$(wait_window "Password Analyzer ver2.02" 5) || fail "$wm: OK did not give the minimised analyzer back"
    [ "$(geometry "$again")" = "$place" ] || fail "$wm: shown again at '$(geometry "$again")', not at '$place'"
    move_to $((PRIMARY_X + PRIMARY_W - 1)) $((PRIMARY_Y + 10))
    wait_for 5 "the caption bar gone" screen_sum_is "$bare" "$bx" "$by" 160 24 || fail "$wm: the bar stayed after the show"
    echo "$wm: the next show gave the analyzer back and took the bar away"

    # Minimised once more, and a key typed: it reaches the login window's ID
    # field (which closes the analyzer, as any typing in the login does).
    minimise_box "$again"
    wait_gone "Password Analyzer ver2.02" 5 || fail "$wm: the last minimise left the analyzer on the screen"
    wait_for 5 "the keyboard focus on the login window after the last minimise" has_focus "$login" ||
        fail "$wm: after the last minimise the login window does not hold the keyboard focus"
    type_text x
    locate "$login" Form1.Edit1
    # The x, some 20 x 22 pixels of ink: more than a caret's.
    wait_for 5 "the typed x in the login window's ID field" eval \
        "awk -v f=\"\$(x_colour_fraction $((PX - 250)) $((PY - 25)) 120 50 black)\" 'BEGIN { exit !(f > 0.03) }'" ||
        fail "$wm: a key typed after the last minimise did not reach the login window's ID field"
    key BackSpace
    echo "$wm: minimised, the analyzer leaves the keys to the login window"
    next_round
done
echo "PASS"
