#!/usr/bin/env bash
# Sets up, builds the benchmarks in release mode and runs them all under a virtual display (and the
# generated data folder), then gives each fuzz target a longer run than the test command does.
#   bench.sh [seconds per fuzz target, default 120; 0 skips the fuzzing]
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${1:-120}
# aubio only for the pitch detector's comparison with YIN; the program never links it.
bash scripts/setup.sh libaubio-dev
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPELMORA_BENCH=ON -DPELMORA_TESTS=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
export PELMORA_GENERATED_DATA=$PWD/build-release/generated-data/Hexbrook/PelmoraTest

run_benchmarks() {
  for benchmark in build-release/benchmarks/*; do
    [ -f "$benchmark" ] || continue
    echo "== $(basename "$benchmark")"
    case "$benchmark" in
      *.sh) bash "$benchmark" ;;
      *) [ -x "$benchmark" ] && "$benchmark" ;;
    esac
  done
}

if [ -n "${DISPLAY:-}" ]; then
  run_benchmarks
else
  export -f run_benchmarks
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c run_benchmarks
fi

if [ "$fuzz_seconds" -gt 0 ] && command -v clang++ >/dev/null; then
  while IFS= read -r fuzz_script; do
    name=$(basename "$(dirname "$(dirname "$fuzz_script")")")
    echo "== fuzzing ($fuzz_script) for $fuzz_seconds s per target"
    bash "$fuzz_script" "build-release/fuzz-$name" "$fuzz_seconds"
  done < <(find tests -path '*/fuzz/*fuzz.sh' | sort)
fi
