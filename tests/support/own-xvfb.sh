#!/usr/bin/env bash
# Runs one command under an X server of its own (Xvfb with GLX), so tests that move the pointer
# or depend on the window's focus can run side by side. Xvfb picks a free display itself
# (-displayfd), so parallel starts cannot race for a number. The screen size is
# QV_SCREEN (default 1024x768x24). Usage: own-xvfb.sh command [args...]
set -uo pipefail
screen=${QV_SCREEN:-1024x768x24}
fifo=$(mktemp -u /tmp/qv-xvfb-XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" +extension GLX -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
server=$!
read -r display <"$fifo"
rm -f "$fifo"
if [[ -z ${display:-} ]]; then
  echo "own-xvfb.sh: Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
export SDL_VIDEODRIVER=x11
# Many of these run side by side: Mesa's software renderer would start a drawing thread per
# core in each of them. Two each keep the machine from drowning in threads.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
if [[ ${QV_LEAK_CHECK:-0} == 1 ]]; then
  # A case that must end without a leak of ours: LeakSanitizer on, the leaks of the libraries
  # of others (Mesa, X, OpenAL ...) suppressed by leaks.supp. The library beside the test
  # executable that keeps dlclose from unmapping the OpenGL driver is preloaded, so those
  # suppressions see the driver's frames (ASan then need not come first in the list).
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=1:verify_asan_link_order=0"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-}${LSAN_OPTIONS:+:}suppressions=$(cd "$(dirname "$0")" && pwd)/leaks.supp"
  keep=$(dirname "$1")/libqv_keeploaded.so
  [[ -f $keep ]] && export LD_PRELOAD="$keep${LD_PRELOAD:+:}${LD_PRELOAD:-}"
else
  # Mesa leaks at exit under LeakSanitizer; drawing tests run without leak checks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
fi
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
