#!/usr/bin/env bash
# Plays the whole campaign with the player bot and writes its table, with how it was made and
# how long the run took, to tools/battle_run/CAMPAIGN-TABLE.md (never edited by hand).
# Usage: campaign-table.sh [BUILD_DIR] [-- more battle_run arguments]
# BUILD_DIR (default build-rel if it holds battle_run, else build) must hold battle_run, which
# reads the resource pack of its own build. The exit code is battle_run's: 0 when every level is won.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: campaign-table.sh [-h | --help] [BUILD_DIR] [-- more battle_run arguments]"
  echo "Plays the whole campaign with the player bot and writes tools/battle_run/CAMPAIGN-TABLE.md."
  echo "BUILD_DIR defaults to build-rel if it holds battle_run, else build."
}
refuse() {
  echo "campaign-table: $1" >&2
  usage >&2
  exit 2
}

case "${1:-}" in -h | --help) usage; exit 0 ;; esac
dir=build
[ -x build-rel/tools/battle_run/battle_run ] && dir=build-rel
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  case "$1" in -*) refuse "unknown option '$1'" ;; esac
  dir=$1
  shift
fi
if [ $# -gt 0 ]; then
  [ "$1" = "--" ] || refuse "battle_run's arguments go after '--', not '$1'"
  shift
fi
run="$dir/tools/battle_run/battle_run"
if [ ! -x "$run" ]; then
  echo "campaign-table: no $run; build the battle_run target first" >&2
  exit 2
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$dir/CMakeCache.txt" 2>/dev/null || true)

out=tools/battle_run/CAMPAIGN-TABLE.md
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
# Wall time and the processor time of the run (the second is what a shared machine's load
# does not stretch).
/usr/bin/time -f "%e %U %S" -o "$tmp/time" "$run" --campaign --table "$tmp/table.md" "$@" >/dev/null \
  2>"$tmp/log" || status=$?
read -r wall user system < <(tail -n 1 "$tmp/time") || true
seconds=${wall%.*}
cpu=$(awk -v u="${user:-0}" -v s="${system:-0}" 'BEGIN { printf "%d", u + s }')
if [ ! -s "$tmp/table.md" ]; then
  echo "campaign-table: battle_run wrote no table (exit $status); its log:" >&2
  tail -20 "$tmp/log" >&2
  exit "$status"
fi

{
  echo "# The campaign table"
  echo
  echo "Written by \`scripts/campaign-table.sh\`; do not edit. \`battle_run --campaign${*:+ $*}\` played"
  echo "the campaign from a fresh save with the player bot (CAMPAIGN.md tells the policy); the run took"
  echo "$((seconds / 60)) min $((seconds % 60)) s ($((cpu / 60)) min $((cpu % 60)) s of processor time) on one core of the"
  echo "development machine, a ${type:-unknown} build."
  echo "Exit code $status (0: every offered level won)."
  echo
  cat "$tmp/table.md"
  echo
  echo "<details><summary>Lost battles, as the run logged them (level-try)</summary>"
  echo
  grep '^e2d: campaign: .* lost at' "$tmp/log" | sed 's/^e2d: campaign: /- /' || echo "- none"
  echo
  echo "</details>"
} >"$out"
echo "campaign-table: wrote $out in ${seconds} s (exit $status)"
exit "$status"
