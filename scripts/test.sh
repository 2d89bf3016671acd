#!/usr/bin/env bash
# Builds everything and runs every test (engine tests and front-end tests), then builds
# the engine tests again with AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_BUILD_TESTS=ON
cmake --build build-test
(cd build-test && ctest --output-on-failure -j "$jobs")

# A debug build, so the program's own debug checks run too; the first fault stops a test.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVELLA_BUILD_GUI=OFF -DCORVELLA_SANITIZE=ON
cmake --build build-sanitize --target engine_tests
(cd build-sanitize &&
  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -L engine)

# A short run of every fuzz target, built with clang and the sanitizers in a build of its own.
if command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVELLA_BUILD_TESTS=OFF -DCORVELLA_BUILD_FUZZERS=ON -DCORVELLA_WERROR=OFF
  cmake --build build-fuzz --target fuzzers
  (cd build-fuzz && ctest --output-on-failure -j "$jobs")
fi
