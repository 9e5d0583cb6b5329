#!/usr/bin/env bash
# The Debian package: CPack builds it from the build folder of the program
# under test; it declares the packages the program needs at run time; its
# files unpack (dpkg -x, into a scratch root: nothing touches this machine's
# system) into the layout the menu expects; and the unpacked program, started
# the way the desktop entry starts it from a folder without "granted.wav",
# shows its login window and finds the sound beside itself.
#
# With MORVANE_FRESH_ROOT=/path/to/a/debootstrapped/bookworm (by hand, as root),
# the package is also installed there with apt and started inside it: the
# check for a fresh Debian 12 machine.
source "$(dirname "$0")/lib.sh"
exe="$1"
build=$(cd "$(dirname "$exe")" && pwd)
[ -f "$build/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $build"

out="$E2E_TMP/package"
(cd "$build" && cpack -G DEB -B "$out" >"$E2E_TMP/cpack.log" 2>&1) || { cat "$E2E_TMP/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/morvane_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
echo "built $(basename "$deb")"

# ---- the control file: the run-time packages the program cannot start without
depends=$(dpkg-deb -f "$deb" Depends)
names=$(printf '%s\n' "$depends" | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//')
for p in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libcanberra0 libxcb1 \
         fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation; do
    printf '%s\n' "$names" | grep -qx "$p" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = morvane ] || fail "package name is not morvane"
echo "Depends: $depends"

# ---- the files
root="$E2E_TMP/root"
dpkg -x "$deb" "$root"
for f in usr/lib/morvane/morvane usr/lib/morvane/granted.wav usr/share/applications/morvane.desktop \
         usr/share/icons/hicolor/32x32/apps/morvane.png usr/share/icons/hicolor/64x64/apps/morvane.png \
         usr/share/icons/hicolor/128x128/apps/morvane.png; do
    [ -s "$root/$f" ] || fail "the package lacks /$f"
done
[ -x "$root/usr/lib/morvane/morvane" ] || fail "the program is not executable"
[ "$(readlink "$root/usr/bin/morvane")" = ../lib/morvane/morvane ] || fail "/usr/bin/morvane is not the link to the program"
cmp -s "$root/usr/lib/morvane/granted.wav" "$(dirname "$0")/../../assets/granted.wav" || fail "granted.wav differs from the asset"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/morvane.desktop" || fail "the desktop entry does not validate"
fi
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/morvane.desktop")
icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/morvane.desktop")
[ "$exec_line" = morvane ] || fail "Exec is '$exec_line'"
[ "$icon" = morvane ] || fail "Icon is '$icon'"
for size in 32 64 128; do
    got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/morvane.png")
    [ "$got" = "${size}x${size}" ] || fail "the ${size}px icon is $got"
done
echo "files: program, link, granted.wav, desktop entry, icons 32/64/128"

# ---- start it as the menu does: the entry's Exec through PATH, from a folder
# with no "granted.wav"; log in, and see the sound looked up beside the program.
start_x
home="$E2E_TMP/home"
mkdir -p "$home"
(cd "$home" && PATH="$root/usr/bin:$PATH" exec strace -f -qq -e trace=access,openat \
    -o "$E2E_TMP/trace" $exec_line) >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=($PROGRAM_PID)
wid=$(wait_window MORVANE 15) || { program_log; fail "the unpacked program shows no window"; }
sleep 0.3
click_client "$wid" 400 390
type_text root
click_client "$wid" 400 478
type_text fern
key Return
sleep 0.5
grep -q "$root/usr/lib/morvane/granted.wav" "$E2E_TMP/trace" ||
    fail "the sound was not looked up beside the program: $(grep granted "$E2E_TMP/trace")"
# strace would only detach on a signal: end the program itself, by the pid
# its window gives.
pid=$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')
kill -TERM "$pid"
wait_exit 5 || fail "the unpacked program did not end on SIGTERM"
echo "started from the entry's Exec line, login window up, granted.wav found beside the program"

# ---- by hand: a fresh Debian 12 root
if [ -n "${MORVANE_FRESH_ROOT:-}" ]; then
    fresh="$MORVANE_FRESH_ROOT"
    [ -x "$fresh/usr/bin/apt-get" ] || fail "$fresh is not a Debian root"
    cp "$deb" "$fresh/tmp/morvane.deb"
    display_num="${DISPLAY#:}"
    mkdir -p "$fresh/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$fresh/tmp/.X11-unix"
    mount -t proc proc "$fresh/proc"
    trap 'umount "$fresh/tmp/.X11-unix" "$fresh/proc" 2>/dev/null; cleanup_e2e' EXIT
    chroot "$fresh" env DEBIAN_FRONTEND=noninteractive apt-get update -q >"$E2E_TMP/fresh.log" 2>&1
    chroot "$fresh" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/morvane.deb >>"$E2E_TMP/fresh.log" 2>&1 ||
        { tail -n 30 "$E2E_TMP/fresh.log"; fail "apt could not install the package in the fresh root"; }
    echo "fresh root: $(grep -c '^Setting up' "$E2E_TMP/fresh.log") packages set up"
    chroot "$fresh" env -i DISPLAY=":$display_num" HOME=/tmp XDG_RUNTIME_DIR=/tmp/xdg \
        PATH=/usr/bin:/bin sh -c 'mkdir -p -m 700 /tmp/xdg && cd /tmp && exec morvane' >"$E2E_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=($PROGRAM_PID)
    wait_window MORVANE 15 >/dev/null || { program_log; fail "the program installed in the fresh root shows no window"; }
    sleep 0.5
    screenshot "$E2E_TMP/fresh.png"
    kill -TERM "$PROGRAM_PID"
    wait_exit 5 || fail "the program in the fresh root did not end on SIGTERM"
    echo "fresh root: installed with apt, started, login window up; its output: $(program_log | tr '\n' ' ')"
    [ -n "${MORVANE_FRESH_SHOT:-}" ] && cp "$E2E_TMP/fresh.png" "$MORVANE_FRESH_SHOT"
fi
echo "PASS"
