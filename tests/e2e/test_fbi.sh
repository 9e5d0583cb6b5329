#!/usr/bin/env bash
# The FBI site on a real X server: the accomplice logs in, and every entry of
# the FBI menu opens its window at its designed place with its caption; the
# agent search ends on "DOESN'T EXSIST", the download closes itself at 100 %
# (or by its close box), "UNIX MODE" opens the console, and DISCONNECT hands
# the login window back. Once with no window manager and once under openbox.
source "$(dirname "$0")/lib.sh"
exe="$1"

# No white at all in a screen rectangle (X Y W H), as the X server has it.
no_white() { awk -v v="$(x_colour_fraction "$@" white)" 'BEGIN { exit !(v == 0) }'; }

# The window with this caption must appear, ready for input, with its outer
# frame where its window of the layout (FormN) is designed.
expect_window() {
    local title="$1" want wid got
    want=$(window_place "$2")
    wid=$(wait_window "$title" 5) || fail "[$wm] no window \"$title\""
    wait_ready "$wid" || fail "[$wm] \"$title\" never took the focus"
    got=$(geometry "$wid")
    [ "$got" = "$want" ] || fail "[$wm] \"$title\" stands at $got (x y w h), not at $want"
    echo "$wid"
}

for wm in none openbox; do
    start_x "$wm"
    start_program "$exe"
    await_login "$wm"; login=$LOGIN
    wait_ready "$login" || fail "[$wm] the login window never took the focus"
    tap "$login" Form1.Edit1
    type_text "root"
    tap "$login" Form1.MaskEdit1
    type_text "fern"
    key Return
    menu=$(wait_window "Federal Bureau of Investigation" 15) || fail "[$wm] no FBI menu after the login"
    menu=$(expect_window "Federal Bureau of Investigation" Form4) || exit 1
    echo "[$wm] FBI menu at $(window_place Form4)"

    # FBI agents search: a search ends on "DOESN'T EXSIST" in the frame.
    tap "$menu" Form4.Image2
    search=$(expect_window "AGENTS SEARCH" Form7) || exit 1
    result=$(control_rect "$search" Form7.Label4)   # where "DOESN'T EXSIST" shows
    # shellcheck disable=SC2086
    no_white $result || fail "[$wm] the agent search opened with something on its blank panel"
    type_text "Mulder"
    tap "$search" Form7.Image11   # SEARCH
    t0=$(now_ms)
    move_to 1279 1023             # the pointer out of what is looked at
    # The record cards flicker by with a speck of white there; the result is
    # white letters on black, a tenth of it white and more.
    # shellcheck disable=SC2086
    wait_for 10 "\"DOESN'T EXSIST\" on the blank panel" screen_at_least 0.1 $result white ||
        fail "[$wm] no \"DOESN'T EXSIST\" after SEARCH"
    echo "[$wm] the search's result $(since_ms "$t0") ms after SEARCH"
    close_box "$search"
    wait_gone "AGENTS SEARCH" 3 || fail "[$wm] the close box did not close the agent search"
    echo "[$wm] agent search at 307,97: the search ends on its result"

    # who's online, and the access-refused box, dismissed by its OK button.
    tap "$menu" Form4.Image8
    whos=$(expect_window "who's online" Form6) || exit 1
    close_box "$whos"
    wait_gone "who's online" 3 || fail "[$wm] the close box did not close who's online"
    tap "$menu" Form4.Label10
    refused=$(expect_window "!" Form5) || exit 1
    tap "$refused" Form5.Image2
    wait_gone "!" 3 || fail "[$wm] OK did not close the access-refused box"
    echo "[$wm] who's online and the access-refused box at their places"

    # The downloads: the first one runs to 100 % and closes itself ten seconds
    # after it opened (without a window manager), or goes by its close box.
    tap "$menu" Form4.Image4
    t0=$(now_ms)
    download=$(expect_window "Downloading....." Form8) || exit 1
    if [ "$wm" = none ]; then
        wait_gone "Downloading....." 13 || fail "[$wm] the download did not close itself"
        took=$(since_ms "$t0")
        [ "$took" -ge 9500 ] && [ "$took" -le 11500 ] || fail "[$wm] the download closed ${took} ms after it opened"
        echo "[$wm] download closed itself after ${took} ms"
    else
        close_box "$download"
        wait_gone "Downloading....." 3 || fail "[$wm] the close box did not close the download"
        echo "[$wm] download closed by its close box"
    fi
    tap "$menu" Form4.Label12
    download=$(expect_window "Downloading....." Form8) || exit 1
    close_box "$download"
    wait_gone "Downloading....." 3 || fail "[$wm] the close box did not close the second download"

    # UNIX MODE opens the console; DISCONNECT closes the menu and the login
    # window is back: CANCEL ends the program.
    tap "$menu" Form4.Label13
    wait_window "command menu" 3 >/dev/null || fail "[$wm] UNIX MODE did not open the console"
    tap "$menu" Form4.Image12
    wait_gone "Federal Bureau of Investigation" 3 || fail "[$wm] DISCONNECT did not close the FBI menu"
    [ -n "$(find_windows "command menu")" ] || fail "[$wm] closing the menu closed the console"
    echo "[$wm] UNIX MODE opened the console; DISCONNECT closed the menu"
    tap "$login" Form1.Image8
    wait_exit 3 || fail "[$wm] the login window did not take CANCEL after DISCONNECT"
    [ "$EXIT_STATUS" = 0 ] || fail "[$wm] the program ended with status $EXIT_STATUS"
    echo "[$wm] back at the login window: CANCEL ended the program"

    next_round
done
echo "PASS"
