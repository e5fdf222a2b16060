#!/usr/bin/env bash
# Online play on one machine. Starts the user-centre stand-in (which also serves the store
# platform's sign-in and the account bridge) with two store accounts whose players are each
# other's friend, the realtime server stand-in, and two games on data folders of their own.
#
#   bash scripts/play-online.sh             two game windows: sign in on each one's sheet
#                                           (ann / pw-ann and bo / pw-bo), then play
#   bash scripts/play-online.sh --scripted  both games offscreen, each signing in on its sheet
#                                           and playing by a touch script to the online
#                                           battle's result, which it prints
#
# BUILD=DIR takes the programs from that build folder (default build-run/, built here when
# needed); WORK=DIR keeps the players' folders, logs, traces and screenshots there (default: a
# new temporary folder, printed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
if [ "$mode" = "-h" ] || [ "$mode" = "--help" ]; then
  echo "usage: bash scripts/play-online.sh [-h | --help] [--scripted]"
  echo "Two games on this machine against the stand-in servers; --scripted plays both offscreen to"
  echo "the online battle's result. BUILD=DIR takes the programs from DIR, WORK=DIR keeps the files."
  exit 0
fi
if [ $# -gt 1 ] || { [ -n "$mode" ] && [ "$mode" != "--scripted" ]; }; then
  echo "play-online: unknown argument '$*'" >&2
  echo "usage: bash scripts/play-online.sh [-h | --help] [--scripted]" >&2
  exit 2
fi
build=${BUILD:-build-run}
if [ -z "${BUILD:-}" ]; then
  bash scripts/setup.sh
  if [ ! -f build-run/build.ninja ]; then
    cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DE2D_BUILD_TESTS=OFF
  fi
  cmake --build build-run -j "${JOBS:-$(nproc)}" --target game user_centre_server realtime_test_server
fi
game=$build/app/game
user_centre=$build/tools/user_centre_server/user_centre_server
realtime=$build/tools/realtime_test_server/realtime_test_server
for program in "$game" "$user_centre" "$realtime"; do
  [ -x "$program" ] || { echo "play-online: $program is not built" >&2; exit 1; }
done
work=${WORK:-$(mktemp -d /tmp/cannon-defence-online-XXXXXX)}
mkdir -p "$work"

pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_all EXIT

# The store accounts ann and bo (platform users 101 and 102) sign in to the user centre as the
# accounts 13800000001 and 13800000002, which are friends.
"$user_centre" --port 0 \
  --store-account ann pw-ann Ann 101 --wechat-user pp_101 13800000001 Ann \
  --store-account bo pw-bo Bo 102 --wechat-user pp_102 13800000002 Bo \
  --friends 13800000001 13800000002 >"$work/user_centre.out" 2>"$work/user_centre.err" &
pids+=($!)
"$realtime" </dev/null >"$work/realtime.out" 2>"$work/realtime.err" &
pids+=($!)
first_line() {
  for _ in $(seq 200); do
    if [ -s "$1" ]; then head -n 1 "$1"; return 0; fi
    sleep 0.1
  done
  echo "play-online: $1 stays empty" >&2
  return 1
}
url=$(first_line "$work/user_centre.out")
port=$(first_line "$work/realtime.out" | sed 's/^port //')
echo "user centre, store sign-in and account bridge: $url; realtime server: port $port"

# A returning player past level 2-3 (scripts/seed-save.py says what the save holds).
seed_save() { python3 scripts/seed-save.py "$1"; }

start_game() { # NAME [GAME ARGUMENTS...]
  local name=$1
  shift
  seed_save "$work/$name/data/cannon-defence"
  XDG_DATA_HOME="$work/$name/data" XDG_CACHE_HOME="$work/$name/cache" \
    E2D_USER_CENTRE_URL="$url" E2D_ACCOUNT_BRIDGE_URL="$url" E2D_STORE_PLATFORM_URL="$url" \
    E2D_REALTIME_SERVER_HOST=127.0.0.1 E2D_REALTIME_SERVER_PORT="$port" \
    "$game" "$@" >"$work/$name/log.txt" 2>"$work/$name/err.txt" &
  pids+=($!)
  eval "${name}_pid=$!"
}

if [ -z "$mode" ]; then
  start_game ann
  start_game bo
  cat <<EOF
Two games are open (logs in $work/ann and $work/bo). In each window:
  1. the store platform's sheet asks: type ann / pw-ann in one and bo / pw-bo in the other, press 登录;
  2. on the main menu press the online battle; in the lobby press your own card (sign in);
  3. once both lobbies show the friend's card, Ann presses Bo's card and sends the invitation;
  4. Bo agrees; both readiness screens lead to the fight; it ends on the result panel.
Close both windows to stop the servers.
EOF
  wait "$ann_pid" "$bo_pid" || true
  exit 0
fi

# Design points of the controls the scripts press (the sheet is centred on the design space).
tap() { echo "$1 began $2"; echo "$(($1 + 2)) ended $2"; }
sign_in() { # ACCOUNT PASSWORD
  echo "when screen StoreSignInSheet"
  tap 5 "608 405"; echo "9 type $1"
  tap 11 "608 345"; echo "15 type $2"
  tap 17 "458 175"
  echo "when gone StoreSignInSheet"
}
to_the_lobby() {
  echo "when screen MenuScene_1"; tap 30 "760 240"
  echo "when screen Battle_MenuLayer"; tap 30 "160 290"
  echo "when friends 1"; echo "when actors 2"
}
to_the_result() {
  echo "when ready 8"; echo "when screen GameScene_Battle_1P"
  # The screenshot shows the panel once it has appeared whole (its fades, its held frame, its
  # animation and its sparkles done), however fast the machine ran up to it.
  echo "when screen PVPResultLayer"; echo "when settled PVPResultLayer"; echo "2 stop"
}
mkdir -p "$work/ann" "$work/bo"
{ sign_in bo pw-bo; to_the_lobby; echo "when screen PVP_InviteAgreeLayer"; tap 30 "668 240"; to_the_result; } \
  >"$work/bo/touches.txt"
{ sign_in ann pw-ann; to_the_lobby; tap 10 "430 280"; echo "when screen GameInviteLayer"; tap 10 "568 240"
  to_the_result; } >"$work/ann/touches.txt"

run_scripted() { # NAME
  start_game "$1" --fixed-step --frames 20000 --touches "$work/$1/touches.txt" --trace "$work/$1/trace.jsonl" \
    --screenshot "$work/$1/result.png"
}
# Bo first: an invitation that reaches a lobby still signing in is dropped.
run_scripted bo
for _ in $(seq 1200); do
  grep -q '"kind":"session","signedin":1,"friends":1' "$work/bo/trace.jsonl" 2>/dev/null && break
  kill -0 "$bo_pid" 2>/dev/null || break
  sleep 0.25
done
run_scripted ann
status=0
for name in ann bo; do
  pid_var="${name}_pid"
  if ! wait "${!pid_var}"; then
    echo "play-online: $name's game did not finish its script (see $work/$name)" >&2
    status=1
  fi
done
for name in ann bo; do
  result=$(grep '"kind":"online"' "$work/$name/trace.jsonl" | tail -n 1 | sed 's/.*"result":\([0-9]*\).*/\1/')
  case "$result" in
    11) said="lost" ;; 12) said="won" ;; 13) said="both lost" ;; *) said="no result"; status=1 ;;
  esac
  echo "$name: $said (result state ${result:-none}); screenshot $work/$name/result.png"
done
echo "folders, logs and traces: $work"
exit $status
