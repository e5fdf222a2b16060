#!/usr/bin/env bash
# Presses in a real X window: the game on its own Xvfb display at 1136x640, clicked with xdotool
# as a person clicks and quicker (down and up 0 ms, 1 ms, 80 ms apart, xdotool's own click, a
# move and a press in one go), on the store sheet's 登录, on every main-menu entry that
# opens a screen, right after the window appears and right after a screen comes, and with the
# focus taken by another window mid-press. Each trial starts the game afresh on a save past the
# opening and counts the first presses that did nothing (no screen change or sign-in in the
# game's trace within a few seconds). Needs xdotool and imagemagick's import; not for CI.
#
#   bash scripts/try-presses.sh [GAME]     GAME defaults to build/app/game; USER_CENTRE=PROGRAM
#                                          when GAME is not in a build folder
#
# WORK=DIR keeps the screenshots (one a trial), traces and logs (default: a new temporary folder).
set -uo pipefail
usage() {
  echo "usage: bash scripts/try-presses.sh [-h | --help] [GAME]"
  echo "Presses the game's entries in a real X window (Xvfb, xdotool, import) and counts the presses"
  echo "that did nothing. GAME defaults to build/app/game; USER_CENTRE=PROGRAM, WORK=DIR."
}
case "$#:${1:-}" in
  0: | 1:[!-]*) ;;
  1:-h | 1:--help) usage; exit 0 ;;
  *) echo "try-presses: unknown argument '$*'" >&2; usage >&2; exit 2 ;;
esac
game=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."

game=${game:-$(realpath build/app/game)}
build=$(dirname "$(dirname "$game")")
user_centre=${USER_CENTRE:-$build/tools/user_centre_server/user_centre_server}
for program in "$game" "$user_centre"; do
  [ -x "$program" ] || { echo "try-presses: $program is not built" >&2; exit 1; }
done
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "try-presses: $tool is not installed" >&2; exit 1; }
done
work=${WORK:-$(mktemp -d /tmp/try-presses-XXXXXX)}
mkdir -p "$work"

pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_all EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
"$user_centre" --port 0 --store-account ann pw-ann Ann 101 --wechat-user pp_101 13800000001 Ann \
  >"$work/user_centre.out" 2>"$work/user_centre.err" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/user_centre.out" ] && break; sleep 0.1; done
url=$(head -n 1 "$work/user_centre.out")

# A returning player past level 2-3 (scripts/seed-save.py says what the save holds).
seed_save() { python3 scripts/seed-save.py "$1"; }

game_pid=
window=
trial=
start_game() { # NAME
  trial=$work/$1
  rm -rf "$trial"
  mkdir -p "$trial/cache"
  seed_save "$trial/data/cannon-defence"
  XDG_DATA_HOME="$trial/data" XDG_CACHE_HOME="$trial/cache" ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy \
    E2D_USER_CENTRE_URL="$url" E2D_ACCOUNT_BRIDGE_URL="$url" E2D_STORE_PLATFORM_URL="$url" \
    "$game" --window-size 1136x640 --trace "$trial/trace.jsonl" >"$trial/log.txt" 2>"$trial/err.txt" &
  game_pid=$!
  # The game's own window: its hidden helper windows of the start come and go.
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" --name "Cannon defence" 2>/dev/null | head -n 1)
}
stop_game() {
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
}
last_screen() { grep '"kind":"screen"' "$trial/trace.jsonl" 2>/dev/null | tail -n 1 | sed 's/.*"classes":"\(.*\)"}/\1/'; }
# Waits up to SECONDS for a trace line matching PATTERN; answers whether it came.
wait_trace() { # PATTERN SECONDS
  local tries=$(($2 * 20))
  for _ in $(seq "$tries"); do
    grep -q "$1" "$trial/trace.jsonl" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
# Waits for the last screen listing to differ from BEFORE.
wait_change() { # BEFORE SECONDS
  local tries=$(($2 * 20))
  for _ in $(seq "$tries"); do
    [ "$(last_screen)" != "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
# One press at window point X Y, the way KIND says.
press() { # KIND X Y
  case $1 in
    move+0ms) xdotool mousemove --window "$window" "$2" "$3" mousedown 1 mouseup 1 ;;
    0ms) xdotool mousemove --window "$window" "$2" "$3"; sleep 0.3; xdotool mousedown 1 mouseup 1 ;;
    1ms) xdotool mousemove --window "$window" "$2" "$3"; sleep 0.3; xdotool mousedown 1 sleep 0.001 mouseup 1 ;;
    80ms) xdotool mousemove --window "$window" "$2" "$3"; sleep 0.3; xdotool mousedown 1 sleep 0.08 mouseup 1 ;;
    click) xdotool mousemove --window "$window" "$2" "$3"; sleep 0.3; xdotool click 1 ;;
  esac
}
# A normal click, for the steps that lead to the press tried.
tap() { xdotool mousemove --window "$window" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.08 mouseup 1 sleep 0.2; }
shot() { import -window root "$trial/$1.png"; }

tried=0
nothing=0
results=()
record() { # NAME OK
  tried=$((tried + 1))
  if [ "$2" = 1 ]; then
    results+=("ok       $1")
  else
    nothing=$((nothing + 1))
    results+=("NOTHING  $1")
  fi
}

# The window's first press: the sheet's 取消, a normal click; once more if it did nothing, so
# that the press tried next is tried all the same.
cancel_sheet() {
  local before
  for attempt in 1 2; do
    before=$(last_screen)
    # shellcheck disable=SC2086
    tap $cancel
    if wait_change "$before" 2; then
      [ "$attempt" = 1 ] && record "取消, the window's first press (normal click)" 1
      return
    fi
    [ "$attempt" = 1 ] && record "取消, the window's first press (normal click)" 0
  done
}

kinds="move+0ms 0ms 1ms 80ms click"
# Window points (1136x640, top left) of the sheet's fields and buttons and the menu's entries.
title="568 150"
account="608 235"
password="608 295"
sign_in="458 465"
cancel="678 465"
entries="在线对战:760:400 无尽模式:760:280 闯关模式:480:340 任务:676:38 升级:766:38 商店:856:38 面具:946:38 设置:1031:38 社区:41:38"

# The sheet's 登录 after the account and password are typed: the session signs in.
for kind in $kinds; do
  start_game "login-$kind"
  wait_trace 'MenuScene_1.*StoreSignInSheet' 20
  sleep 0.5
  # The window's first press, on the sheet's title where it does nothing, then the fields.
  # shellcheck disable=SC2086
  tap $title; tap $account; xdotool type --delay 20 ann; tap $password; xdotool type --delay 20 pw-ann
  sleep 0.3
  before=$(last_screen)
  # shellcheck disable=SC2086
  press "$kind" $sign_in
  # Signed in, the sheet goes.
  ok=0; wait_change "$before" 5 && ok=1
  shot after
  record "登录 ($kind)" $ok
  stop_game
done

# Each main-menu entry once the sheet is cancelled: the screen the entry opens comes.
for entry in $entries; do
  IFS=: read -r name x y <<<"$entry"
  for kind in $kinds; do
    start_game "menu-$name-$kind"
    wait_trace 'MenuScene_1.*StoreSignInSheet' 20
    sleep 0.5
    cancel_sheet
    sleep 0.5
    before=$(last_screen)
    press "$kind" "$x" "$y"
    ok=0; wait_change "$before" 3 && ok=1
    sleep 0.3
    shot after
    record "$name ($kind) -> $(last_screen)" $ok
    stop_game
  done
done

# Right after the window appears: the sheet's 取消 pressed as soon as the sheet is listed (the
# loading screen still runs beneath it), then 在线对战 as soon as the menu is listed.
for kind in move+0ms 1ms; do
  start_game "early-$kind"
  wait_trace StoreSignInSheet 20
  # shellcheck disable=SC2086
  case $kind in
    move+0ms) xdotool mousemove --window "$window" $cancel mousedown 1 mouseup 1 ;;
    1ms) xdotool mousemove --window "$window" $cancel mousedown 1 sleep 0.001 mouseup 1 ;;
  esac
  ok=0; wait_trace '"classes":"LoadingView"}\|"classes":"MenuScene_1\[BannerUp_Layer1\]"}' 3 && ok=1
  shot cancelled
  record "取消 at the window's first frames ($kind)" $ok
  wait_trace MenuScene_1 20
  before=$(last_screen)
  # shellcheck disable=SC2086
  case $kind in
    move+0ms) xdotool mousemove --window "$window" 760 400 mousedown 1 mouseup 1 ;;
    1ms) xdotool mousemove --window "$window" 760 400 mousedown 1 sleep 0.001 mouseup 1 ;;
  esac
  ok=0; wait_change "$before" 3 && ok=1
  shot online
  record "在线对战 as the menu comes ($kind) -> $(last_screen)" $ok
  stop_game
done

# The focus taken mid-press: a second window takes the focus between the down and the up, and
# the up lands there. The entry must not open; the next press, on it or on another entry, opens
# that on the first try.
if command -v xmessage >/dev/null; then
  for next in 在线对战:760:400 无尽模式:760:280; do
    IFS=: read -r name x y <<<"$next"
    for kind in 1ms 80ms; do
      start_game "focus-$name-$kind"
      wait_trace 'MenuScene_1.*StoreSignInSheet' 20
      sleep 0.5
      cancel_sheet
      sleep 0.5
      xmessage -geometry 200x80+1060+620 "other window" 2>/dev/null &
      xmessage_pid=$!
      other=$(timeout 10 xdotool search --sync --onlyvisible --class Xmessage 2>/dev/null | head -n 1)
      before=$(last_screen)
      xdotool mousemove --window "$window" 760 400 sleep 0.3 mousedown 1 sleep 0.05
      xdotool windowfocus --sync "$other"
      sleep 0.3
      xdotool mousemove --window "$other" 10 10 sleep 0.05 mouseup 1
      ok=1; wait_change "$before" 2 && ok=0
      shot focus-lost
      record "focus lost mid-press on 在线对战: nothing opens ($kind)" $ok
      kill "$xmessage_pid" 2>/dev/null; wait "$xmessage_pid" 2>/dev/null
      xdotool windowfocus --sync "$window"
      sleep 0.3
      before=$(last_screen)
      press "$kind" "$x" "$y"
      ok=0; wait_change "$before" 3 && ok=1
      shot next-press
      record "the next press, on $name, after the focus came back ($kind) -> $(last_screen)" $ok
      stop_game
    done
  done
fi

printf '%s\n' "${results[@]}"
echo "try-presses: $tried first presses tried, $nothing did nothing; screenshots and traces in $work"
[ "$nothing" -eq 0 ]
