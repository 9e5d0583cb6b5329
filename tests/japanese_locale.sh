#!/bin/bash
# The windows under a Japanese desktop: the font list then names the IPA faces
# in Japanese ("IPAゴシック"), and no installed face may be reported missing.
# The labels must still fit their boxes.   Usage: japanese_locale.sh TESTS_BINARY
#
# The locale must be there for real: where the system has no ja_JP.UTF-8, it
# is built into a folder of the test's own (localedef, from the sources of
# Debian's "locales" package; LOCPATH points there). Where it cannot be had,
# the test says so and ends with status 77, which ctest shows as skipped.
set -u
loc=ja_JP.UTF-8
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

in_effect() { [ -z "$(LC_ALL=$loc locale 2>&1 >/dev/null)" ] && [ "$(LC_ALL=$loc locale charmap 2>/dev/null)" = UTF-8 ]; }

if ! in_effect; then
    built=$(localedef -i ja_JP -f UTF-8 "$scratch/$loc" 2>&1)
    export LOCPATH=$scratch
    if ! in_effect; then
        [ -n "$built" ] && echo "$built"
        echo "SKIP: no $loc locale on this system, and none could be built (localedef needs the \"locales\" package's sources: scripts/install-deps.sh test installs it)"
        exit 77
    fi
fi

out=$(LANG=$loc LC_ALL=$loc LANGUAGE=ja "$1" --gtest_filter='Labels.EveryLabelFitsTheBoxItWasLaidOutFor' 2>&1)
rc=$?
if grep -q "is not installed" <<<"$out"; then
    grep "is not installed" <<<"$out"
    echo "FAIL: an installed face was reported missing under a Japanese locale"
    exit 1
fi
if [ $rc -ne 0 ]; then
    echo "$out"
    echo "FAIL: the labels do not fit under a Japanese locale"
    exit 1
fi
if ! grep -q "\[  PASSED  \] 1 test" <<<"$out"; then
    echo "$out"
    echo "FAIL: the label test did not run"
    exit 1
fi
where=$loc
[ -n "${LOCPATH:-}" ] && where="$loc (built in $LOCPATH)"
echo "ok: under $where no face reported missing, every label fits"
