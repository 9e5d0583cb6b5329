#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing, for
# the needs named (build, run, test; all three when none is named).
#
#   install-deps.sh [build] [run] [test]
#   install-deps.sh --list [--fresh] [NEED...]   prints the packages of those
#                       needs; --fresh: as on a machine with nothing installed
#
# Runs as root, or through sudo where there is one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=false
fresh=false
[ "${1:-}" = --list ] && { list=true; shift; }
$list && [ "${1:-}" = --fresh ] && { fresh=true; shift; }
needs=("$@")
[ ${#needs[@]} -gt 0 ] || needs=(build run test)
for n in "${needs[@]}"; do
    case "$n" in
    build|run|test) ;;
    *) echo "install-deps.sh: unknown need '$n' (build, run or test)" >&2; exit 2 ;;
    esac
done

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# "name   # need[, if A or B is installed] (why)": the name, the first word of
# the comment, and the packages of the condition.
lines=$(awk -v needs=" ${needs[*]} " '
    /^[[:space:]]*(#|$)/ { next }
    {
        need = $0; sub(/^[^#]*#?[[:space:]]*/, "", need); sub(/[^a-z].*/, "", need)
        if (need != "build" && need != "run" && need != "test") {
            print "install-deps.sh: packages.txt line " NR " names no need (build, run or test): " $0 > "/dev/stderr"
            exit 1
        }
        cond = ""
        if (match($0, /#[[:space:]]*[a-z]+, if [a-z0-9.+ -]+ is installed/)) {
            cond = substr($0, RSTART, RLENGTH); sub(/^[^,]*, if /, "", cond); sub(/ is installed$/, "", cond)
            gsub(/ or /, " ", cond)
        }
        if (index(needs, " " need " ")) print $1 " " cond
    }' "$here/packages.txt")
# A condition counts what this same run installs as well as what is already
# there: on a new machine the test set brings pulseaudio, and the sound
# library must then come with its PulseAudio plug-in in the same run.
wanted=()
while read -r name cond; do
    [ -n "$name" ] && [ -z "$cond" ] && wanted+=("$name")
done <<<"$lines"
in_wanted() { local w; for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done; return 1; }
while read -r name cond; do
    [ -n "$name" ] && [ -n "$cond" ] || continue
    any=false
    for c in $cond; do
        in_wanted "$c" && any=true
        $fresh || { installed "$c" && any=true; }
    done
    $any && wanted+=("$name")
done <<<"$lines"
if $list; then
    [ ${#wanted[@]} -eq 0 ] || printf '%s\n' "${wanted[@]}"
    exit 0
fi

missing=()
for p in "${wanted[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps.sh: these packages are missing, and installing them needs root:" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing (${needs[*]}): ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
