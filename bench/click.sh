#!/usr/bin/env bash
# A click on one of Player 1's cards until it lies on the table (bench/click_game.cpp on
# the real display), against a bare Qt widget's repaint on a click (bench/bare_click.cpp,
# in a window of the same size with a card-sized widget), both clicked and watched by
# bench/click_frame.cpp on a private X server: at 1024x768, and at 1920x1080 where the
# game is zoomed to fit. The two in turns, RUNS times each of CLICKS clicks; prints the
# medians of every click and their ratio.
# usage: bench/click.sh BUILD_DIR [RUNS] [CLICKS]
set -u
build=$(cd "${1:?usage: click.sh BUILD_DIR [RUNS] [CLICKS]}" && pwd)
runs=${2:-5}
clicks=${3:-10}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
for tool in click_frame click_game bare_click; do
  [ -x "$build/$tool" ] || { echo "$build/$tool is missing (click_frame is built where xcb-xtest is found)"; exit 1; }
done
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# screen WxH: both programs in turns on a fresh X server of that size
screen() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(tr -cd '0-9' <"$work/display") QT_QPA_PLATFORM=xcb
  : >"$work/game"; : >"$work/bare"
  local size=
  for _ in $(seq "$runs"); do
    "$build/click_frame" "$clicks" -- "$build/click_game" >>"$work/game" 2>"$work/said" || { cat "$work/said"; exit 1; }
    # The bare window as large as the game's display, its widget as large as a card there.
    [ -z "$size" ] && size=$(awk '/^display / {print $2, $3, $4}' "$work/said")
    "$build/click_frame" "$clicks" -- "$build/bare_click" $size >>"$work/bare" 2>/dev/null || exit 1
  done
  local g b
  g=$(median <"$work/game"); b=$(median <"$work/bare")
  echo "screen $1 (display $size): card on the table $g ms, bare widget $b ms, ratio $(awk "BEGIN {printf \"%.2f\", $g / $b}")"
  kill $xvfb; wait $xvfb 2>/dev/null; xvfb=
  rm -f "$work/display"
}

screen 1024x768
screen 1920x1080
echo "($runs runs of $clicks clicks each, in turns; medians; load average $(cut -d' ' -f1-3 /proc/loadavg))"
