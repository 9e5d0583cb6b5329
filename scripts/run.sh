#!/usr/bin/env bash
# Installs what building and running MORVANE need (nothing of the test suite),
# builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build run
"$root/scripts/build.sh" --program "$root/build"
cd "$root/build"
exec ./morvane
