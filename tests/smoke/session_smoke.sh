#!/usr/bin/env bash
# The real program on a private X server, at the end of a session and beside a second copy:
# a game kept from an earlier session is offered and continued; a second copy on the same
# data folder says it is running and ends, leaving the first alone; a real SIGTERM ends
# the first with status 0 and the game kept whole; a copy killed outright leaves a lock
# that the next start takes over, and a No to the offer deletes the game. Every wait has a
# deadline.
set -u
program=$1
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
xvfb="" app="" second=""
trap '[ -n "$app" ] && kill $app 2>/dev/null; [ -n "$second" ] && kill $second 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/x_session.sh"
start_x_server 1024x768 || { echo "FAIL: Xvfb did not start"; exit 1; }
fail() {
  echo "FAIL: $*"
  kill -0 "$xvfb" 2>/dev/null || echo "(the X server $xvfb had ended)"
  for log in "$work"/log* "$work/xvfb.log"; do echo "--- $log"; cat "$log"; done
  exit 1
}
dir=$(dirname "$program")
game="$work/game"
mkdir "$game"
cp "$program" "$game/"
cp "$dir/Corvelle.Hlp" "$game/" 2>/dev/null
cp -r "$dir/Sound" "$game/" 2>/dev/null
# The game an earlier session left: two hands, Player 3 dealt the second.
printf '3\r\n"1","11"," ","26","22","","48","48","74","74","","28","46","54","9"\r\n"2","4"," ","18","9","","27","75","144","70","","41","29","51","16"\r\n' >"$game/.Recovery"
cp "$game/.Recovery" "$work/kept"

start() {  # start LOG: the program in the background, its pid in $started
  DISPLAY=:$n QT_QPA_PLATFORM=xcb "$game/corvella" >"$work/$1" 2>&1 &
  started=$!
}
windows() { DISPLAY=:$n xdotool search --onlyvisible --name '^Corvella$' 2>/dev/null | wc -l; }
# Waits until COUNT windows are up (the display and its boxes), at most 30 s.
wait_windows() {
  for _ in $(seq 300); do [ "$(windows)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}
ended_with() {  # ended_with PID STATUS: it ends within 20 s with that exit status
  wait_for_end "$1" || return 1
  wait "$1"
  [ $? -eq "$2" ]
}

# The offer, answered Yes: the game goes on, still kept until it is saved.
start log1; app=$started
wait_windows 2 || fail "no offer to continue the game"
one_window() { [ "$(windows)" -eq 1 ]; }
press_until $app Return one_window || fail "the offer stayed up"
cmp -s "$game/.Recovery" "$work/kept" || fail "the kept game changed when it was continued"

# A second copy on the same folder says so, and ends with its OK; the first goes on.
start log2; second=$started
wait_windows 2 || fail "the second copy said nothing"
grep -q "Corvella is already running." "$work/log2" || fail "the second copy did not say it is running"
gone() { ! kill -0 "$1" 2>/dev/null; }
press_until $second Return gone $second || fail "the second copy's box stayed up"
ended_with $second 0 || fail "the second copy did not end cleanly"
second=""
kill -0 $app 2>/dev/null || fail "the first copy ended with the second"

# A logout's SIGTERM: status 0, the options written, the game kept whole.
kill -TERM $app
ended_with $app 0 || fail "SIGTERM did not end the program with status 0"
app=""
[ "$(tr -cd '\n' <"$game/Options" | wc -l)" -eq 17 ] || fail "the options were not written"
cmp -s "$game/.Recovery" "$work/kept" || fail "the game was not kept whole: $(cat "$game/.Recovery")"
[ ! -e "$game/.Corvella.lock" ] || fail "the lock was left behind"

# Killed outright, a copy leaves its lock; the next start takes it over and offers the
# game again, and No deletes it.
start log3; app=$started
wait_windows 2 || fail "no offer after a clean end"
kill -KILL $app; wait $app 2>/dev/null
[ -e "$game/.Corvella.lock" ] || fail "a killed copy left no lock (nothing was tested)"
start log4; app=$started
wait_windows 2 || fail "the lock of a killed copy was not taken over"
no_kept_game() { [ ! -e "$game/.Recovery" ]; }
press_until $app Escape no_kept_game || fail "No did not delete the kept game"
kill -HUP $app
ended_with $app 0 || fail "SIGHUP did not end the program with status 0"
app=""
[ ! -e "$game/.Recovery" ] || fail "an end with nothing to keep kept a game"
echo "PASS"
