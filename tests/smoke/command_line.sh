#!/usr/bin/env bash
# The command line answers without a display: --version and --help exit 0, an unknown
# argument gets one line on stderr, its control characters escaped, and exit status 2; a
# display that cannot be opened gets one line and exit status 1, not an abort.
set -u
program=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" --version 2>&1) || fail "--version: exit $?"
[ "$out" = "corvella $version" ] || fail "--version printed '$out'"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" --help 2>&1) || fail "--help: exit $?"
case $out in "Usage: corvella"*) ;; *) fail "--help printed '$out'" ;; esac
for bad in --bogus extra -platform_x; do
  err=$(env -u DISPLAY "$program" "$bad" 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || fail "$bad: exit $status"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$bad: '$err' is not one line"
  case $err in *"$bad"*) ;; *) fail "$bad: the message does not name it: $err" ;; esac
done
bad=$'--title\e]0;owned\a\nline'
err=$(env -u DISPLAY "$program" "$bad" 2>&1 >/dev/null)
[ "$err" = "corvella: unknown argument '--title\x1b]0;owned\x07\nline' (try corvella --help)" ] ||
  fail "an argument with control characters was echoed as '$err'"

# A display that is not there: the first number with no X server's socket.
n=90
while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
for platform in xcb ""; do
  err=$(env -u WAYLAND_DISPLAY DISPLAY=:$n QT_QPA_PLATFORM=$platform timeout 60 "$program" 2>&1 >/dev/null)
  status=$?
  [ $status -eq 1 ] || fail "no display (platform '$platform'): exit $status: $err"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "no display: '$err' is not one line"
  [ "$err" = "corvella: cannot open a display: could not connect to display :$n" ] || fail "no display: '$err'"
done
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 60 "$program" 2>&1 >/dev/null)
status=$?
[ $status -eq 1 ] && [ "$err" = "corvella: cannot open a display: could not connect to display (DISPLAY is not set)" ] ||
  fail "DISPLAY unset: exit $status: '$err'"
echo "--version, --help, unknown arguments and no display: all good"
