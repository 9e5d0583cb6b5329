#!/usr/bin/env bash
# The Debian packages: scripts/package.sh builds the source package and the
# binary packages with dpkg-buildpackage from this source tree; the binary
# package declares the packages the program needs at run time; its files
# unpack (dpkg -x, into a scratch root: nothing touches this machine's
# system) into the layout the menu expects. (What the installed program
# touches when it runs: test_footprint.sh.)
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
# that may run beside it and time what it sees. The build's own stage suite is
# left out (nocheck): the suite this test belongs to runs it already, and the
# packages come out the same to the byte either way (scripts/check-package.sh
# builds them with it).
DEB_BUILD_OPTIONS="parallel=2 nocheck" "$src/scripts/package.sh" "$out" >"$E2E_TMP/package.log" 2>&1 ||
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
# (Qt's core library is libqt6core6t64 since Debian 13's 64-bit time change.)
for p in libqt6widgets6 libqt6gui6 'libqt6core6\(t64\)\{0,1\}' qt6-qpa-plugins libcanberra0 libxcb1 \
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
    # (the stage suite's at build time, marked <!nocheck>, are test or run packages: GoogleTest, the windows' faces)
    { listed_need build; listed_need test; listed_need run; } | grep -qx "$p" || fail "the build dependency $p is not in scripts/packages.txt"
done
echo "scripts/packages.txt: its run packages are the package's dependencies and recommendations, its build packages the build dependencies"

# ---- lintian on the .changes (the source package and both binary packages):
# no error, warning or info tag; a pedantic one stands only where
# docs/debian-package.md says why
if command -v lintian >/dev/null; then
    # A lintian older than the package's Standards-Version (Debian 12's knows
    # policy up to 4.6.2) names no fault of the package in saying so.
    suppress=()
    standards=$(sed -n 's/^Standards-Version: *//p' "$src/debian/control")
    known=$(grep -ho '"version" *: *"[0-9.]*"' /usr/share/lintian/data/debian-policy/releases.json 2>/dev/null |
        sed 's/.*"\([0-9.]*\)"$/\1/' | sort -V | tail -n 1)
    if [ -n "$known" ] && dpkg --compare-versions "$known" lt "$standards"; then
        suppress=(--suppress-tags newer-standards-version)
        echo "lintian: knows policy up to $known, the package follows $standards: newer-standards-version not counted"
    fi
    lintian -I -E --pedantic --fail-on error,warning,info "${suppress[@]}" "$changes" >"$E2E_TMP/lintian.log" 2>&1 ||
        { cat "$E2E_TMP/lintian.log"; fail "lintian found errors, warnings or info tags"; }
    grep -E '^[PX]: ' "$E2E_TMP/lintian.log" || true
    echo "lintian: no error, warning or info tag on the source and binary packages ($(grep -cE '^P: ' "$E2E_TMP/lintian.log") pedantic, $(grep -cE '^X: ' "$E2E_TMP/lintian.log") experimental)"
else
    echo "lintian: not installed, not checked"
fi

# ---- the files
root="$E2E_TMP/root"
dpkg -x "$deb" "$root"
for f in usr/lib/morvane/morvane usr/share/morvane/granted.wav usr/share/applications/morvane.desktop \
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
cmp -s "$root/usr/share/morvane/granted.wav" "$(dirname "$0")/../../assets/granted.wav" || fail "granted.wav differs from the asset"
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
