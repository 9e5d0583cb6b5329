#!/usr/bin/env bash
# The Debian package the way Debian builds and checks it, in fresh roots of a
# release (debootstrap minbase), by hand as root (minutes each, and Debian's
# mirror), and in CI (clean, on Debian 13). Their figures are in
# docs/debian-package.md.
#
#   check-package.sh [--suite trixie|bookworm|sid] [clean] [repro] [piuparts] [autopkgtest]
#       (all four when none is named; the suite is this machine's release
#       unless named)
#
#   clean        the source package (scripts/package.sh --source) built in a
#                fresh root with its Build-Depends alone (apt-get build-dep),
#                by a user of its own, its stage suite run at build time; then
#                lintian on it there: no error, warning or info tag. Every
#                other check starts with this one and uses its packages.
#   repro        the same packages built by scripts/package.sh on a furnished
#                machine (this one, when it runs the suite; otherwise a fresh
#                root given every package of scripts/packages.txt), twice, the
#                second time under another time zone, locale and umask: every
#                binary package must be the same to the byte as the clean one
#   piuparts     installs, removes and purges the packages in a clean root,
#                and installs them over the previous version when there is one
#                (MORVANE_PREVIOUS_DEB=an earlier morvane .deb of that suite,
#                or MORVANE_PREVIOUS_REV=a git revision to build it from with
#                that revision's scripts/package.sh on this machine, for this
#                machine's suite): nothing may be left behind
#   autopkgtest  each test of debian/tests against the installed packages, on
#                a fresh testbed of its own (autopkgtest's chroot runner on a
#                fresh root each, thrown away afterwards)
#
# A fresh root mounts what a real machine has: /proc, /sys, /dev, /dev/pts
# and a tmpfs on /dev/shm. Work folder: build-package/checks/SUITE
# (MORVANE_CHECK_DIR); mirror: MORVANE_MIRROR (http://deb.debian.org/debian).
# Ends with one line for each check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
suite="$host_suite"
checks=()
while [ $# -gt 0 ]; do
    case "$1" in
    --suite) suite="$2"; shift 2 ;;
    clean|repro|piuparts|autopkgtest) checks+=("$1"); shift ;;
    *) echo "check-package.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
case "$suite" in
bookworm|trixie|sid) ;;
*) echo "check-package.sh: the suite is trixie, bookworm or sid, not '$suite'" >&2; exit 2 ;;
esac
[ ${#checks[@]} -gt 0 ] || checks=(clean repro piuparts autopkgtest)
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: run it as root (debootstrap, chroot, piuparts)" >&2; exit 1; }
work="${MORVANE_CHECK_DIR:-$root/build-package/checks/$suite}"
mirror="${MORVANE_MIRROR:-http://deb.debian.org/debian}"
mkdir -p "$work" && work=$(cd "$work" && pwd)
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
seconds() { echo $(( $(date +%s) - $1 )); }
wants() { local c; for c in "${checks[@]}"; do [ "$c" = "$1" ] && return 0; done; return 1; }
results=()

# This machine needs debootstrap, and piuparts and autopkgtest for theirs:
# test packages of scripts/packages.txt.
needs=(debootstrap dpkg-source)
wants piuparts && needs+=(piuparts)
wants autopkgtest && needs+=(autopkgtest)
for p in "${needs[@]}"; do
    command -v "$p" >/dev/null || { "$root/scripts/install-deps.sh" test; break; }
done

# ---- fresh roots: one debootstrap, kept as a tarball for the run, unpacked
# anew for every root; each mounted as a real machine is, unmounted and
# removed at the end.
mounted=()
roots=()
finish() {
    local m r
    for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do umount -l "${mounted[m]}" 2>/dev/null || true; done
    for r in "${roots[@]}"; do rm -rf --one-file-system "$r"; done
    rm -f "$work/base.tar"
}
trap finish EXIT
base_tar() {
    [ -s "$work/base.tar" ] && return 0
    local t0 dir="$work/base"
    t0=$(date +%s)
    rm -rf "$dir"
    debootstrap --variant=minbase "$suite" "$dir" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log"; echo "check-package.sh: debootstrap $suite failed" >&2; exit 1; }
    # The mirror's copy of unstable can be past its index's Valid-Until date.
    [ "$suite" != sid ] || echo 'Acquire::Check-Valid-Until "false";' >"$dir/etc/apt/apt.conf.d/99valid-until"
    tar -C "$dir" -cf "$work/base.tar" .
    rm -rf "$dir"
    echo "root: debootstrap --variant=minbase $suite in $(seconds "$t0") s"
}
fresh_root() {
    local dir="$1" m
    base_tar
    rm -rf "$dir" && mkdir -p "$dir"
    roots+=("$dir")
    tar -C "$dir" -xf "$work/base.tar"
    chmod 755 "$dir"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    for m in proc sys dev dev/pts dev/shm; do
        case "$m" in
        proc) mount -t proc proc "$dir/proc" ;;
        sys) mount -t sysfs sys "$dir/sys" ;;
        dev) mount --bind /dev "$dir/dev" ;;
        dev/pts) mount -t devpts devpts "$dir/dev/pts" ;;
        dev/shm) mount -t tmpfs -o mode=1777 shm "$dir/dev/shm" ;;
        esac
        mounted+=("$dir/$m")
    done
}
unmount_root() {
    local dir="$1" m
    for m in dev/shm dev/pts dev sys proc; do umount -l "$dir/$m" 2>/dev/null || true; done
}
in_root() { local dir="$1"; shift; chroot "$dir" env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

# lintian on a .changes inside a root: no error, warning or info tag. (A
# lintian older than the package's Standards-Version names no fault of the
# package in saying so.)
lintian_in() {
    local dir="$1" changes="$2" log="$3"
    in_root "$dir" apt-get install -y -q --no-install-recommends lintian >"$log.install" 2>&1 ||
        { tail -n 20 "$log.install"; return 1; }
    in_root "$dir" chroot --userspec=builder:builder / env HOME=/home/builder sh -c '
        standards=$(sed -n "s/^Standards-Version: *//p" "$1")
        known=$(grep -ho "\"version\" *: *\"[0-9.]*\"" /usr/share/lintian/data/debian-policy/releases.json |
            sed "s/.*\"\([0-9.]*\)\"$/\1/" | sort -V | tail -n 1)
        suppress=""
        if dpkg --compare-versions "$known" lt "$standards"; then
            suppress="--suppress-tags newer-standards-version"
            echo "lintian $(lintian --version | cut -d" " -f2) knows policy up to $known; the package follows $standards"
        fi
        lintian -I -E --pedantic --fail-on error,warning,info $suppress "$2"' _ \
        "/build/src/morvane-$version/debian/control" "$changes" >"$log" 2>&1
}

# ---- clean: the source package built with its Build-Depends alone
t0=$(date +%s)
clean="$work/clean"
rm -rf "$clean" && mkdir -p "$clean"
"$root/scripts/package.sh" --source "$clean/source" >/dev/null
builder="$work/root-clean"
fresh_root "$builder"
mkdir -p "$builder/build/in" "$builder/build/src"
cp "$clean/source/morvane_$version.dsc" "$clean/source/morvane_$version.tar.xz" "$builder/build/in/"
in_root "$builder" sh -c "apt-get update -q && apt-get install -y -q --no-install-recommends dpkg-dev" >"$work/clean-setup.log" 2>&1 ||
    { tail -n 20 "$work/clean-setup.log"; exit 1; }
in_root "$builder" sh -c "cd /build/src && dpkg-source -x ../in/morvane_$version.dsc && useradd --create-home builder &&
    chown -R builder:builder /build" >>"$work/clean-setup.log" 2>&1 || { tail -n 20 "$work/clean-setup.log"; exit 1; }
in_root "$builder" sh -c "cd /build/src/morvane-$version && apt-get build-dep -y -q --no-install-recommends ./" \
    >"$work/clean-build-dep.log" 2>&1 || { tail -n 30 "$work/clean-build-dep.log"; exit 1; }
echo "clean: $(grep -c '^Setting up' "$work/clean-build-dep.log") packages for the Build-Depends in $(seconds "$t0") s"
t1=$(date +%s)
in_root "$builder" env DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}" \
    chroot --userspec=builder:builder / sh -c "cd /build/src/morvane-$version && HOME=/home/builder dpkg-buildpackage -us -uc" \
    >"$work/clean-build.log" 2>&1 ||
    { tail -n 60 "$work/clean-build.log"; echo "clean: dpkg-buildpackage failed (the whole log: $work/clean-build.log)" >&2; exit 1; }
stage=$(grep -E '^[0-9]+% tests passed' "$work/clean-build.log" | tail -n 1 || true)
[ -n "$stage" ] || [[ "${DEB_BUILD_OPTIONS:-}" == *nocheck* ]] ||
    { echo "clean: the build ran no stage suite (the log: $work/clean-build.log)" >&2; exit 1; }
echo "clean: built in $(seconds "$t1") s; stage suite at build time: ${stage:-not run (nocheck)}"
changes_in_root="/build/src/morvane_${version}_${arch}.changes"
lintian_in "$builder" "$changes_in_root" "$work/clean-lintian.log" ||
    { cat "$work/clean-lintian.log"; echo "clean: lintian found errors, warnings or info tags" >&2; exit 1; }
sed 's/^/clean: /' "$work/clean-lintian.log"
cp "$builder"/build/src/*_"$version"* "$clean/"
changes="$clean/morvane_${version}_${arch}.changes"
unmount_root "$builder"; rm -rf --one-file-system "$builder"
results+=("clean: $suite, built with its Build-Depends alone, $stage, lintian clean, in $(seconds "$t0") s")

for c in "${checks[@]}"; do
case "$c" in
clean) ;;
repro)
    t0=$(date +%s)
    out="$work/furnished"
    rm -rf "$out" "$out-2"
    if [ "$suite" = "$host_suite" ]; then
        where="this machine"
        "$root/scripts/package.sh" "$out" >/dev/null
        (umask 0002; TZ=Asia/Tokyo LC_ALL=C.UTF-8 LANG=C.UTF-8 "$root/scripts/package.sh" "$out-2" >/dev/null)
    else
        where="a $suite root with every package of scripts/packages.txt"
        furnished="$work/root-furnished"
        fresh_root "$furnished"
        in_root "$furnished" sh -c "apt-get update -q && apt-get install -y -q --no-install-recommends git ca-certificates" \
            >"$work/furnished.log" 2>&1 || { tail -n 20 "$work/furnished.log"; exit 1; }
        git clone -q --no-hardlinks "$root" "$furnished/root/morvane"
        in_root "$furnished" sh -c 'cd /root/morvane && scripts/install-deps.sh build run test' >>"$work/furnished.log" 2>&1 ||
            { tail -n 20 "$work/furnished.log"; exit 1; }
        in_root "$furnished" env DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-}" sh -c 'cd /root/morvane && scripts/package.sh /root/out &&
            (umask 0002; TZ=Asia/Tokyo LC_ALL=C.UTF-8 LANG=C.UTF-8 scripts/package.sh /root/out-2)' >>"$work/furnished.log" 2>&1 ||
            { tail -n 30 "$work/furnished.log"; exit 1; }
        cp -r "$furnished/root/out" "$out" && cp -r "$furnished/root/out-2" "$out-2"
        unmount_root "$furnished"; rm -rf --one-file-system "$furnished"
    fi
    same=true
    for deb in "$clean"/*_"$arch".deb; do
        name=$(basename "$deb")
        for other in "$out/$name" "$out-2/$name"; do
            if ! cmp -s "$deb" "$other"; then
                same=false
                echo "repro: $name DIFFERS between the clean build and $other" >&2
            fi
        done
        cmp -s "$deb" "$out/$name" && cmp -s "$deb" "$out-2/$name" &&
            echo "repro: $name the same to the byte in the clean root and twice on $where ($(sha256sum <"$deb" | cut -c1-16)...)"
    done
    # The source package: the one the clean root was given, and both of
    # the furnished machine's.
    for f in "$out"/*.tar.* "$out"/*.dsc; do
        cmp -s "$f" "$clean/source/$(basename "$f")" && cmp -s "$f" "$out-2/$(basename "$f")" &&
            echo "repro: $(basename "$f") the same as well" || echo "repro: $(basename "$f") differs"
    done
    $same || { echo "repro: FAIL (diffoscope shows where: diffoscope $clean/morvane_${version}_$arch.deb $out/morvane_${version}_$arch.deb)" >&2; exit 1; }
    results+=("repro: the .debs of the clean root and of $where (twice, TZ, locale and umask changed) the same to the byte, SOURCE_DATE_EPOCH $(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp), in $(seconds "$t0") s")
    ;;
piuparts)
    t0=$(date +%s)
    base_tar
    gzip -c "$work/base.tar" >"$work/piuparts-base.tgz"
    previous=()
    prev_deb="${MORVANE_PREVIOUS_DEB:-}"
    if [ -z "$prev_deb" ] && [ -n "${MORVANE_PREVIOUS_REV:-}" ]; then
        [ "$suite" = "$host_suite" ] ||
            { echo "piuparts: MORVANE_PREVIOUS_REV builds on this machine ($host_suite): give MORVANE_PREVIOUS_DEB for $suite" >&2; exit 2; }
        rm -rf "$work/previous" && mkdir -p "$work/previous/src"
        git -C "$root" archive "$MORVANE_PREVIOUS_REV" | tar -x -C "$work/previous/src"
        # (its tree is no git work tree: the search for one stops at its folder)
        (cd "$work/previous/src" && GIT_CEILING_DIRECTORIES="$work/previous" bash scripts/package.sh "$work/previous/out" \
            >"$work/previous/build.log" 2>&1) ||
            { tail -n 30 "$work/previous/build.log"; exit 1; }
        prev_deb=$(ls "$work/previous/out"/morvane_*_"$arch".deb | head -n 1)
    fi
    if [ -n "$prev_deb" ]; then
        # The previous version in a repository of its own: piuparts installs
        # it with apt first, then these packages over it, then purges.
        repo="$work/previous-repo"
        rm -rf "$repo" && mkdir -p "$repo"
        cp "$prev_deb" "$repo/"
        (cd "$repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
        previous=(--bindmount "$repo" --extra-repo "deb [trusted=yes] file://$repo ./")
        echo "piuparts: the previous version: $(dpkg-deb -f "$prev_deb" Package) $(dpkg-deb -f "$prev_deb" Version) from $(basename "$prev_deb")"
    else
        echo "piuparts: no previous version given (MORVANE_PREVIOUS_DEB, MORVANE_PREVIOUS_REV): no upgrade test"
    fi
    # Debian 13's debconf keeps a folder of its own in its cache
    # (/var/cache/debconf/tmp.ci), which newer piuparts pass over and Debian
    # 12's does not: it is no file of this package.
    piuparts -b "$work/piuparts-base.tgz" -d "$suite" -m "$mirror" "${previous[@]}" -i /var/cache/debconf/tmp.ci/ \
        -l "$work/piuparts.log" "$changes" >/dev/null 2>&1 ||
        { grep -E 'ERROR|FAIL' "$work/piuparts.log" | tail -n 30; echo "piuparts: FAIL (the whole log: $work/piuparts.log)" >&2; exit 1; }
    rm -f "$work/piuparts-base.tgz"
    grep -E 'INFO: (PASS|Installation of)' "$work/piuparts.log" | sed 's/^[0-9ms.]* INFO: /piuparts: /'
    results+=("piuparts: $suite, $(grep -c 'INFO: PASS' "$work/piuparts.log") passes, in $(seconds "$t0") s (the log: $work/piuparts.log)")
    ;;
autopkgtest)
    t0=$(date +%s)
    tests=$(sed -n 's/^Tests: *//p' "$root/debian/tests/control" | tr ', ' '\n\n' | sed '/^$/d')
    passed=()
    for t in $tests; do
        t1=$(date +%s)
        bed="$work/root-autopkgtest-$t"
        fresh_root "$bed"
        rm -rf "$work/autopkgtest-$t"
        rc=0
        autopkgtest --test-name "$t" "$changes" -o "$work/autopkgtest-$t" -- chroot "$bed" >"$work/autopkgtest-$t.log" 2>&1 || rc=$?
        unmount_root "$bed"; rm -rf --one-file-system "$bed"
        cat "$work/autopkgtest-$t/summary" 2>/dev/null || true
        [ "$rc" -eq 0 ] || { tail -n 40 "$work/autopkgtest-$t.log"; echo "autopkgtest: $t: exit status $rc (the whole log: $work/autopkgtest-$t.log)" >&2; exit 1; }
        passed+=("$t ($(seconds "$t1") s)")
    done
    results+=("autopkgtest: $suite, each test on a fresh testbed of its own: ${passed[*]} passed, in $(seconds "$t0") s")
    ;;
esac
done
printf 'check-package: %s\n' "${results[@]}"
