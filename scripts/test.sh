#!/usr/bin/env bash
# Builds everything and runs every test (engine tests and front-end tests); builds what
# players build (the Release program) and the whole tree with clang, both with warnings as
# errors; then builds the engine tests again with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them, and runs every fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLA_BUILD_TESTS=ON -DCORVELLA_WERROR=ON
cmake --build build-test
(cd build-test && ctest --output-on-failure -j "$jobs")

# Exactly what scripts/play.sh and scripts/install.sh build, with warnings as errors here,
# then the Debian package from the same build, checked as a packager and a user would.
scripts/build-release.sh build-release -DCORVELLA_WERROR=ON
scripts/package.sh build-release
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)
tests/smoke/package_check.sh "build-release/corvella_${version}_amd64.deb" "$version"

# The whole tree (program, tests, benchmarks) with the other compiler, for its warnings: not
# optimised, which clang's warnings do not need, so it builds in a fraction of the time.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DCORVELLA_BUILD_TESTS=ON -DCORVELLA_WERROR=ON
cmake --build build-clang

# A debug build, so the program's own debug checks run too; the first fault stops a test.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVELLA_BUILD_GUI=OFF -DCORVELLA_SANITIZE=ON \
  -DCORVELLA_WERROR=ON
cmake --build build-sanitize --target engine_tests
(cd build-sanitize &&
  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -L engine)

# A short run of every fuzz target, built with clang and the sanitizers in a build of its own.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVELLA_BUILD_TESTS=OFF -DCORVELLA_BUILD_FUZZERS=ON -DCORVELLA_WERROR=ON
cmake --build build-fuzz --target fuzzers
(cd build-fuzz && ctest --output-on-failure -j "$jobs")
