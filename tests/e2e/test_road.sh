#!/bin/bash
# The whole staging on a real X server with a window manager: the prankster
# sets up the control panel, the accomplice logs in, the FBI menu comes up,
# UNIX MODE, "emit virus", the trace window, and the program ends by itself
# about 24.8 s after the command. Each window must appear at its designed
# place when it should; the measured time of each step is printed beside the
# designed one.
#
#   bash tests/e2e/test_road.sh path/to/morvane
#   E2E_SHOTS=/some/dir bash ...   also saves a screenshot at each window
source "$(dirname "$0")/lib.sh"

EXE="${1:?usage: test_road.sh path/to/morvane}"
TOLERANCE_MS=1000   # detection runs by polling; the program's own timeline does not drift

start_x openbox

ROWS=()
milestone() {   # name, designed ms, measured ms
    ROWS+=("$(printf '%-44s %8s %9s' "$1" "$2" "$3")")
}
print_table() {
    echo "milestone                                    designed  measured (ms)"
    printf '%s\n' "${ROWS[@]}"
}
trap 'print_table; cleanup_e2e' EXIT

shot() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && screenshot "$E2E_SHOTS/$1.png"; return 0; }

# The window's outer frame must stand where its window of the layout (FormN) is designed.
expect_place() {
    local title="$1" wid="$2" want got
    want=$(window_place "$3")
    got=$(geometry "$wid")
    [ "$got" = "$want" ] || fail "\"$title\" stands at $got (x y w h), designed $want"
}

# Waits for a window and checks when it came, counted from t0, against the designed time.
expect_window_at() {
    local title="$1" t0="$2" designed="$3" timeout="$4" wid elapsed
    wid=$(wait_window "$title" "$timeout") || fail "\"$title\" did not appear within $timeout s"
    elapsed=$(since_ms "$t0")
    milestone "\"$title\" appears" "$designed" "$elapsed"
    [ $((elapsed - designed)) -le $TOLERANCE_MS ] && [ $((designed - elapsed)) -le $TOLERANCE_MS ] ||
        fail "\"$title\" appeared after $elapsed ms, designed $designed ms"
    WID=$wid
}

t_start=$(now_ms)
start_program "$EXE"
# The main window carries the application title, its task bar entry's text.
login=$(wait_window "MORVANE" 10) || fail "the login window did not appear"
milestone "login window appears" 0 "$(since_ms "$t_start")"
expect_place "login window" "$login" Form1
wait_painted "$login" || fail "the login window was never drawn"

# The corner door: over the hotspot, the tiny face appears; its click opens the panel.
open_corner_door "$login"
panel=$(wait_window "Control Panel" 5) || fail "the corner door did not open the control panel"
expect_place "Control Panel" "$panel" Form2
wait_ready "$panel" || fail "the control panel never took the focus"

# E-mail and phone for the trace window (the target stays the FBI, the default).
tap "$panel" Form2.Edit3
key ctrl+a
type_text "prankster@example.org"
tap "$panel" Form2.Edit4
key ctrl+a
type_text "03-1234-5678"
shot panel
tap "$panel" Form2.Image2   # "I agree"
wait_gone "Control Panel" 5 || fail "the control panel did not close after \"I agree\""

# In front of the audience: ID, password, Enter.
wait_ready "$login" || fail "the login window never took the focus back"
tap "$login" Form1.Edit1
type_text "root"
tap "$login" Form1.MaskEdit1
type_text "fern"
key Return
t_login=$(now_ms)
expect_window_at "Federal Bureau of Investigation" "$t_login" 9900 15
menu=$WID
expect_place "Federal Bureau of Investigation" "$menu" Form4
wait_ready "$menu" || fail "the FBI menu never took the focus"
shot menu

# UNIX MODE, then the command in the console.
tap "$menu" Form4.Label13   # UNIX MODE
console=$(wait_window "command menu" 5) || fail "UNIX MODE did not open the command console"
expect_place "command menu" "$console" Form11
wait_ready "$console" || fail "the command console never took the focus"
tap "$console" Form11.Edit1
type_text "emit virus"
shot console
key Return
t_emit=$(now_ms)
expect_window_at "EMITTING......" "$t_emit" 0 3
expect_place "EMITTING......" "$WID" Form12
wait_gone "command menu" 3 || fail "the console stayed open after the command"
shot emitting

expect_window_at "TRACING......" "$t_emit" 9800 15
expect_place "TRACING......" "$WID" Form13
wait_gone "EMITTING......" 3 || fail "the emitting window stayed open under the trace window"
shot tracing

wait_exit 30 || fail "the program was still running 30 s after the trace window appeared"
elapsed=$(since_ms "$t_emit")
milestone "program ends by itself" 24800 "$elapsed"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"
[ $((elapsed - 24800)) -le $TOLERANCE_MS ] && [ $((24800 - elapsed)) -le $TOLERANCE_MS ] ||
    fail "the program ended $elapsed ms after the command, designed 24800 ms"
echo "exit status $EXIT_STATUS"
echo "PASS: the whole road, from the login window to the program's own end"
