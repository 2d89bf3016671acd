#!/usr/bin/env bash
# The start of a hand with every sound on, timed on the real front end: bench_pace on a
# private X server, playing through a private sound server with a null sink (real
# playing, silent, nobody's session touched).
# usage: bench/pace.sh BUILD_DIR [RUNS] [relaxed|normal|fast]
set -u
build=$(cd "${1:?usage: pace.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb pulseaudio pacat; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(tr -cd '0-9' <"$work/display") QT_QPA_PLATFORM=xcb

mkdir -p "$work/runtime" "$work/state"
echo "autospawn = no" >"$work/client.conf"
export PULSE_SERVER="unix:$work/native" PULSE_RUNTIME_PATH="$work/runtime" PULSE_STATE_PATH="$work/state" \
       PULSE_CLIENTCONFIG="$work/client.conf"
HOME="$work" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
  -L module-null-sink -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" 2>"$work/pulse.log" &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/native" ] && break; sleep 0.1; done
[ -S "$work/native" ] || { echo "the sound server did not start"; cat "$work/pulse.log"; exit 1; }
# An idle null sink works in two-second blocks; a silent low-latency stream keeps it in small steps.
pacat --playback --raw --latency-msec=10 /dev/zero &
pids+=($!)
sleep 2.5

"$build/bench_pace" "$here/../assets/Sound" "$runs" "${3:-normal}"
