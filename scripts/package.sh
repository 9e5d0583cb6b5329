#!/usr/bin/env bash
# Builds the Debian package of MORVANE with CPack: a release build of the
# program in build-package/ (or the folder given), where a compiler warning is
# an error, then the .deb beside it.
# Prints the path of the package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="${1:-$root/build-package}"
mkdir -p "$dir" && dir=$(cd "$dir" && pwd)
"$root/scripts/install-deps.sh" build
# With the hardening flags that Debian builds its packages with, all of them.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" --parallel --target morvane
(cd "$dir" && cpack -G DEB >"$dir/cpack.log" 2>&1) || { cat "$dir/cpack.log"; exit 1; }
ls -1 "$dir"/morvane_*.deb
