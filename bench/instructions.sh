#!/usr/bin/env bash
# Instructions of one whole hand headless (no sound device) against the floor of a
# minimal deal with twenty legal tricks (BM_FloorDeal in bench_play), counted by
# callgrind, which counts the same on a busy machine as on an idle one.
# usage: bench/instructions.sh BUILD_DIR [HANDS]
set -eu
build=$(cd "${1:?usage: instructions.sh BUILD_DIR [HANDS]}" && pwd)
hands=${2:-2000}
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# count FUNCTION: instructions inside FUNCTION (and what it calls) over the whole run
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect="$1" \
    "$build/bench_play" --count "$hands" >/dev/null 2>"$work/log" || { cat "$work/log"; exit 1; }
  awk '/^(summary|totals):/ {print $2; exit}' "$work/out"
}
whole=$(count '*PlayWholeHand*')
floor=$(count '*PlayFloorDeal*')
awk -v w="$whole" -v f="$floor" -v n="$hands" 'BEGIN {
  printf "whole hand: %.0f instructions, floor deal: %.0f, ratio %.2f (%d of each)\n", w / n, f / n, w / f, n }'
