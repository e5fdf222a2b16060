#!/usr/bin/env bash
# Installs what is missing, builds, then runs with ctest every test not labelled long (with extra
# ctest arguments, the tests they choose); with --asan, then fuzzes every target briefly.
# Usage: test.sh [--asan] [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

mode=()
dir=build
if [ "${1:-}" = "--asan" ]; then mode=(--asan); dir=build-asan; shift; fi
# The CI's plain build shares build/ and leaves it configured without tests, batched and with
# its own warning and debug settings: configured back to the test build's defaults here, or the
# run would find no test to run.
if [ "$dir" = build ] && grep -qs '^E2D_BUILD_TESTS:BOOL=OFF' build/CMakeCache.txt; then
  E2D_CMAKE_ARGS="${E2D_CMAKE_ARGS:-} -DE2D_BUILD_TESTS=ON -UE2D_UNITY -UE2D_WERROR -UE2D_DEBUG_INFO"
  export E2D_CMAKE_ARGS
fi
bash scripts/build.sh "${mode[@]}"

# The two-process binary's programs mostly wait on the clock (a sixth of a core between them): it
# runs in a ctest of its own beside the others rather than in one of their slots. Its output
# follows theirs. Tests labelled long (runs of several minutes) are left out; `ctest -L long` runs
# them.
two='^online_two_process_tests'
status=0
if [ $# -eq 0 ]; then
  (cd "$dir" && ctest --output-on-failure --no-tests=error -R "$two" > two-process-tests.log 2>&1) &
  side=$!
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "${JOBS:-$(nproc)}" -E "$two" -LE long) || status=$?
  wait "$side" || status=$?
  cat "$dir/two-process-tests.log"
else
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "${JOBS:-$(nproc)}" "$@") || status=$?
fi
[ "$status" -eq 0 ] || exit "$status"
# The sanitizer build also fuzzes every reader of outside bytes briefly (FUZZ_SECONDS each).
if [ "$dir" = build-asan ] && [ -d build-asan/fuzz ]; then
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-12}"
fi
