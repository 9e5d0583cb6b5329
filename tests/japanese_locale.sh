#!/bin/bash
# The windows under a Japanese desktop: the font list then names the IPA faces
# in Japanese ("IPAゴシック"), and no installed face may be reported missing.
# The labels must still fit their boxes.   Usage: japanese_locale.sh TESTS_BINARY
set -u
out=$(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LANGUAGE=ja "$1" --gtest_filter='Labels.EveryLabelFitsTheBoxItWasLaidOutFor' 2>&1)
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
echo "ok: no face reported missing, every label fits"
