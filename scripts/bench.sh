#!/usr/bin/env bash
# Sets up, builds the benchmarks in release mode and runs them all under a virtual display (and the
# generated data folder), then gives each fuzz target a longer run than the test command does. The build's and
# the fuzzers' output go to logs in the build folder, shown when they fail. The last lines sum up the figures a
# person feels, each as "measure: value (goal)", and whether the fuzzing found a fault.
#   bench.sh [seconds per fuzz target, default 120; 0 skips the fuzzing]
#   bench.sh --quick [build folder, default build]
#                     every benchmark once, briefly, in the given build folder and without fuzzing: the
#                     test command's check that the benchmarks still run
set -euo pipefail
# The real path, as the build folder's cache holds it, also for a checkout reached through a symbolic link.
cd -P "$(dirname "$0")/.."

# Under xvfb-run the runs come back here through this file, not an exported function: xvfb-run starts
# its command through /bin/sh, which drops exported functions.
if [ "${1:-}" = --run-benchmarks ]; then
  shift
  exec python3 bench/run_benchmarks.py "$@"
fi
source tools/run_support.sh

quick=0
if [ "${1:-}" = --quick ]; then
  quick=1
  folder=${2:-build}
  fuzz_seconds=0
else
  folder=build-release
  fuzz_seconds=${1:-120}
fi

# Release, in a folder of its own, without the tests, which are not measured.
release_settings=(-DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=OFF -DPELMORA_BENCH=ON)

# The short run builds build/ through scripts/build.sh, as the start and test commands do, so that none of them
# rebuilds what another built.
build_benchmarks() {
  if [ $quick -eq 1 ]; then
    bash scripts/build.sh "$folder" -DPELMORA_BENCH=ON
    return
  fi
  configure_build_folder "$folder" "${release_settings[@]}" || return 1
  cmake --build "$folder" -j "$(nproc)"
}

# Every line of a fuzz script's output to the log, its own headings ("== ...") to the terminal: a sign of life
# through minutes of fuzzing without its thousands of lines.
show_headings() {
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line" >&3
    [[ $line != '== '* ]] || echo "   ${line#== }"
  done 3>"$1"
}

# aubio only for the pitch detector's comparison with YIN, pocketsphinx with its US English model and flite's
# own command only for the narration's intelligibility; the program never links them.
if [ $quick -eq 1 ]; then
  bash scripts/setup.sh
else
  bash scripts/setup.sh libaubio-dev pocketsphinx pocketsphinx-en-us flite
fi

build_log=$folder/bench-build.log
mkdir -p "$folder"
build_start=$SECONDS
echo "== build: the benchmarks in $folder (compiler output in $build_log)"
if ! NINJA_STATUS='[%f/%t] ' build_benchmarks 2>&1 | show_build_progress "$build_log"; then
  echo "== build: FAILED after $((SECONDS - build_start)) s; the end of its output:"
  tail -n 40 "$build_log"
  exit 1
fi
echo "== build: $((SECONDS - build_start)) s"
export PELMORA_GENERATED_DATA=$PWD/$folder/generated-data/Hexbrook/PelmoraTest

# The summary is written here and printed last, after the fuzzing: the command's last lines give every figure.
summary=$folder/bench-summary.txt
rm -f "$summary"
run_arguments=("$folder/benchmarks" --summary "$summary")
[ $quick -eq 1 ] && run_arguments+=(--quick)
benchmarks_status=0
if [ -n "${DISPLAY:-}" ]; then
  bash "$0" --run-benchmarks "${run_arguments[@]}" || benchmarks_status=$?
else
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --run-benchmarks "${run_arguments[@]}" || benchmarks_status=$?
fi

fuzz_failed=()
if [ "$fuzz_seconds" -eq 0 ]; then
  fuzz_verdict="fuzzing: left out"
elif ! command -v clang++ >/dev/null; then
  fuzz_verdict="fuzzing: left out, there is no clang++"
else
  targets=0
  while IFS= read -r fuzz_script; do
    name=$(basename "$(dirname "$(dirname "$fuzz_script")")")
    fuzz_log=$folder/fuzz-$name.log
    fuzz_start=$SECONDS
    echo "== fuzzing ($fuzz_script) for $fuzz_seconds s per target (its output in $fuzz_log)"
    if bash "$fuzz_script" "$PWD/$folder/fuzz-$name" "$fuzz_seconds" 2>&1 | show_headings "$fuzz_log"; then
      echo "== fuzzing ($fuzz_script): $((SECONDS - fuzz_start)) s"
    else
      echo "== fuzzing ($fuzz_script): FAILED after $((SECONDS - fuzz_start)) s; the end of its output:"
      tail -n 40 "$fuzz_log"
      fuzz_failed+=("$fuzz_script (its output in $fuzz_log, a finding's input in $folder/fuzz-$name)")
    fi
    # libFuzzer ends each target's run with this line.
    targets=$((targets + $(grep -c '^Done [0-9]* runs in' "$fuzz_log" || true)))
  done < <(find tests -path '*/fuzz/*fuzz.sh' | sort)
  if [ ${#fuzz_failed[@]} -eq 0 ]; then
    fuzz_verdict="fuzzing: all $targets targets ran $fuzz_seconds s each without a fault"
    fuzz_verdict+=" (their output in $folder/fuzz-*.log)"
  else
    fuzz_verdict="fuzzing FAILED: $(printf '%s; ' "${fuzz_failed[@]}")"
    fuzz_verdict=${fuzz_verdict%; }
  fi
fi

if [ -f "$summary" ]; then
  cat "$summary"
else
  echo "== no summary: the benchmarks' run ended before it (exit status $benchmarks_status)"
fi
echo "$fuzz_verdict"
if [ $benchmarks_status -ne 0 ] || [ ${#fuzz_failed[@]} -gt 0 ]; then
  exit 1
fi
