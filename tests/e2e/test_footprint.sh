#!/usr/bin/env bash
# What the installed program touches: installed from the build folder of the
# program under test into a scratch root (nothing of this machine's system is
# touched), it is started the way the desktop entry starts it -- the entry's
# Exec through PATH, from a folder with no "granted.wav" -- under strace. The
# accomplice types odd text (format directives, shell syntax) and presses
# Enter, then logs in, which plays the sound. What it connected to, started,
# wrote and read is judged by footprint.py: nothing beyond its job.
#
# Three starts, so that the judgement does not depend on what the machine
# happens to have: the sound through a sound server of the test's own; the
# sound through ALSA (as where libcanberra's PulseAudio plug-in is missing);
# and from a root shell, with no XDG_RUNTIME_DIR.
source "$(dirname "$0")/lib.sh"
exe="$1"
build=$(cd "$(dirname "$exe")" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

root="$E2E_TMP/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
    { cat "$E2E_TMP/install.log"; fail "cmake --install into a scratch root failed"; }
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/morvane.desktop")
[ "$exec_line" = morvane ] || fail "the desktop entry's Exec is '$exec_line'"

start_x
start_sound_server || true
# Each start: a tag, then the environment it runs with (env's arguments).
#   footprint TAG ENV...
footprint() {
    local tag="$1" wid pid
    shift
    local home="$E2E_TMP/$tag-home" tmp="$E2E_TMP/$tag-tmp" trace="$E2E_TMP/$tag.trace"
    mkdir -p "$home" "$tmp"
    (cd "$home" && exec env "$@" HOME="$home" TMPDIR="$tmp" PATH="$root/usr/games:$PATH" \
        strace -f -qq -s 400 -e trace=%network,%file,%process -o "$trace" $exec_line) \
        >"$E2E_TMP/program.log" 2>&1 &
    adopt_program $!
    # strace slows the start down several times over.
    wid=$(wait_window MORVANE 120) || { program_log; fail "[$tag] the installed program shows no window"; }
    wait_painted "$wid" 120 || fail "[$tag] the login window was never drawn"
    wait_for 120 "the keyboard focus on the login window" has_focus "$wid" || fail "[$tag] the login window never took the focus"
    if [ "$tag" = pulse ]; then
        # Odd text as the ID, and Enter: the check fails, and the denied
        # sequence empties the field and then shows the prompt again. Each
        # state awaited lasts until the next input.
        local prompt field fx fy fw fh before
        odd='%n%n%s%s%x $(touch '"$E2E_TMP"'/pwned) `id`;|&'
        prompt=$(control_rect "$wid" Form1.Image16)
        # The field inside its border, where only the text and the caret are drawn.
        read -r fx fy fw fh <<<"$(control_rect "$wid" Form1.Edit1)"
        field="$((fx + 14)) $((fy + 4)) $((fw - 30)) $((fh - 9))"
        # shellcheck disable=SC2086
        before=$(screen_sum $prompt)
        tap "$wid" Form1.Edit1
        type_text "$odd"
        # shellcheck disable=SC2086
        wait_for 60 "the odd text in the ID field" not screen_at_least 0.95 $field '#FFFFFF' ||
            fail "[$tag] the odd text did not show in the ID field"
        key Return
        # shellcheck disable=SC2086
        wait_for 60 "the ID field emptied" screen_at_least 0.99 $field '#FFFFFF' ||
            fail "[$tag] Enter after the odd text did not empty the ID field"
        # shellcheck disable=SC2086
        wait_for 60 "the prompt back" screen_sum_is "$before" $prompt ||
            fail "[$tag] the denied sequence after the odd text did not end"
    fi
    tap "$wid" Form1.Edit1
    type_text root
    tap "$wid" Form1.MaskEdit1
    type_text fern
    key Return
    # The granted sound: its file is looked up in the program's data folder.
    wait_for 60 "[$tag] granted.wav looked up in its data folder" \
        grep -q "\"$root/usr/share/morvane/granted.wav\"" "$trace" ||
        fail "[$tag] the sound was not looked up in its data folder; the trace has: $(grep granted "$trace" | head -n 5)"
    program_alive || fail "[$tag] the program died after the login"
    [ ! -e "$E2E_TMP/pwned" ] || fail "[$tag] typed text reached a shell"
    # strace would only detach on a signal: end the program itself, by the
    # pid its window gives.
    pid=$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')
    kill -TERM "$pid"
    wait_exit 30 || fail "[$tag] the installed program did not end on SIGTERM"
    [ -z "$(program_log)" ] || fail "[$tag] the program printed: $(program_log)"
    echo "[$tag]"
    local runtime="$XDG_RUNTIME_DIR" no_runtime=()
    # With none set, Qt may make a private runtime folder of its own in the
    # temporary folder (some releases do, others do not).
    if printf '%s\n' "$@" | grep -qx -- '-u'; then
        runtime="$tmp/runtime-$(id -un)" no_runtime=(--no-runtime)
    fi
    python3 "$here/footprint.py" "$trace" --root "$root" --home "$home" --runtime "$runtime" --tmp "$tmp" \
        --sound "$(printf '%s\n' "$@" | sed -n 's/^PULSE_SERVER=unix://p')" "${no_runtime[@]}" || fail "[$tag] the program went beyond its job"
}

no_server="unix:$E2E_TMP/no-sound-server"
footprint pulse PULSE_SERVER="unix:${SOUND_SERVER:-$no_server}"
footprint alsa CANBERRA_DRIVER=alsa PULSE_SERVER="$no_server"
footprint root-shell -u XDG_RUNTIME_DIR PULSE_SERVER="unix:${SOUND_SERVER:-$no_server}"

# No text reaches a format string or a shell: the sources hand no text to
# printf-style formats except literal ones, and start no program at all.
src="$(cd "$here/../.." && pwd)"
calls=$(grep -nE '\b(system|popen|exec[lv]p?e?|posix_spawnp?|fork)\s*\(|QProcess' "$src"/ui/*.cpp "$src"/app/*.cpp "$src"/windows/*.cpp || true)
[ -z "$calls" ] || fail "the program starts programs: $calls"
# A call's first arguments may run over lines.
formats=$(perl -0ne 'while (/\b(?:s?n?printf|fprintf|qDebug|qWarning|qCritical|qFatal|qInfo|QString::asprintf|QString::arg)\s*\(\s*(?>(?:(?:stderr|stdout|[a-z]+)\s*,\s*)?)(?!")/g) {
        printf "%s:%d\n", $ARGV, 1 + (substr($_, 0, pos($_)) =~ tr/\n//) }' "$src"/ui/*.cpp "$src"/app/*.cpp "$src"/windows/*.cpp)
[ -z "$formats" ] || fail "a format that is not a literal: $formats"
echo "sources: no program started, every printf-style format a literal"
echo "PASS"
