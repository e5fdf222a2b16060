#!/usr/bin/env bash
# Installs what is missing, builds the game alone (optimised, with debug info, in its own
# build-run/ folder: no tests), then runs it. Extra arguments go to the game (for example
# --frames 300). With no display it renders offscreen and stops by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build-run/build.ninja ]; then
  cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DE2D_BUILD_TESTS=OFF
fi
cmake --build build-run -j "${JOBS:-$(nproc)}" --target game
exec ./build-run/app/game "$@"
