#!/usr/bin/env bash
# Runs every campaign level key and both endless modes headless from the same seeds in two
# builds and compares the trace bytes: a change that should not alter the game (a faster pass,
# a cache) must leave every trace as it was.
#
# Usage: compare-battle-traces.sh [-h | --help] BEFORE AFTER [--frames N] [--seeds "1 2 3"] [--jobs J]
#                                 [--keys "111 112 ..."] [--keep DIR] [-- BATTLE_RUN_ARGS...]
# BEFORE and AFTER are build folders (their tools/battle_run/battle_run and resources/) or
# battle_run programs (then the resources of ./build are used unless E2D_TRACE_RESOURCES names
# a folder); AFTER "-" only runs BEFORE. With --keep the traces stay in DIR/before and
# DIR/after, and a later run with the same DIR takes the BEFORE traces it finds there instead
# of running them again. Arguments after "--" go to every run of both builds (e.g. --bot).
# Exit code 0 when every pair of traces is identical, 1 when any differs or a run fails, 2 on a
# wrong command line.
set -euo pipefail

# The usage (the header's lines from "Usage:"): on stdout with exit 0 when asked for, else on
# stderr with exit 2.
usage() {
  if [ "${1:-}" = asked ]; then
    sed -n '6,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
  fi
  sed -n '6,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

case "${1:-}" in -h | --help) usage asked ;; esac
[ $# -ge 2 ] || usage
before=$1
after=$2
case "$before" in -*) echo "compare-battle-traces: unknown option '$before'" >&2; usage ;; esac
case "$after" in -?*) echo "compare-battle-traces: unknown option '$after'" >&2; usage ;; esac
shift 2
frames=7200
seeds="1 2 3"
jobs=3
keys=""
keep=""
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) [ $# -ge 2 ] || usage; frames=$2; shift 2 ;;
    --seeds) [ $# -ge 2 ] || usage; seeds=$2; shift 2 ;;
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --keys) [ $# -ge 2 ] || usage; keys=$2; shift 2 ;;
    --keep) [ $# -ge 2 ] || usage; keep=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) usage ;;
  esac
done

# A build folder or a program: the program and the resource folder it reads.
resolve() {
  local given=$1
  if [ -d "$given" ]; then
    program="$given/tools/battle_run/battle_run"
    resources="$given/resources"
  else
    program=$given
    resources=${E2D_TRACE_RESOURCES:-build/resources}
  fi
  if [ ! -x "$program" ]; then
    echo "compare-battle-traces: no battle_run program at $program" >&2
    exit 2
  fi
  if [ ! -d "$resources" ]; then
    echo "compare-battle-traces: no resource folder at $resources" >&2
    exit 2
  fi
  program=$(realpath "$program")
  resources=$(realpath "$resources")
}
resolve "$before"
beforeProgram=$program
beforeResources=$resources
afterProgram=""
afterResources=""
if [ "$after" != "-" ]; then
  resolve "$after"
  afterProgram=$program
  afterResources=$resources
fi

# Every campaign key (chapters 1 to 4 with 8 levels, 5 and 6 with 6, three difficulties each),
# then the snowball mode (type 1) and the air-force mode (type 3) as "t1" and "t3".
if [ -z "$keys" ]; then
  for chapter in 1 2 3 4 5 6; do
    levels=8
    [ "$chapter" -le 4 ] || levels=6
    for level in $(seq 1 "$levels"); do
      for difficulty in 1 2 3; do
        keys="$keys $chapter$level$difficulty"
      done
    done
  done
  keys="$keys t1 t3"
fi

work=${keep:-$(mktemp -d /tmp/compare-traces-XXXXXX)}
mkdir -p "$work/before" "$work/after"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT

runs=()
for key in $keys; do
  for seed in $seeds; do
    runs+=("$key:$seed")
  done
done

# One run: both builds, then their traces compared; prints "same", "differs" or "failed".
runOne() {
  local key=${1%%:*} seed=${1##*:}
  local args=(--seed "$seed" --frames "$frames")
  case "$key" in
    t*) args+=(--type "${key#t}" --key 111) ;;
    *) args+=(--key "$key") ;;
  esac
  local name="$key-$seed"
  if [ ! -f "$work/before/$name.done" ]; then
    if ! "$beforeProgram" "${args[@]}" --resources "$beforeResources" --out "$work/before/$name.jsonl" \
        "${extra[@]}" >"$work/before/$name.log" 2>&1; then
      echo "failed $name (before; see $work/before/$name.log)"
      return
    fi
    touch "$work/before/$name.done"
  fi
  if [ -z "$afterProgram" ]; then
    echo "same $name"
    return
  fi
  if ! "$afterProgram" "${args[@]}" --resources "$afterResources" --out "$work/after/$name.jsonl" \
      "${extra[@]}" >"$work/after/$name.log" 2>&1; then
    echo "failed $name (after; see $work/after/$name.log)"
    return
  fi
  if cmp -s "$work/before/$name.jsonl" "$work/after/$name.jsonl"; then
    echo "same $name"
  else
    echo "differs $name: $(cmp "$work/before/$name.jsonl" "$work/after/$name.jsonl" 2>&1 | head -1)"
  fi
}
export -f runOne
export beforeProgram beforeResources afterProgram afterResources work frames
export extraArgs="${extra[*]:-}"

results=$(printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'extra=($extraArgs); runOne "$1"' _ {})
same=$(grep -c '^same ' <<<"$results" || true)
bad=$(grep -v '^same ' <<<"$results" || true)
if [ -n "$bad" ]; then
  echo "$bad" | sort
fi
total=${#runs[@]}
if [ -z "$afterProgram" ]; then
  echo "compare-battle-traces: $same of $total traces of $before in $work"
else
  echo "compare-battle-traces: $same of $total traces identical ($frames frames each)"
fi
[ "$same" -eq "$total" ]
