#!/usr/bin/env bash
# The benchmark command (scripts/bench.sh) in a small tree of its own, with its real runner
# (bench/run_benchmarks.py) and stand-ins for cmake, two benchmark programs and two fuzz scripts: its last lines
# are the summary and the fuzzing's verdict, after the fuzzers' output, which stays in their logs; a failed
# benchmark or fuzzer fails the command; the build shows its progress, not its lines; the timing library's
# build warning is said once, not by every program; and the machine's load is read through the run, beside the
# cores the run may use.
set -u
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-bench-command.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

tree=$WORK/tree
mkdir -p "$tree/scripts" "$tree/tools" "$tree/bench" "$tree/tests/grid/fuzz" "$tree/tests/notation/fuzz" "$WORK/bin"
cp "$PELMORA_SOURCE/scripts/bench.sh" "$tree/scripts/"
cp "$PELMORA_SOURCE/tools/run_support.sh" "$tree/tools/"
cp "$PELMORA_SOURCE/bench/run_benchmarks.py" "$tree/bench/"
printf '#!/bin/sh\nexit 0\n' > "$tree/scripts/setup.sh"

# cmake: configuring makes the build folder; building writes 100 steps as Ninja counts them and two benchmark
# programs, which print the library's warning as Debian's does and fail when BENCH_FAILS names them.
cat > "$WORK/bin/cmake" <<'CMAKE'
#!/bin/bash
if [ "$1" = --build ]; then
  for step in $(seq 100); do echo "[$step/100] Building CXX object step$step.o"; done
  mkdir -p "$2/benchmarks"
  for name in grid_bench users_bench; do
    cat > "$2/benchmarks/$name" <<PROGRAM
#!/bin/sh
echo "***WARNING*** Library was built as DEBUG. Timings may be affected." >&2
echo "$name: its table"
sleep \${BENCH_SECONDS:-0}
for argument; do case \$argument in --benchmark_out=*) echo '{"benchmarks": []}' > "\${argument#*=}" ;; esac; done
case " \${BENCH_FAILS:-} " in *" $name "*) exit 1 ;; esac
exit 0
PROGRAM
    chmod +x "$2/benchmarks/$name"
  done
  exit 0
fi
while [ $# -gt 0 ]; do
  [ "$1" = -B ] && mkdir -p "$2" && touch "$2/build.ninja" && echo "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" > "$2/CMakeCache.txt"
  shift
done
CMAKE
printf '#!/bin/sh\nexit 0\n' > "$WORK/bin/clang++"
chmod +x "$WORK/bin/cmake" "$WORK/bin/clang++"
# A fuzz script: its heading, a thousand lines of a fuzzer's, libFuzzer's last line for each of its two targets;
# it fails when FUZZ_FAILS names its folder.
for name in grid notation; do
  cat > "$tree/tests/$name/fuzz/fuzz.sh" <<FUZZ
#!/bin/bash
echo "== fuzzing the $name readers"
for line in \$(seq 1000); do echo "#\$line	NEW    cov: 12 ft: 34 corp: 5/6b"; done
echo "Done 1000 runs in \$2 second(s)"
echo "Done 1000 runs in \$2 second(s)"
case " \${FUZZ_FAILS:-} " in *" $name "*) echo "==1== ERROR: libFuzzer: deadly signal"; exit 1 ;; esac
exit 0
FUZZ
done

# fuzzers failing, benchmarks failing | exit status | the last line
cases=(
  "||0|fuzzing: all 4 targets ran 3 s each without a fault (their output in build-release/fuzz-*.log)"
  "notation||1|fuzzing FAILED: tests/notation/fuzz/fuzz.sh (its output in build-release/fuzz-notation.log, a finding's input in build-release/fuzz-notation)"
  "|users_bench|1|fuzzing: all 4 targets ran 3 s each without a fault (their output in build-release/fuzz-*.log)"
)
for c in "${cases[@]}"; do
  IFS='|' read -r fuzz_fails bench_fails expected_status expected_last <<<"$c"
  what="fuzzers failing: '${fuzz_fails}', benchmarks failing: '${bench_fails}'"
  rm -rf "$tree/build-release"
  PATH="$WORK/bin:$PATH" DISPLAY=:99 FUZZ_FAILS=$fuzz_fails BENCH_FAILS=$bench_fails \
    bash "$tree/scripts/bench.sh" 3 > "$WORK/out.txt" 2>&1
  command_status=$?
  [ "$command_status" -eq "$expected_status" ] || fail "$what: the command ends with $command_status, not $expected_status"
  [ "$(tail -n 1 "$WORK/out.txt")" = "$expected_last" ] || fail "$what: the last line is '$(tail -n 1 "$WORK/out.txt")'"
  summary_at=$(grep -n '^== where the program stands' "$WORK/out.txt" | cut -d: -f1)
  last_fuzzing_at=$(grep -n 'fuzzing' "$WORK/out.txt" | grep -v '^[0-9]*:fuzzing' | tail -n 1 | cut -d: -f1)
  [ -n "$summary_at" ] && [ "$summary_at" -gt "${last_fuzzing_at:-0}" ] ||
    fail "$what: the summary (line ${summary_at:-none}) is not after the fuzzing (line ${last_fuzzing_at:-none})"
  if [ -n "$bench_fails" ]; then
    grep -q "^benchmarks that failed: $bench_fails$" "$WORK/out.txt" || fail "$what: the failed benchmark is not named"
  fi
  # The fuzzers' thousands of lines and the build's hundred stay in their logs, but for a failure's end.
  [ "$(grep -c 'NEW    cov' "$WORK/out.txt")" -le 40 ] || fail "$what: the fuzzers' lines reach the terminal"
  [ "$(grep -c 'NEW    cov' "$tree/build-release/fuzz-grid.log" 2>/dev/null)" = 1000 ] || fail "$what: the fuzzer's log lacks lines"
  grep -q 'Building CXX' "$WORK/out.txt" && fail "$what: the build's lines reach the terminal"
  [ "$(grep -c '^   [0-9]* of 100 steps' "$WORK/out.txt")" -eq 4 ] || fail "$what: the build's progress is not shown"
  # Said once, in the summary, for both programs.
  grep -q 'Library was built as DEBUG. Timings' "$WORK/out.txt" && fail "$what: the library's warning reaches the terminal"
  [ "$(grep -c 'Library was built as DEBUG' "$WORK/out.txt")" -eq 1 ] || fail "$what: the library's warning is not explained once"
done
# The machine's load is read through the run, not once at its end (two benchmarks of 3 s give at least three
# readings), beside the cores the run may use, which taskset limits to one here.
one_cpu=$(python3 -c 'import os; print(min(os.sched_getaffinity(0)))')
rm -rf "$tree/build-release"
PATH="$WORK/bin:$PATH" DISPLAY=:99 BENCH_SECONDS=3 taskset -c "$one_cpu" bash "$tree/scripts/bench.sh" 0 > "$WORK/out.txt" 2>&1 ||
  fail "the benchmark command on one core failed: $(cat "$WORK/out.txt")"
load=$(grep '^machine load while measuring' "$WORK/out.txt")
pattern='1-minute load ([0-9.]+) on average, ([0-9.]+) at most \(([0-9]+) readings\), on the 1 core the run may use;'
if [[ $load =~ $pattern ]]; then
  [ "${BASH_REMATCH[3]}" -ge 3 ] || fail "the load was read ${BASH_REMATCH[3]} times in 6 s of benchmarks: $load"
  python3 -c 'import sys; sys.exit(float(sys.argv[1]) > float(sys.argv[2]))' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" ||
    fail "the load's average is above its highest reading: $load"
else
  fail "the machine's load is not given over the run and the cores allowed: ${load:-no line}"
fi

[ $status -eq 0 ] && echo "benchmark command: all checks passed"
exit $status
