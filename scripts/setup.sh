#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Does nothing when all of them are already installed.
set -euo pipefail

case "$#:${1:-}" in
  0:) ;;
  1:-h | 1:--help)
    echo "usage: setup.sh [-h | --help]"
    echo "Installs the Debian packages the build, the tests and the game need (with sudo when not"
    echo "root); does nothing when all of them are installed."
    exit 0
    ;;
  *) echo "setup: unknown argument '$*'" >&2; echo "usage: setup.sh [-h | --help]" >&2; exit 2 ;;
esac

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev
  clang clang-format lld llvm-14-dev libclang-rt-14-dev
  libpng-dev libjpeg62-turbo-dev libtiff-dev libwebp-dev
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
  libcurl4-openssl-dev libssl-dev zlib1g-dev
  libtinyxml2-dev libminizip-dev libxxhash-dev rapidjson-dev uthash-dev
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libopenal-dev libsndfile1-dev libmpg123-dev
  libsqlite3-dev libplist-dev libcpp-httplib-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  xvfb openssl
  tesseract-ocr tesseract-ocr-chi-sim
  libsfml-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Another package install (a second set-up, an automatic update) holds the package manager's
# locks for minutes: wait for them as long as apt waits for its own. apt waits for the dpkg
# lock by itself; the lists and archives locks it refuses at once, so those are asked again.
LOCK_WAIT="${SETUP_LOCK_WAIT:-600}"
LOCK_POLL="${SETUP_LOCK_POLL:-2}"
apt_get() {
  local err deadline=$((SECONDS + LOCK_WAIT)) told=""
  err="$(mktemp)"
  while true; do
    if $SUDO apt-get -o DPkg::Lock::Timeout="$LOCK_WAIT" "$@" 2>"$err"; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    if ! grep -q 'Could not get lock' "$err" || [ "$SECONDS" -ge "$deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      return 1
    fi
    if [ -z "$told" ]; then
      echo "setup: another package install holds $(grep -o 'lock /[^ .]*' "$err" | head -1 | cut -c6-); waiting up to ${LOCK_WAIT} s"
      told=1
    fi
    sleep "$LOCK_POLL"
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
