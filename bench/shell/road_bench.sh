#!/usr/bin/env bash
# The pauses and the memory a person meets on the program's road, as a whole process under the rig with the
# generated data folder, read from the program's own frame report (CLOCK_MONOTONIC ms of every frame shown):
#   - the hand-over: from the initialisation's last frame to the user management's first;
#   - the introduction: its loading frames, which run back to back, so that the time between two of them is
#     the later one's cost; topic 1 to its frame 420, then ">>" through every topic to the end; the longest
#     time between two topic frames (none of them across a click, whose frame the action takes);
#   - the test: from the lesson choice's last frame through "Start Test", the loading and the first three
#     questions (two runs, each ended by its errors), the longest time between two frames;
#   - the step into the score overview: each run is clicked on until its errors end it, and the longest time
#     from its last frame to the score overview's first, which books the run in between;
#   - resident memory on the lesson choice, the highest inside the introduction, and on the lesson choice
#     again after the introduction's end;
#   - beside each longest time between frames, the longest that one frame's display took (the report's
#     took=): a frame that took less than a period was shown in its period, however long the time before it.
# Prints "figure: name=value" lines.
#   road_bench.sh PROGRAM RIG_SCRIPT DATA_FOLDER [quick]
set -u
program=$1
rig_script=$2
data=$3
quick=${4:-}
readonly UserManagement=3 FirstTimeUse=2 LessonChoice=6 Introduction=8 PelmoraTest=18 ScoreOverview=22
readonly AnswerPage=5 TonePhase=2 ExtraTimePhase=3 FirstTopic=2 LastTopic=23

[ -d "$data/images.prod" ] || { echo "no generated data folder at $data (build pelmora_generated_data)"; exit 1; }
export PELMORA_GENERATED_DATA=$data PELMORA_BIN=$program
source "$rig_script"
source "$(dirname "${BASH_SOURCE[0]}")/bench_users.sh"
rig_start mic || exit 1
trap 'kill "${SAMPLER:-}" 2>/dev/null; rig_stop' EXIT

resident_mb() { awk '$1 == "VmRSS:" { printf "%d\n", $2 / 1024 }' "/proc/$RIG_PID/status"; }

# Among the report lines that match the awk condition $1, from line $2 on: the longest time between two
# successive ones (with $3 set, only between two lines with the same count of buttons taken: a click's frame
# is its action's), then the longest display of one frame (took=).
frame_times() {
  awk -v from="${2:-1}" -v sameButtons="${3:-}" '
    NR < from || !/^frame=/ { next }
    {
      split($0, f, /[ =]/)
      ms = f[4] + 0; screen = f[6] + 0; page = f[8] + 0; part = f[10] + 0; buttons = f[16] + 0; took = f[18] + 0
      if ('"$1"') {
        if (have && (sameButtons == "" || buttons == lastButtons) && ms - lastMs > longest) longest = ms - lastMs
        if (took > slowest) slowest = took
        have = 1; lastMs = ms; lastButtons = buttons
      } else {
        have = 0
      }
    }
    END { print longest + 0, slowest + 0 }' "$PELMORA_FRAME_REPORT"
}
report_lines() { wc -l < "$PELMORA_FRAME_REPORT"; }
# From report line $1 on: the time from the test's last frame to the score overview's first.
overview_step() {
  awk -v from="$1" '
    NR < from || !/^frame=/ { next }
    {
      split($0, f, /[ =]/)
      if (f[6] == '$PelmoraTest') last = f[4]
      else if (f[6] == '$ScoreOverview' && last != "" && step == "") step = f[4] - last
    }
    END { print step + 0 }' "$PELMORA_FRAME_REPORT"
}

make_admin_and_pupil $FirstTimeUse $UserManagement || exit 1

to_lesson_choice() {
  rig_launch || return 1
  rig_wait_screen $UserManagement || return 1
  rig_click 260 555  # the pupil's name
  rig_wait_screen $LessonChoice || return 1
  rig_wait_frames 2
}

# --- the hand-over and the lesson choice ---
to_lesson_choice || exit 1
handover=$(awk '/^frame=/ { split($0, f, /[ =]/)
  if (f[6] == 0) last = f[4]; else if (f[6] == '$UserManagement' && !first) first = f[4] }
  END { print first - last }' "$PELMORA_FRAME_REPORT")
echo "figure: handover_gap_ms=$handover"
choice_mb=$(resident_mb)
echo "figure: lesson_choice_resident_mb=$choice_mb"

# --- the introduction ---
peak_file=$RIG/intro-peak.txt
echo 0 > "$peak_file"
( while kill -0 "$RIG_PID" 2>/dev/null; do
    mb=$(resident_mb 2>/dev/null) || break
    [ "${mb:-0}" -gt "$(cat "$peak_file")" ] && echo "$mb" > "$peak_file"
    sleep 0.2
  done ) &
SAMPLER=$!
intro_from=$(($(report_lines) + 1))
rig_click 90 144  # "Introduction"
rig_wait_screen $Introduction $FirstTopic || exit 1
loading_frames="screen == $Introduction && (page == 0 || (page == $FirstTopic && part == 0))"
read -r gap slowest < <(frame_times "$loading_frames" "$intro_from")
echo "figure: intro_loading_slowest_ms=$gap"
echo "figure: intro_loading_frame_ms=$slowest"
topic_one_frames=420
[ -n "$quick" ] && topic_one_frames=60
in_topic_one_from() { [ "$R_screen" = $Introduction ] && [ "$R_page" = $FirstTopic ] && [ "$R_part" -ge "$1" ]; }
rig_wait_for "topic 1's frame $topic_one_frames" in_topic_one_from $topic_one_frames || exit 1
frames_per_topic=40
[ -n "$quick" ] && frames_per_topic=4
while rig_report_read && [ "$R_screen" = $Introduction ]; do
  rig_wait_frames $frames_per_topic || exit 1
  rig_report_read && [ "$R_screen" = $Introduction ] || break
  rig_click 1095 59  # ">>"; after the last topic the lesson choice comes back
done
rig_wait_screen $LessonChoice || exit 1
topic_frames="screen == $Introduction && page >= $FirstTopic && page <= $LastTopic"
read -r gap slowest < <(frame_times "$topic_frames" "$intro_from" same)
echo "figure: intro_topic_slowest_ms=$gap"
echo "figure: intro_topic_frame_ms=$slowest"
rig_wait_frames 20
kill "$SAMPLER" 2>/dev/null
wait "$SAMPLER" 2>/dev/null
SAMPLER=
echo "figure: intro_resident_mb=$(cat "$peak_file")"
after_mb=$(resident_mb)
echo "figure: after_intro_resident_mb=$after_mb"
echo "figure: after_intro_growth_percent=$(awk -v a="$after_mb" -v b="$choice_mb" 'BEGIN { printf "%.1f\n", (a / b - 1) * 100 }')"
rig_end_program

# --- the test: two runs from the lesson choice, each clicked on the grid until its errors end it ---
test_gap=0
test_frame=0
step_gap=0
questions=0
question_or_end() {
  rig_on_screen $ScoreOverview ||
    { rig_on_screen $PelmoraTest $AnswerPage && [ "$R_part" -ge $TonePhase ] && [ "$R_part" -le $ExtraTimePhase ]; }
}
answer_taken() { ! rig_on_screen $PelmoraTest $AnswerPage; }
runs=2
[ -n "$quick" ] && runs=1
for ((run = 0; run < runs && questions < 3; ++run)); do
  to_lesson_choice || exit 1
  from=$(report_lines)  # the lesson choice's last frame before "Start Test"
  rig_click 910 144  # "Start Test"
  while [ $questions -lt 3 ]; do
    rig_wait_for "a question or the score overview" question_or_end || exit 1
    rig_on_screen $ScoreOverview && break
    questions=$((questions + 1))
    rig_click 370 280
  done
  # The frames up to the fourth question's tone, or the run's end.
  rig_wait_for "a question or the score overview" question_or_end || exit 1
  read -r gap slowest < <(frame_times "screen == $LessonChoice || screen == $PelmoraTest" "$from")
  [ "$gap" -gt "$test_gap" ] && test_gap=$gap
  [ "$slowest" -gt "$test_frame" ] && test_frame=$slowest
  until rig_on_screen $ScoreOverview; do
    rig_click 370 280
    rig_wait_for "the answer taken" answer_taken || exit 1
    rig_wait_for "a question or the score overview" question_or_end || exit 1
  done
  step=$(overview_step "$from")
  [ "$step" -gt "$step_gap" ] && step_gap=$step
  rig_end_program
done
echo "figure: test_longest_gap_ms=$test_gap"
echo "figure: test_frame_ms=$test_frame"
echo "figure: score_overview_step_ms=$step_gap"
echo "test questions seen: $questions"
