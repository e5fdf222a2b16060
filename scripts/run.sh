#!/usr/bin/env bash
# Installs what is missing, builds the game alone (optimised, with debug info, in its own
# build-run/ folder: no tests), then runs it. Extra arguments go to the game (for example
# --frames 300). With no display it renders offscreen and stops by itself.
set -euo pipefail
cd "$(dirname "$0")/.."

# The game's options, checked here before the build; those of the second list take a value,
# as the next word or after "=".
game_flags=(--fixed-step --unpaced --bot --version)
game_valued=(--window-size --frames --screenshot --log-level --touches --trace --clock)
usage() {
  echo "usage: run.sh [-h | --help] [GAME OPTION ...]"
  echo "Builds the game in build-run/ and runs it with the options given; build-run/app/game --help"
  echo "explains them. JOBS=N limits the parallel compile jobs."
  echo "The game's options: ${game_flags[*]} ${game_valued[*]/%/ VALUE}"
}
listed() {
  local want=$1 name
  shift
  for name in "$@"; do [ "$name" = "$want" ] && return 0; done
  return 1
}
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  arg=${args[i]}
  if [ "$arg" = -h ] || [ "$arg" = --help ]; then
    usage
    exit 0
  elif listed "$arg" "${game_flags[@]}"; then
    continue
  elif listed "$arg" "${game_valued[@]}" && [ $((i + 1)) -lt ${#args[@]} ]; then
    i=$((i + 1))
  elif [[ "$arg" == --*=* ]] && listed "${arg%%=*}" "${game_valued[@]}"; then
    continue
  else
    echo "run.sh: unknown or incomplete game option '$arg'" >&2
    usage >&2
    exit 2
  fi
done

bash scripts/setup.sh
if [ ! -f build-run/build.ninja ]; then
  cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DE2D_BUILD_TESTS=OFF
fi
cmake --build build-run -j "${JOBS:-$(nproc)}" --target game
exec ./build-run/app/game "$@"
