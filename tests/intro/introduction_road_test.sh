#!/usr/bin/env bash
# The introduction end to end under the rig with the generated data folder and real X input: from the
# lesson choice "Introduction" shows every loading frame, ">>" skips through the topics, "<<" goes back,
# "Quit" in the middle returns to the lesson choice; entered again, a topic runs to its end by itself and
# ">>" in the last topic returns to the lesson choice. The lesson choice shows the user's choices as before.
# Every wait is on the program's frame report (page = the introduction's state, part = its script frame).
# Pictures of the loading, a talking teacher of each lip-sync script and the last topic are kept in
# $PELMORA_BUILD/test-output/intro-road.
set -u
source "$PELMORA_RIG"
DATA=${PELMORA_GENERATED_DATA:-}
OUT=$PELMORA_BUILD/test-output/intro-road
mkdir -p "$OUT"
rm -f "$OUT"/*.png
status=0
fail() { echo "FAIL: $*"; status=1; }

if [ ! -d "$DATA/images.prod" ] || [ ! -d "$DATA/Introduction" ]; then
  echo "FAIL: no generated data folder at \"$DATA\" (build the target pelmora_generated_data)"
  exit 1
fi

IntroductionScreen=8
LessonChoiceScreen=6
# Topic t is state t + 1; its first frame on the script clock.
topic_state() { echo $(($1 + 1)); }

keep() { rig_keep_picture "$OUT/$1.png" "${@:2}" || fail "no picture $1"; }

# The lesson choice above its bottom row of buttons and its hint lines, as pixels.
lesson_choice_pixels() {
  rig_move 600 720
  import -window "$RIG_WINDOW" -crop 1124x600+0+0 +repage -depth 8 "ppm:$1" 2>/dev/null
}

reach_lesson_choice() {
  rig_launch || { fail "no window"; return 1; }
  rig_wait_screen 2 || { fail "no first-time use screen"; return 1; }
  rig_first_use_admin
  rig_wait_screen 3 || { fail "no user management after the first-time use"; return 1; }
  rig_click 260 577  # row 1's name
  rig_wait_screen $LessonChoiceScreen || { fail "no lesson choice after choosing the user"; return 1; }
  rig_click 810 144  # EasyTest: all four octave rows
  lesson_choice_pixels "$RIG/choice-before.ppm"
}

in_state_from() { rig_on_screen $IntroductionScreen "$1" && [ "$R_part" -ge "$2" ]; }
wait_state() { rig_wait_screen $IntroductionScreen "$1" || fail "no state $1 of the introduction"; }

# "Introduction", every loading frame shown in order, then the first topic.
enter_introduction() {
  local before
  before=$(rig_report_lines)
  rig_click 90 144  # "Introduction"
  rig_wait_shown_since "$before" $IntroductionScreen 0 || { fail "\"Introduction\" shows no loading"; return 1; }
  # The loading runs its frames back to back: a picture taken too late is tried again at the next entry.
  [ -f "$OUT/intro-1-loading.png" ] || rig_keep_picture "$OUT/intro-1-loading.png" $IntroductionScreen 0
  wait_state "$(topic_state 1)"
  local shown
  shown=$(tail -n +$((before + 1)) "$PELMORA_FRAME_REPORT" | grep "screen=$IntroductionScreen page=0 " |
    sed 's/.* part=\([0-9]*\) .*/\1/' | tr '\n' ' ')
  [ "$shown" = "$(seq -s ' ' 0 80) " ] || fail "the loading frames shown: $shown"
}

next_topic() { rig_click 1095 59; }
previous_topic() { rig_click 1060 59; }
quit_introduction() { rig_click 1069 37; }

# Presses ">>" until topic t plays.
skip_to() {
  local topic=$1
  while :; do
    rig_report_read
    [ "$R_screen" = $IntroductionScreen ] && [ "$R_page" -ge "$(topic_state "$topic")" ] && break
    next_topic
    rig_wait_for "the next topic" rig_on_screen $IntroductionScreen || { fail "\">>\" leaves the introduction"; return 1; }
  done
  wait_state "$(topic_state "$topic")"
}

back_to_lesson_choice() {
  rig_wait_screen $LessonChoiceScreen || { fail "no lesson choice after $1"; return 1; }
  lesson_choice_pixels "$RIG/choice-after.ppm"
  cmp -s "$RIG/choice-before.ppm" "$RIG/choice-after.ppm" || fail "the lesson choice changed after $1"
}

first_visit() {
  enter_introduction || return
  skip_to 5
  previous_topic
  wait_state "$(topic_state 4)"
  # Script one: the teacher speaks in topic 4 from its first sentence on.
  rig_wait_for "topic 4 talking" in_state_from "$(topic_state 4)" 2440 || fail "topic 4 does not go on"
  keep intro-2-script-one-teacher $IntroductionScreen "$(topic_state 4)"
  skip_to 8
  quit_introduction
  back_to_lesson_choice "\"Quit\" in topic 8"
}

second_visit() {
  enter_introduction || return
  skip_to 15
  # Script two: topic 15 runs by itself into topic 16.
  rig_wait_for "topic 15 talking" in_state_from "$(topic_state 15)" 40 || fail "topic 15 does not go on"
  keep intro-3-script-two-teacher $IntroductionScreen "$(topic_state 15)"
  wait_state "$(topic_state 16)"
  skip_to 22
  rig_wait_for "the last topic talking" in_state_from "$(topic_state 22)" 13860 || fail "topic 22 does not go on"
  keep intro-4-last-topic $IntroductionScreen "$(topic_state 22)"
  next_topic
  back_to_lesson_choice "\">>\" in the last topic"
}

# On a busy machine the rig can be too slow for the loading in both visits: it enters again, a few times at most.
loading_picture() {
  local entry
  for entry in 3 4 5 6; do
    [ -f "$OUT/intro-1-loading.png" ] && return
    enter_introduction || return
    quit_introduction
    back_to_lesson_choice "\"Quit\" in the first topic"
  done
  [ -f "$OUT/intro-1-loading.png" ] || fail "no picture of the loading in six entries"
}

rig_start mic || exit 1
if reach_lesson_choice; then
  first_visit
  second_visit
  loading_picture
  rig_program_runs || fail "the program ended: $(tail -n 1 "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null)"
  ! grep -q "strange situation" "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null ||
    fail "the log: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
fi
rig_stop

[ $status -eq 0 ] && echo "introduction road: all checks passed"
exit $status
