#!/usr/bin/env bash
# The lesson road end to end under the rig with the generated data folder: the lesson choice's
# "Start Test" loads the Pelmora Test's lesson folder (screen 11), passes the exercise options (screen 12),
# which hand over at once, and reaches the Pelmora Test (screen 18). Without the lesson's folder the
# load ends the program with the ABC reader's stop, naming the file. Pictures of the screens are saved
# in $PELMORA_BUILD/test-output/notation.
set -u
source "$PELMORA_RIG"
# The rig links the generated data folder named by PELMORA_GENERATED_DATA into its data folder.
DATA=${PELMORA_GENERATED_DATA:-}
OUT=$PELMORA_BUILD/test-output/notation
mkdir -p "$OUT"
rm -f "$OUT"/road-*.png
status=0
fail() { echo "FAIL: $*"; status=1; }
WINDOW_HEIGHT=765

if [ ! -d "$DATA/images.prod" ] || [ ! -d "$DATA/Lesson2" ]; then
  echo "FAIL: no generated data folder at \"$DATA\" (build the target pelmora_generated_data)"
  exit 1
fi

start_program() {
  "$PELMORA_BIN" 2>>"$RIG/stderr.txt" &
  PID=$!
  WINDOW=""
  for _ in $(seq 1 100); do
    WINDOW=$(xdotool search --name '^Pelmora-Test$' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no window appeared"
  xdotool mousemove --window "$WINDOW" 1100 20
}

# Whether the window shows colour r,g,b somewhere in x0..x1, y0..y1 (window pixels from the top).
shows() {
  local shot=$RIG/probe.png
  import -window "$WINDOW" "$shot" 2>/dev/null || return 1
  convert "$shot" ppm:- | python3 -c '
import sys
x0, y0, x1, y1, r, g, b = map(int, sys.argv[1:8])
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
width = int(parts[1])
pixels = parts[4]
for y in range(y0, y1 + 1):
    for x in range(x0, x1 + 1):
        i = 3 * (y * width + x)
        if abs(pixels[i] - r) <= 2 and abs(pixels[i + 1] - g) <= 2 and abs(pixels[i + 2] - b) <= 2:
            sys.exit(0)
sys.exit(1)
' "$@"
}

first_time_use_shows() { shows 131 360 389 374 153 153 230; }   # the name field
user_management_shows() { shows 400 150 600 160 26 128 26; }     # the user list's green outline
lesson_choice_shows() { shows 400 33 600 41 128 128 26; }        # the rule under the user line
# The Pelmora Test: the blue answer-time bar under the grid and the green "Quit" button beside it.
pelmora_test_shows() { shows 100 742 400 752 0 0 230 && shows 985 724 1012 732 153 204 128; }

wait_for() {
  local probe=$1 seconds=$2
  for _ in $(seq 1 $((seconds * 4))); do
    $probe && return 0
    sleep 0.25
  done
  return 1
}

snapshot() { import -window "$WINDOW" "$OUT/road-$1.png" 2>/dev/null || fail "no picture of $1"; }

click_at() {
  xdotool mousemove --window "$WINDOW" "$1" $((WINDOW_HEIGHT - $2))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}
type_text() { xdotool type --delay 30 "$1"; sleep 0.2; }
press_key() { xdotool key "$1"; sleep 0.4; }

end_if_running() {
  if [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; then
    kill -9 "$PID"
    wait "$PID" 2>/dev/null
  fi
  PID=""
}

# From the first start to the lesson choice of the admin, who is the first user.
reach_lesson_choice() {
  start_program
  wait_for first_time_use_shows 60 || { fail "no first-time use screen"; return 1; }
  type_text "Teacher"
  press_key Return
  type_text "Lantern7"
  press_key Return
  press_key Return  # "Go"
  wait_for user_management_shows 20 || { fail "no user management after the first-time use"; return 1; }
  click_at 260 577  # row 1's name
  wait_for lesson_choice_shows 10 || { fail "no lesson choice after choosing the user"; return 1; }
  snapshot 1-lesson-choice
}

start_test_reaches_the_pelmora_test() {
  reach_lesson_choice || return
  click_at 910 144  # "Start Test"
  if wait_for pelmora_test_shows 15; then
    snapshot 2-pelmora-test
  else
    snapshot 2-after-start-test
    fail "\"Start Test\" does not reach the Pelmora Test"
  fi
  kill -0 "$PID" 2>/dev/null || fail "the program ended on the lesson road: $(cat "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null)"
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
}

# Without the lesson's folder the load halts with the ABC reader's stop 3503, naming the notes file.
missing_lesson_folder_halts() {
  reach_lesson_choice || return
  click_at 910 144
  for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$PID" 2>/dev/null; then
    fail "the program goes on without its lesson folder"
    return
  fi
  wait "$PID"
  local code=$?
  PID=""
  [ "$code" -eq $((3503 % 250)) ] || fail "exit code $code without the lesson folder, not $((3503 % 250))"
  grep -q "stopNumber=3503" "$RIG_DATA/ResourceFiles/debug.txt" || fail "no stop 3503 in the log"
  grep -q "Lesson2/ABC-Notes.txt" "$RIG_DATA/ResourceFiles/debug.txt" || fail "the log does not name the notes file"
}

rig_start mic || exit 1
start_test_reaches_the_pelmora_test
end_if_running
rig_stop

rig_start mic || exit 1
rm "$RIG_DATA/Lesson2"  # the link to the Pelmora Test's lesson folder
missing_lesson_folder_halts
end_if_running
rig_stop

[ $status -eq 0 ] && echo "lesson road: all checks passed"
exit $status
