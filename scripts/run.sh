#!/usr/bin/env bash
# Installs what is missing, builds, then runs the game. Extra arguments go to the game
# (for example --frames 300). With no display it renders offscreen and stops by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/app/game "$@"
