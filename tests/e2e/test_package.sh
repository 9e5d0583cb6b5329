#!/usr/bin/env bash
# The Debian packages: scripts/package.sh builds the source package and the
# binary packages with dpkg-buildpackage from this source tree; the binary
# package declares the packages the program needs at run time; its files
# unpack (dpkg -x, into a scratch root: nothing touches this machine's
# system) into the layout the menu expects; and the unpacked program, started
# the way the desktop entry starts it from a folder without "granted.wav",
# shows its login window and finds the sound beside itself.
#
# Source and binary packages are lintian-clean at error, warning and info
# level, with a copyright file, a changelog, a manual page and metainfo that
# appstreamcli accepts; the unpacked program answers --help and --version;
# and the packages that scripts/run.sh installs hold none of the test stack.
# (Built twice to the same bytes, piuparts and autopkgtest: by hand, with
# scripts/check-package.sh.)
#
# With MORVANE_FRESH_ROOT=/path/to/a/debootstrapped/bookworm (by hand, as root),
# the package is also installed there with apt and started inside it: the
# check for a fresh Debian 12 machine.
source "$(dirname "$0")/lib.sh"
src="$(cd "$(dirname "$0")/../.." && pwd)"

out="$E2E_TMP/package"
started=$(date +%s)
# Two build jobs: the test holds two processors, like every real-display test
# that may run beside it and time what it sees.
DEB_BUILD_OPTIONS=parallel=2 "$src/scripts/package.sh" "$out" >"$E2E_TMP/package.log" 2>&1 ||
    { tail -n 40 "$E2E_TMP/package.log"; fail "scripts/package.sh failed"; }
arch=$(dpkg --print-architecture)
changes=$(ls "$out"/morvane_*_"$arch".changes 2>/dev/null | head -n 1)
deb=$(ls "$out"/morvane_*_"$arch".deb 2>/dev/null | head -n 1)
dbgsym=$(ls "$out"/morvane-dbgsym_*_"$arch".deb 2>/dev/null | head -n 1)
dsc=$(ls "$out"/morvane_*.dsc 2>/dev/null | head -n 1)
[ -n "$changes" ] && [ -n "$deb" ] && [ -n "$dbgsym" ] && [ -n "$dsc" ] ||
    fail "scripts/package.sh made not the .changes, .dsc, .deb and -dbgsym .deb: $(ls "$out")"
echo "built $(basename "$dsc"), $(basename "$deb"), $(basename "$dbgsym") in $(( $(date +%s) - started )) s"

# ---- the source package: native, the whole tracked tree, nothing built
[ "$(sed -n 's/^Format: //p' "$dsc")" = "3.0 (native)" ] || fail "the source format is $(sed -n 's/^Format: //p' "$dsc")"
tarball="$out/$(sed -n '/^Files:/,$ s/^ [0-9a-f]* [0-9]* \(.*\.tar\.[a-z]*\)$/\1/p' "$dsc" | head -n 1)"
[ -f "$tarball" ] || fail "the .dsc names no source tarball"
listed=$(tar -tf "$tarball" | sed -e 's:^[^/]*/::' -e '/\/$/d' -e '/^$/d' | sort)
# (less the version control's own files, which dpkg-source leaves out)
tracked=$(git -C "$src" ls-files 2>/dev/null | grep -vE '(^|/)\.git(ignore|attributes|modules)$' | sort)
if [ -n "$tracked" ]; then
    [ "$listed" = "$tracked" ] ||
        fail "the source tarball is not the tracked tree: $(diff <(printf '%s\n' "$tracked") <(printf '%s\n' "$listed") | head -n 10)"
fi
echo "source: 3.0 (native), $(printf '%s\n' "$listed" | wc -l) files, the tracked tree and nothing built"

# ---- the control file: the run-time packages the program cannot start without
depends=$(dpkg-deb -f "$deb" Depends)
names=$(printf '%s\n' "$depends" | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//')
for p in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libcanberra0 libxcb1 \
         fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation; do
    printf '%s\n' "$names" | grep -qx "$p" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = morvane ] || fail "package name is not morvane"
echo "Depends: $depends"
version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$version" = "$(sed -n 's/^project(morvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")" ] ||
    fail "the package's version $version is not the project's"
[ "$version" = "$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)" ] || fail "the package's version $version is not the changelog's"
[ "$maintainer" = "$(sed -n 's/^Maintainer: *//p' "$src/debian/control")" ] || fail "the package's maintainer $maintainer is not debian/control's"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names a homepage: $(dpkg-deb -f "$deb" Homepage)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is $(dpkg-deb -f "$deb" Section)"
case "$maintainer" in
*@localhost*|*@localdomain*|"") fail "the maintainer is '$maintainer'" ;;
esac
# scripts/packages.txt and debian/control agree: every run package is one the
# package depends on or recommends, and every build package (but
# build-essential, which Debian takes as given) is a build dependency.
field_names() { printf '%s\n' "$1" | tr ',|' '\n\n' | sed -e 's/^ *//' -e 's/[ (].*//' -e '/^$/d'; }
declared=$(field_names "$depends, $(dpkg-deb -f "$deb" Recommends)")
build_deps=$(field_names "$(sed -n 's/^Build-Depends: //p' "$dsc")")
listed_need() { awk -v n="$1" '/^[[:space:]]*(#|$)/ {next} {need = $0; sub(/^[^#]*#[[:space:]]*/, "", need); sub(/[^a-z].*/, "", need); if (need == n) print $1}' "$src/scripts/packages.txt"; }
for p in $(listed_need run); do
    printf '%s\n' "$declared" | grep -qx "$p" || fail "scripts/packages.txt's run package $p is neither a dependency nor a recommendation"
done
for p in $(listed_need build); do
    [ "$p" = build-essential ] && continue
    printf '%s\n' "$build_deps" | grep -qx "$p" || fail "scripts/packages.txt's build package $p is no build dependency"
done
for p in $build_deps; do
    [ "$p" = debhelper-compat ] && p=debhelper
    listed_need build | grep -qx "$p" || listed_need test | grep -qx "$p" || fail "the build dependency $p is not in scripts/packages.txt"
done
echo "scripts/packages.txt: its run packages are the package's dependencies and recommendations, its build packages the build dependencies"

# ---- lintian on the .changes (the source package and both binary packages):
# no error, warning or info tag; a pedantic one stands only where
# docs/debian-package.md says why
if command -v lintian >/dev/null; then
    lintian -I -E --pedantic --fail-on error,warning,info "$changes" >"$E2E_TMP/lintian.log" 2>&1 ||
        { cat "$E2E_TMP/lintian.log"; fail "lintian found errors, warnings or info tags"; }
    grep -E '^[PX]: ' "$E2E_TMP/lintian.log" || true
    echo "lintian: no error, warning or info tag on the source and binary packages ($(grep -cE '^P: ' "$E2E_TMP/lintian.log") pedantic, $(grep -cE '^X: ' "$E2E_TMP/lintian.log") experimental)"
else
    echo "lintian: not installed, not checked"
fi

# ---- the files
root="$E2E_TMP/root"
dpkg -x "$deb" "$root"
for f in usr/lib/morvane/morvane usr/lib/morvane/granted.wav usr/share/applications/morvane.desktop \
         usr/share/icons/hicolor/32x32/apps/morvane.png usr/share/icons/hicolor/64x64/apps/morvane.png \
         usr/share/icons/hicolor/128x128/apps/morvane.png usr/share/man/man6/morvane.6.gz \
         usr/share/doc/morvane/copyright usr/share/doc/morvane/changelog.gz; do
    [ -s "$root/$f" ] || fail "the package lacks /$f"
done
[ -x "$root/usr/lib/morvane/morvane" ] || fail "the program is not executable"
[ "$(readlink "$root/usr/games/morvane")" = ../lib/morvane/morvane ] || fail "/usr/games/morvane is not the link to the program"
[ ! -e "$root/usr/bin" ] || fail "a game has nothing in /usr/bin: $(ls "$root/usr/bin")"
file -L "$root/usr/lib/morvane/morvane" | grep -q ', stripped' || fail "the program is not stripped: $(file -L "$root/usr/lib/morvane/morvane")"
# Installed-Size: what dpkg-gencontrol counts (each file in KiB rounded up,
# 1 KiB a folder or link, the top folder and the control folder among them).
counted=$(cd "$root" && find . \( -type d -o -type l \) -printf 'd\n' -o -type f -printf '%s\n' |
    awk '$1 == "d" {k += 1; next} {k += int(($1 + 1023) / 1024)} END {print k + 1}')
claimed=$(dpkg-deb -f "$deb" Installed-Size)
[ "$claimed" = "$counted" ] || fail "Installed-Size says $claimed KiB, the files take $counted KiB"
echo "files: program (stripped), link in /usr/games, granted.wav, desktop entry, icons 32/64/128; Installed-Size $claimed KiB as counted"
build_id=$(readelf -n "$root/usr/lib/morvane/morvane" | sed -n 's/^ *Build ID: *//p')
[ -n "$build_id" ] || fail "the program has no build id"
dpkg-deb -c "$dbgsym" >"$E2E_TMP/dbgsym.list"
grep -q "/usr/lib/debug/\.build-id/${build_id:0:2}/${build_id:2}\.debug$" "$E2E_TMP/dbgsym.list" ||
    fail "$(basename "$dbgsym") holds no debugging information for the program's build id $build_id"
echo "debugging information: in $(basename "$dbgsym"), under build id $build_id"
# Every file in the package bears the changelog's date: dpkg-buildpackage's
# SOURCE_DATE_EPOCH, which makes two builds the same to the byte.
stamp=$(TZ=UTC date -d "@$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)" '+%Y-%m-%d %H:%M:%S')
times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{print $4, $5}' | sort -u)
[ "$times" = "$stamp" ] || fail "the package's files do not all bear the changelog's date $stamp: $(printf '%s\n' "$times" | head -n 3 | tr '\n' ' ')"
echo "file times: all $stamp UTC, the changelog's date"

# ---- the copyright file: machine-readable, every file covered, every licence spelled out
copyright="$root/usr/share/doc/morvane/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable: $(head -n 1 "$copyright")"
grep -qx 'Files: \*' "$copyright" || fail "the copyright file covers not every file"
cmp -s "$copyright" "$src/debian/copyright" || fail "the packaged copyright file is not debian/copyright"
for l in $(sed -n 's/^License: *//p' "$copyright" | sort -u); do
    awk -v l="$l" '$0 == "License: " l {getline; if ($0 ~ /^ /) found=1} END {exit !found}' "$copyright" ||
        fail "the copyright file does not spell out the licence $l"
done
echo "copyright: machine-readable, Files: *, licence $(sed -n 's/^License: *//p' "$copyright" | sort -u | tr '\n' ' ')spelled out"

# ---- the changelog: compressed at the highest level, its first entry this version, signed by the maintainer
changelog="$root/usr/share/doc/morvane/changelog.gz"
gzip -t "$changelog" || fail "the changelog is no gzip file"
zcat "$changelog" | cmp -s - "$src/debian/changelog" || fail "the packaged changelog is not debian/changelog"
top=$(zcat "$changelog" | head -n 1)
[ "${top%%;*}" = "morvane ($version) unstable" ] || fail "the changelog begins '$top', not version $version"
zcat "$changelog" | grep -m 1 '^ -- ' | grep -q "^ -- $maintainer  [A-Z][a-z][a-z], [0-9]" ||
    fail "the changelog's entry is not signed by the maintainer: $(zcat "$changelog" | grep -m 1 '^ -- ')"
[ "$(gzip -9nc <(zcat "$changelog") | cmp - "$changelog" && echo same)" = same ] ||
    fail "the changelog is not compressed with gzip -9n"
echo "changelog: version $version, signed by $maintainer, gzip -9n"

# ---- the manual page: section 6, renders without a warning, tells how to stage and end the prank
man6="$root/usr/share/man/man6/morvane.6.gz"
zcat "$man6" | grep -q '^\.TH MORVANE 6 ' || fail "the manual page is not in section 6"
page=$(MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$man6" 2>"$E2E_TMP/man.err" | col -b)
[ ! -s "$E2E_TMP/man.err" ] || fail "man warns: $(cat "$E2E_TMP/man.err")"
for words in "lower-left corner" "control panel" "UNIX MODE" "emit virus" "CANCEL" "ACCESS DENIED" \
             "--help" "--version" "granted.wav"; do
    printf '%s\n' "$page" | grep -qF -- "$words" || fail "the manual page does not mention '$words'"
done
echo "manual page: section 6, no warning, staging from the corner door to \"emit virus\" and the ways to end it"

# ---- the software centre's metainfo: named after its id, launching the menu entry
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2>/dev/null)
[ "$(printf '%s\n' "$metainfo" | grep -c .)" = 1 ] || fail "the package has not one metainfo file: $metainfo"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metainfo file $(basename "$metainfo") is not named after its id $id"
grep -q '<launchable type="desktop-id">morvane.desktop</launchable>' "$metainfo" || fail "the metainfo does not launch morvane.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -qE '<image>https://[^<]+\.png</image>' "$metainfo" || fail "the metainfo has no screenshot"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$E2E_TMP/appstream.log" 2>&1 ||
        { cat "$E2E_TMP/appstream.log"; fail "appstreamcli does not accept the metainfo"; }
    echo "metainfo: $id, validated by appstreamcli"
else
    echo "metainfo: $id (appstreamcli not installed, not validated)"
fi

# ---- --help and --version of the unpacked program, with no display
help=$(env -u DISPLAY "$root/usr/games/morvane" --help) || fail "--help failed"
printf '%s\n' "$help" | head -n 1 | grep -q '^Usage: morvane' || fail "--help printed: $help"
[ "$(env -u DISPLAY "$root/usr/games/morvane" --version)" = "morvane $version" ] || fail "--version does not print 'morvane $version'"
echo "--help, --version: answered"

# ---- what scripts/run.sh installs: build and run, nothing of the test stack
needs=$(sed -n 's:.*scripts/install-deps.sh"\{0,1\} \(.*\)$:\1:p' "$src/scripts/run.sh")
[ -n "$needs" ] || fail "scripts/run.sh names no needs for install-deps.sh"
for n in $needs; do
    case "$n" in build|run) ;; *) fail "scripts/run.sh installs the need '$n'" ;; esac
done
test_only=$("$src/scripts/install-deps.sh" --list test)
run_set=$("$src/scripts/install-deps.sh" --list --fresh $needs)
both=$(comm -12 <(printf '%s\n' "$test_only" | sort) <(printf '%s\n' "$run_set" | sort))
[ -z "$both" ] || fail "scripts/run.sh installs test packages: $both"
# And what those bring with them on a machine with nothing installed (apt's
# own resolution against an empty package status). The build tools bring
# python3 themselves.
if apt-cache policy qt6-base-dev 2>/dev/null | grep -q 'Candidate: [0-9]'; then
    : >"$E2E_TMP/empty-status"
    apt-get -s -q -o Dir::State::status="$E2E_TMP/empty-status" install --no-install-recommends $run_set \
        >"$E2E_TMP/run-set.log" 2>&1 || { tail -n 20 "$E2E_TMP/run-set.log"; fail "apt cannot resolve run.sh's packages"; }
    closure=$(awk '/^Inst / {print $2}' "$E2E_TMP/run-set.log" | sort -u)
    pulled=$(comm -12 <(printf '%s\n' "$test_only" | grep -vx python3 | sort) <(printf '%s\n' "$closure"))
    [ -z "$pulled" ] || fail "scripts/run.sh's packages bring in test packages: $pulled"
    for p in pulseaudio openbox imagemagick debootstrap; do
        printf '%s\n' "$closure" | grep -qx "$p" && fail "scripts/run.sh's packages bring in $p"
    done
    echo "run.sh: needs '$needs', $(printf '%s\n' "$run_set" | wc -l) packages, $(printf '%s\n' "$closure" | wc -l) with what they bring on an empty machine; none of the test stack"
else
    echo "run.sh: needs '$needs', none of the test packages (no package lists: what they bring not resolved)"
fi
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

# ---- start it as the menu does: the entry's Exec through PATH, from a folder
# with no "granted.wav", under strace, with a sound server (a null sink) when
# pulseaudio is at hand. The accomplice types odd text (format directives,
# shell syntax) and presses Enter, then logs in, which plays the sound.
start_x
home="$E2E_TMP/home"
mkdir -p "$home"
start_sound_server || true
sound_server=$SOUND_SERVER
(cd "$home" && HOME="$home" PULSE_SERVER="unix:${sound_server:-$E2E_TMP/no-sound-server}" PATH="$root/usr/games:$PATH" \
    exec strace -f -qq -s 400 -e trace=%network,%file,%process -o "$E2E_TMP/trace" $exec_line) \
    >"$E2E_TMP/program.log" 2>&1 &
adopt_program $!
wid=$(wait_window MORVANE 15) || { program_log; fail "the unpacked program shows no window"; }
learn_frame "$wid"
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
program_alive || fail "the program died after the odd text"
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
#   check_trace TRACE RUNTIME [QT_RUNTIME]
# RUNTIME is the program's XDG_RUNTIME_DIR; QT_RUNTIME, when it had none, the
# private folder that Qt makes for itself in the temporary folder instead.
check_trace() {
python3 - "$1" "$root" "$home" "$2" "${sound_server:-}" "$E2E_TMP" "${3:-}" <<'PY'
import re, sys
trace, root, home, runtime, sound, scratch, qt_runtime = sys.argv[1:8]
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
    if qt_runtime and p == '"/var/run/nscd/socket"': return "the name service cache (the user's name, for Qt's folder)"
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
            if call == "mkdir" and qt_runtime and m.group(1) == qt_runtime:
                continue
            writes.append(call + " " + m.group(1))
for w in sorted(set(writes)):
    bad.append("wrote " + w)

# Files read, by kind.
kinds = [
    ("libraries and Qt plugins", r"^(/lib|/usr/lib|/lib64|/etc/ld\.so)"),
    ("fonts and fontconfig", r"^(/etc/fonts|/usr/share/fontconfig|/usr/share/fonts|/usr/local/share/fonts|/var/cache/fontconfig|\.\./conf\.avail|HOME/(\.fonts|\.fontconfig|\.cache/fontconfig|\.config/fontconfig|\.local/share/fonts))"),
    ("granted.wav", r"(^|/)granted\.wav$"),
    ("the program's own folder", r"^ROOT/usr/(games|lib/morvane)"),
    ("X11 and input settings", r"^(/usr/share/X11|HOME/\.(XCompose|Xauthority|Xdefaults)|HOME/\.config/XCompose)"),
    ("mouse cursors", r"^(/usr/share/icons|/usr/share/pixmaps|HOME/\.icons|HOME/\.local/share/icons)"),
    ("event sounds", r"^(/usr/share/sounds|/usr/local/share/sounds|HOME/\.local/share/sounds)"),
    ("sound settings (sound server and ALSA)", r"^(/etc/pulse|HOME/\.config/pulse|HOME/\.pulse|/etc/alsa|/etc/asound\.conf$|/usr/share/alsa|/var/lib/alsa|HOME/\.asoundrc)"),
    ("session bus lookup", r"^(/etc/machine-id|/var/lib/dbus/machine-id|RUNTIME/bus$)"),
    ("Qt settings", r"^(/etc/xdg|/usr/share/qt6|HOME/\.config/QtProject|RUNTIME/flatpak-info$|RUNTIME$)"),
    ("locale and time zone", r"^(/etc/localtime|/usr/share/zoneinfo|/usr/lib/locale|/usr/share/locale|/usr/share/i18n)"),
    ("the kernel's files", r"^(/proc|/sys|/dev)"),
    ("the user's name, for Qt's runtime folder", r"^(/etc/nsswitch\.conf|/etc/passwd)$" if qt_runtime else r"^$."),
    ("folders on the way", r"^(|/|/tmp|/usr|/usr/lib|/usr/share|HOME|HOME/\.config|HOME/\.local/share|HOME/\.cache|TMP|ROOT|ROOT/usr|ROOT/usr/lib|ROOT/usr/games)$"),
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
made_qt_runtime = any(re.search(r'\bmkdir\("%s", 0700\) = 0' % re.escape(qt_runtime), l) for l in lines) if qt_runtime else False
print("files written: none" + (" (libpulse created its client cookie)" if any("pulse/cookie" in l and "O_CREAT" in l and "= " in l and "ENOENT" not in l for l in lines) else "")
      + (" but Qt's own empty runtime folder %s (0700), as XDG_RUNTIME_DIR was not set" % qt_runtime if made_qt_runtime else ""))
print("files read or looked up, by kind: " + "; ".join("%s %d" % (k, len(v)) for k, v in sorted(read.items()) if k != "OTHER"))
for b in bad:
    print("BEYOND ITS JOB: " + b)
sys.exit(1 if bad else 0)
PY
}
check_trace "$E2E_TMP/trace" "$XDG_RUNTIME_DIR" || fail "the program went beyond its job"

# ---- from a root shell (su, sudo): no XDG_RUNTIME_DIR. Qt makes a private
# folder of its own in the temporary folder, says nothing, and nothing else
# is written.
tmpdir="$E2E_TMP/tmp"
mkdir -p "$tmpdir"
qt_runtime="$tmpdir/runtime-$(id -un)"
(cd "$home" && HOME="$home" TMPDIR="$tmpdir" PULSE_SERVER="unix:${sound_server:-$E2E_TMP/no-sound-server}" PATH="$root/usr/games:$PATH" \
    exec env -u XDG_RUNTIME_DIR strace -f -qq -s 400 -e trace=%network,%file,%process -o "$E2E_TMP/trace-root-shell" $exec_line) \
    >"$E2E_TMP/program.log" 2>&1 &
adopt_program $!
wid=$(wait_window MORVANE 15) || { program_log; fail "with no XDG_RUNTIME_DIR the program shows no window"; }
sleep 0.3
kill -TERM "$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')"
wait_exit 5 || fail "with no XDG_RUNTIME_DIR the program did not end on SIGTERM"
[ -z "$(program_log)" ] || fail "with no XDG_RUNTIME_DIR the program printed: $(program_log)"
[ -d "$qt_runtime" ] || fail "Qt made no runtime folder of its own; the list of what is written is out of date"
echo "no XDG_RUNTIME_DIR:"
check_trace "$E2E_TMP/trace-root-shell" "$qt_runtime" "$qt_runtime" || fail "with no XDG_RUNTIME_DIR the program went beyond its job"

# No text reaches a format string or a shell: the sources hand no text to
# printf-style formats except literal ones, and start no program at all.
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
        PATH=/usr/bin:/bin:/usr/games sh -c 'mkdir -p -m 700 /tmp/xdg && cd /tmp && exec morvane' >"$E2E_TMP/program.log" 2>&1 &
    adopt_program $!
    wait_window MORVANE 15 >/dev/null || { program_log; fail "the program installed in the fresh root shows no window"; }
    sleep 0.5
    screenshot "$E2E_TMP/fresh.png"
    signal_program TERM
    wait_exit 5 || fail "the program in the fresh root did not end on SIGTERM"
    echo "fresh root: installed with apt, started, login window up; its output: $(program_log | tr '\n' ' ')"
    [ -n "${MORVANE_FRESH_SHOT:-}" ] && cp "$E2E_TMP/fresh.png" "$MORVANE_FRESH_SHOT"
fi
echo "PASS"
