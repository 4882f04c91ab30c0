#!/usr/bin/env bash
# The real program under the rig: its window, its normal end when the window closes, its missing-folder end.
set -u
source "$PELMORA_RIG"
status=0
fail() { echo "FAIL: $*"; status=1; }

wait_for_window() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --name '^Pelmora-Test$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

start_and_close() {
  "$PELMORA_BIN" 2>"$RIG/stderr.txt" &
  local pid=$!
  local id
  id=$(wait_for_window)
  if [ -z "$id" ]; then
    fail "no window titled Pelmora-Test appeared ($1)"
    kill "$pid" 2>/dev/null
    return
  fi
  local geometry
  geometry=$(xdotool getwindowgeometry "$id")
  [[ "$geometry" == *"Position: 25,25"* && "$geometry" == *"Geometry: 1124x765"* ]] || fail "window geometry ($1): $geometry"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended by itself ($1)"
  "$CLOSE_WINDOW_BIN" "$id"
  local code=0
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not end when its window closed ($1)"
    kill -9 "$pid"
  fi
  wait "$pid"; code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after closing the window ($1)"
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty after a normal end ($1): $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
}

rig_start mic
echo "old line" > "$RIG_DATA/ResourceFiles/debug.txt"
start_and_close "with microphone"
rm -rf "$RIG_DATA/ResourceFiles"
"$PELMORA_BIN" 2>/dev/null; code=$?
[ "$code" -eq 8 ] || fail "without ResourceFiles the exit code is $code, not 8"
rig_stop

rig_start nomic
start_and_close "without microphone"
rig_stop

[ $status -eq 0 ] && echo "startup: all checks passed"
exit $status
