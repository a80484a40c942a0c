#!/usr/bin/env bash
# Runs every test: installs the Debian packages, then
#  1. builds with g++ in Release and runs all tests (GUI tests under Xvfb);
#  2. builds with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests again,
#     together with a bounded run of every fuzzer.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

"$root/scripts/install-deps.sh"

jobs="$(nproc)"

echo "== Build and test (g++) =="
# Release, as users build it: g++'s -O3 warnings must not come back.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEWAVE_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Build and test under AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer (clang) =="
CC=clang-14 CXX=clang++-14 cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRINDLEWAVE_SANITIZE=ON -DBRINDLEWAVE_FUZZ=ON -DBRINDLEWAVE_BENCH=OFF -DBRINDLEWAVE_WARNINGS_AS_ERRORS=ON
cmake --build build-sanitized -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-sanitized --output-on-failure -j "$jobs"

echo "All tests passed."
