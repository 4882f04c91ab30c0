#!/usr/bin/env bash
# Sets up, builds and runs every test: all tests on the normal build, then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and every benchmark once, briefly (beside the sanitizer
# build), so that the benchmark command cannot break unseen. The end-to-end tests mostly wait for the program's
# frames: they run beside the rest, and their output follows at the end.
set -euo pipefail
# The real path, as in scripts/build.sh: a setting of the sanitizer build names a folder under it, and would
# otherwise differ by the path the command was started by and configure build-asan/ again.
cd -P "$(dirname "$0")/.."
source tools/run_support.sh
# Each phase says how long it took, and the run's end sums them up: the whole takes 21 to 31 minutes on two
# cores (a fresh clone took 1,267 to 1,880 s on the machines measured) and eight to thirteen minutes on eight.
phases=()
phase_start=$SECONDS
phase_done() {
  local line
  line="$1: $((SECONDS - phase_start)) s"
  echo "== $line"
  phases+=("$line")
  phase_start=$SECONDS
}

# btrfs-progs: a test makes a data folder on a btrfs subvolume.
bash scripts/setup.sh btrfs-progs
phase_done "setup"
jobs=$(nproc)

bash scripts/build.sh build -DPELMORA_BENCH=ON
phase_done "build"
# Two at a time, also on two cores: they wait for what the program reports, so a busy machine only slows
# them down.
e2e_log=build/e2e-tests.log
ctest --test-dir build --output-on-failure -j 2 -L e2e >"$e2e_log" 2>&1 &
e2e=$!
status=0
unit_log=build/unit-tests.log
ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e 2>&1 | tee "$unit_log" || status=1
phase_done "unit tests (the end-to-end tests beside them)"

# The sanitizer build makes only the unit tests and what they use, the program's code at the sanitizers' usual -O1 (the test sources at -O0) and with line
# tables only (its reports still name file and line): two fifths less to compile than the normal build. It reads
# the normal build's generated data folder (its generator checks that it is complete and its own) instead of
# generating it once more; its generator still runs whole in the determinism test.
# The benchmarks' short run goes beside the sanitizer build: much of it waits for the program's frames, time
# that the compiler's jobs fill.
bench_log=build/bench-quick.log
bash scripts/bench.sh --quick build >"$bench_log" 2>&1 &
bench=$!

sanitizer_flags="-O1 -g1 -DNDEBUG"
# Configured as build/ is: in Ninja (make spends seconds of its own on its many targets, 4.7 s to find nothing to
# do), not again when nothing changed, and afresh in a checkout since moved or copied.
configure_build_folder build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$sanitizer_flags" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$sanitizer_flags" \
  "-DPELMORA_GENERATED_DATA_FROM=$PWD/build/generated-data/Hexbrook/PelmoraTest"
if cmake --build build-asan -j "$jobs" --target pelmora_unit_tests; then
  phase_done "sanitizer build (the benchmarks' short run beside it)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit 2>&1 | tee build-asan/unit-tests.log || status=1
  phase_done "unit tests under the sanitizers"
else
  status=1
fi

if wait "$bench"; then
  echo "== the benchmarks ran (their output: $bench_log)"
else
  cat "$bench_log"
  bench_failed="FAIL: the benchmark command's short run ($bench_log)"
  echo "$bench_failed"
  status=1
fi
phase_done "waiting for the benchmarks' short run"

wait "$e2e" || status=1
phase_done "waiting for the end-to-end tests"
echo "== end-to-end tests"
cat "$e2e_log"
echo "== time taken"
printf '%s\n' "${phases[@]}"
echo "all: $SECONDS s"
# A long output is often read from its end: name every failed test there once more.
if [ $status -ne 0 ]; then
  echo "== failed"
  for log in "$unit_log" build-asan/unit-tests.log "$e2e_log"; do
    [ -f "$log" ] && sed -n -e '/^CMake Error/p' -e '/The following tests FAILED/,$p' "$log" | sed "s|^|$log: |"
  done
  echo "${bench_failed:-}"
fi
exit $status
