#!/usr/bin/env bash
# With the rig's microphone the program starts on the initialisation screen; without one on the cannot-continue screen.
set -u
probe=$1
source "$2"
status=0

rig_start mic
out=$("$probe" 2>/dev/null)
echo "with microphone: $out"
[[ "$out" == *"ScreenNumber=0 ErrorKind=0"* && "$out" == *"CaptureRunning=1"* ]] || { echo "FAIL: the microphone did not open"; status=1; }
rig_stop

rig_start nomic
out=$("$probe" 2>/dev/null)
echo "without microphone: $out"
[[ "$out" == "ScreenNumber=1 ErrorKind=1" ]] || { echo "FAIL: expected the cannot-continue screen"; status=1; }
rig_stop
exit $status
