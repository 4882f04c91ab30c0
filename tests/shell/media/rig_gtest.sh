#!/usr/bin/env bash
# Runs a GoogleTest program under the rig: its own display, and openal-soft writing to a wave file.
# openal-soft reads its configuration when it loads, so the rig is set up before the program starts.
set -u
program=$1
source "$2"
shift 2
rig_start nomic
# Under the sanitizers: the GL driver keeps its allocations to the end of the process, which the
# death tests' children reach through exit; the media unit's own leaks are checked by its unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$program" "$@"
status=$?
rig_stop
exit $status
