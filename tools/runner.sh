#!/usr/bin/env bash
# Builds the game in release mode and runs the headless runner qv_runner, which plays a game
# without a window. Arguments go to the runner (--help lists them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
exec "$build/tools/runner/qv_runner" "$@"
