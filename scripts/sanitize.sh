#!/usr/bin/env bash
# Builds MORVANE under AddressSanitizer and UndefinedBehaviorSanitizer (the
# "asan" preset, in build-asan/) and runs the stage suite and the monkey test
# under them: any sanitizer report, any leak or any failed test fails the run.
#
# The monkey runs one process per seed, side by side. Its short form (20 000
# events over all seeds) is the default; the long form by hand:
#   MORVANE_MONKEY_EVENTS=1000000 scripts/sanitize.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$(nproc)"

build="$root/build-asan"
tests="$build/tests/morvane_tests"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Fontconfig keeps its font cache for the life of the process, and Qt never
# hands it back: reported as a leak at exit, it is none of the program's.
cat >"$logs/lsan.supp" <<'SUPP'
leak:libfontconfig.so
SUPP

mkdir -p "$logs/xdg" && chmod 700 "$logs/xdg"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$logs/xdg" QT_LOGGING_RULES='*.debug=false'
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$logs/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# A run is clean when it passed and no sanitizer spoke up.
check() {
    local name="$1" status="$2" log="$3"
    if [ "$status" != 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$log"; then
        echo "FAIL: $name (status $status)"
        grep -v 'This plugin does not support' "$log" | tail -n 80
        return 1
    fi
}

# A hang (a loop that never hands control back) fails the run instead of
# stalling it: the short form gets ten minutes a process, the long form a day.
limit=600
[ -n "${MORVANE_MONKEY_EVENTS:-}" ] && limit=86400
export limit

t0=$(date +%s)
status=0
timeout -k 10 "$limit" "$tests" --gtest_filter='-Seeds/Monkey.*' >"$logs/suite.log" 2>&1 || status=$?
check "stage suite" "$status" "$logs/suite.log"
echo "stage suite: $(grep -E '^\[  PASSED  \]' "$logs/suite.log") under ASan+UBSan, no report, no leak ($(( $(date +%s) - t0 )) s)"

t0=$(date +%s)
mapfile -t seeds < <("$tests" --gtest_list_tests --gtest_filter='Seeds/Monkey.*' 2>/dev/null |
    awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
[ ${#seeds[@]} -gt 0 ] || { echo "FAIL: no monkey seeds"; exit 1; }
printf '%s\n' "${seeds[@]}" | xargs -P "$(nproc)" -I{} sh -c \
    'timeout -k 10 "$limit" "$1" --gtest_filter="$2" >"$3/$(echo "$2" | tr / _).log" 2>&1; echo $? >"$3/$(echo "$2" | tr / _).status"' \
    _ "$tests" {} "$logs"
failed=0
for s in "${seeds[@]}"; do
    f="$logs/$(echo "$s" | tr / _)"
    check "$s" "$(cat "$f.status" 2>/dev/null || echo none)" "$f.log" || failed=1
    grep '^monkey seed' "$f.log" || true
done
[ "$failed" = 0 ] || exit 1
echo "monkey: ${#seeds[@]} seeds, ${MORVANE_MONKEY_EVENTS:-20000} events in all, under ASan+UBSan, no report, no leak ($(( $(date +%s) - t0 )) s)"
