#!/usr/bin/env bash
# Builds the program folder and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVELLA_BUILD_TESTS=OFF
cmake --build build --target corvella
exec build/program/corvella
