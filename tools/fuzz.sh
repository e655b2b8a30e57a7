#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (a clang configuration of their own in build/fuzz)
# and runs each one on a scratch copy of its seed corpus, so new inputs never land in git.
#
#   tools/fuzz.sh                 every target for 5000 runs or 20 seconds, whichever comes first
#   tools/fuzz.sh --long          every target for 10^6 runs or one hour, whichever comes first
#   tools/fuzz.sh [--long] NAME.. only the targets named (IniLoader, CSV, GDDSReader, ...)
#
# Exits non-zero when any target crashes, hangs, leaks or breaks a reader's promise; the input
# that did it is kept under build/fuzz/artifacts/<target>/. Mend the reader, then copy the input
# into tests/fuzz/corpus/<target>/ as a regression case.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

runs=5000
seconds=20
if [[ ${1:-} == --long ]]; then
  runs=1000000
  seconds=3600
  shift
fi

command -v clang++-14 >/dev/null || { echo "fuzz.sh: clang++-14 is needed" >&2; exit 1; }
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF -DQV_SANITIZE=OFF >/dev/null
# The fuzz targets only: the game and the tools are not needed here.
targets=()
if (($#)); then
  for name in "$@"; do targets+=("${name%_fuzz}"); done
else
  for src in "$root"/tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi
cmake --build "$build" -j"${QV_FUZZ_JOBS:-8}" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for name in "${targets[@]}"; do
  corpus="$scratch/$name"
  artifacts="$build/artifacts/$name"
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  if [[ -d $root/tests/fuzz/corpus/$name ]]; then cp -r "$root/tests/fuzz/corpus/$name/." "$corpus/"; fi
  echo "== $name: $runs runs or $seconds s"
  # Paths are absolute: each target changes its working folder to a scratch folder of its own.
  if "$build/tests/fuzz/${name}_fuzz" -runs="$runs" -max_total_time="$seconds" -timeout=10 \
       -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$scratch/$name.log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|Done )' "$scratch/$name.log" || true
  else
    status=1
    tail -n 60 "$scratch/$name.log"
    echo "== $name FAILED; the input is in $artifacts/" >&2
  fi
done
exit $status
