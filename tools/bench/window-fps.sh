#!/usr/bin/env bash
# The frame rate a player sees in battle 1-1: the game in a window of 1136 x 640 on an X server
# of its own (Xvfb), from a fresh save, the opening comic tapped away and the player bot
# playing the battle; frames counted from the battle's first running frame to its result panel,
# over the wall time between them. Usage: window-fps.sh GAME [CORES] (CORES for taskset, e.g.
# 6,7; LP_NUM_THREADS defaults to their number).
set -euo pipefail
game=${1:?usage: window-fps.sh GAME [CORES]}
cores=${2:-}
home=$(mktemp -d /tmp/window-fps-XXXXXX)
trap 'kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; rm -rf "$home"' EXIT
cat >"$home/touches" <<'TOUCHES'
when screen Cartoon_startLayer
18 began 568 320
20 ended 568 320
when screen ResultLayer
10 stop
TOUCHES
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
read -r -t 30 -u "$fd" display
pin=()
if [ -n "$cores" ]; then
  pin=(taskset -c "$cores")
  export LP_NUM_THREADS=${LP_NUM_THREADS:-$(awk -F, '{print NF}' <<<"$cores")}
fi
XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" E2D_STORE_SIGNIN_SHEET=0 TZ=UTC DISPLAY=":$display" \
  SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null "${pin[@]}" "$game" --bot --touches "$home/touches" \
  --trace "$home/trace" --frames 100000 >"$home/out" 2>&1 &
gpid=$!
# From the battle field's first line in the trace (its first shot or hit) to the result panel.
start_frame=; start_s=; end_frame=; end_s=
while kill -0 "$gpid" 2>/dev/null; do
  now=$(date +%s.%N)
  if [ -z "$start_frame" ] && grep -q '"field":"GameScene"' "$home/trace" 2>/dev/null; then
    start_frame=$(grep -m1 '"field":"GameScene"' "$home/trace" | sed 's/.*"frame":\([0-9]*\).*/\1/')
    start_s=$now
  fi
  if [ -n "$start_frame" ] && [ -z "$end_frame" ] && grep -q 'ResultLayer' "$home/trace" 2>/dev/null; then
    end_frame=$(grep 'ResultLayer' "$home/trace" | head -1 | sed 's/.*"frame":\([0-9]*\).*/\1/'); end_s=$now
  fi
  sleep 0.05
done
wait "$gpid" || true
if [ -z "$end_frame" ]; then
  echo "window-fps: the battle did not reach its result panel" >&2
  tail -5 "$home/out" >&2
  exit 1
fi
awk -v f0="$start_frame" -v f1="$end_frame" -v t0="$start_s" -v t1="$end_s" \
  'BEGIN { printf "window-fps: %d frames in %.1f s: %.1f frames a second\n", f1 - f0, t1 - t0, (f1 - f0) / (t1 - t0) }'
