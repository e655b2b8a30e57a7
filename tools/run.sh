#!/usr/bin/env bash
# Builds the game in release mode and starts it. Arguments go to the program ("-silent" opens
# on the options screen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
exec "$build/game/quorvane3" "$@"
