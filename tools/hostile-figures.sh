#!/usr/bin/env bash
# Prints the hostile-file figures as a Markdown table: for each case of the hostile-file test
# (tests/hostile), without its file and with it, the peak resident memory and the times to the
# first frame, to the new (or saved) game loaded and to the turn's report. A stage not reached
# within the wait shows "hangs". Usage: tools/hostile-figures.sh [build folder] [wait seconds]
# (default build/release and 60; a Release build with -DQV_BUILD_TESTS=ON). Cases run one after
# another under one X server, so their times do not compete.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
wait=${2:-60}
cmake --build "$build" --target QVHostile_test >/dev/null
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
# The test fails where the game does not hold; the figures are what is wanted here.
QV_HOSTILE_FIGURES=$rows QV_PLAYER_TIMEOUT=$wait QV_SCREEN=1024x768x24 \
  "$root/tests/support/own-xvfb.sh" "$build/tests/QVHostile_test" >/dev/null 2>&1 || true
echo "| case | run | peak RSS | first frame | game loaded | turn | reports of the file | outcome |"
echo "| --- | --- | ---: | ---: | ---: | ---: | --- | --- |"
cat "$rows"
