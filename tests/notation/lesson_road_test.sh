#!/usr/bin/env bash
# The lesson road end to end under the rig with the generated data folder: the lesson choice's
# "Start Test" loads the Pelmora Test's lesson folder (screen 11), passes the exercise options (screen 12),
# which hand over at once without a frame, and reaches the Pelmora Test (screen 18). Without the lesson's
# folder the load ends the program with the ABC reader's stop, naming the file. Pictures of the screens are
# saved in $PELMORA_BUILD/test-output/notation.
set -u
source "$PELMORA_RIG"
# The rig links the generated data folder named by PELMORA_GENERATED_DATA into its data folder.
DATA=${PELMORA_GENERATED_DATA:-}
OUT=$PELMORA_BUILD/test-output/notation
mkdir -p "$OUT"
rm -f "$OUT"/road-*.png
status=0
fail() { echo "FAIL: $*"; status=1; }

if [ ! -d "$DATA/images.prod" ] || [ ! -d "$DATA/Lesson2" ]; then
  echo "FAIL: no generated data folder at \"$DATA\" (build the target pelmora_generated_data)"
  exit 1
fi

snapshot() { rig_snapshot "$OUT/road-$1.png" || fail "no picture of $1"; }

# From the first start to the lesson choice of the admin, who is the first user.
reach_lesson_choice() {
  rig_launch || { fail "no window"; return 1; }
  rig_wait_screen 2 || { fail "no first-time use screen"; return 1; }
  rig_first_use_admin
  rig_wait_screen 3 || { fail "no user management after the first-time use"; return 1; }
  rig_click 260 577  # row 1's name
  rig_wait_screen 6 || { fail "no lesson choice after choosing the user"; return 1; }
  rig_wait_frames 2
  snapshot 1-lesson-choice
}

start_test_reaches_the_pelmora_test() {
  reach_lesson_choice || return
  rig_click 910 144  # "Start Test"
  if rig_wait_screen 18; then
    rig_wait_frames 2
    snapshot 2-pelmora-test
  else
    snapshot 2-after-start-test
    fail "\"Start Test\" does not reach the Pelmora Test"
  fi
  rig_program_runs || fail "the program ended on the lesson road: $(cat "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null)"
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
}

# Without the lesson's folder the load halts with the ABC reader's stop 3503, naming the notes file.
missing_lesson_folder_halts() {
  reach_lesson_choice || return
  rig_click 910 144
  rig_wait_exit || { fail "the program goes on without its lesson folder"; return; }
  [ "$RIG_EXIT" -eq $((3503 % 250)) ] || fail "exit code $RIG_EXIT without the lesson folder, not $((3503 % 250))"
  grep -q "stopNumber=3503" "$RIG_DATA/ResourceFiles/debug.txt" || fail "no stop 3503 in the log"
  grep -q "Lesson2/ABC-Notes.txt" "$RIG_DATA/ResourceFiles/debug.txt" || fail "the log does not name the notes file"
}

rig_start mic || exit 1
start_test_reaches_the_pelmora_test
rig_stop

rig_start mic || exit 1
rm "$RIG_DATA/Lesson2"  # the link to the Pelmora Test's lesson folder
missing_lesson_folder_halts
rig_stop

[ $status -eq 0 ] && echo "lesson road: all checks passed"
exit $status
