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

python3 - "$out" "${sizes[@]}" <<'PY'
import re, sys
out, sizes = sys.argv[1], sys.argv[2:]
rows, stall, key = {}, {}, {}
order = []
for n in sizes:
    text = open("%s/road.%s" % (out, n)).read().splitlines()
    start = next(i for i, l in enumerate(text) if l.startswith("Milestones"))
    for l in text[start + 1:]:
        if not l.strip():
            break
        m = re.match(r"(.*?)\s+(\d+)\s+(\S+)\s+(\S+)$", l)
        label = m.group(1)
        if label not in rows:
            rows[label] = {}
            order.append((label, m.group(2)))
        rows[label][n] = (m.group(3), m.group(4))
    for l in text:
        m = re.match(r"(quiet|busy)\s+long text of \d+ characters: worst stall (\S+) ms.*screen after (.*)$", l)
        if m:
            stall.setdefault(n, {})[m.group(1)] = m.group(2)
            key.setdefault(n, {})[m.group(1)] = m.group(3).replace(" ms", "")
print("Real display (Xvfb, no window manager), the FBI road with texts of N characters; ms, quiet / busy")
print("%-52s %8s" % ("", "designed") + "".join(" %19s" % ("N = %s" % n) for n in sizes))
for label, designed in order:
    print("%-52s %8s" % (label + ", error", designed) + "".join(" %19s" % ("%s / %s" % rows[label].get(n, ("-", "-"))) for n in sizes))
print("%-52s %8s" % ("worst stall of the windows' thread", "") + "".join(" %19s" % ("%s / %s" % (stall[n]["quiet"], stall[n]["busy"])) for n in sizes))
print("%-52s %8s" % ("a key in the long command field, to the screen", "") + "".join(" %19s" % ("%s / %s" % (key[n]["quiet"], key[n]["busy"])) for n in sizes))
PY
echo
echo "Loop thread alone (offscreen):"
(cd "$build" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build/xdg-runtime" bench/morvane-longtext "${sizes[@]}")
