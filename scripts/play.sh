#!/usr/bin/env bash
# Builds the program folder and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build-release.sh build
exec build/program/corvella
