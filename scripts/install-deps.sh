#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing, for
# the needs named (build, run, test; all three when none is named).
#
#   install-deps.sh [build] [run] [test]
#   install-deps.sh --list [NEED...]     prints the packages of those needs
#
# Runs as root, or through sudo where there is one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
needs=("$@")
[ ${#needs[@]} -gt 0 ] || needs=(build run test)
for n in "${needs[@]}"; do
    case "$n" in
    build|run|test) ;;
    *) echo "install-deps.sh: unknown need '$n' (build, run or test)" >&2; exit 2 ;;
    esac
done

# "name   # need (why)": the name and the first word of the comment.
names=$(awk -v needs=" ${needs[*]} " '
    /^[[:space:]]*(#|$)/ { next }
    {
        need = $0; sub(/^[^#]*#?[[:space:]]*/, "", need); sub(/[^a-z].*/, "", need)
        if (need != "build" && need != "run" && need != "test") {
            print "install-deps.sh: packages.txt line " NR " names no need (build, run or test): " $0 > "/dev/stderr"
            exit 1
        }
        if (index(needs, " " need " ")) print $1
    }' "$here/packages.txt")
wanted=()
[ -z "$names" ] || mapfile -t wanted <<<"$names"
if $list; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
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
