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
# with no "granted.wav", under strace, with a sound server (a null sink) when
# pulseaudio is at hand. The accomplice types odd text (format directives,
# shell syntax) and presses Enter, then logs in, which plays the sound.
start_x
home="$E2E_TMP/home"
mkdir -p "$home"
sound_server=""
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
    pulse="$E2E_TMP/pulse"
    mkdir -p "$pulse" && chmod 700 "$pulse"
    HOME="$pulse" XDG_RUNTIME_DIR="$pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
        -L module-null-sink -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" \
        >"$pulse/log" 2>&1 &
    E2E_PIDS+=($!)
    sound_server="$pulse/native"
    for i in $(seq 1 100); do PULSE_SERVER="unix:$sound_server" pactl info >/dev/null 2>&1 && break; sleep 0.05; done
fi
(cd "$home" && HOME="$home" PULSE_SERVER="unix:${sound_server:-$E2E_TMP/no-sound-server}" PATH="$root/usr/bin:$PATH" \
    exec strace -f -qq -s 400 -e trace=%network,%file,%process -o "$E2E_TMP/trace" $exec_line) \
    >"$E2E_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=($PROGRAM_PID)
wid=$(wait_window MORVANE 15) || { program_log; fail "the unpacked program shows no window"; }
wait_painted "$wid" || fail "the login window was never drawn"
odd='%n%n%s%s%x $(touch '"$E2E_TMP"'/pwned) `id`;|&'
click_client "$wid" 400 390
type_text "$odd"
key Return
sleep 1
click_client "$wid" 400 390
type_text root
click_client "$wid" 400 478
type_text fern
key Return
sleep 1
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program died after the odd text"
[ ! -e "$E2E_TMP/pwned" ] || fail "typed text reached a shell"
grep -q "$root/usr/lib/morvane/granted.wav" "$E2E_TMP/trace" ||
    fail "the sound was not looked up beside the program: $(grep granted "$E2E_TMP/trace")"
# strace would only detach on a signal: end the program itself, by the pid
# its window gives.
pid=$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')
kill -TERM "$pid"
wait_exit 5 || fail "the unpacked program did not end on SIGTERM"
[ -z "$(program_log)" ] || fail "the program printed: $(program_log)"

# ---- nothing beyond its job: what the program connected to, started, wrote and read
python3 - "$E2E_TMP/trace" "$root" "$home" "$XDG_RUNTIME_DIR" "${sound_server:-}" "$E2E_TMP" <<'PY' || fail "the program went beyond its job"
import re, sys
trace, root, home, runtime, sound, scratch = sys.argv[1:7]
bad = []
lines = open(trace).read().splitlines()

# Sockets: local ones only -- the X server's, the sound server's, and the
# session bus that Qt's accessibility bridge looks for (see docs/robustness.md).
families = sorted(set(re.findall(r"socket\((AF_\w+)", "\n".join(lines))))
for f in families:
    if f != "AF_UNIX":
        bad.append("opened a socket of family " + f)
peers = sorted(set(re.findall(r'connect\(\d+, \{sa_family=AF_UNIX, sun_path=(@?"[^"]*")', "\n".join(lines))))
def peer_kind(p):
    if re.fullmatch(r'@?"/tmp/\.X11-unix/X\d+"', p): return "X server"
    if sound and p.strip('@"') == sound: return "sound server"
    if "morvane-no-session-bus" in p: return "no accessibility bus (none is set)"
    if "/bus" in p or "dbus" in p: return "session bus"
    return None
for p in peers:
    if not peer_kind(p):
        bad.append("connected to " + p)

# Programs started: the program itself; and only libdbus's autolaunch helper
# (dbus-launch, fixed arguments) when no session bus is set.
execs = [re.search(r'execve\("([^"]+)"', l).group(1) for l in lines if "execve(" in l]
helpers = sorted(set(e for e in execs if not e.endswith("/morvane")))
for e in helpers:
    if not e.endswith("/dbus-launch"):
        bad.append("started " + e)

# Files written: none but libpulse's own client cookie, which it creates
# when the user has none yet.
writes = []
for l in lines:
    m = re.search(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]+)", ([A-Z_|]+)', l)
    if m and re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", m.group(2)) and not l.rstrip().endswith("ENOENT (No such file or directory)"):
        path = m.group(1)
        if path == "/dev/null" or path == home + "/.config/pulse/cookie":
            continue
        writes.append(path)
    for call in ("unlink", "rename", "mkdir", "rmdir", "symlink", "link", "truncate"):
        m = re.search(r'\b%s(?:at)?\((?:AT_FDCWD, )?"([^"]+)"' % call, l)
        if m and "= 0" in l.rsplit(")", 1)[-1]:
            if call == "mkdir" and m.group(1) in (home + "/.config", home + "/.config/pulse"):
                continue
            writes.append(call + " " + m.group(1))
for w in sorted(set(writes)):
    bad.append("wrote " + w)

# Files read, by kind.
kinds = [
    ("libraries and Qt plugins", r"^(/lib|/usr/lib|/lib64|/etc/ld\.so)"),
    ("fonts and fontconfig", r"^(/etc/fonts|/usr/share/fontconfig|/usr/share/fonts|/usr/local/share/fonts|/var/cache/fontconfig|\.\./conf\.avail|HOME/(\.fonts|\.fontconfig|\.cache/fontconfig|\.config/fontconfig|\.local/share/fonts))"),
    ("granted.wav", r"(^|/)granted\.wav$"),
    ("the program's own folder", r"^ROOT/usr/(bin|lib/morvane)"),
    ("X11 and input settings", r"^(/usr/share/X11|HOME/\.(XCompose|Xauthority|Xdefaults)|HOME/\.config/XCompose)"),
    ("mouse cursors", r"^(/usr/share/icons|/usr/share/pixmaps|HOME/\.icons|HOME/\.local/share/icons)"),
    ("event sounds", r"^(/usr/share/sounds|/usr/local/share/sounds|HOME/\.local/share/sounds)"),
    ("sound server client settings", r"^(/etc/pulse|HOME/\.config/pulse|HOME/\.pulse)"),
    ("session bus lookup", r"^(/etc/machine-id|/var/lib/dbus/machine-id|RUNTIME/bus$)"),
    ("Qt settings", r"^(/etc/xdg|/usr/share/qt6|HOME/\.config/QtProject|RUNTIME/flatpak-info$|RUNTIME$)"),
    ("locale and time zone", r"^(/etc/localtime|/usr/share/zoneinfo|/usr/lib/locale|/usr/share/locale|/usr/share/i18n)"),
    ("the kernel's files", r"^(/proc|/sys|/dev)"),
    ("folders on the way", r"^(|/|/tmp|/usr|/usr/lib|/usr/share|HOME|HOME/\.config|HOME/\.local/share|HOME/\.cache|TMP|ROOT|ROOT/usr|ROOT/usr/lib|ROOT/usr/bin)$"),
]
read = {}
for l in lines:
    for m in re.finditer(r'(?:open|openat|access|faccessat2?|stat|lstat|newfstatat|statx|readlink|readlinkat|statfs)\((?:AT_FDCWD, |\d+, )?"([^"]*)"', l):
        path = m.group(1)
        norm = path.replace(home, "HOME").replace(root, "ROOT").replace(runtime, "RUNTIME")
        if norm in (scratch, re.sub(r"/[^/]+$", "", runtime)):
            norm = "TMP"
        for name, pattern in kinds:
            if re.search(pattern, norm):
                read.setdefault(name, set()).add(path)
                break
        else:
            read.setdefault("OTHER", set()).add(path)
for p in sorted(read.get("OTHER", ())):
    bad.append("looked at " + p)

print("sockets: " + ", ".join(families) + "; connections: " + ", ".join(sorted(set(filter(None, map(peer_kind, peers))))))
started = [l for l in lines if "execve(" in l and "dbus-launch" in l and l.rstrip().endswith("= 0")]
print("programs started: the program" + (", and an attempt of libdbus to autolaunch a session bus with dbus-launch "
      "(looked for in %d places, %s; no session bus was set)" % (len(helpers), "started" if started else "found in none") if helpers else ""))
print("files written: none" + (" (libpulse created its client cookie)" if any("pulse/cookie" in l and "O_CREAT" in l and "= " in l and "ENOENT" not in l for l in lines) else ""))
print("files read or looked up, by kind: " + "; ".join("%s %d" % (k, len(v)) for k, v in sorted(read.items()) if k != "OTHER"))
for b in bad:
    print("BEYOND ITS JOB: " + b)
sys.exit(1 if bad else 0)
PY

# No text reaches a format string or a shell: the sources hand no text to
# printf-style formats except literal ones, and start no program at all.
src="$(cd "$(dirname "$0")/../.." && pwd)"
calls=$(grep -nE '\b(system|popen|exec[lv]p?e?|posix_spawnp?|fork)\s*\(|QProcess' "$src"/ui/*.cpp "$src"/app/*.cpp "$src"/windows/*.cpp || true)
[ -z "$calls" ] || fail "the program starts programs: $calls"
formats=$(grep -nE '\b(s?n?printf|fprintf|qDebug|qWarning|qCritical|qFatal|qInfo|QString::asprintf|QString::arg)\s*\(' \
    "$src"/ui/*.cpp "$src"/app/*.cpp "$src"/windows/*.cpp | grep -vE '(printf|qDebug|qWarning|qCritical|qFatal|qInfo|asprintf)\s*\((stderr|stdout|[a-z]+,)?\s*"' || true)
[ -z "$formats" ] || fail "a format that is not a literal: $formats"
echo "sources: no program started, every printf-style format a literal"
echo "started from the entry's Exec line, odd text typed, logged in, granted.wav found beside the program, nothing printed"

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
