#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing, for
# the needs named (build, run, test; all three when none is named).
#
#   install-deps.sh [build] [run] [test]
#   install-deps.sh --list [--fresh] [NEED...]   prints the packages of those
#                       needs; --fresh: as on a machine with nothing installed
#
# The release is /etc/os-release's (Debian 12, 13, or the one in the making,
# which has no number yet and counts as newer than every numbered one);
# MORVANE_DEBIAN_RELEASE=N names another.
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

# The release's number: VERSION_ID, or from the code name where there is none
# (testing and unstable); a release not known here counts as the newest.
release_number() {
    local id="" codename=""
    if [ -r /etc/os-release ]; then
        id=$(. /etc/os-release && echo "${VERSION_ID:-}")
        codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    fi
    case "$id" in
    [0-9]*) echo "${id%%.*}"; return ;;
    esac
    case "$codename" in
    bookworm) echo 12 ;;
    trixie) echo 13 ;;
    forky) echo 14 ;;
    *) echo 99 ;;
    esac
}
release="${MORVANE_DEBIAN_RELEASE:-$(release_number)}"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# "name   # need[, if A or B is installed] (why)": the name, the first word of
# the comment, and the packages of the condition.
lines=$(awk -v needs=" ${needs[*]} " -v release="$release" '
    /^[[:space:]]*(#|$)/ { next }
    {
        need = $0; sub(/^[^#]*#?[[:space:]]*/, "", need); sub(/[^a-z].*/, "", need)
        if (need != "build" && need != "run" && need != "test") {
            print "install-deps.sh: packages.txt line " NR " names no need (build, run or test): " $0 > "/dev/stderr"
            exit 1
        }
        # ", Debian N and later" / ", Debian N and earlier": this release only
        if (match($0, /#[^(]*, Debian [0-9]+ and (later|earlier)/)) {
            r = substr($0, RSTART, RLENGTH); sub(/.*, Debian /, "", r)
            n = r + 0
            if (r ~ /later$/ && release + 0 < n) next
            if (r ~ /earlier$/ && release + 0 > n) next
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
