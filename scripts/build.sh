#!/usr/bin/env bash
# Configures and builds one build folder. Usage: build.sh [--asan]
# The folder is build/ (build-asan/ with --asan); JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: build.sh [-h | --help] [--asan]"
  echo "Configures and builds build/, or with --asan build-asan/ (clang, the address and"
  echo "undefined-behaviour sanitizers). JOBS=N limits the parallel jobs; E2D_CMAKE_ARGS adds"
  echo "cache settings, applied on every run."
}

dir=build
extra=()
case "$#:${1:-}" in
  0:) ;;
  1:--asan)
    dir=build-asan
    extra=(-DE2D_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    ;;
  1:-h | 1:--help) usage; exit 0 ;;
  *) echo "build.sh: unknown argument '$*'" >&2; usage >&2; exit 2 ;;
esac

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
