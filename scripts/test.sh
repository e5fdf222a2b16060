#!/usr/bin/env bash
# Installs what is missing, builds, then runs every test with ctest.
# Usage: test.sh [--asan] [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

mode=()
dir=build
if [ "${1:-}" = "--asan" ]; then mode=(--asan); dir=build-asan; shift; fi
bash scripts/build.sh "${mode[@]}"

# The two-process binary's programs mostly wait on the clock (a sixth of a core between them): it
# runs in a ctest of its own beside the others rather than in one of their slots. Its output
# follows theirs. Tests labelled long (runs of several minutes) are left out; `ctest -L long` runs
# them.
two='^online_two_process_tests'
status=0
if [ $# -eq 0 ]; then
  (cd "$dir" && ctest --output-on-failure -R "$two" > two-process-tests.log 2>&1) &
  side=$!
  (cd "$dir" && ctest --output-on-failure -j "${JOBS:-$(nproc)}" -E "$two" -LE long) || status=$?
  wait "$side" || status=$?
  cat "$dir/two-process-tests.log"
else
  (cd "$dir" && ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@") || status=$?
fi
[ "$status" -eq 0 ] || exit "$status"
# The sanitizer build also fuzzes every reader of outside bytes briefly (FUZZ_SECONDS each).
if [ "$dir" = build-asan ] && [ -d build-asan/fuzz ]; then
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-12}"
fi
