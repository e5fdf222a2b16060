#!/usr/bin/env bash
# Configures and builds one build folder. Usage: build.sh [--asan]
# The folder is build/ (build-asan/ with --asan); JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
extra=()
if [ "${1:-}" = "--asan" ]; then
  dir=build-asan
  extra=(-DE2D_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${extra[@]}"
fi
jobs=${JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs"
