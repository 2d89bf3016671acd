#!/usr/bin/env bash
# Builds everything and runs every test (engine tests and front-end tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_BUILD_TESTS=ON
cmake --build build-test
cd build-test
ctest --output-on-failure -j "$(nproc)"
