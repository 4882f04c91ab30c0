#!/usr/bin/env bash
# Runs a program of the test screen's tests under the rig: its own Xvfb display and openal-soft writing every
# played sound to $RIG/out.wav. openal-soft reads its configuration when it loads, so the rig comes first.
#   rig_run.sh rig-script program [arguments]; an "analyse" command after "--" gets $RIG/out.wav.
set -u
source "$1"
shift
program=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do program+=("$1"); shift; done
[ $# -gt 0 ] && shift
rig_start nomic
# Under the sanitizers: the GL driver keeps its allocations to the end, which are not this program's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"${program[@]}"
status=$?
if [ $status -eq 0 ] && [ $# -gt 0 ]; then
  "$@" "$RIG/out.wav"
  status=$?
fi
rig_stop
exit $status
