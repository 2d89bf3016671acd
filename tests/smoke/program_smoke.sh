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
# The server picks a free display itself, so tests can run side by side.
Xvfb -displayfd 3 -screen 0 ${size}x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $xvfb 2>/dev/null; [ -n "$app" ] && kill $app 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
n=$(tr -cd '0-9' <"$work/display")
[ -n "$n" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
# A fresh program folder: what ships, without data of earlier runs.
dir=$(dirname "$program")
cp "$program" "$work/"
cp "$dir/Corvelle.Hlp" "$work/" 2>/dev/null
cp -r "$dir/Sound" "$work/" 2>/dev/null
DISPLAY=:$n QT_QPA_PLATFORM=xcb "$work/$(basename "$program")" >"$work/log" 2>&1 &
app=$!
# Wait for the first window (the title, or message 99), however slow the machine.
windows=0
for _ in $(seq 200); do
  kill -0 $app 2>/dev/null || { echo "FAIL: the program ended on its own"; cat "$work/log"; exit 1; }
  windows=$(DISPLAY=:$n xdotool search --onlyvisible --name "Corvella" 2>/dev/null | wc -l)
  [ "$windows" -ge 1 ] && break
  sleep 0.1
done
[ "$windows" -ge 1 ] || { echo "FAIL: no Corvella window"; exit 1; }
if [ "$size" = "640x480" ]; then
  sleep 0.5  # let the box take the focus
  DISPLAY=:$n xdotool key Return
else
  # Once the title is over and the game selection screen is up, Exit asks "Are you
  # sure?" in a second window titled Corvella: answer Yes.
  for _ in $(seq 30); do
    DISPLAY=:$n xdotool key alt+e
    sleep 1
    boxes=$(DISPLAY=:$n xdotool search --onlyvisible --name '^Corvella$' 2>/dev/null | wc -l)
    if [ "$boxes" -ge 2 ]; then DISPLAY=:$n xdotool key Return; break; fi
  done
fi
for _ in $(seq 200); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then echo "FAIL: the program did not end"; exit 1; fi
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
