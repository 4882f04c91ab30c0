#!/usr/bin/env bash
# Screen 8 in a real window under the rig's virtual display, on the generated data folder; the probe keeps
# its screenshots in the output folder.
set -u
probe=$1
source "$2"
output=$3
mkdir -p "$output"
rig_start nomic || exit 1
"$probe" "$output"
status=$?
[ $status -eq 0 ] || cat "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null
rig_stop
exit $status
