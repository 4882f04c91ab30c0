#!/usr/bin/env bash
# Runs the screens' benchmark under the test rig: a virtual display, a virtual microphone, a quiet sound
# output and the generated data folder, which the rig links in.
#   screens_bench_rig.sh RIG_SCRIPT DATA_FOLDER BENCHMARK [ARGUMENTS]
set -u
rig_script=$1
export PELMORA_GENERATED_DATA=$2
shift 2
source "$rig_script"
rig_start mic || exit 1
PELMORA_SCREENS_BENCH_RIG=1 "$@"
status=$?
rig_stop
exit $status
