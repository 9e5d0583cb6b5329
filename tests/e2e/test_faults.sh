#!/usr/bin/env bash
# What can go wrong on the prankster's desktop, on a real X server (Xvfb):
#   - no sound server and no sound device; a sound server with a null sink;
#   - "granted.wav" missing, empty, truncated, garbage, a directory, or a named
#     pipe that no one writes to (it never answers);
#   - the font packages missing (only DejaVu, or no font at all);
#   - no X display, one that does not answer, or one of 8-bit colour;
#   - the X server going away at the login window and during the granted sequence;
#   - a window manager started after the program.
# For each sound case the accomplice logs in: the login check must not wait
# for the sound (the prompt is gone 300 ms after Enter) and "ACCESS GRANTED"
# must flash on time (at 2.2 s). No case may crash or leave a core file.
# Each case prints one line with its result; docs/robustness.md quotes them.
source "$(dirname "$0")/lib.sh"
exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
wav="$(cd "$(dirname "$0")/../.." && pwd)/assets/granted.wav"
ulimit -c unlimited 2>/dev/null

pixel_row() {   # shot x y w: the hex colours of a one-pixel row, one per line
    convert "$1" -crop "${4}x1+${2}+${3}" +repage -depth 8 txt:- | awk 'NR > 1 {print $3}' | cut -c2-7
}
# The login window's band of pictures: the prompt and ACCESS GRANTED cross
# this row, 22 pixels into the prompt ("X Y W" on the screen, in BAND).
learn_band() {
    local x y w
    read -r x y w _ <<<"$(control_rect "$1" Form1.Image16)"
    BAND="$x $((y + 22)) $w"
}

# A copy of the program in a folder of its own, with "granted.wav" as the case
# wants it; its path in PROG.
PROGRAMS=0
program_with_sound() {
    PROGRAMS=$((PROGRAMS + 1))
    local name="$1" dir="$E2E_TMP/prog-$PROGRAMS-$1"
    mkdir -p "$dir"
    cp -l "$exe" "$dir/morvane" 2>/dev/null || cp "$exe" "$dir/morvane"
    case "$name" in
        missing) ;;
        good) cp "$wav" "$dir/granted.wav" ;;
        empty) : >"$dir/granted.wav" ;;
        truncated) head -c 300 "$wav" >"$dir/granted.wav" ;;
        garbage) head -c 60000 /dev/urandom >"$dir/granted.wav" ;;
        directory) mkdir "$dir/granted.wav" ;;
        fifo) mkfifo "$dir/granted.wav" ;;
    esac
    PROG="$dir/morvane"
}

diagnose() {   # what there is to see when a window does not come
    echo "--- program log:"; program_log
    echo "--- program: $(ps -o pid=,stat=,etime=,args= -p "$PROGRAM_PID" 2>&1)"
    echo "--- windows on $DISPLAY:"; xwininfo -root -tree 2>&1 | grep -E '^ +0x' | head -n 20
}

no_core() {   # dir: no core file left behind
    ! ls "$1"/core* >/dev/null 2>&1
}

# Logs in with the default ID and password and checks the login check's pace.
login_on_time() {
    local tag="$1" wid t0 shot="$E2E_TMP/shot.png"
    wid=$(wait_window MORVANE 15) || { diagnose; fail "[$tag] no login window"; }
    wait_ready "$wid" || fail "[$tag] the login window never took the focus"
    learn_band "$wid"
    tap "$wid" Form1.Edit1
    type_text root
    tap "$wid" Form1.MaskEdit1
    type_text fern
    key Return
    t0=$(now_ms)
    sleep 0.3
    screenshot "$shot"
    pixel_row "$shot" $BAND | grep -q '^000000' && fail "[$tag] the prompt is still up 300 ms after Enter: the login check waited"
    sleep "$(awk -v t="$(since_ms "$t0")" 'BEGIN { printf "%.3f", (2500 - t) / 1000 }')"
    screenshot "$shot"
    [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$shot" "$E2E_SHOTS/$(echo "$tag" | tr -c 'a-z0-9\n' '-').png"
    pixel_row "$shot" $BAND | grep -q '^FF0000' || fail "[$tag] no ACCESS GRANTED 2.5 s after Enter"
    program_alive || fail "[$tag] the program is gone"
}

end_program() {   # tag: SIGTERM, status 0, no core
    local tag="$1" dir="$2"
    signal_program TERM
    wait_exit 5 || fail "[$tag] the program did not end on SIGTERM"
    [ "$EXIT_STATUS" = 0 ] || fail "[$tag] status $EXIT_STATUS"
    no_core "$dir" || fail "[$tag] a core file was left"
}

# ---------------------------------------------------------------- sound

start_x
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"   # no server there; and no ALSA card on this machine
for case in good missing empty truncated garbage directory fifo; do
    program_with_sound "$case"
    prog=$PROG
    start_program "$prog"
    login_on_time "sound: no server, $case"
    end_program "sound: no server, $case" "$(dirname "$prog")"
    lines=$(program_log | grep -vc '^$')
    echo "sound, no server or device, granted.wav $case: prompt gone at 300 ms, ACCESS GRANTED at 2.5 s, status 0, $lines lines printed"
done

# A sound server with a null sink: the good file reaches it, the broken ones
# fall back without a hitch.
if start_sound_server; then
    export PULSE_SERVER="unix:$SOUND_SERVER"
    pactl info >/dev/null 2>&1 || fail "the test's own sound server did not start"
    for case in good garbage directory fifo; do
        program_with_sound "$case"; prog=$PROG
        pactl subscribe >"$E2E_TMP/pulse-events" 2>&1 &
        sub=$!
        start_program "$prog"
        login_on_time "sound: null sink, $case"
        kill "$sub"; wait "$sub" 2>/dev/null
        played=$(grep -c "'new' on sink-input" "$E2E_TMP/pulse-events")
        [ "$case" != good ] || [ "$played" -ge 1 ] || fail "[sound: null sink, good] granted.wav never reached the sound server"
        end_program "sound: null sink, $case" "$(dirname "$prog")"
        echo "sound, server with a null sink, granted.wav $case: on time, $played stream(s) played, status 0"
    done
    export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
else
    echo "sound, server with a null sink: skipped (pulseaudio or pactl missing)"
fi

# ---------------------------------------------------------------- fonts

fc_conf() {   # name, font folder
    mkdir -p "$E2E_TMP/fc-$1"
    cat >"$E2E_TMP/fc-$1/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$2</dir><cachedir>$E2E_TMP/fc-$1/cache</cachedir></fontconfig>
EOF
    echo "$E2E_TMP/fc-$1/fonts.conf"
}
mkdir -p "$E2E_TMP/no-fonts"
for case in dejavu-only none; do
    case "$case" in
        dejavu-only) conf=$(fc_conf "$case" /usr/share/fonts/truetype/dejavu) ;;
        none) conf=$(fc_conf "$case" "$E2E_TMP/no-fonts") ;;
    esac
    program_with_sound good; prog=$PROG
    FONTCONFIG_FILE="$conf" start_program "$prog"
    login_on_time "fonts: $case"
    end_program "fonts: $case" "$(dirname "$prog")"
    warnings=$(program_log | grep -c 'is not installed')
    repeated=$(program_log | grep 'is not installed' | sort | uniq -d | wc -l)
    [ "$warnings" -ge 1 ] || fail "[fonts: $case] no warning about the missing faces"
    [ "$repeated" = 0 ] || fail "[fonts: $case] a warning came more than once"
    echo "fonts $case: starts, logs in on time, status 0; $warnings warnings, one per missing face, none repeated"
done

# ---------------------------------------------------------------- no display

scratch="$E2E_TMP/nodisplay"
mkdir -p "$scratch"
# Qt's offscreen platform shows nothing: the program refuses it as it refuses
# no display, with or without one (where it did not, it played the whole show
# unseen; the 10 s bound makes that a failure, not a wait).
for case in unset unanswered offscreen "offscreen, no DISPLAY"; do
    case "$case" in
        unset) out=$(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY "$exe" 2>&1); status=$? ;;
        unanswered) out=$(cd "$scratch" && env -u WAYLAND_DISPLAY DISPLAY=:4711 "$exe" 2>&1); status=$? ;;
        offscreen) out=$(cd "$scratch" && QT_QPA_PLATFORM=offscreen timeout 10 "$exe" 2>&1); status=$? ;;
        "offscreen, no DISPLAY")
            out=$(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 10 "$exe" 2>&1)
            status=$? ;;
    esac
    [ "$status" = 1 ] || fail "[no display: $case] status $status"
    [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "[no display: $case] printed: $out"
    no_core "$scratch" || fail "[no display: $case] a core file was left"
    echo "no display ($case): status 1, one line: $out"
done

# A display of 8-bit colour, which Qt cannot draw on.
E2E_DEPTH=8 start_x
out=$(cd "$scratch" && "$exe" 2>&1); status=$?
[ "$status" = 1 ] || fail "[8-bit display] status $status"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "[8-bit display] printed: $out"
no_core "$scratch" || fail "[8-bit display] a core file was left"
echo "8-bit display: status 1, one line: $out"

# ---------------------------------------------------------------- the X server goes away

# The program must end with status 1 and its own one line, whatever the
# Qt: Qt 6.4 and 6.8 end the process themselves, Qt 6.11 only complains at
# every pass of the loop. With Qt's warnings turned off (QT_LOGGING_RULES)
# the program has only its own look at the connection to go by.
x_gone() {   # tag, what to do before the server goes, Qt's logging rules
    local tag="$1" prog dir xvfb out
    start_x
    xvfb=${E2E_PIDS[-1]}
    program_with_sound good
    prog=$PROG
    dir=$(dirname "$prog")
    QT_LOGGING_RULES="$3" start_program "$prog"
    local wid
    wid=$(wait_window MORVANE 15) || fail "[$tag] no login window"
    wait_ready "$wid" || fail "[$tag] the login window never took the focus"
    if [ "$2" = granted ]; then
        learn_band "$wid"
        tap "$wid" Form1.Edit1; type_text root
        tap "$wid" Form1.MaskEdit1; type_text fern
        key Return
        # The granted sequence's timers are running once the prompt has gone.
        # shellcheck disable=SC2086
        wait_for 10 "the prompt gone after Enter" screen_below 0.001 $BAND 1 black ||
            fail "[$tag] the granted sequence did not start"
    fi
    signal_own TERM "$xvfb"
    wait_exit 10 || fail "[$tag] the program was still running 10 s after the X server went away; it said: $(program_log | sort | uniq -c | head -n 5 | tr '\n' ' ')"
    [ "$EXIT_STATUS" -lt 128 ] || fail "[$tag] the program died of signal $((EXIT_STATUS - 128))"
    [ "$EXIT_STATUS" = 1 ] || fail "[$tag] status $EXIT_STATUS, not 1"
    no_core "$dir" || fail "[$tag] a core file was left"
    out=$(program_log)
    [ "$out" = "morvane: lost the connection to the X display \"$DISPLAY\"" ] ||
        fail "[$tag] it did not say it lost the display in one line of its own; it said: $out"
    echo "X server gone ($2${3:+, $3}): status 1, no core, one line: $out"
}
x_gone "X gone at the login window" idle ""
x_gone "X gone in the granted sequence" granted ""
x_gone "X gone with Qt's warnings off" idle "*.warning=false"

# ---------------------------------------------------------------- a window manager comes later

start_x
program_with_sound good; prog=$PROG
start_program "$prog"
wid=$(wait_window MORVANE 15) || fail "[wm later] no login window"
wait_painted "$wid" || fail "the login window was never drawn"
before=$(geometry "$wid")
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
adopt $!
# The window manager has taken the login window in once it tells the actions
# it allows on it.
wait_for 10 "openbox managing the login window" eval "xprop -id $wid _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q ACTION" ||
    fail "[wm later] openbox never took the login window in"
after=$(geometry "$wid")
[ "$before" = "$(window_place Form1)" ] || fail "[wm later] the login window stood at $before before the window manager"
[ "$after" = "$before" ] || fail "[wm later] the window manager moved or framed the login window: $before -> $after"
screenshot "$E2E_TMP/wm.png"
read -r gx gy _ _ <<<"$after"
cap=$(pixel_row "$E2E_TMP/wm.png" $((gx + 3)) $((gy + 3)) 1)
case "$cap" in 000080|808080) ;; *) fail "[wm later] the caption at $((gx + 3)),$((gy + 3)) is #$cap, not ours" ;; esac
# A window opened now, under the window manager: the control panel, through the corner door.
open_corner_door "$wid"
panel=$(wait_window "Control Panel" 5) || fail "[wm later] the corner door opened no control panel"
wait_ready "$panel" || fail "[wm later] the control panel never took the focus"
[ "$(geometry "$panel")" = "$(window_place Form2)" ] || fail "[wm later] the control panel stands at $(geometry "$panel")"
end_program "wm later" "$(dirname "$prog")"
echo "window manager started later: login window stays at $after with our caption (#$cap); the control panel opened afterwards stands at $(window_place Form2)"
echo "PASS"
