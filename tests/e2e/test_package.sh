#!/usr/bin/env bash
# The Debian package: CPack builds it from the build folder of the program
# under test; it declares the packages the program needs at run time; its
# files unpack (dpkg -x, into a scratch root: nothing touches this machine's
# system) into the layout the menu expects. (What the installed program
# touches when it runs: test_footprint.sh.)
#
# It is lintian-clean at error and warning level (where lintian is installed),
# with a copyright file, a changelog, a manual page and metainfo that
# appstreamcli accepts; the unpacked program answers --help and --version;
# and the packages that scripts/run.sh installs hold none of the test stack.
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
src="$(cd "$(dirname "$0")/../.." && pwd)"
version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$version" = "$(sed -n 's/^project(morvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")" ] ||
    fail "the package's version $version is not the project's"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names a homepage: $(dpkg-deb -f "$deb" Homepage)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is $(dpkg-deb -f "$deb" Section)"
case "$maintainer" in
*@localhost*|*@localdomain*|"") fail "the maintainer is '$maintainer'" ;;
esac

# ---- lintian, at error and warning level
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
        { cat "$E2E_TMP/lintian.log"; fail "lintian found errors or warnings"; }
    echo "lintian: no error, no warning ($(grep -cE '^[IPNX]: ' "$E2E_TMP/lintian.log") hints)"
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
# Installed-Size: what dpkg counts (each file in KiB rounded up, 1 KiB a folder or link).
counted=$(cd "$root" && find . -mindepth 1 \( -type d -o -type l \) -printf 'd\n' -o -type f -printf '%s\n' |
    awk '$1 == "d" {k += 1; next} {k += int(($1 + 1023) / 1024)} END {print k}')
claimed=$(dpkg-deb -f "$deb" Installed-Size)
[ "$claimed" = "$counted" ] || fail "Installed-Size says $claimed KiB, the files take $counted KiB"
echo "files: program (stripped), link in /usr/games, granted.wav, desktop entry, icons 32/64/128; Installed-Size $claimed KiB as counted"

# ---- the copyright file: machine-readable, every file covered, every licence spelled out
copyright="$root/usr/share/doc/morvane/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable: $(head -n 1 "$copyright")"
grep -qx 'Files: \*' "$copyright" || fail "the copyright file covers not every file"
grep -qx "Upstream-Contact: $maintainer" "$copyright" || fail "the copyright file's contact is not the maintainer"
for l in $(sed -n 's/^License: *//p' "$copyright" | sort -u); do
    awk -v l="$l" '$0 == "License: " l {getline; if ($0 ~ /^ /) found=1} END {exit !found}' "$copyright" ||
        fail "the copyright file does not spell out the licence $l"
done
echo "copyright: machine-readable, Files: *, licence $(sed -n 's/^License: *//p' "$copyright" | sort -u | tr '\n' ' ')spelled out"

# ---- the changelog: compressed at the highest level, its first entry this version, signed by the maintainer
changelog="$root/usr/share/doc/morvane/changelog.gz"
gzip -t "$changelog" || fail "the changelog is no gzip file"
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

# What the installed program connects to, starts, writes and reads, started
# as the menu starts it: test_footprint.sh.

# ---- by hand: a fresh Debian 12 root
if [ -n "${MORVANE_FRESH_ROOT:-}" ]; then
    fresh="$MORVANE_FRESH_ROOT"
    start_x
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
    wid=$(wait_window MORVANE 15) || { program_log; fail "the program installed in the fresh root shows no window"; }
    wait_painted "$wid" || fail "the program installed in the fresh root never drew its window"
    screenshot "$E2E_TMP/fresh.png"
    signal_program TERM
    wait_exit 5 || fail "the program in the fresh root did not end on SIGTERM"
    echo "fresh root: installed with apt, started, login window up; its output: $(program_log | tr '\n' ' ')"
    [ -n "${MORVANE_FRESH_SHOT:-}" ] && cp "$E2E_TMP/fresh.png" "$MORVANE_FRESH_SHOT"
fi
echo "PASS"
