#!/usr/bin/env bash
# The FBI site on a real X server: the accomplice logs in, and every entry of
# the FBI menu opens its window at its designed place with its caption; the
# agent search ends on "DOESN'T EXSIST", the download closes itself at 100 %
# (or by its close box), "UNIX MODE" opens the console, and DISCONNECT hands
# the login window back. Once with no window manager and once under openbox.
source "$(dirname "$0")/lib.sh"
exe="$1"

# Fraction of the pixels in a rectangle of a screenshot that are exactly white.
white_fraction() { convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque white -format '%[fx:mean]' info:; }
is_zero() { awk -v v="$1" 'BEGIN { exit !(v == 0) }'; }

# The window with this caption must appear, with its outer frame at X,Y and a
# client area of W x H (3-pixel frame, 19-pixel caption bar).
expect_window() {
    local title="$1" x="$2" y="$3" w="$4" h="$5" wid gx gy gw gh
    wid=$(wait_window "$title" 5) || fail "[$wm] no window \"$title\""
    sleep 0.3
    read -r gx gy gw gh <<<"$(geometry "$wid")"
    [ "$gx $gy $gw $gh" = "$x $y $((w + 6)) $((h + 25))" ] ||
        fail "[$wm] \"$title\" stands at $gx,$gy size ${gw}x$gh, not at $x,$y size $((w + 6))x$((h + 25))"
    echo "$wid"
}

# The close box at the right end of a window's caption bar.
close_box() {
    local gx gy gw _
    read -r gx gy gw _ <<<"$(geometry "$1")"
    click $((gx + gw - 13)) $((gy + 12))
}

for wm in none openbox; do
    start_x "$wm"
    start_program "$exe"
    await_login "$wm"; login=$LOGIN
    click_client "$login" 400 390
    type_text "root"
    click_client "$login" 400 478
    type_text "fern"
    key Return
    menu=$(wait_window "Federal Bureau of Investigation" 15) || fail "[$wm] no FBI menu after the login"
    sleep 0.3
    read -r mx my mw mh <<<"$(geometry "$menu")"
    [ "$mx $my $mw $mh" = "322 136 410 486" ] || fail "[$wm] the FBI menu stands at $mx,$my size ${mw}x$mh"
    echo "[$wm] FBI menu at 322,136"

    # FBI agents search: a search ends on "DOESN'T EXSIST" in the frame.
    click_client "$menu" 109 80
    search=$(expect_window "AGENTS SEARCH" 307 97 457 540) || exit 1
    shot="$E2E_TMP/shot.png"
    screenshot "$shot"
    is_zero "$(white_fraction "$shot" $((307 + FRAME_LEFT + 140)) $((97 + FRAME_TOP + 348)) 170 20)" ||
        fail "[$wm] the agent search opened with something on its blank panel"
    type_text "Mulder"
    click_client "$search" 369 198
    sleep 2.6
    screenshot "$shot"
    is_zero "$(white_fraction "$shot" $((307 + FRAME_LEFT + 140)) $((97 + FRAME_TOP + 348)) 170 20)" &&
        fail "[$wm] no \"DOESN'T EXSIST\" 2.6 s after SEARCH"
    close_box "$search"
    wait_gone "AGENTS SEARCH" 3 || fail "[$wm] the close box did not close the agent search"
    echo "[$wm] agent search at 307,97: the search ends on its result"

    # who's online, and the access-refused box, dismissed by its OK button.
    click_client "$menu" 109 136
    whos=$(expect_window "who's online" 273 200 487 246) || exit 1
    close_box "$whos"
    wait_gone "who's online" 3 || fail "[$wm] the close box did not close who's online"
    click_client "$menu" 200 194
    expect_window "!" 306 229 441 127 >/dev/null || exit 1
    click $((306 + FRAME_LEFT + 220)) $((229 + FRAME_TOP + 92))
    wait_gone "!" 3 || fail "[$wm] OK did not close the access-refused box"
    echo "[$wm] who's online at 273,200 and the access-refused box at 306,229"

    # The downloads: the first one runs to 100 % and closes itself ten seconds
    # after it opened (without a window manager), or goes by its close box.
    click_client "$menu" 109 288
    t0=$(now_ms)
    download=$(expect_window "Downloading....." 75 68 843 570) || exit 1
    if [ "$wm" = none ]; then
        wait_gone "Downloading....." 13 || fail "[$wm] the download did not close itself"
        took=$(since_ms "$t0")
        [ "$took" -ge 9500 ] && [ "$took" -le 11500 ] || fail "[$wm] the download closed ${took} ms after it opened"
        echo "[$wm] download at 75,68 closed itself after ${took} ms"
    else
        close_box "$download"
        wait_gone "Downloading....." 3 || fail "[$wm] the close box did not close the download"
        echo "[$wm] download at 75,68 closed by its close box"
    fi
    click_client "$menu" 200 354
    download=$(expect_window "Downloading....." 75 68 843 570) || exit 1
    close_box "$download"
    wait_gone "Downloading....." 3 || fail "[$wm] the close box did not close the second download"

    # UNIX MODE opens the console; DISCONNECT closes the menu and the login
    # window is back: CANCEL ends the program.
    click_client "$menu" 50 442
    wait_window "command menu" 3 >/dev/null || fail "[$wm] UNIX MODE did not open the console"
    click_client "$menu" 331 432
    wait_gone "Federal Bureau of Investigation" 3 || fail "[$wm] DISCONNECT did not close the FBI menu"
    [ -n "$(find_windows "command menu")" ] || fail "[$wm] closing the menu closed the console"
    echo "[$wm] UNIX MODE opened the console; DISCONNECT closed the menu"
    sleep 0.3
    click_client "$login" 673 566
    wait_exit 3 || fail "[$wm] the login window did not take CANCEL after DISCONNECT"
    [ "$EXIT_STATUS" = 0 ] || fail "[$wm] the program ended with status $EXIT_STATUS"
    echo "[$wm] back at the login window: CANCEL ended the program"

    next_round
done
echo "PASS"
