#!/usr/bin/env bash
# The command line: --help and --version answer on stdout with status 0 and
# open no window (no display needed); every other argument, Qt's own options
# among them, is ignored and the login window opens on $DISPLAY as always. A
# display that cannot be opened is named in one line; a start with no
# XDG_RUNTIME_DIR prints nothing.
source "$(dirname "$0")/lib.sh"
exe="$1"

# ---- --help and --version, with no display at all
for arg in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" "$arg" 2>"$E2E_TMP/err")
    status=$?
    [ "$status" = 0 ] || fail "$arg: status $status, stderr: $(cat "$E2E_TMP/err")"
    [ ! -s "$E2E_TMP/err" ] || fail "$arg printed on stderr: $(cat "$E2E_TMP/err")"
    case "$arg" in
    --help) printf '%s\n' "$out" | head -n 1 | grep -qx 'Usage: morvane \[--help | --version\]' ||
                fail "--help begins: $(printf '%s\n' "$out" | head -n 1)"
            printf '%s\n' "$out" | grep -q 'morvane(6)' || fail "--help does not point to the manual page" ;;
    --version) [ "$out" = "morvane $(sed -n 's/^project(morvane VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" ] ||
                fail "--version printed '$out'" ;;
    esac
done
"$exe" --version >/dev/full 2>/dev/null && fail "--version into a full output reported success"
echo "--help, --version: stdout, status 0, no display needed; a failed write is status 1"

# ---- a display that cannot be opened: named, or said to be unset; never "(null)"
for display in "" ":4711"; do
    out=$(env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb "$exe" 2>&1)
    status=$?
    [ "$status" = 1 ] || fail "DISPLAY='$display': status $status"
    want='morvane: cannot open the X display (DISPLAY is not set)'
    [ -n "$display" ] && want="morvane: cannot open the X display \"$display\""
    [ "$out" = "$want" ] || fail "DISPLAY='$display': printed '$out', expected '$want'"
done
echo "unopenable display: one line naming it, or saying DISPLAY is not set; status 1"

# ---- arguments that are not --help or --version: the prank opens on $DISPLAY
start_x
start_and_end() {
    local what="$1" wid
    wid=$(wait_window MORVANE 10) || { program_log; fail "$what: no login window on $DISPLAY"; }
    # Drawn: the start-up is behind it, and what it printed is in the log.
    wait_painted "$wid" || fail "$what: the login window was never drawn"
    [ -z "$(program_log)" ] || fail "$what: the program printed: $(program_log)"
    signal_program TERM
    wait_exit 5 || fail "$what: the program did not end on SIGTERM"
    wait_gone MORVANE 5 || fail "$what: the login window stayed"
}
for args in "-platform offscreen" "-display :4711" "-style fusion -reverse" "--frobnicate" "--help=no"; do
    # shellcheck disable=SC2086
    start_program "$exe" $args
    start_and_end "morvane $args"
    echo "morvane $args: the login window on $DISPLAY, nothing printed"
done

# ---- no XDG_RUNTIME_DIR (a root shell, su): nothing printed. In the
# temporary folder appear at most the private folders the libraries make for
# themselves there: Qt's runtime-USER, empty (some Qt releases make it, others
# do not), and libpulse's pulse-XXXXXXXXXXXX (its runtime folder, which it
# links from the home's .config/pulse) where the sound library talks to
# PulseAudio. Anything else is the program's.
tmp="$E2E_TMP/tmp"
mkdir -p "$tmp"
(cd "$(dirname "$exe")" && exec env -u XDG_RUNTIME_DIR TMPDIR="$tmp" "$exe") >"$E2E_TMP/program.log" 2>&1 &
adopt_program $!
start_and_end "no XDG_RUNTIME_DIR"
made=$(cd "$tmp" && find . -mindepth 1 -printf '%p %m\n')
qt_own="./runtime-$(id -un) 700"
others=$(grep -vx "$qt_own" <<<"$made" | grep -vE '^\./pulse-[A-Za-z0-9]{12}( 700|/.*)$' || true)
[ -z "$others" ] || fail "no XDG_RUNTIME_DIR: the temporary folder holds what no library makes for itself: $others"
in_home=$(cd "$HOME" && find . -mindepth 1 -printf '%p %y\n' | grep -vE '^\./\.config( d|/pulse( d|/cookie f|/[0-9a-f]{32}-runtime l))$' || true)
[ -z "$in_home" ] || fail "no XDG_RUNTIME_DIR: the home holds what no library makes for itself: $in_home"
found=""
grep -qx "$qt_own" <<<"$made" && found="Qt's empty runtime-$(id -un) (0700)"
grep -q '^\./pulse-' <<<"$made" && found="${found:+$found and }libpulse's own runtime folder (0700)"
echo "no XDG_RUNTIME_DIR: nothing printed; the temporary folder holds ${found:-nothing}"
echo "PASS"
