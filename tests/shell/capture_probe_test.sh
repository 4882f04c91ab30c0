#!/usr/bin/env bash
# With the rig's microphone the program starts on the initialisation screen, and capture starts once however
# often it is started and stops however often it is stopped; without one it starts on the cannot-continue screen.
set -u
probe=$1
source "$2"
status=0

rig_start mic
out=$("$probe" 2>/dev/null)
code=$?
echo "with microphone (exit $code):"
echo "$out"
expected="ScreenNumber=0 ErrorKind=0
CaptureRunning=1
again: CaptureRunning=1 same device=1
stopped: CaptureRunning=0
stopped again: CaptureRunning=0"
[ $code -eq 0 ] && [ "$out" = "$expected" ] || { echo "FAIL: capture did not start and stop as expected"; status=1; }
rig_stop

rig_start nomic
out=$("$probe" 2>/dev/null)
echo "without microphone: $out"
[[ "$out" == "ScreenNumber=1 ErrorKind=1" ]] || { echo "FAIL: expected the cannot-continue screen"; status=1; }
rig_stop
exit $status
