#!/usr/bin/env bash
# Installs what is missing, builds, then runs with ctest every test not labelled long (with extra
# ctest arguments, the tests they choose); with --asan, then fuzzes every target briefly.
# Usage: test.sh [-h | --help] [--asan] [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: test.sh [-h | --help] [--asan] [CTEST ARGUMENT ...]"
  echo "Builds build/ (build-asan/ with --asan, which then fuzzes every target FUZZ_SECONDS, default"
  echo "12) and runs every test not labelled long, or the tests the ctest arguments choose."
}
# Each option given for ctest must be one that ctest --help lists (a short one may carry its
# value, as -j6; a long one after "=").
check_ctest_arguments() {
  local known arg
  known=" $(ctest --help | grep -E '^  -' | sed 's/ *= .*//' | tr ', ' '\n\n' | sed -n 's/^\(-[^=<]*\).*/\1/p' | tr '\n' ' ') "
  for arg in "$@"; do
    case "$arg" in
      --*=*) arg=${arg%%=*} ;;
      -[!-]?*) [[ "$known" == *" $arg "* ]] || arg=${arg:0:2} ;;
      -*) ;;
      *) continue ;;
    esac
    if [[ "$known" != *" $arg "* ]]; then
      echo "test.sh: '$arg' is no option of test.sh or ctest" >&2
      usage >&2
      exit 2
    fi
  done
}

mode=()
dir=build
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  --asan) mode=(--asan); dir=build-asan; shift ;;
esac
# Checked before the packages are installed when ctest is there already, after otherwise.
if command -v ctest >/dev/null; then check_ctest_arguments "$@"; fi
bash scripts/setup.sh
check_ctest_arguments "$@"
# The CI's plain build shares build/ and leaves it configured without tests, optimised and with
# its own warning and debug settings: configured back to the test build's defaults here, or the
# run would find no test to run.
if [ "$dir" = build ] && grep -qs '^E2D_BUILD_TESTS:BOOL=OFF' build/CMakeCache.txt; then
  E2D_CMAKE_ARGS="${E2D_CMAKE_ARGS:-} -DE2D_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Debug -UE2D_UNITY -UE2D_WERROR -UE2D_DEBUG_INFO"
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
