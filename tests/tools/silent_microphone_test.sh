#!/usr/bin/env bash
# A machine without any sound card, as a new user may have: with the run command's silent virtual
# microphone the program reaches the first-time use screen (not the cannot-continue screen), and the
# user's ~/.asoundrc is never written.
set -u
source "$PELMORA_RIG"
source "$(dirname "$0")/screen_probe.sh"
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

"$PELMORA_BIN" 2>"$RIG/stderr.txt" &
pid=$!
window=$(find_window "$pid")
[ -n "$window" ] || fail "no window appeared"
wait_for_first_time_use "$window" "$pid" ||
  fail "the first-time use screen did not follow the loading: $(cat "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null)"
if kill -0 "$pid" 2>/dev/null; then
  close_program "$window" "$pid"
  [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE when the window closed"
fi
[ ! -e "$HOME/.asoundrc" ] || fail "the user's ~/.asoundrc was written"

rig_stop
[ $status -eq 0 ] && echo "silent microphone: all checks passed"
exit $status
