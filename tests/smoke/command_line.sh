#!/usr/bin/env bash
# The command line answers without a display: --version and --help exit 0, an unknown
# argument gets one line on stderr and exit status 2.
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
echo "--version, --help and unknown arguments: all good"
