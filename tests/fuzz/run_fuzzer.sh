#!/usr/bin/env bash
# Runs a fuzz target for a number of inputs over a working corpus made from the seeds.
# usage: run_fuzzer.sh TARGET WORKDIR RUNS SEED...   (a seed is a file or a folder of files)
set -euo pipefail
target=$1 work=$2 runs=$3
shift 3
mkdir -p "$work/corpus" "$work/artifacts"
for seed in "$@"; do
  if [ -d "$seed" ]; then cp -f "$seed"/* "$work/corpus/" 2>/dev/null || true
  elif [ -f "$seed" ]; then cp -f "$seed" "$work/corpus/"
  fi
done
# A private temporary folder in memory when there is one: saves fsync every input.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
# Leaks are reported at the end of the run; a hang is an input slower than 10 s.
exec "$target" -runs="$runs" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus"
