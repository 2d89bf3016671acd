#!/usr/bin/env bash
# Start-up to the first window, and resident memory once the first screen has settled
# (the game selection screen for the game), of the game and of a bare Qt main window,
# started the same way on one private X server, several times each; prints the medians
# and the ratios.
# usage: bench/startup.sh BUILD_DIR [RUNS]
set -u
build=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-7}
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(tr -cd '0-9' <"$work/display") QT_QPA_PLATFORM=xcb
# The game runs from a fresh copy of its program folder, so every run starts alike.
cp -r "$build/program" "$work/game"

# measure COMMAND WINDOW_NAME SETTLE_SECONDS: prints "milliseconds kilobytes"
measure() {
  local start end pid rss
  start=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do sleep 0.005; done
  end=$(date +%s%N)
  sleep "$3"
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null
  echo "$(( (end - start) / 1000000 )) $rss"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

: >"$work/game.txt"; : >"$work/bare.txt"
for _ in $(seq "$runs"); do
  rm -rf "$work/game/Options" "$work/game/Settings" "$work/game/Zoom" "$work/game/"*Players "$work/game/Tournaments"
  measure "$work/game/corvella" "^Corvella" 5 >>"$work/game.txt"   # past the 3 s title
  measure "$build/bare_window" "^Bare window" 2 >>"$work/bare.txt"
done
gt=$(cut -d' ' -f1 "$work/game.txt" | median); gm=$(cut -d' ' -f2 "$work/game.txt" | median)
bt=$(cut -d' ' -f1 "$work/bare.txt" | median); bm=$(cut -d' ' -f2 "$work/bare.txt" | median)
echo "first window:    game $gt ms, bare window $bt ms, ratio $(awk "BEGIN {printf \"%.2f\", $gt / $bt}")"
echo "resident memory: game $((gm / 1024)) MB (game selection screen), bare window $((bm / 1024)) MB, ratio $(awk "BEGIN {printf \"%.2f\", $gm / $bm}")"
echo "($runs runs each, medians)"
