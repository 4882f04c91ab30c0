#!/usr/bin/env bash
# Start-up as a person waits for it: from the exec of the program to its first drawn frame of the user
# management, as a whole process, with the generated data folder and an admin already made. The times
# come from the program's own frame report; the exec time is taken just before the exec, on the same
# clock (CLOCK_MONOTONIC). Prints the median and the slowest start and the process's CPU time by then;
# then, in one more start, the program's resident memory once a user's lesson choice shows.
#   startup_bench.sh PROGRAM RIG_SCRIPT DATA_FOLDER [starts, default 5]
set -u
program=$1
rig_script=$2
data=$3
starts=${4:-5}
user_management=3
first_time_use=2
lesson_choice=6

[ -d "$data/images.prod" ] || { echo "no generated data folder at $data (build pelmora_generated_data)"; exit 1; }
export PELMORA_GENERATED_DATA=$data PELMORA_BIN=$program
source "$rig_script"
source "$(dirname "${BASH_SOURCE[0]}")/bench_users.sh"
rig_start mic || exit 1
trap rig_stop EXIT

make_admin_and_pupil $first_time_use $user_management || exit 1

# Milliseconds of CLOCK_MONOTONIC written to $1, then the program in place of this process.
launcher='import os, sys, time
open(sys.argv[1], "w").write(str(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0))
os.execv(sys.argv[2], sys.argv[2:])'
ticks=$(getconf CLK_TCK)

on_user_management() { grep -q " screen=$user_management " "$PELMORA_FRAME_REPORT"; }
# Milliseconds of CPU (user and system) the process has used: fields 14 and 15 of its stat line, counted
# after the name's closing parenthesis, as the name may hold blanks.
cpu_ms() { awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.0f\n", ($12 + $13) * 1000 / t }' "/proc/$1/stat"; }
first_shown_ms() { grep -m 1 " screen=$user_management " "$PELMORA_FRAME_REPORT" | sed 's/^.* ms=\([0-9]*\) .*$/\1/'; }

results=$RIG/results.txt
: > "$results"
for ((i = 0; i < starts; ++i)); do
  : > "$PELMORA_FRAME_REPORT"
  python3 -c "$launcher" "$RIG/exec-ms" "$program" 2>>"$RIG/stderr.txt" &
  RIG_PID=$!
  rig_wait_for "the user management" on_user_management || exit 1
  echo "$(first_shown_ms) $(cat "$RIG/exec-ms") $(cpu_ms "$RIG_PID")" >> "$results"
  rig_end_program
done

# The whole program's memory on the lesson choice, as a person's machine holds it.
rig_launch || exit 1
rig_wait_screen $user_management || exit 1
rig_click 260 555  # the pupil's name
rig_wait_screen $lesson_choice || exit 1
rig_wait_frames 2
resident_kb() { awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"; }
echo "figure: lesson_choice_resident_mb=$(($(resident_kb "$RIG_PID" VmRSS) / 1024))"
echo "figure: lesson_choice_peak_resident_mb=$(($(resident_kb "$RIG_PID" VmHWM) / 1024))"
rig_end_program

python3 - "$results" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
times = [round(float(shown) - float(started)) for shown, started, _ in rows]
cpus = [int(cpu) for _, _, cpu in rows]
print(f"starts: {len(times)}, exec to the first drawn user-management frame (ms): {sorted(times)}")
print(f"figure: startup_ms={statistics.median(times):.0f}")
print(f"figure: startup_slowest_ms={max(times)}")
print(f"figure: startup_cpu_ms={statistics.median(cpus):.0f}")
PY
