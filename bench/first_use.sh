#!/usr/bin/env bash
# The first sound and the first print against the later ones (bench/first_use.cpp), on a
# private sound server with a silent sink that touches nobody's session.
# usage: bench/first_use.sh BUILD_DIR
set -u
build=$(cd "${1:?usage: first_use.sh BUILD_DIR}" && pwd)
command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed"; exit 1; }
work=$(mktemp -d)
server= keeper=
trap '[ -n "$keeper" ] && kill $keeper 2>/dev/null; [ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/state"
echo "autospawn = no" >"$work/client.conf"
export PULSE_SERVER="unix:$work/native" PULSE_RUNTIME_PATH="$work/runtime" PULSE_STATE_PATH="$work/state" \
       PULSE_CLIENTCONFIG="$work/client.conf"
HOME=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
  -L module-null-sink -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -S "$work/native" ] && break; sleep 0.1; done
[ -S "$work/native" ] || { echo "the sound server did not start"; exit 1; }
# An idle null sink works in two-second blocks; a silent stream keeps it in small steps.
if command -v pacat >/dev/null; then
  pacat --playback --raw --latency-msec=10 /dev/zero 2>/dev/null &
  keeper=$!
  sleep 2.5
fi
QT_QPA_PLATFORM=offscreen "$build/first_use" "$build/program"
