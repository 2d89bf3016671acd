#!/usr/bin/env bash
# Every test of the engine binary has a readable name: a parameter without a printer
# would put its raw bytes (addresses among them) into the test's name, which then
# changes from build to build and says nothing when it fails.
set -uo pipefail
binary="${1:?usage: check_test_names.sh ENGINE_TESTS}"
list=$("$binary" --gtest_list_tests) || { echo "$binary could not list its tests"; exit 1; }
raw=$(printf '%s\n' "$list" | grep -E 'GetParam\(\) = [0-9]+-byte object')
if [ -n "$raw" ]; then
    echo "parameters printed as raw bytes (give their type a PrintTo):"
    printf '%s\n' "$raw" | sed 's/^/  /'
    exit 1
fi
exit 0
