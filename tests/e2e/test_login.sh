#!/usr/bin/env bash
# The login window on a real X server, driven like the prankster and the
# audience do it: the corner reveals the face, the face opens the control
# panel where it is designed, OK switches the banner, a wrong login flashes
# "ACCESS DENIED" and empties the fields, the right one opens the FBI menu
# about 9.9 s after Enter, and CANCEL ends the program. Once with no window
# manager and once under openbox.
source "$(dirname "$0")/lib.sh"
exe="$1"

# Fraction of pixels in a rectangle of a screenshot that are exactly white.
white_fraction() { convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque white -format '%[fx:mean]' info:; }
region_sum() { convert "$1" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum | cut -d' ' -f1; }
is_zero() { awk -v v="$1" 'BEGIN { exit !(v == 0) }'; }
is_one() { awk -v v="$1" 'BEGIN { exit !(v == 1) }'; }

for wm in none openbox; do
    start_x "$wm"
    start_program "$exe"
    await_login "$wm"; login=$LOGIN
    read -r lx ly _ _ <<<"$(geometry "$login")"
    cx=$((lx + FRAME_LEFT)) cy=$((ly + FRAME_TOP))           # the login window's client area
    at() { echo $((cx + $1)) $((cy + $2)); }  # a point of the client area on the screen

    shot="$E2E_TMP/shot.png"
    screenshot "$shot"
    banner_fbi=$(region_sum "$shot" $((cx + 29)) $((cy + 5)) 738 150)
    is_one "$(white_fraction "$shot" "$cx" $((cy + 600)) 19 17)" || fail "[$wm] the corner is not plain white at start"

    # The corner reveals the face.
    move_to $(at 300 590)
    move_to $(at 5 605)
    sleep 0.3
    screenshot "$shot"
    is_one "$(white_fraction "$shot" "$cx" $((cy + 601)) 19 17)" && fail "[$wm] the corner did not reveal the face"
    echo "[$wm] the corner reveals the face"

    # Leaving the window past its left or its bottom edge leaves the face shown.
    for out in "$((cx - 40)) $((cy + 605))" "$((cx + 9)) $((cy + 640))"; do
        move_to $(at 9 609)
        move_to $out
        sleep 0.3
        screenshot "$shot"
        is_one "$(white_fraction "$shot" "$cx" $((cy + 601)) 19 17)" && fail "[$wm] leaving the window at $out hid the face"
    done
    echo "[$wm] the face stays when the pointer leaves past the left or bottom edge"

    # The face opens the control panel at its place; OK with the Pentagon
    # switches the banner and seal, OK with the FBI switches them back.
    for server in "Pentagon - U.S. Department of Defense" "FBI - Federal Bureau of Investigation"; do
        move_to $(at 300 590)
        move_to $(at 5 605)
        sleep 0.2
        click $(at 9 609)
        panel=$(wait_window "Control Panel" 5) || fail "[$wm] the face did not open the control panel"
        sleep 0.3
        read -r px py _ _ <<<"$(geometry "$panel")"
        [ "$px $py" = "305 102" ] || fail "[$wm] the control panel stands at $px,$py, not at 305,102"
        click $((px + FRAME_LEFT + 100)) $((py + FRAME_TOP + 91))   # the server list's text
        key ctrl+a
        type_text "$server"
        click $((px + FRAME_LEFT + 362)) $((py + FRAME_TOP + 467))  # "I agree"
        wait_gone "Control Panel" 3 || fail "[$wm] OK did not close the control panel"
        sleep 0.3
        screenshot "$shot"
        banner=$(region_sum "$shot" $((cx + 29)) $((cy + 5)) 738 150)
        case "$server" in
        Pentagon*) [ "$banner" != "$banner_fbi" ] || fail "[$wm] OK with the Pentagon left the FBI banner" ;;
        FBI*) [ "$banner" = "$banner_fbi" ] || fail "[$wm] OK with the FBI did not bring the FBI banner back" ;;
        esac
        echo "[$wm] control panel at 305,102; OK applied '$server'"
    done

    # A wrong login: "ACCESS DENIED" flashes in silver and the fields are emptied.
    click $(at 400 390)
    type_text "root"
    click $(at 400 478)
    type_text "nope"
    key Return
    t0=$(now_ms)
    # Copy the band out of the screen as fast as possible while the sequence
    # runs (the flashes are 70 ms each), and look at the copies afterwards.
    n=0
    while [ "$(since_ms "$t0")" -lt 900 ]; do
        n=$((n + 1))
        screen_rows $((cy + 272)) 51 "$E2E_TMP/band-$n.raw"
    done
    seen=""
    for i in $(seq 1 "$n"); do
        is_zero "$(band_colour_fraction "$E2E_TMP/band-$i.raw" '#C0C0C0' $((cx + 184)) 434 51)" || { seen=$i; break; }
    done
    [ -n "$seen" ] || fail "[$wm] no \"ACCESS DENIED\" in $n captures of the band after a wrong login"
    sleep 1
    screenshot "$shot"
    is_one "$(white_fraction "$shot" $((cx + 230)) $((cy + 364)) 480 52)" || fail "[$wm] the ID field was not emptied"
    is_one "$(white_fraction "$shot" $((cx + 230)) $((cy + 452)) 480 52)" || fail "[$wm] the password field was not emptied"
    echo "[$wm] wrong login: ACCESS DENIED in capture $seen of $n, fields emptied"

    # The right login opens the FBI menu about 9.9 s after Enter.
    click $(at 400 390)
    type_text "root"
    click $(at 400 478)
    type_text "fern"
    key Return
    t0=$(now_ms)
    menu=$(wait_window "Federal Bureau of Investigation" 15) || fail "[$wm] no FBI menu within 15 s"
    took=$(since_ms "$t0")
    [ "$took" -ge 9700 ] && [ "$took" -le 10600 ] || fail "[$wm] the FBI menu came ${took} ms after Enter"
    echo "[$wm] right login: FBI menu mapped ${took} ms after Enter"

    # DISCONNECT leaves the menu; CANCEL ends the program.
    sleep 0.3
    read -r mx my _ _ <<<"$(geometry "$menu")"
    click $((mx + FRAME_LEFT + 331)) $((my + FRAME_TOP + 432))
    wait_gone "Federal Bureau of Investigation" 3 || fail "[$wm] DISCONNECT did not close the FBI menu"
    sleep 0.2
    click $(at 673 566)
    wait_exit 3 || fail "[$wm] CANCEL did not end the program"
    [ "$EXIT_STATUS" = 0 ] || fail "[$wm] the program ended with status $EXIT_STATUS"
    [ -s "$E2E_TMP/program.log" ] && { program_log; fail "[$wm] the program printed to the terminal"; }
    echo "[$wm] CANCEL ended the program, status 0, nothing printed"
    next_round
done
echo "PASS"
