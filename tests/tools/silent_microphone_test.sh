#!/usr/bin/env bash
# A machine without any sound card, as a new user may have: with the run command's silent virtual
# microphone the program reaches the first-time use screen (not the cannot-continue screen), and the
# user's ~/.asoundrc is never written.
set -u
source "$PELMORA_RIG"
source "$PELMORA_SOURCE/tools/run_support.sh"
status=0
fail() { echo "FAIL: $*"; status=1; }

rig_start nomic
# Not the rig's sound arrangement: no capture or playback card, no sound server, no ALSA file of the user.
unset ALSOFT_CONF
rm -f "$HOME/.asoundrc"
mkdir -p "$RIG/stubs" "$RIG/runtime" "$RIG/sound"
printf '#!/bin/sh\n' > "$RIG/stubs/arecord"
printf '#!/bin/sh\n' > "$RIG/stubs/aplay"
chmod +x "$RIG/stubs/arecord" "$RIG/stubs/aplay"
export XDG_RUNTIME_DIR=$RIG/runtime
unset PULSE_SERVER

PATH="$RIG/stubs:$PATH" offer_silent_microphone "$RIG/sound" > "$RIG/said.txt"
grep -q 'silent virtual microphone' "$RIG/said.txt" || fail "the run command said nothing of a microphone"

# The loading ends on the first-time use screen (2) or, without a microphone, on the cannot-continue one (1).
past_loading() { [ "$R_screen" = 1 ] || [ "$R_screen" = 2 ]; }
if ! rig_launch; then
  fail "no window appeared"
elif ! rig_wait_for "the end of the loading" past_loading; then
  fail "the loading did not end: $(cat "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null)"
elif [ "$R_screen" != 2 ]; then
  fail "screen $R_screen followed the loading, not the first-time use screen"
else
  rig_close_window || fail "the program did not end when its window closed"
  [ "${RIG_EXIT:-}" = 0 ] || fail "exit code ${RIG_EXIT:-none} when the window closed"
fi
[ ! -e "$HOME/.asoundrc" ] || fail "the user's ~/.asoundrc was written"

rig_stop
[ $status -eq 0 ] && echo "silent microphone: all checks passed"
exit $status
