#!/usr/bin/env bash
# The login window on a real X server, driven like the prankster and the
# audience do it: the corner reveals the face, the face opens the control
# panel where it is designed, OK switches the banner, a wrong login flashes
# "ACCESS DENIED" and empties the fields, the right one opens the FBI menu
# about 9.9 s after Enter, and CANCEL ends the program. Once with no window
# manager and once under openbox.
source "$(dirname "$0")/lib.sh"
exe="$1"

# A screen rectangle (X Y W H) all white, or not, as the X server has it
# (without the pointer, which stands on what is looked at).
white_share() { x_colour_fraction "$@" white; }
all_white() { awk -v v="$(white_share "$@")" 'BEGIN { exit !(v == 1) }'; }
not_all_white() { ! all_white "$@"; }
# The rectangle of a control on the screen, "X Y W H", in RECT.
rect_of() { RECT=$(control_rect "$login" "$1"); }

# A field's inside, within its sunken edge and right of the caret: "X Y W H".
field_inside() {
    local x y
    read -r x y _ _ <<<"$(control_rect "$login" "$1")"
    echo "$((x + 14)) $((y + 4)) 480 52"
}

# The program has taken every input sent so far: one character typed into the
# ID field after them shows there (the X server and the program keep the
# order of the input), and is taken back.
inputs_taken() {
    local tag="$1" field
    field=$(field_inside Form1.Edit1)
    # shellcheck disable=SC2086
    all_white $field || fail "[$tag] the ID field is not empty before the marker"
    key x
    # shellcheck disable=SC2086
    wait_for 10 "the marker 'x' in the ID field" not_all_white $field || fail "[$tag] a key typed into the ID field never showed"
    key BackSpace
    # shellcheck disable=SC2086
    wait_for 10 "the ID field empty again" all_white $field || fail "[$tag] the ID field kept the marker"
}

for wm in none openbox; do
    start_x "$wm"
    start_program "$exe"
    await_login "$wm"; login=$LOGIN
    wait_ready "$login" || fail "[$wm] the login window never took the focus"
    client_origin "$login" Form1
    # The banners' band: each server's banner and seal panel lie in it.
    banner_band="$((CLIENT_X + 29)) $((CLIENT_Y + 5)) 738 150"
    # shellcheck disable=SC2086
    banner_fbi=$(screen_sum $banner_band)
    rect_of Form1.Image20; corner=$RECT      # the white corner, where the face shows
    # shellcheck disable=SC2086
    all_white $corner || fail "[$wm] the corner is not plain white at start"

    # The corner reveals the face.
    point_to "$login" Form1 300 590          # bare ground
    point_to "$login" Form1.Image20 5 5
    # shellcheck disable=SC2086
    wait_for 10 "the face in the corner" not_all_white $corner || fail "[$wm] the corner did not reveal the face"
    echo "[$wm] the corner reveals the face"

    # Leaving the window past its left or its bottom edge leaves the face shown.
    locate "$login" Form1.Image21
    for out in "$((CLIENT_X - 40)) $PY" "$PX $((CLIENT_Y + 640))"; do
        point_to "$login" Form1.Image21
        # shellcheck disable=SC2086
        move_to $out
        inputs_taken "$wm: left at $out"
        # shellcheck disable=SC2086
        not_all_white $corner || fail "[$wm] leaving the window at $out hid the face"
    done
    echo "[$wm] the face stays when the pointer leaves past the left or bottom edge"

    # The face opens the control panel at its place; OK with the Pentagon
    # switches the banner and seal, OK with the FBI switches them back.
    for server in "Pentagon - U.S. Department of Defense" "FBI - Federal Bureau of Investigation"; do
        open_corner_door "$login"
        panel=$(wait_window "Control Panel" 5) || fail "[$wm] the face did not open the control panel"
        wait_ready "$panel" || fail "[$wm] the control panel never took the focus"
        read -r px py _ _ <<<"$(geometry "$panel")"
        read -r want_x want_y _ _ <<<"$(window_place Form2)"
        [ "$px $py" = "$want_x $want_y" ] || fail "[$wm] the control panel stands at $px,$py, not at $want_x,$want_y"
        tap "$panel" Form2.ComboBox1   # the server list's text
        key ctrl+a
        type_text "$server"
        tap "$panel" Form2.Image2      # "I agree"
        wait_gone "Control Panel" 3 || fail "[$wm] OK did not close the control panel"
        case "$server" in
        # shellcheck disable=SC2086
        Pentagon*) wait_for 10 "another banner than the FBI's" screen_sum_is_not "$banner_fbi" $banner_band ||
                       fail "[$wm] OK with the Pentagon left the FBI banner" ;;
        # shellcheck disable=SC2086
        FBI*) wait_for 10 "the FBI banner" screen_sum_is "$banner_fbi" $banner_band ||
                  fail "[$wm] OK with the FBI did not bring the FBI banner back" ;;
        esac
        echo "[$wm] control panel at $px,$py; OK applied '$server'"
    done

    # A wrong login: "ACCESS DENIED" flashes in silver and the fields are emptied.
    wait_ready "$login" || fail "[$wm] the login window never took the focus back"
    tap "$login" Form1.Edit1
    type_text "root"
    tap "$login" Form1.MaskEdit1
    type_text "nope"
    key Return
    t0=$(now_ms)
    # Copy the band out of the screen as fast as possible while the sequence
    # runs (the flashes are 70 ms each), and look at the copies afterwards.
    read -r dx dy dw dh <<<"$(control_rect "$login" Form1.Image10)"   # "ACCESS DENIED"
    n=0
    while [ "$(since_ms "$t0")" -lt 900 ]; do
        n=$((n + 1))
        screen_rows "$dy" "$dh" "$E2E_TMP/band-$n.raw"
    done
    seen=""
    for i in $(seq 1 "$n"); do
        awk -v v="$(band_colour_fraction "$E2E_TMP/band-$i.raw" '#C0C0C0' "$dx" "$dw" "$dh")" 'BEGIN { exit !(v == 0) }' ||
            { seen=$i; break; }
    done
    [ -n "$seen" ] || fail "[$wm] no \"ACCESS DENIED\" in $n captures of the band after a wrong login"
    # shellcheck disable=SC2046
    wait_for 10 "the ID field emptied" all_white $(field_inside Form1.Edit1) || fail "[$wm] the ID field was not emptied"
    # shellcheck disable=SC2046
    wait_for 10 "the password field emptied" all_white $(field_inside Form1.MaskEdit1) || fail "[$wm] the password field was not emptied"
    echo "[$wm] wrong login: ACCESS DENIED in capture $seen of $n, fields emptied"

    # The right login opens the FBI menu about 9.9 s after Enter.
    tap "$login" Form1.Edit1
    type_text "root"
    tap "$login" Form1.MaskEdit1
    type_text "fern"
    key Return
    t0=$(now_ms)
    menu=$(wait_window "Federal Bureau of Investigation" 15) || fail "[$wm] no FBI menu within 15 s"
    took=$(since_ms "$t0")
    [ "$took" -ge 9700 ] && [ "$took" -le 10600 ] || fail "[$wm] the FBI menu came ${took} ms after Enter"
    echo "[$wm] right login: FBI menu mapped ${took} ms after Enter"

    # DISCONNECT leaves the menu; CANCEL ends the program.
    wait_ready "$menu" || fail "[$wm] the FBI menu never took the focus"
    tap "$menu" Form4.Image12
    wait_gone "Federal Bureau of Investigation" 3 || fail "[$wm] DISCONNECT did not close the FBI menu"
    tap "$login" Form1.Image8
    wait_exit 3 || fail "[$wm] CANCEL did not end the program"
    [ "$EXIT_STATUS" = 0 ] || fail "[$wm] the program ended with status $EXIT_STATUS"
    [ -s "$E2E_TMP/program.log" ] && { program_log; fail "[$wm] the program printed to the terminal"; }
    echo "[$wm] CANCEL ended the program, status 0, nothing printed"
    next_round
done
echo "PASS"
