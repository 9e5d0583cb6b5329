#!/usr/bin/env bash
# By hand, as root: CI as on a new machine. A fresh Debian root of the suite
# given (debootstrap minbase, and git; Debian 12 unless told), mounted as a
# real machine is (/proc, /sys, /dev, /dev/pts, a tmpfs on /dev/shm), a clone
# of this checkout's HEAD inside it, and there `.ci/run` -- the README's test
# command, the clang build's stage suite, the sanitizer run and the package's
# clean build on Debian 13 --
# held to the cores given, while every other core of the machine is kept busy
# by a load of this script's own (ended, by its pids, when the run ends).
#
#   scripts/fresh-root-ci.sh [--suite trixie|bookworm|sid] [--cores LIST] [--no-load] [--keep] [--root DIR] [--rev REV]
#       --suite NAME   the release of the root (default bookworm)
#       --cores LIST   the cores the run may use (taskset's list; default 0,1)
#       --rev REV      the commit to clone (default: HEAD)
#       --no-load      leave the other cores alone
#       --keep         keep the root afterwards (default: removed)
#       --root DIR     where to make the root (default: a new folder in /var/tmp)
#
# Prints the run's own output into DIR.log and, at the end, one line:
#   fresh-root-ci: <status> in <seconds> s on cores <LIST>, <summary of ctest>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cores=0,1 load=true keep=false root="" rev=HEAD suite=bookworm
while [ $# -gt 0 ]; do
    case "$1" in
    --suite) suite="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --no-load) load=false; shift ;;
    --keep) keep=true; shift ;;
    --root) root="$2"; shift 2 ;;
    --rev) rev="$2"; shift 2 ;;
    *) echo "fresh-root-ci.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
case "$suite" in
bookworm|trixie|sid) ;;
*) echo "fresh-root-ci.sh: the suite is trixie, bookworm or sid, not '$suite'" >&2; exit 2 ;;
esac
[ "$(id -u)" = 0 ] || { echo "fresh-root-ci.sh: needs root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-root-ci.sh: needs debootstrap (scripts/install-deps.sh test)" >&2; exit 1; }
[ -n "$root" ] || root=$(mktemp -d /var/tmp/morvane-fresh.XXXXXX)
mkdir -p "$root"
# The root's top folder is "/" inside it: open to every user, as on a real
# machine (mktemp makes it the owner's alone, and then a test's user of its
# own, as sway runs, cannot load a library).
chmod 755 "$root"
log="$root.log"

loaders=()
mounted=()
finish() {
    local p m
    for p in "${loaders[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${loaders[@]}"; do wait "$p" 2>/dev/null || true; done
    for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do umount -l "${mounted[m]}" 2>/dev/null || true; done
    $keep || rm -rf --one-file-system "$root"
}
trap finish EXIT

debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$root" http://deb.debian.org/debian >"$log" 2>&1 ||
    { tail -n 20 "$log"; echo "fresh-root-ci.sh: debootstrap $suite failed" >&2; exit 1; }
# The mirror's copy of unstable can be past its index's Valid-Until date.
[ "$suite" != sid ] || echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99valid-until"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for m in proc sys dev dev/pts; do
    case "$m" in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    dev) mount --bind /dev "$root/dev" ;;
    dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
    esac
    mounted+=("$root/$m")
done
mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounted+=("$root/dev/shm")
git clone -q --no-hardlinks "$here" "$root/root/morvane"
git -C "$root/root/morvane" checkout -q --detach "$(git -C "$here" rev-parse "$rev")"

# The cores of a taskset list ("0,1", "0-3,8"), one a line.
expand_cores() {
    tr ',' '\n' <<<"$1" | awk -F- '{ last = NF == 2 ? $2 : $1; for (i = $1; i <= last; i++) print i }'
}
if $load; then
    # One busy loop on every core outside the run's, bounded to 3 hours, at
    # the lowest priority: the cores stay busy, other work there goes first.
    for c in $(seq 0 $(( $(getconf _NPROCESSORS_ONLN) - 1 ))); do
        expand_cores "$cores" | grep -qx "$c" && continue
        taskset -c "$c" nice -n 19 timeout 3h sh -c 'while :; do :; done' &
        loaders+=($!)
    done
fi

t0=$(date +%s)
status=0
taskset -c "$cores" chroot "$root" env -i HOME=/root TERM=dumb LANG=C.UTF-8 CI=true \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /root/morvane && bash .ci/run' >>"$log" 2>&1 || status=$?
took=$(( $(date +%s) - t0 ))
summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
failed=$(sed -n '/The following tests FAILED/,/^Errors/p' "$log" | grep -E '^\s+[0-9]+ - ' | tr -s ' ' | tr '\n' ';' || true)
echo "fresh-root-ci: $(git -C "$here" rev-parse --short "$rev") on $suite $([ "$status" = 0 ] && echo green || echo "red (status $status)") in $took s on cores $cores$($load && echo ", ${#loaders[@]} other cores busy"), ${summary:-no ctest summary}${failed:+; failed:$failed} (log: $log)"
exit "$status"
