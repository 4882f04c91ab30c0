#!/usr/bin/env bash
# The Pelmora Test end to end, driven by real X input under the rig with the generated data folder: the first
# start through the first-time use to the lesson choice, the grid sensitivity Grid100 from its menu, "Start
# Test", answers clicked on the grid while the tone sounds until the errors run out (a wrong answer or a
# time-out each), and the score overview. Every click that the program took while an answer was expected is
# the answer of its question: the users file counts them all, and the score file holds the run. (On a busy
# machine a click may come after its answer window; the report tells which.) Pictures of the answer page,
# the feedback page and the score overview go to $PELMORA_BUILD/test-output/test, each taken while the
# report shows its page.
set -u
source "$PELMORA_RIG"
DATA=$PELMORA_BUILD/generated-data/Hexbrook/PelmoraTest
OUT=$PELMORA_BUILD/test-output/test
mkdir -p "$OUT"
rm -f "$OUT"/pelmora-test-*.png  # the other pictures in the folder are other tests'
status=0
fail() { echo "FAIL: $*"; status=1; }

# Screens and the test's pages as the report gives them.
readonly LessonChoice=6 PelmoraTest=18 ScoreOverview=22
readonly AnswerPage=5 FeedbackPage=6
readonly TonePhase=2 ExtraTimePhase=3 CorrectLine=2 WrongLine=3

if [ ! -d "$DATA/images.prod" ]; then
  echo "FAIL: no generated data folder at $DATA (build the target pelmora_generated_data)"
  exit 1
fi

picture() { rig_keep_picture "$OUT/pelmora-test-$1.png" "${@:2}" || fail "no picture of $1"; }

# A question whose tone sounds (a click then answers), or the end of the run.
question_or_end() {
  rig_on_screen $ScoreOverview ||
    { rig_on_screen $PelmoraTest $AnswerPage && [ "$R_part" -ge $TonePhase ] && [ "$R_part" -le $ExtraTimePhase ]; }
}
answer_taken() { ! rig_on_screen $PelmoraTest $AnswerPage; }
# The feedback page once its tones and highlights begin.
feedback_shown() { rig_on_screen $PelmoraTest $FeedbackPage && [ "$R_part" -ge $CorrectLine ] && [ "$R_part" -le $WrongLine ]; }

# The screen, page and part of the last frame shown before the program took the release that made the
# buttons count reach $1: what the click met.
shown_before_release() {
  awk -v release="$1" '/^frame=/ {
    if (split($0, f, /[ =]/) == 18 && f[16] + 0 < release + 0) shown = f[6] " " f[8] " " f[10]
  } END { print shown }' "$PELMORA_FRAME_REPORT"
}
# A picture of the feedback page while its line shows; the line may change while the picture is taken,
# and then it is taken again while the page lasts.
keep_feedback_picture() {
  while rig_report_read && feedback_shown; do
    rig_keep_picture "$OUT/pelmora-test-2-feedback-page.png" $PelmoraTest $FeedbackPage "$R_part" 2>/dev/null && return 0
  done
  return 1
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
  rig_launch || { fail "no window"; return; }
  rig_wait_screen 2 || { fail "no first-time use screen"; return; }
  rig_first_use_admin
  rig_wait_screen 3 || { fail "no user management"; return; }
  rig_click 260 577  # row 1: the teacher
  rig_wait_screen $LessonChoice || { fail "no lesson choice"; return; }
  rig_click 980 480  # the sensitivity menu
  rig_click 980 370  # "Grid100"
  picture 0-lesson-choice $LessonChoice
  rig_click 910 144  # "Start Test"

  local clicks=0 answers=0 answer_kept=0 feedback_kept=0
  for _ in 1 2 3; do
    rig_wait_for "a question or the score overview" question_or_end || { fail "neither a question nor the score overview"; return; }
    rig_on_screen $ScoreOverview && break
    # The pointer rests over an area, which shows its hover colour, then answers there. The picture comes
    # after a first answer: on a busy machine it may outlast the answer window.
    rig_move 370 280
    if [ $answers -ge 1 ] && [ $answer_kept -eq 0 ]; then
      rig_keep_picture "$OUT/pelmora-test-1-answer-page.png" $PelmoraTest $AnswerPage && answer_kept=1
    fi
    rig_report_read
    local release=$((R_buttons + 2))
    rig_click 370 280
    clicks=$((clicks + 1))
    local screen page part
    read -r screen page part <<<"$(shown_before_release $release)"
    if [ "$screen $page" = "$PelmoraTest $AnswerPage" ] && [ "$part" -ge $TonePhase ] && [ "$part" -le $ExtraTimePhase ]; then
      answers=$((answers + 1))
    else
      echo "click $clicks came after its answer window (screen $screen page $page part $part)"
      continue
    fi
    rig_wait_for "the answer taken" answer_taken || { fail "the answer was not taken"; return; }
    if [ $feedback_kept -eq 0 ]; then
      rig_wait_for "the feedback's tones and highlights" feedback_shown || { fail "no feedback page after an answer"; return; }
      keep_feedback_picture && feedback_kept=1
    fi
  done
  # Pictures for people to look at: a page that passed while it was taken is only noted.
  [ $answer_kept -eq 1 ] || echo "no picture of 1-answer-page: the page passed while it was taken"
  [ $feedback_kept -eq 1 ] || echo "no picture of 2-feedback-page: its line passed while it was taken"
  [ $answers -ge 1 ] || fail "none of the $clicks clicks came while an answer was expected"
  # Unanswered questions time out until no error is left.
  rig_wait_screen $ScoreOverview || { fail "no score overview"; return; }
  rig_wait_frames 2
  picture 3-score-overview $ScoreOverview
  # Two errors end the run: every click taken while an answer was expected was the answer of its question.
  local counted timeouts
  read -r counted timeouts <<<"$(counted_answers)"
  [ "$counted" -ge 2 ] || fail "the users file counts $counted answers"
  [ $((counted - timeouts)) -eq $answers ] || fail "$((counted - timeouts)) of the $answers clicks in time were counted as answers"
  [ "$(score_entry | cut -d' ' -f2)" = "3" ] || fail "no score of the run in the score file: $(score_entry)"
  rig_click 710 155  # "Exit"
  rig_wait_exit || { fail "the program did not end on \"Exit\""; return; }
  [ "$RIG_EXIT" -eq 0 ] || fail "exit code $RIG_EXIT on \"Exit\""
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
}

rig_start mic || exit 1
road
rig_stop

[ $status -eq 0 ] && echo "Pelmora Test road: all checks passed"
exit $status
