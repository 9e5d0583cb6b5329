#!/usr/bin/env bash
# The longer checks of the Debian package, run by hand as root (minutes each,
# and they need the network to Debian's mirror; the test suite leaves them
# out). Their figures are in docs/debian-package.md.
#
#   check-package.sh [repro] [piuparts] [autopkgtest]     (all three when none is named)
#
#   repro        builds the packages twice with scripts/package.sh, in two
#                folders, under another time zone, locale and umask the second
#                time: the binary packages must be the same to the byte
#   piuparts     installs, removes and purges the packages in a clean Debian 12
#                root, and installs them over the previous version when there
#                is one (MORVANE_PREVIOUS_DEB=an earlier morvane .deb, or
#                MORVANE_PREVIOUS_REV=a git revision to build it from with
#                that revision's scripts/package.sh): nothing may be left behind
#   autopkgtest  runs debian/tests against the installed packages in a clean
#                Debian 12 root (autopkgtest's chroot runner on a fresh
#                debootstrap, thrown away afterwards)
#
# Work folder: build-package/checks (MORVANE_CHECK_DIR); mirror:
# MORVANE_MIRROR (http://deb.debian.org/debian).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="${MORVANE_CHECK_DIR:-$root/build-package/checks}"
mirror="${MORVANE_MIRROR:-http://deb.debian.org/debian}"
checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(repro piuparts autopkgtest)
for c in "${checks[@]}"; do
    case "$c" in repro|piuparts|autopkgtest) ;; *) echo "check-package.sh: unknown check '$c'" >&2; exit 2 ;; esac
done
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: run it as root (debootstrap, chroot, piuparts)" >&2; exit 1; }
"$root/scripts/install-deps.sh" build test
mkdir -p "$work" && work=$(cd "$work" && pwd)
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
seconds() { local t0=$1; echo $(( $(date +%s) - t0 )); }

packages="$work/packages"
t0=$(date +%s)
"$root/scripts/package.sh" "$packages" >/dev/null
echo "built in $(seconds "$t0") s: $(cd "$packages" && ls *.dsc *.deb | tr '\n' ' ')"
changes="$packages/morvane_${version}_${arch}.changes"

# A clean Debian 12 root, made anew for each check that needs one.
base_root() {
    local dir="$1"
    rm -rf "$dir"
    debootstrap --variant=minbase bookworm "$dir" "$mirror" >"$dir.log" 2>&1 ||
        { tail -n 20 "$dir.log"; echo "check-package.sh: debootstrap failed" >&2; exit 1; }
}

for c in "${checks[@]}"; do
case "$c" in
repro)
    t0=$(date +%s)
    other="$work/repro"
    (umask 0002; TZ=Asia/Tokyo LC_ALL=C.UTF-8 LANG=C.UTF-8 "$root/scripts/package.sh" "$other" >/dev/null)
    same=true
    for deb in "$packages"/*_"$arch".deb; do
        if cmp -s "$deb" "$other/$(basename "$deb")"; then
            echo "repro: $(basename "$deb") the same to the byte ($(sha256sum <"$deb" | cut -c1-16)...)"
        else
            same=false
            echo "repro: $(basename "$deb") DIFFERS between the builds" >&2
        fi
    done
    for f in "$packages"/*.tar.* "$packages"/*.dsc; do
        cmp -s "$f" "$other/$(basename "$f")" && echo "repro: $(basename "$f") the same as well" ||
            echo "repro: $(basename "$f") differs"
    done
    $same || exit 1
    echo "repro: two builds in $(seconds "$t0") s, SOURCE_DATE_EPOCH $(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp) from the changelog"
    ;;
piuparts)
    t0=$(date +%s)
    base_root "$work/piuparts-root"
    tar -C "$work/piuparts-root" -czf "$work/piuparts-base.tgz" .
    rm -rf "$work/piuparts-root"
    previous=()
    prev_deb="${MORVANE_PREVIOUS_DEB:-}"
    if [ -z "$prev_deb" ] && [ -n "${MORVANE_PREVIOUS_REV:-}" ]; then
        rm -rf "$work/previous" && mkdir -p "$work/previous/src"
        git -C "$root" archive "$MORVANE_PREVIOUS_REV" | tar -x -C "$work/previous/src"
        (cd "$work/previous/src" && bash scripts/package.sh "$work/previous/out" >"$work/previous/build.log" 2>&1) ||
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
    piuparts -b "$work/piuparts-base.tgz" -d bookworm -m "$mirror" "${previous[@]}" \
        -l "$work/piuparts.log" "$changes" >/dev/null 2>&1 ||
        { grep -E 'ERROR|FAIL' "$work/piuparts.log" | tail -n 30; echo "piuparts: FAIL (the whole log: $work/piuparts.log)" >&2; exit 1; }
    grep -E 'INFO: (PASS|Installation of)' "$work/piuparts.log" | sed 's/^[0-9ms.]* INFO: /piuparts: /'
    echo "piuparts: passed in $(seconds "$t0") s (the log: $work/piuparts.log)"
    ;;
autopkgtest)
    t0=$(date +%s)
    base_root "$work/autopkgtest-root"
    rm -rf "$work/autopkgtest-out"
    rc=0
    autopkgtest "$changes" -o "$work/autopkgtest-out" -- chroot "$work/autopkgtest-root" >"$work/autopkgtest.log" 2>&1 || rc=$?
    rm -rf "$work/autopkgtest-root"
    cat "$work/autopkgtest-out/summary"
    [ "$rc" -eq 0 ] || { echo "autopkgtest: exit status $rc (the whole log: $work/autopkgtest.log)" >&2; exit 1; }
    echo "autopkgtest: passed in $(seconds "$t0") s (the log: $work/autopkgtest.log)"
    ;;
esac
done
