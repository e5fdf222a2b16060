#!/usr/bin/env bash
# Plays the battles listed in a digest file and compares the SHA-256 of each trace with the one
# the file holds: a change meant to leave the game as it was (a faster pass, a cache) must leave
# these traces byte for byte. A change that alters the game on purpose (a level or wave-plan
# mend) writes the digests anew, after checking with compare-battle-traces.sh that only the
# battles it meant to change differ:
#
#   bash scripts/battle-trace-digests.sh --write build/tools/battle_run/battle_run
#
# Usage: battle-trace-digests.sh [-h | --help] [--write] BATTLE_RUN [FILE]
# FILE defaults to tests/tools/battle_run/trace-digests.txt. Each line of it is a name, a digest
# and the battle_run arguments of one battle (without --out); "#" starts a comment. Exit code 0
# when every digest matches (or was written), 1 when any differs or a run fails, 2 on a wrong
# command line.
set -euo pipefail

# The usage (the header's lines from "Usage:"): on stdout with exit 0 when asked for, else on
# stderr with exit 2.
usage() {
  if [ "${1:-}" = asked ]; then
    sed -n '10,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
  fi
  sed -n '10,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

case "${1:-}" in -h | --help) usage asked ;; esac
write=false
if [ "${1:-}" = "--write" ]; then
  write=true
  shift
fi
[ $# -ge 1 ] && [ $# -le 2 ] || usage
for arg in "$@"; do
  case "$arg" in -*) echo "battle-trace-digests: unknown option '$arg'" >&2; usage ;; esac
done
program=$1
file=${2:-$(dirname "$0")/../tests/tools/battle_run/trace-digests.txt}
[ -x "$program" ] || { echo "battle-trace-digests: no battle_run program at $program" >&2; exit 2; }
[ -f "$file" ] || { echo "battle-trace-digests: no digest file at $file" >&2; exit 2; }

work=$(mktemp -d /tmp/trace-digests-XXXXXX)
trap 'rm -rf "$work"' EXIT

status=0
out="$work/digests.txt"
: >"$out"
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    '' | '#'*) echo "$line" >>"$out"; continue ;;
  esac
  read -r name digest args <<<"$line"
  # shellcheck disable=SC2086
  # A sanitizer build's leak check is the tests' business, not this comparison's.
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" $args --out "$work/$name.jsonl" \
      >"$work/$name.log" 2>&1; then
    echo "battle-trace-digests: $name failed: battle_run $args" >&2
    tail -5 "$work/$name.log" >&2
    status=1
    echo "$line" >>"$out"
    continue
  fi
  actual=$(sha256sum "$work/$name.jsonl" | cut -d' ' -f1)
  echo "$name $actual $args" >>"$out"
  if [ "$actual" = "$digest" ]; then
    echo "same $name"
  elif $write; then
    echo "written $name"
  else
    echo "differs $name: battle_run $args ($(wc -l <"$work/$name.jsonl") trace lines)"
    status=1
  fi
done <"$file"

if $write; then
  [ "$status" -eq 0 ] && cp "$out" "$file"
  echo "battle-trace-digests: $file written"
elif [ "$status" -ne 0 ]; then
  echo "battle-trace-digests: traces differ from $file. If the game was meant to change, compare the" \
    "builds before and after with scripts/compare-battle-traces.sh, then write the digests anew:" \
    "bash scripts/battle-trace-digests.sh --write PATH/TO/battle_run" >&2
fi
exit "$status"
