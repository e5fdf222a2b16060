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

# The compiler cache keys on paths relative to the checkout, so a clone in another folder hits.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# Depend mode takes the included files from the compiler's dependency output instead of running
# the preprocessor first: a miss (every compile on a fresh machine) then costs no more than the
# compile alone, where preprocessing twice made a header's compile half as long again.
export CCACHE_DEPEND="${CCACHE_DEPEND:-true}"

# E2D_CMAKE_ARGS: extra cache settings (e.g. -DE2D_DEBUG_INFO=lines), applied on every run.
if [ ! -f "$dir/build.ninja" ] || [ -n "${E2D_CMAKE_ARGS:-}" ]; then
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -G Ninja "${extra[@]}" ${E2D_CMAKE_ARGS:-}
fi
jobs=${JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs"
