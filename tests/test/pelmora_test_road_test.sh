#!/usr/bin/env bash
# The Pelmora Test end to end, driven by real X input under the rig with the generated data folder: the first
# start through the first-time use to the lesson choice, the grid sensitivity Grid100 from its menu, "Start
# Test", answers clicked on the grid until the errors run out (a wrong answer or a time-out each), and the score
# overview. Afterwards the users file counts the answers and the score file holds the run. Pictures of the answer
# page, the feedback page and the score overview go to $PELMORA_BUILD/test-output/test.
set -u
source "$PELMORA_RIG"
DATA=$PELMORA_BUILD/generated-data/Hexbrook/PelmoraTest
OUT=$PELMORA_BUILD/test-output/test
mkdir -p "$OUT"
rm -f "$OUT"/pelmora-test-*.png  # the other pictures in the folder are other tests'
status=0
fail() { echo "FAIL: $*"; status=1; }
WINDOW_HEIGHT=765

if [ ! -d "$DATA/images.prod" ]; then
  echo "FAIL: no generated data folder at $DATA (build the target pelmora_generated_data)"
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

# Whether the window shows colour r,g,b somewhere in x0..x1, y0..y1 (window pixels from the top). Only the
# region is grabbed, so that a probe is quick next to the answer window's 6.5 s.
shows() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  import -window "$WINDOW" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" +repage -depth 8 ppm:- 2>/dev/null | python3 -c '
import sys
r, g, b = map(int, sys.argv[1:4])
data = sys.stdin.buffer.read()
if not data:
    sys.exit(1)
pixels = data.split(maxsplit=4)[4]
for i in range(0, len(pixels) - 2, 3):
    if abs(pixels[i] - r) <= 2 and abs(pixels[i + 1] - g) <= 2 and abs(pixels[i + 2] - b) <= 2:
        sys.exit(0)
sys.exit(1)
' "$5" "$6" "$7"
}

# The probes of the pages (window pixels from the top; the headings stand at y 680..700 from the bottom).
first_time_use_shows() { shows 131 360 389 374 153 153 230; }
user_management_shows() { shows 400 150 600 160 26 128 26; }
lesson_choice_shows() { shows 400 33 600 41 128 128 26; }
# "Test" in red from x 300, and nothing of a longer heading from x 280.
answer_page_shows() { shows 300 62 345 85 255 0 0 && ! shows 280 62 296 85 255 0 0; }
# "Answer logged" in yellow, or the feedback in green or red, from x 280.
feedback_page_shows() { shows 280 62 296 85 204 204 0 || shows 280 62 296 85 0 255 0 || shows 280 62 296 85 255 0 0; }
# The green outline of the "Score Overview" box.
score_overview_shows() { shows 400 183 600 187 26 128 26; }
next_question_or_end() { score_overview_shows || answer_page_shows; }

# Probes until one shows or the seconds have passed (a probe takes a picture: it is not instant).
wait_for() {
  local probe=$1 deadline=$((SECONDS + $2))
  while [ $SECONDS -le $deadline ]; do
    $probe && return 0
    sleep 0.25
  done
  return 1
}

snapshot() { import -window "$WINDOW" "$OUT/pelmora-test-$1.png" 2>/dev/null || fail "no picture of $1"; }

# Clicks at a point given in the drawing's bottom-up window pixels; the button is held for a moment.
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" $((WINDOW_HEIGHT - $2))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}
type_text() {
  xdotool type --delay 30 "$1"
  sleep 0.2
}
press_key() {
  xdotool key "$1"
  sleep 0.4
}

end_if_running() {
  if [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; then
    kill -9 "$PID"
    wait "$PID" 2>/dev/null
  fi
  PID=""
}

# Answers and time-outs counted in the users file for the first user, over all octave selections.
counted_answers() {
  python3 - "$RIG_DATA/ResourceFiles/UsersFile" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    record = f.read(149528)
answers = timeouts = 0
for mask in range(16):
    block = 4208 + 9082 * mask
    for area in range(1135):
        counts = struct.unpack_from("<4h", record, block + 8 * area)
        answers += counts[0]
        timeouts += counts[3]
print(answers, timeouts)
PY
}

# The score file's entry of user key 1 for lesson 3: best score and tessitura.
score_entry() {
  python3 - "$RIG_DATA/ResourceFiles/ScoreFile" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    data = f.read()
record = 2 * 136
best, tessitura = struct.unpack_from("<ii", data, record + 4)
print(best, tessitura)
PY
}

road() {
  start_program
  wait_for first_time_use_shows 60 || { fail "no first-time use screen"; return; }
  type_text "Teacher"
  press_key Return
  type_text "Lantern7"
  press_key Return
  press_key Return  # "Go"
  wait_for user_management_shows 20 || { fail "no user management"; return; }
  click_at 260 577  # row 1: the teacher
  wait_for lesson_choice_shows 10 || { fail "no lesson choice"; return; }
  click_at 980 480  # the sensitivity menu
  click_at 980 370  # "Grid100"
  snapshot 0-lesson-choice
  click_at 910 144  # "Start Test"

  local answers=0 feedback_seen=0
  for _ in 1 2 3; do
    wait_for next_question_or_end 60 || { fail "neither a question nor the score overview"; return; }
    score_overview_shows && break
    # The pointer rests over an area, which shows its hover colour, then answers there once the first half
    # second of the question, in which a release is not taken, has passed.
    xdotool mousemove --window "$WINDOW" 370 $((WINDOW_HEIGHT - 280))
    sleep 0.6
    [ $answers -eq 0 ] && snapshot 1-answer-page
    click_at 370 280
    answers=$((answers + 1))
    if [ $feedback_seen -eq 0 ]; then
      wait_for feedback_page_shows 10 || fail "no feedback page after an answer"
      sleep 3  # into the tones and highlights
      snapshot 2-feedback-page
      feedback_seen=1
    fi
  done
  # Unanswered questions time out until no error is left.
  wait_for score_overview_shows 180 || { fail "no score overview"; return; }
  sleep 0.5
  snapshot 3-score-overview
  # Two errors end the run; a click that came too late is a time-out, but at least one click answered.
  local counted timeouts
  read -r counted timeouts <<<"$(counted_answers)"
  [ "$counted" -ge 2 ] || fail "the users file counts $counted answers"
  [ $((counted - timeouts)) -ge 1 ] || fail "none of the $answers clicks was counted as an answer"
  [ "$(score_entry | cut -d' ' -f2)" = "3" ] || fail "no score of the run in the score file: $(score_entry)"
  click_at 710 155  # "Exit"
  for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PID" 2>/dev/null && fail "the program did not end on \"Exit\""
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
}

rig_start mic || exit 1
road
end_if_running
rig_stop

[ $status -eq 0 ] && echo "Pelmora Test road: all checks passed"
exit $status
