#!/usr/bin/env bash
# Builds the game in release mode and runs it. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [[ -x "$build/tools/runner/qv_runner" ]]; then
  exec "$build/tools/runner/qv_runner" "$@"
fi
echo "Built. The game has nothing to run yet: the headless runner comes next."
