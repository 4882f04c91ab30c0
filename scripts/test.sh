#!/usr/bin/env bash
# Sets up, builds and runs every test: all tests on the normal build, then the unit tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e
# The tests that drive the real program under Xvfb time their input against its software-rendered
# frames: fewer at once, so that none is starved.
e2e_jobs=$(( jobs / 3 > 0 ? jobs / 3 : 1 ))
ctest --test-dir build --output-on-failure -j "$e2e_jobs" -L e2e

bash scripts/build.sh build-asan -DPELMORA_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit
