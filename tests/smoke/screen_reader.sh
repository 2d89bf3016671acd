#!/usr/bin/env bash
# The real program on the real accessibility bus: a private X server inside its own D-Bus
# session with the AT-SPI bus, and a client on that bus (screen_reader_client.py) that
# plays a whole hand by keyboard as a blind player would and checks what a screen reader
# hears. Every wait has a deadline.
set -u
program=$1
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
if [ -z "${CORVELLA_ON_OWN_BUS:-}" ]; then
  for tool in Xvfb xdotool dbus-run-session; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  [ -x $launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
  $python -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
  CORVELLA_ON_OWN_BUS=1 timeout 280 dbus-run-session -- bash "$0" "$@"
  exit $?
fi
work=$(mktemp -d)
xvfb="" app="" bus=""
# The program keeps its game as it ends on SIGTERM: its folder goes once it has.
stop_all() {
  if [ -n "$app" ]; then
    kill $app 2>/dev/null
    for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
  fi
  [ -n "$bus" ] && kill $bus 2>/dev/null
  [ -n "$xvfb" ] && kill $xvfb 2>/dev/null
  rm -rf "$work"
}
trap stop_all EXIT
source "$(dirname "$0")/x_session.sh"
start_x_server 1024x768 || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$n XDG_RUNTIME_DIR=$work/run HOME=$work
mkdir -m 700 "$work/run"
$launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
dir=$(dirname "$program")
mkdir "$work/program"
cp "$program" "$dir/Corvelle.Hlp" "$work/program/"
cp -r "$dir"/*.so "$dir/Sound" "$work/program/" 2>/dev/null
# No finished trick's pause: the hand goes by sooner, and the announcements are the same.
printf 'trickpause=0\n' >"$work/program/Settings"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$work/program/$(basename "$program")" >"$work/log" 2>&1 &
app=$!
wait_for_window $app || exit 1
$python "$(dirname "$0")/screen_reader_client.py" "$app"
rc=$?
[ $rc -eq 0 ] || { echo "--- program log"; cat "$work/log"; echo "--- bus log"; cat "$work/bus.log"; }
exit $rc
