#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test: the headless
# ones first, then those that draw, under Xvfb with Mesa. Usage: tools/test.sh [ctest args]
# tools/test.sh --release [ctest args]: the same suite in an optimised build without the
# sanitizers (build/release-tests) and without the fuzz runs, which have a clang build of their
# own. The screens are the same in both builds. Each loop test (a "serial" folder) runs every
# case on an X server of its own of 1024 x 768 and, for the game's, of 1366 x 768; the programs
# a folder's tests.cmake names run once more on the sizes it gives them (the front end and the
# game screen on 1920 x 1080, the voter details on 1279 x 1024, 1280 x 1024 and 1600 x 1200, ...).
# The scripted player plays on 1920 x 1080, 1366 x 768 and 1024 x 768. The shared-screen
# drawing tests run on 1024 x 768 (label display1366: 1366 x 768) and keep to the window sizes
# their fixtures ask for, which a larger screen would replace by its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=0
if [[ ${1:-} == --release ]]; then
  release=1
  shift
fi
"$root/tools/install-deps.sh"
build="$root/build/asan"
config=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON)
if ((release)); then
  build="$root/build/release-tests"
  config=(-DCMAKE_BUILD_TYPE=Release -DQV_SANITIZE=OFF)
  export QV_SKIP_FUZZ=${QV_SKIP_FUZZ:-1}
fi
jobs=$(nproc)
launcher=()
# A compiler cache, where the machine has one, makes a rebuild after a small change quick.
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" "${config[@]}" -DQV_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# HTTP tests talk only to servers on 127.0.0.1; no proxy may take the request elsewhere.
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY ALL_PROXY all_proxy
export NO_PROXY=127.0.0.1,localhost

status=0
# The readers of outside input (mods, saves, data) are fuzzed for a short, bounded time each.
if [[ ${QV_SKIP_FUZZ:-0} != 1 ]]; then
  "$root/tools/fuzz.sh" || status=1
fi

cd "$build"
# Every test but the shared-server drawing ones; the serial tests and the scripted player
# (label "player") start an X server of their own per case.
ctest --output-on-failure -j"$jobs" -LE '^display' "$@" || status=1

# Mesa and libdbus leak at exit under LeakSanitizer; drawing tests run without leak checks.
export SDL_VIDEODRIVER=x11
# Drawing tests run side by side; Mesa's software renderer keeps to two threads in each.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
run_display() { # label, screen
  if ctest -N -L "^$1\$" | grep -q 'Total Tests: [1-9]'; then
    xvfb-run -a -s "-screen 0 $2 +extension GLX" ctest --output-on-failure -j"$jobs" -L "^$1\$" "${@:3}" || status=1
  fi
}
run_display display 1024x768x24 "$@"
run_display display1366 1366x768x24 "$@"
exit $status
