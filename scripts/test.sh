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

# One test more at a time than there are cores: the two-process binary mostly waits on the clock.
(cd "$dir" && ctest --output-on-failure -j "$((${JOBS:-$(nproc)} + 1))" "$@")
# The sanitizer build also fuzzes every reader of outside bytes briefly (FUZZ_SECONDS each).
if [ "$dir" = build-asan ] && [ -d build-asan/fuzz ]; then
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-12}"
fi
