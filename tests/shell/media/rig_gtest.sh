#!/usr/bin/env bash
# Runs a GoogleTest program under the rig: its own display, and openal-soft writing to a wave file.
# openal-soft reads its configuration when it loads, so the rig is set up before the program starts.
set -u
program=$1
source "$2"
shift 2
rig_start nomic
"$program" "$@"
status=$?
rig_stop
exit $status
