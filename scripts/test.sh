#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs the
# whole test suite: the stage tests (headless) and the real-display tests
# (Xvfb, with and without openbox). Prints ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build run test
"$root/scripts/build.sh" "$root/build"
cd "$root/build"
jobs=$(nproc)
ctest --output-on-failure --parallel "$jobs" --timeout 300
