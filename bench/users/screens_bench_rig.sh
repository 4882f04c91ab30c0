#!/usr/bin/env bash
# Runs the screens' benchmark under the test rig: a virtual display, a virtual microphone, a quiet sound
# output and the generated data folder.  screens_bench_rig.sh RIG_SCRIPT DATA_FOLDER BENCHMARK [ARGUMENTS]
set -u
rig_script=$1
data=$2
shift 2
source "$rig_script"
rig_start mic || exit 1
for item in "$data"/*; do
  [ "$(basename "$item")" = ResourceFiles ] || ln -s "$item" "$RIG_DATA/$(basename "$item")"
done
PELMORA_SCREENS_BENCH_RIG=1 "$@"
status=$?
rig_stop
exit $status
