#!/usr/bin/env bash
# Starts the real program on a private X server of the given size and checks that it
# comes up and ends cleanly: the game selection screen at 1024x768 and 800x600, left by
# Exit (Alt+E, then Yes), which writes the options; message 99 at 640x480 (answered
# with Return), which writes nothing.
set -u
program=$1
size=$2
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
xvfb="" app=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; [ -n "$app" ] && kill $app 2>/dev/null' EXIT
source "$(dirname "$0")/x_session.sh"
start_x_server "$size" || { echo "FAIL: Xvfb did not start"; exit 1; }
# A fresh program folder: what ships, without data of earlier runs.
dir=$(dirname "$program")
cp "$program" "$work/"
cp "$dir/Corvelle.Hlp" "$work/" 2>/dev/null
cp -r "$dir/Sound" "$work/" 2>/dev/null
DISPLAY=:$n QT_QPA_PLATFORM=xcb "$work/$(basename "$program")" >"$work/log" 2>&1 &
app=$!
wait_for_window $app || exit 1
gone() { ! kill -0 "$1" 2>/dev/null; }
if [ "$size" = "640x480" ]; then
  press_until $app Return gone $app || { echo "FAIL: message 99 stayed up"; exit 1; }
else
  exit_from_game_selection
fi
wait_for_end $app || exit 1
wait $app; rc=$?
[ $rc -eq 0 ] || { echo "FAIL: exit code $rc"; cat "$work/log"; exit 1; }
if [ "$size" = "640x480" ]; then
  [ ! -e "$work/Options" ] && [ ! -d "$work/Tournaments" ] || { echo "FAIL: wrote files on a refused screen"; exit 1; }
else
  lines=$(tr -cd '\n' <"$work/Options" | wc -c)
  [ "$lines" -eq 17 ] || { echo "FAIL: Options has $lines lines"; exit 1; }
  for d in RegularGamePlayers TournamentPlayers Tournaments; do
    [ -d "$work/$d" ] || { echo "FAIL: $d was not created"; exit 1; }
  done
fi
rm -rf "$work"
echo "PASS $size"
