#!/usr/bin/env bash
# Every test of the engine binary has a readable name: a parameter without a printer
# would put its raw bytes into the test's name, and a C string its address, which then
# change from build to build and say nothing when the test fails.
set -uo pipefail
binary="${1:?usage: check_test_names.sh ENGINE_TESTS}"
list=$("$binary" --gtest_list_tests) || { echo "$binary could not list its tests"; exit 1; }
raw=$(printf '%s\n' "$list" | grep -E 'GetParam\(\) = .*([0-9]+-byte object|0x[0-9a-f]{6,})')
if [ -n "$raw" ]; then
    echo "parameters printed as raw bytes or addresses (give their type a PrintTo, a string a std::string):"
    printf '%s\n' "$raw" | sed 's/^/  /'
    exit 1
fi
exit 0
