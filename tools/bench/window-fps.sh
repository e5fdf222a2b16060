#!/usr/bin/env bash
# The frame rate a player sees in battle 1-1: the game in a window of 1136 x 640 on an X server
# of its own (Xvfb), from a fresh save, the opening comic tapped away and the player bot
# playing the battle; frames counted over 30 s of the battle (or to its result panel), over the
# wall time between them, and again from the first line written 1 s or more into the battle (past
# the loads of its opening; the demonstration writes none, so in 1-1 that is its end).
# Usage: window-fps.sh GAME [CORES] (CORES for taskset, e.g.
# 6,7, for the game and its X server; LP_NUM_THREADS defaults to their number).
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
pin=()
if [ -n "$cores" ]; then
  pin=(taskset -c "$cores")
  export LP_NUM_THREADS=${LP_NUM_THREADS:-$(awk -F, '{print NF}' <<<"$cores")}
fi
# The X server runs on the game's cores: every frame is handed to it, and on the machine's
# other cores it would wait behind whatever else runs there.
exec {fd}<> <(:)
"${pin[@]}" Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
read -r -t 30 -u "$fd" display
XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" E2D_STORE_SIGNIN_SHEET=0 TZ=UTC DISPLAY=":$display" \
  SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null "${pin[@]}" "$game" --bot --touches "$home/touches" \
  --trace "$home/trace" --frames 100000 >"$home/out" 2>&1 &
gpid=$!
# From the battle field's first line in the trace to its last one 30 s of wall time later (the
# field writes a line at every shot, hit and state change), or at its result panel. Each line is
# timed when it is first seen (every 50 ms): the last line before the end may be a second old,
# and timing it at the end would count the frames after it as never drawn.
start_frame=; start_s=; settled_frame=; settled_s=; end_frame=; end_s=; last_frame=; last_s=
field_frame() { sed 's/.*"frame":\([0-9]*\).*/\1/'; }
while kill -0 "$gpid" 2>/dev/null && [ -z "$end_frame" ]; do
  now=$(date +%s.%N)
  frame=$(grep "\"field\":\"GameScene\"" "$home/trace" 2>/dev/null | tail -1 | field_frame || true)
  if [ -n "$frame" ] && [ "$frame" != "$last_frame" ]; then
    last_frame=$frame
    last_s=$now
    if [ -z "$start_frame" ]; then
      start_frame=$(grep -m1 '"field":"GameScene"' "$home/trace" | field_frame)
      start_s=$now
    fi
    if [ -z "$settled_frame" ] && awk -v a="$start_s" -v b="$now" 'BEGIN { exit !(b - a >= 1) }'; then
      settled_frame=$frame
      settled_s=$now
    fi
  fi
  if [ -n "$start_frame" ]; then
    if grep -q 'ResultLayer' "$home/trace" || awk -v a="$start_s" -v b="$now" 'BEGIN { exit !(b - a >= 30) }'; then
      end_frame=$last_frame
      end_s=$last_s
    fi
  fi
  sleep 0.05
done
kill "$gpid" 2>/dev/null || true
wait "$gpid" 2>/dev/null || true
if [ -z "$end_frame" ] || [ "$end_frame" -le "$start_frame" ]; then
  echo "window-fps: the battle did not start, or wrote nothing after its first line" >&2
  tail -5 "$home/out" >&2
  exit 1
fi
awk -v f0="$start_frame" -v f1="$end_frame" -v t0="$start_s" -v t1="$end_s" \
  'BEGIN { printf "window-fps: %d frames in %.1f s: %.1f frames a second\n", f1 - f0, t1 - t0, (f1 - f0) / (t1 - t0) }'
if [ -n "$settled_frame" ] && [ "$end_frame" -gt "$settled_frame" ]; then
  awk -v f0="$settled_frame" -v f1="$end_frame" -v t0="$settled_s" -v t1="$end_s" -v s="$start_s" \
    'BEGIN { printf "window-fps: from %.1f s in, %d frames in %.1f s: %.1f frames a second\n", t0 - s, f1 - f0, t1 - t0, (f1 - f0) / (t1 - t0) }'
fi
