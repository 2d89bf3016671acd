#!/usr/bin/env bash
# Builds what a player gets: the Release program and what ships with it, tests off.
# scripts/play.sh and scripts/install.sh build through here, and scripts/test.sh builds the
# same again with warnings as errors, so what players build is what the tests build.
#   scripts/build-release.sh BUILD_DIR [extra cmake arguments]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVELLA_BUILD_TESTS=OFF "$@"
cmake --build "$build_dir" --target shipped
