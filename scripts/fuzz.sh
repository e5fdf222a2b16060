#!/usr/bin/env bash
# Runs the libFuzzer targets of the sanitizer build (build-asan/fuzz/fuzz_<name>) for a
# bounded time each with a fixed seed, starting from a seed corpus the project makes: the
# target's regression corpus (fuzz/corpus/<name>/) and the pack's own files of its kind.
# Fails on the first crash, leak or timeout and names the input that caused it.
# Usage: fuzz.sh [seconds per target, default 12] [target ...]   (build with build.sh --asan)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-12}
[ $# -gt 0 ] && shift
build=build-asan
work=$build/fuzz-work
resources=$build/resources
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/targets/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

if ! cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_all > "$build/fuzz-build.log" 2>&1; then
  tail -60 "$build/fuzz-build.log"
  echo "fuzz: building the targets failed"
  exit 1
fi

# Copies up to 40 of the pack's files matching the patterns, smallest first.
pack_files() {
  local into=$1 prefix=$2
  shift 2
  local pattern f n=0
  for pattern in "$@"; do
    while IFS= read -r f; do
      if [ -n "$prefix" ]; then
        { printf "$prefix"; cat "$f"; } > "$into/pack-$(basename "$f")"
      else
        cp "$f" "$into/pack-$(basename "$f")"
      fi
      n=$((n + 1))
      if [ $n -ge 40 ]; then return 0; fi
    done < <(find "$resources" -maxdepth 1 -type f -name "$pattern" -printf '%s %p\n' 2>/dev/null | sort -n | cut -d' ' -f2-)
  done
  # A loop's status is its last test's, which under set -e would end the script unexplained.
  return 0
}

for t in "${targets[@]}"; do
  binary=$build/fuzz/fuzz_$t
  [ -x "$binary" ] || { echo "fuzz: no target $t"; exit 1; }
  seeds=$work/$t/seeds
  corpus=$work/$t/corpus
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  cp fuzz/corpus/"$t"/* "$seeds"/ 2>/dev/null || true
  case $t in
    images) pack_files "$seeds" "" '*.png' '*.jpg' ;;
    plist) pack_files "$seeds" "" '*.plist' ;;
    bmfont) pack_files "$seeds" "" '*.fnt' ;;
    scene) pack_files "$seeds" "" '*.sbi' ;;
    skeleton) pack_files "$seeds" '\x00' '*.json'; pack_files "$seeds" '\x01' '*.atlas' ;;
    csv) pack_files "$seeds" "" '*.csv' ;;
    decryptor) pack_files "$seeds" "" '*.csv' '*.fnt' ;;
  esac
  echo "fuzz: $t for ${seconds}s ($(ls "$seeds" | wc -l) seeds)"
  if ! "$binary" -seed=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=262144 \
      -close_fd_mask=1 -print_final_stats=0 -artifact_prefix="$work/$t/" "$corpus" "$seeds" \
      > "$work/$t/log" 2>&1; then
    tail -60 "$work/$t/log"
    echo "fuzz: $t failed; the input is in $work/$t/ (crash-*, leak-*, timeout-*)"
    exit 1
  fi
  grep -E "^#[0-9]+.*DONE" "$work/$t/log" | tail -1 || true
done
echo "fuzz: every target ran clean"
