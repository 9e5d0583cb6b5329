#!/usr/bin/env bash
# Configures and builds MORVANE in build/ (or the folder given): everything,
# the tests, tools and benchmarks included, or only the targets named after
# the folder. --program: the program alone (BUILD_TESTING=OFF), which needs
# none of the test packages.
#
#   build.sh [--program] [DIR [TARGET...]]
#   MORVANE_WARNINGS_AS_ERRORS=ON build.sh ...   a compiler warning fails the
#                                                build (CI builds so)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
testing=ON
[ "${1:-}" = --program ] && { testing=OFF; shift; }
dir="${1:-$root/build}"
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${MORVANE_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$dir" --parallel "${targets[@]}"
