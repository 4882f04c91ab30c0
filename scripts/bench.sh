#!/usr/bin/env bash
# Sets up, builds the benchmarks in release mode and runs them all under a virtual display (and the
# generated data folder), then gives each fuzz target a longer run than the test command does. The last
# lines sum up the figures a person feels, each as "measure: value (goal)".
#   bench.sh [seconds per fuzz target, default 120; 0 skips the fuzzing]
#   bench.sh --quick [build folder, default build]
#                     every benchmark once, briefly, in the given build folder and without fuzzing: the
#                     test command's check that the benchmarks still run
set -euo pipefail
cd "$(dirname "$0")/.."

# Under xvfb-run the runs come back here through this file, not an exported function: xvfb-run starts
# its command through /bin/sh, which drops exported functions.
if [ "${1:-}" = --run-benchmarks ]; then
  shift
  exec python3 bench/run_benchmarks.py "$@"
fi

quick=0
if [ "${1:-}" = --quick ]; then
  quick=1
  folder=${2:-build}
  fuzz_seconds=0
else
  folder=build-release
  fuzz_seconds=${1:-120}
fi

# aubio only for the pitch detector's comparison with YIN, pocketsphinx with its US English model and flite's
# own command only for the narration's intelligibility; the program never links them.
if [ $quick -eq 1 ]; then
  bash scripts/setup.sh
  bash scripts/build.sh "$folder" -DPELMORA_BENCH=ON
else
  bash scripts/setup.sh libaubio-dev pocketsphinx pocketsphinx-en-us flite
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DPELMORA_BENCH=ON -DPELMORA_TESTS=OFF >/dev/null
  cmake --build "$folder" -j "$(nproc)"
fi
export PELMORA_GENERATED_DATA=$PWD/$folder/generated-data/Hexbrook/PelmoraTest

run_arguments=("$folder/benchmarks")
[ $quick -eq 1 ] && run_arguments+=(--quick)
if [ -n "${DISPLAY:-}" ]; then
  bash "$0" --run-benchmarks "${run_arguments[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --run-benchmarks "${run_arguments[@]}"
fi

if [ "$fuzz_seconds" -gt 0 ] && command -v clang++ >/dev/null; then
  while IFS= read -r fuzz_script; do
    name=$(basename "$(dirname "$(dirname "$fuzz_script")")")
    echo "== fuzzing ($fuzz_script) for $fuzz_seconds s per target"
    bash "$fuzz_script" "$PWD/$folder/fuzz-$name" "$fuzz_seconds"
  done < <(find tests -path '*/fuzz/*fuzz.sh' | sort)
fi
