#!/usr/bin/env bash
# Runs the libFuzzer targets of the sanitizer build (build-asan/fuzz/fuzz_<name>) for a
# bounded time each with a fixed seed, starting from a seed corpus the project makes: the
# target's regression corpus (fuzz/corpus/<name>/) and the pack's own files of its kind.
# Fails on a crash, leak or timeout and names the input that caused it.
# Usage: fuzz.sh [-h | --help] [seconds per target, default 12] [target ...]   (build with build.sh --asan)
# JOBS targets run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: fuzz.sh [-h | --help] [SECONDS] [TARGET ...]"
  echo "Fuzzes each target (all of fuzz/targets/ by default) for SECONDS (default 12) in build-asan/."
  echo "The targets: ${known[*]}"
}
refuse() {
  echo "fuzz: $1" >&2
  usage >&2
  exit 2
}

known=()
for src in fuzz/targets/*.cpp; do known+=("$(basename "$src" .cpp)"); done
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
seconds=${1:-12}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || refuse "SECONDS is a whole number of seconds, not '$seconds'"
[ $# -gt 0 ] && shift
build=build-asan
work=$build/fuzz-work
resources=$build/resources
targets=("$@")
for t in "${targets[@]}"; do
  [[ " ${known[*]} " == *" $t "* ]] || refuse "no target '$t'"
done
if [ ${#targets[@]} -eq 0 ]; then
  targets=("${known[@]}")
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

# Up to 8 of the system's font files that fit the length limit, as face inputs of the fonts target.
system_fonts() {
  local into=$1 f n=0
  while IFS= read -r f; do
    { printf '\x00\x10'; cat "$f"; } > "$into/system-$(basename "$f")"
    n=$((n + 1))
    if [ $n -ge 8 ]; then return 0; fi
  done < <(find /usr/share/fonts -type f \( -name '*.ttf' -o -name '*.otf' \) -size -255k -printf '%s %p\n' 2>/dev/null |
    sort -n | cut -d' ' -f2-)
  return 0
}

# The longest input a target is given. The realtime readers' cost grows with every byte of a
# message, and a 64 KiB mutation (the length the kept 64 KiB inputs would lead to) costs them
# some twenty times a 4 KiB one, which still holds every kind and nesting of value: they get
# 4 KiB, and cover more in their time. So do the skeleton readers, whose pack files run to
# 40 KiB and more: at 4 KiB they run some fourteen times the inputs to the same coverage.
# The CSV reader makes an object of every field, and its inputs soon grow to the limit: at
# 8 KiB it runs five times the inputs it runs at 16 KiB, to the same coverage.
# The regression tests replay the kept inputs whole.
max_len_of() {
  case $1 in
    realtime_messages | realtime_values | skeleton) echo 4096 ;;
    csv) echo 8192 ;;
    *) echo 262144 ;;
  esac
}

# Runs one target for its time; its status goes to a file, read once every target has run.
# No single request may pass 288 MiB: the inflater and the image decoders allow themselves at most
# 256 MiB at once (an inflated container, a picture's pixels), and a request beyond that is a
# length taken at its word. libFuzzer's own malloc limit would be the 2 GiB of the RSS limit, which
# a PNG text chunk claiming 2 GiB passed.
run_target() {
  local t=$1 status=0
  "$build/fuzz/fuzz_$t" -seed=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=288 \
    -max_len="$(max_len_of "$t")" -close_fd_mask=1 -print_final_stats=0 -artifact_prefix="$work/$t/" \
    "$work/$t/corpus" "$work/$t/seeds" > "$work/$t/log" 2>&1 || status=$?
  echo "$status" > "$work/$t/status"
}

# The targets run side by side, JOBS at a time: each takes one core for its whole time.
jobs=${JOBS:-$(nproc)}
running=0
for t in "${targets[@]}"; do
  binary=$build/fuzz/fuzz_$t
  [ -x "$binary" ] || { echo "fuzz: no target $t"; exit 1; }
  seeds=$work/$t/seeds
  corpus=$work/$t/corpus
  rm -rf "$seeds" "$work/$t/status"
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
    sounds) pack_files "$seeds" "" '*.caf' '*.mp3' ;;
    # The pack holds no font file: the system's, which the texts are drawn with, within the
    # length limit (a first byte 0 reads the rest after the size byte as a font file).
    fonts) system_fonts "$seeds" ;;
  esac
  echo "fuzz: $t for ${seconds}s ($(ls "$seeds" | wc -l) seeds)"
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for t in "${targets[@]}"; do
  if [ "$(cat "$work/$t/status" 2>/dev/null)" != 0 ]; then
    tail -60 "$work/$t/log"
    echo "fuzz: $t failed; the input is in $work/$t/ (crash-*, leak-*, timeout-*)"
    failed=1
  else
    echo "fuzz: $t: $(grep -E "^#[0-9]+.*DONE" "$work/$t/log" | tail -1)"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: every target ran clean"
