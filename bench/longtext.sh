#!/usr/bin/env bash
# What a long text costs the staging, for texts of 10^3, 10^6 and 4 x 10^6
# characters:
#   - on the real display (Xvfb, no window manager; quiet, then with every
#     core kept busy): the FBI road with the e-mail address, the phone number
#     and, during the emission, the console's command field holding the text
#     (bench/road.sh with LONG_TEXT): each milestone's error, the worst stall
#     of the windows' thread, and how long a key in the long command field
#     takes to reach the screen;
#   - on the loop thread alone (offscreen, morvane-longtext): what a paint, a
#     key, a caret move, Home, End, select all and copy, a paste and the trace
#     window's e-mail line cost.
#
#   bench/longtext.sh [BUILD_DIR] [N...]     (defaults: build/, 1000 1000000 4000000)
#   LOADS=quiet bench/longtext.sh ...        the quiet machine alone (on a shared
#                                            machine: no busy loops of its own)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 1000000 4000000)
cmake --build "$build" --target morvane-longtext >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for n in "${sizes[@]}"; do
    LONG_TEXT="$n" ROADS=fbi "$root/bench/road.sh" "$build" >"$out/road.$n" 2>&1 || { cat "$out/road.$n"; exit 1; }
done

python3 "$root/bench/longtext.py" "$out" "${sizes[@]}"
echo
echo "Loop thread alone (offscreen):"
(cd "$build" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build/xdg-runtime" bench/morvane-longtext "${sizes[@]}")
