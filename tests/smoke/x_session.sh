# Shared by the smoke tests that run the real program on a private X server.
# Source it after setting $work (a private folder); it sets $n (the display number).

# Starts Xvfb at SIZE (WxH); the server picks a free display itself, so tests can run side by
# side. It counts as started once a client has been served on it; else (it ended, or did not
# answer within 10 s) it is started again, three times at most. Its messages are kept in
# $work/xvfb.log.
start_x_server() {
  local try
  for try in 1 2 3; do
    rm -f "$work/display"
    # -noreset: the checking client's leaving must not reset the server under the program.
    Xvfb -displayfd 3 -screen 0 "$1"x24 -nolisten tcp -noreset 3>"$work/display" >>"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 $xvfb 2>/dev/null || break
      sleep 0.1
    done
    n=$(tr -cd '0-9' <"$work/display" 2>/dev/null)
    if [ -n "$n" ]; then
      for _ in $(seq 20); do
        DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 $xvfb 2>/dev/null || break
        sleep 0.5
      done
    fi
    echo "the X server (try $try, display :${n:-none}) did not answer" >>"$work/xvfb.log"
    kill $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
  done
  cat "$work/xvfb.log"
  return 1
}

# Waits for the program PID's first window (the title, or message 99), however slow the
# machine; fails if the program ends first or no window comes.
wait_for_window() {
  local windows=0
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || {
      echo "FAIL: the program ended on its own"
      cat "$work/log"
      kill -0 "$xvfb" 2>/dev/null || echo "(the X server $xvfb had ended)"
      cat "$work/xvfb.log" 2>/dev/null
      return 1
    }
    windows=$(DISPLAY=:$n xdotool search --onlyvisible --name "Corvella" 2>/dev/null | wc -l)
    [ "$windows" -ge 1 ] && return 0
    sleep 0.1
  done
  echo "FAIL: no Corvella window"
  return 1
}

# Once the title is over and the game selection screen is up, Exit asks "Are you sure?" in a
# second window titled Corvella: answer Yes.
exit_from_game_selection() {
  for _ in $(seq 30); do
    DISPLAY=:$n xdotool key alt+e
    sleep 1
    boxes=$(DISPLAY=:$n xdotool search --onlyvisible --name '^Corvella$' 2>/dev/null | wc -l)
    if [ "$boxes" -ge 2 ]; then DISPLAY=:$n xdotool key Return; return 0; fi
  done
  return 1
}

# Waits up to 20 s for PID to end; fails if it does not.
wait_for_end() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  echo "FAIL: the program did not end"
  return 1
}

# The key pressed in the newest window of PID.
key_to() {
  local w
  w=$(DISPLAY=:$n xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1)
  [ -n "$w" ] || return 1
  DISPLAY=:$n xdotool windowfocus --sync "$w" key "$2"
}

# Presses KEY in the newest window of PID until CHECK (a command) holds, again every two
# seconds as a user would when a window was not ready for the key, for at most a minute.
press_until() {  # press_until PID KEY CHECK...
  local pid=$1 key=$2
  shift 2
  for _ in $(seq 30); do
    "$@" && return 0
    key_to "$pid" "$key"
    for _ in $(seq 20); do "$@" && return 0; sleep 0.1; done
  done
  return 1
}
