#!/usr/bin/env bash
# The toolkit's drawing reaches a real window under the rig's virtual display in the toolkit's colours.
set -u
probe=$1
source "$2"
# The software GL driver leaves its own allocations behind at exit; a sanitizer build must not count them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
rig_start nomic || exit 1
"$probe"
status=$?
rig_stop
exit $status
