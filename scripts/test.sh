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

cd "$dir"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
