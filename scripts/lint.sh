#!/usr/bin/env bash
# The format and lint gates of the C++ sources (ui/, app/, windows/, tests/,
# tools/, bench/): every file laid out as .clang-format says, and clean under
# the checks of .clang-tidy. Prints each finding; fails on any.
#
#   scripts/lint.sh [BUILD]   BUILD: a configured build whose
#                             compile_commands.json the lint reads (a clang
#                             build: build-clang, of the "clang" preset)
#   LINT=format scripts/lint.sh   the format alone (no build needed)
#
# To lay a file out: clang-format -i FILE. The tree is laid out by Debian 12's
# clang-format 14; other releases lay some lines out otherwise (Debian 13's
# clang-format 19 indents a lambda in a call's arguments anew, among others),
# so there the format gate says so and is not run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build-clang}"
cd "$root"
mapfile -t sources < <(git ls-files -- 'ui/*.cpp' 'ui/*.h' 'app/*.cpp' 'app/*.h' 'windows/*.cpp' 'windows/*.h' \
    'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
status=0

layout_version=14
version=$(clang-format --version | sed -nE 's/.*version ([0-9]+)\..*/\1/p')
if [ "$version" != "$layout_version" ]; then
    echo "lint: the format gate not run: the tree is laid out by clang-format $layout_version, this is clang-format ${version:-of no known version}"
elif ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "lint: files not laid out as .clang-format says (clang-format -i FILE lays one out)"
    status=1
fi
[ "${LINT:-}" = format ] && exit $status

[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json (cmake --preset clang makes one)"; exit 1; }
# The translation units of the build; the headers are linted through them.
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$' | grep -v '^tests/layering/')
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" "${units[@]/#/$root/}" >"$build/clang-tidy.log" 2>&1; then
    grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u
    echo "lint: clang-tidy found the above (the whole output: $build/clang-tidy.log)"
    status=1
fi
exit $status
