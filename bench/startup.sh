#!/usr/bin/env bash
# Start-up of the game against a bare Qt 6 main window (bench/bare_window.cpp), started
# the same way on one private X server, in turns, several times each: the first frame that
# shows the game's title against the bare window's first painted frame (both seen in the
# window's pixels by first_frame; the moment the window is mapped, possibly still empty,
# is printed too), with no window manager and with openbox; and the resident memory once
# the first screen has settled (the game selection screen for the game), fitted to the
# screen and at zoom 1. Prints the medians and their ratios.
# usage: bench/startup.sh BUILD_DIR [RUNS]
set -u
build=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-7}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
[ -x "$build/first_frame" ] || { echo "$build/first_frame is missing (built where xcb is found)"; exit 1; }
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
wm=
trap '[ -n "$wm" ] && kill $wm 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(tr -cd '0-9' <"$work/display") QT_QPA_PLATFORM=xcb
# The game runs from a fresh copy of its program folder, so every run starts alike.
cp -r "$build/program" "$work/game"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
# column N of FILE, median
med() { cut -d' ' -f"$1" "$2" | median; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

# rounds LABEL: RUNS turns of the game and the bare window; "mapped seen kB" a line each
rounds() {
  : >"$work/game-$1"; : >"$work/bare-$1"
  for _ in $(seq "$runs"); do
    rm -rf "$work/game/Options" "$work/game/Settings" "$work/game/"*Players "$work/game/Tournaments"
    "$build/first_frame" --rss-after 5 Corvella title -- "$work/game/corvella" 2>/dev/null >>"$work/game-$1"
    "$build/first_frame" --rss-after 2 "Bare window" painted -- "$build/bare_window" 2>/dev/null >>"$work/bare-$1"
  done
  local gs gm bs bm
  gs=$(med 2 "$work/game-$1"); gm=$(med 1 "$work/game-$1")
  bs=$(med 2 "$work/bare-$1"); bm=$(med 1 "$work/bare-$1")
  echo "title on screen, $1: game $gs ms (window mapped at $gm ms), bare window painted $bs ms (mapped at $bm ms), ratio $(ratio "$gs" "$bs")"
}

rounds "no window manager"
gk=$(med 3 "$work/game-no window manager"); bk=$(med 3 "$work/bare-no window manager")
# The game once more at zoom 1, its window as large as the bare one's: a window's pixels are
# a good part of what it holds, and fitted to this screen the game draws 1.56 times as many.
: >"$work/game-zoom1"
for _ in $(seq "$runs"); do
  rm -rf "$work/game/Options" "$work/game/Settings" "$work/game/"*Players "$work/game/Tournaments"
  printf 'zoom=1\n' >"$work/game/Settings"
  "$build/first_frame" --rss-after 5 Corvella title -- "$work/game/corvella" 2>/dev/null >>"$work/game-zoom1"
done
gz=$(med 3 "$work/game-zoom1")
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  rounds "openbox"
else
  echo "title on screen, openbox: skipped, openbox is not installed"
fi
mb() { echo "$(($1 / 1024)).$((($1 % 1024) * 10 / 1024)) MB"; }
echo "resident memory at the first screen (the game selection screen): game $(mb "$gk") fitted to the screen, $(mb "$gz") at zoom 1; bare window (1024x768) $(mb "$bk"); ratios $(ratio "$gk" "$bk") and $(ratio "$gz" "$bk")"
echo "($runs runs each, medians, a 1280x1024 screen)"
