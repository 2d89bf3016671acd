#!/usr/bin/env bash
# The real program unattended under Xvfb: a whole regular game to 500 (its score pad saved
# when Players 1 and 3 win it) and then 50 hands of a tournament, the human's clicks made by
# xdotool; resident memory at the game selection screen, after every tournament hand and at
# the end. It fails when memory grows by more than 5 MB from the fifth tournament hand to
# the last (the first hands build the screens and the card pictures once).
# usage: scripts/long_run.sh BUILD_DIR [MINUTES_PER_PART] [both|regular|tournament]
set -u
build=$(cd "${1:?usage: long_run.sh BUILD_DIR [MINUTES_PER_PART] [both|regular|tournament]}" && pwd)
minutes=${2:-90}
parts=${3:-both}
for tool in Xvfb xdotool import; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
app=""
trap 'kill $xvfb 2>/dev/null; [ -n "$app" ] && kill $app 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(tr -cd '0-9' <"$work/display") QT_QPA_PLATFORM=xcb
cp -r "$build/program" "$work/game"
# The settings as they ship, with the quickest bid and play pauses (0.1 s) a player can choose.
printf '%s\r\n' 24320 -1 -1 -1 -1 -1 -1 20 500 -1 -1 -1 -1 -1 -1 100 100 >"$work/game/Options"
# Our own: no trick result pause, the quickest it goes.
printf 'trickpause=0\n' >"$work/game/Settings"
"$work/game/corvella" >"$work/log" 2>&1 &
app=$!
rss() { awk '/VmRSS/ {print $2}' /proc/$app/status; }
# Out of time: the memory so far, then the failure.
outOfTime() { echo "resident memory now: $(($(rss) / 1024)) MB"; echo "FAIL: $1"; exit 1; }
alive() { kill -0 $app 2>/dev/null || { echo "FAIL: the program ended"; cat "$work/log"; exit 1; }; }
click() { xdotool mousemove "$1" "$2"; sleep 0.05; xdotool click 1; }

until xdotool search --onlyvisible --name '^Corvella$' >/dev/null 2>&1; do alive; sleep 0.1; done
sleep 5  # the title
start=$(rss)
echo "resident memory at the game selection screen: $((start / 1024)) MB"

# One step of a player who knows the screens of a 1024x768 display: answer a box, name
# the saved game, or pass, now and then name a trump (when the dealer is left with the
# bid), move on to the meld and play screens, try the cards of the hand from left to
# right (a card the rules refuse brings a box, answered at once), and ask for the next hand.
# The game selection screen is up: its grey where the game screens show the green table.
selectionUp() { import -window root -crop 1x1+150+300 txt:- 2>/dev/null | grep -q 'srgb(210,206,198)'; }
boxOpen() { [ "$(xdotool search --onlyvisible --name '^Corvella$' 2>/dev/null | wc -l)" -ge 2 ]; }
# The game summary at the end of a game, waiting for its OK: its chart's white where the
# game screens show the table or the cards' backs.
summaryUp() {
  local xy
  for xy in 260+300 760+300; do
    import -window root -crop 1x1+$xy txt:- 2>/dev/null | grep -qiE 'white|#FFFFFF' || return 1
  done
}
steps=0
step() {
  alive
  steps=$((steps + 1))
  if boxOpen; then
    xdotool key Return
  elif summaryUp; then
    xdotool key Return  # its OK
  elif print=$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null | head -1) && [ -n "$print" ]; then
    # A key that reached a Print command: not this run's business. Its bottom right button
    # is Cancel (or No, when it asks to overwrite a file).
    eval "$(xdotool getwindowgeometry --shell "$print")"
    click $((X + WIDTH - 50)) $((Y + HEIGHT - 24))
  elif xdotool search --onlyvisible --name 'Save' >/dev/null 2>&1; then
    xdotool type --delay 20 "long.cvl"; xdotool key Return
  else
    click 609 504
    [ $((steps % 4)) -eq 0 ] && for xy in "463 321" "571 321" "463 356" "571 356"; do click $xy; xdotool key alt+m; done
    xdotool key alt+m alt+p
    for x in $(seq 195 30 825); do
      click $x 600
      boxOpen && { xdotool key Return; sleep 0.05; }
    done
    # The box the last card brings (the game's end) comes after the trick's pauses. It is
    # answered, not given the next hand's access key, which is its No.
    sleep 0.6
    if boxOpen; then xdotool key Return; else xdotool key alt+n; fi
  fi
  sleep 0.2
}

if [ "$parts" != tournament ]; then
  click 324 572  # Start New Game
  deadline=$((SECONDS + minutes * 60))
  sleep 3
  # The game is over when the game selection screen is back (after the save, if any).
  until selectionUp && ! boxOpen; do
    [ $SECONDS -lt $deadline ] || outOfTime "the regular game did not end in $minutes minutes"
    step
  done
  saved=$(ls "$work/game/RegularGamePlayers/")
  echo "a regular game played to its end${saved:+, saved as $saved}: resident memory $(($(rss) / 1024)) MB"

fi

if [ "$parts" != regular ]; then
  # A tournament of 50 hands: created, a player added and started from the game selection screen.
  # The number of hands by its spin, then Create Tournament names it "Tournament.50".
  xdotool key alt+g; sleep 1
  for _ in $(seq 50); do click 557 256; done
  click 613 485; sleep 3
  boxOpen && xdotool key Return
  click 785 485; sleep 1; xdotool type "Robot"; xdotool key Return; sleep 1  # Add Player
  click 698 572                                                             # Start Game
  player="$work/game/TournamentPlayers/Robot.50"
  [ -e "$player" ] || { echo "FAIL: the tournament player was not added"; exit 1; }
  deadline=$((SECONDS + minutes * 60))
  played=0
  while [ "$played" -lt 50 ]; do
    [ $SECONDS -lt $deadline ] || outOfTime "$played tournament hands in $minutes minutes"
    step
    now=$(wc -l <"$player")
    if [ "$now" -ne "$played" ]; then
      played=$now
      echo "tournament hand $played: resident memory $(($(rss) / 1024)) MB"
      [ "$played" -eq 5 ] && warm=$(rss)
    fi
  done
fi
end=$(rss)
echo "resident memory at the end: $((end / 1024)) MB, $(((end - start) / 1024)) MB more than at the game selection screen"
if [ -n "${warm:-}" ]; then
  echo "growth from the fifth tournament hand to the last: $(((end - warm) / 1024)) MB"
  [ $((end - warm)) -le $((5 * 1024)) ] || { echo "FAIL: memory grew by more than 5 MB"; exit 1; }
fi
echo PASS
