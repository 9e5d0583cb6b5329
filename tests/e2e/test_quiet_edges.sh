#!/usr/bin/env bash
# What only a real X server shows, at two edges of the desktop:
#   - XDG_RUNTIME_DIR missing, a file, open to others (0755) or another
#     user's: the program prints nothing on the terminal, with or without a
#     sound server to find, and "granted" still reaches a sound server it is
#     pointed at;
#   - Ctrl+V held while the clipboard's owner is hung (xclip, stopped), then
#     another program copies "X": the pastes that were asked of the hung owner
#     bring nothing, not the new owner's text, even once the hung one answers;
#     a later Ctrl+V brings "X".
# Each case prints one line.
source "$(dirname "$0")/lib.sh"
exe="$1"

start_x

# Logs in as root and ends the program; fails on anything printed. Sets PLAYED
# to the streams the sound server saw (with one to watch).
login_and_end() {   # tag, XDG_RUNTIME_DIR
    local tag="$1" sub=""
    PLAYED=0
    if [ -n "${PULSE_SERVER:-}" ]; then
        pactl subscribe >"$E2E_TMP/pulse-events" 2>&1 &
        sub=$!
    fi
    (cd "$(dirname "$exe")" && XDG_RUNTIME_DIR="$2" exec "$exe") >"$E2E_TMP/program.log" 2>&1 &
    adopt_program $!
    await_login "$tag"
    sleep 1.5   # the idle start: the sound library loaded, the sound server looked for
    tap "$LOGIN" Form1.Edit1
    type_text root
    tap "$LOGIN" Form1.MaskEdit1
    type_text fern
    key Return
    sleep 2
    signal_program TERM
    wait_exit 5 || fail "[$tag] the program did not end on SIGTERM"
    if [ -n "$sub" ]; then
        kill "$sub" 2>/dev/null; wait "$sub" 2>/dev/null
        PLAYED=$(grep -c "'new' on sink-input" "$E2E_TMP/pulse-events")
    fi
    [ -z "$(program_log)" ] || fail "[$tag] the program printed: $(program_log | head -n 5)"
}

# ---------------------------------------------------------------- XDG_RUNTIME_DIR

runtime="$E2E_TMP/runtime"
mkdir -p "$runtime/open" "$runtime/foreign"
chmod 755 "$runtime/open"
touch "$runtime/file"
# Another user's private folder; a user who cannot make one gets /, root's.
foreign=/
if [ "$(id -u)" = 0 ]; then
    chown nobody "$runtime/foreign" && chmod 700 "$runtime/foreign" && foreign="$runtime/foreign"
fi
start_sound_server || fail "no sound server of the test's own (pulseaudio, pactl)"
server="unix:$SOUND_SERVER"
for case in missing file open foreign; do
    case "$case" in
    missing) dir="$runtime/missing" ;;
    file) dir="$runtime/file" ;;
    open) dir="$runtime/open" ;;
    foreign) dir="$foreign" ;;
    esac
    unset PULSE_SERVER
    login_and_end "XDG_RUNTIME_DIR $case, no sound server given" "$dir"
    export PULSE_SERVER="$server"
    login_and_end "XDG_RUNTIME_DIR $case, a sound server given" "$dir"
    unset PULSE_SERVER
    [ "$PLAYED" -ge 1 ] || fail "[XDG_RUNTIME_DIR $case] granted.wav never reached the sound server it was pointed at"
    [ "$case" != missing ] || [ ! -e "$runtime/missing" ] || fail "[XDG_RUNTIME_DIR missing] the program made it"
    echo "XDG_RUNTIME_DIR $case ($dir): nothing printed, with or without a sound server given; $PLAYED stream(s) played on the one given"
done

# ---------------------------------------------------------------- pastes asked of a hung owner

# Puts text on the clipboard through xclip, which holds it until it is stopped
# (or another program takes the clipboard); its entry in OWNER.
own_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    adopt $!
    OWNER=${E2E_PIDS[-1]}
    local i
    for i in $(seq 1 200); do
        [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    fail "xclip does not hold the clipboard"
}

# Ink (share of non-white pixels) of the login window's ID field.
id_ink() {
    local shot="$E2E_TMP/ink.png" fx fy
    # The field inside its border, where only the text and the caret are drawn.
    read -r fx fy _ _ <<<"$(control_rect "$LOGIN" Form1.Edit1)"
    screenshot "$shot"
    convert "$shot" -crop "480x52+$((fx + 14))+$((fy + 4))" +repage \
        -fill white +opaque black -negate -format '%[fx:mean]' info:
}
inked() { awk -v v="$1" 'BEGIN { exit !(v > 0.01) }'; }   # more than the caret

start_program "$exe"
await_login "paste"
tap "$LOGIN" Form1.Edit1
own_clipboard "anything"
hung=$OWNER
signal_own STOP "$hung"
xdotool keydown ctrl+v
sleep 1   # the key repeats: a row of pastes, all asked of the hung owner
xdotool keyup ctrl+v
own_clipboard "X"   # another program copies "X"
sleep 7             # the first question gives up after 5 s
v=$(id_ink)
inked "$v" && fail "[paste] the pastes asked of the hung owner brought the new owner's text (ink $v in the ID field)"
signal_own CONT "$hung"   # the hung owner answers at last, to questions given up on
sleep 1
v=$(id_ink)
inked "$v" && fail "[paste] a late answer of the owner that hung reached the ID field (ink $v)"
echo "Ctrl+V held while the clipboard's owner hung, then \"X\" copied elsewhere: nothing pasted, not even once the hung owner answered"
key ctrl+v
for i in $(seq 1 40); do v=$(id_ink); inked "$v" && break; sleep 0.05; done
inked "$v" || fail "[paste] a Ctrl+V after the hang brought nothing (ink $v)"
echo "Ctrl+V afterwards: \"X\" pasted (ink $v)"
signal_own TERM "$OWNER"
signal_program TERM
wait_exit 5 || fail "[paste] the program did not end on SIGTERM"

echo "PASS"
