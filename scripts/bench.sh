#!/usr/bin/env bash
# Sets up, builds the benchmarks in release mode and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPELMORA_BENCH=ON -DPELMORA_TESTS=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
for benchmark in build-release/benchmarks/*; do
  [ -x "$benchmark" ] || continue
  echo "== $(basename "$benchmark")"
  "$benchmark"
done
