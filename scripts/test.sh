#!/usr/bin/env bash
# Installs what is missing, builds, then runs every test with ctest.
# Usage: test.sh [--asan] [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

mode=()
if [ "${1:-}" = "--asan" ]; then mode=(--asan); shift; fi
dir=$(bash scripts/build.sh "${mode[@]}" | tail -n 1)

cd "$dir"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
