#!/usr/bin/env bash
# The real program under the rig: its window, its normal end when the window closes, a ResourceFiles/ made anew
# when it is missing and the end when a plain file stands in its place.
set -u
source "$PELMORA_RIG"
status=0
fail() { echo "FAIL: $*"; status=1; }

start_and_close() {
  rig_launch || { fail "the program showed no window ($1)"; rig_end_program; return; }
  local geometry
  geometry=$(xdotool getwindowgeometry "$RIG_WINDOW")
  [[ "$geometry" == *"Position: 25,25"* && "$geometry" == *"Geometry: 1124x765"* ]] || fail "window geometry ($1): $geometry"
  # A few frames drawn: the program runs on by itself.
  rig_wait_frames 3 || fail "the program does not go on drawing ($1)"
  rig_close_window || { fail "the program did not end when its window closed ($1)"; return; }
  [ "$RIG_EXIT" -eq 0 ] || fail "exit code $RIG_EXIT after closing the window ($1)"
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty after a normal end ($1): $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
}

rig_start mic
echo "old line" > "$RIG_DATA/ResourceFiles/debug.txt"
start_and_close "with microphone"
grep -q "^start pid=[0-9]* ms=[0-9]*$" "$PELMORA_FRAME_REPORT" || fail "the report has no start line"
# A deleted ResourceFiles/ is made anew, private to the user, and the first-time use follows.
rm -rf "$RIG_DATA/ResourceFiles"
if rig_launch && rig_wait_screen 2; then
  [ "$(stat -c %a "$RIG_DATA/ResourceFiles")" = 700 ] || fail "ResourceFiles/ is made with mode $(stat -c %a "$RIG_DATA/ResourceFiles")"
  rig_close_window || fail "the program did not end when its window closed (ResourceFiles/ made anew)"
else
  fail "without ResourceFiles/ the first-time use does not follow: $(cat "$RIG/stderr.txt")"
  rig_end_program
fi
# A plain file in its place ends the start at once with exit code 8, saying why.
rm -rf "$RIG_DATA/ResourceFiles"
echo "not a folder" > "$RIG_DATA/ResourceFiles"
timeout "$RIG_DEADLINE" "$PELMORA_BIN" 2>"$RIG/plain.txt"; code=$?
[ "$code" -eq 8 ] || fail "with a plain file ResourceFiles the exit code is $code, not 8"
grep -qF "$RIG_DATA/ResourceFiles: Not a directory" "$RIG/plain.txt" || fail "a plain file ResourceFiles: $(cat "$RIG/plain.txt")"
rig_stop

rig_start nomic
start_and_close "without microphone"
rig_stop

[ $status -eq 0 ] && echo "startup: all checks passed"
exit $status
