#!/usr/bin/env bash
# Builds MORVANE's Debian source package and binary packages the way Debian
# builds them: dpkg-buildpackage -us -uc on debian/ (debhelper's CMake
# support), in a fresh copy of the source tree's tracked files,
# DIR/morvane-VERSION (DIR is build-package/ unless given). The .dsc, the
# source tarball, the .debs, the .buildinfo and the .changes land in DIR,
# with the build's log, dpkg-buildpackage.log. A compiler warning fails it.
# Prints the paths of the .changes and of the packages.
#
#   package.sh [DIR]
#   package.sh --source [DIR]    the source package alone (the .dsc and its
#                                tarball, by dpkg-source): needs nothing but
#                                dpkg-dev, installs nothing
#
# Extra options for dpkg-buildpackage go in MORVANE_DPKG_BUILDPACKAGE
# (e.g. "-b" for the binary packages alone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source_only=false
[ "${1:-}" = --source ] && { source_only=true; shift; }
dir="${1:-$root/build-package}"
mkdir -p "$dir" && dir=$(cd "$dir" && pwd)
$source_only || "$root/scripts/install-deps.sh" build

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
src="$dir/morvane-$version"
rm -rf "$src"
rm -f "$dir"/morvane_"$version"[._]* "$dir"/morvane-dbgsym_"$version"_*
mkdir -p "$src"
# The tracked files as they are in the work tree (build folders, editor
# leftovers and the like stay out); from an unpacked source package, all of it.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z | while IFS= read -r -d '' f; do [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -xf - -C "$src"
else
    (cd "$root" && tar --exclude-vcs --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$src"
fi
[ -f "$src/debian/control" ] || { echo "package.sh: debian/control is not among the tracked files" >&2; exit 1; }
# The copy's modes and times as the tree's content alone makes them (the
# changelog's date, read and write for the owner, read for the others), so
# that the source package, too, comes out the same from the same files.
chmod -R u+rwX,go+rX,go-w "$src"
find "$src" -exec touch -h -d "@$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)" {} +
if $source_only; then
    (cd "$dir" && dpkg-source --build "morvane-$version") >"$dir/dpkg-source.log" 2>&1 ||
        { cat "$dir/dpkg-source.log"; exit 1; }
    rm -rf "$src"
    ls -1 "$dir"/morvane_"$version".dsc
    exit 0
fi

# Whatever of debian/control's Build-Depends is missing (debhelper, above the
# program's own build packages), as Debian installs a source's build needs.
if ! dpkg-checkbuilddeps "$src/debian/control" >/dev/null 2>&1; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends "$src/" >"$dir/build-dep.log" 2>&1 ||
        { cat "$dir/build-dep.log"; exit 1; }
fi

log="$dir/dpkg-buildpackage.log"
(cd "$src" && dpkg-buildpackage -us -uc ${MORVANE_DPKG_BUILDPACKAGE:-}) >"$log" 2>&1 ||
    { tail -n 60 "$log"; echo "package.sh: dpkg-buildpackage failed (the whole log: $log)" >&2; exit 1; }
if grep -nE '(^|: )warning: ' "$log" | grep -vE '^[0-9]+:dpkg-' >"$dir/warnings.log"; then
    cat "$dir/warnings.log"
    echo "package.sh: the build gave compiler warnings (the whole log: $log)" >&2
    exit 1
fi
rm -rf "$src"
ls -1 "$dir"/morvane_"$version"_*.changes "$dir"/*_"$version"_*.deb
