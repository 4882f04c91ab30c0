#!/usr/bin/env bash
# The painters of both instances reach a real window under the rig's virtual display; the probe keeps
# one screenshot per sensitivity in the output folder.
set -u
probe=$1
source "$2"
output=$3
mkdir -p "$output"
rig_start nomic || exit 1
"$probe" "$output"
status=$?
rig_stop
exit $status
