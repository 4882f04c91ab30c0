#!/usr/bin/env bash
# One running program per data folder, with the real program under the rig:
#   a second start while the first runs ends at once with its own exit code, says so naming the folder and
#     changes nothing in ResourceFiles/ (not even the log);
#   the first goes on: its first-time use and an added user are saved whole;
#   a program killed with SIGKILL leaves its lock file behind, and the next start is not blocked by it.
set -u
source "$PELMORA_RIG"
status=0
fail() { echo "FAIL: $*"; status=1; }
AlreadyRunningExitCode=250

if [ ! -d "${PELMORA_GENERATED_DATA:-}/images.prod" ]; then
  echo "FAIL: no generated data folder (build the target pelmora_generated_data)"
  exit 1
fi

# Every entry of ResourceFiles/ with its type, mode, size and checksum.
folder_state() {
  (cd "$RIG_DATA/ResourceFiles" && find . -printf '%p %y %m %s\n' | sort &&
    find . -type f -print0 | sort -z | xargs -0 -r md5sum)
}

rig_start mic || exit 1
rig_launch || fail "no window on the first start"
rig_wait_screen 2 || fail "the first start does not reach the first-time use"

before=$(folder_state)
timeout "$RIG_DEADLINE" env PELMORA_FRAME_REPORT= "$PELMORA_BIN" 2>"$RIG/second.txt"
code=$?
[ "$code" -eq "$AlreadyRunningExitCode" ] || fail "a second start ended with $code, not $AlreadyRunningExitCode"
grep -qF "already running with the folder $RIG_DATA/ResourceFiles" "$RIG/second.txt" ||
  fail "a second start does not say why it ends: $(cat "$RIG/second.txt")"
[ "$(folder_state)" = "$before" ] || fail "a second start changed ResourceFiles/: $(diff <(echo "$before") <(folder_state))"
rig_program_runs || fail "the first program ended beside the second start"

# The first program goes on saving: the first-time use, then a user added with a tessitura.
rig_first_use_admin
rig_wait_screen 3 || fail "no user management after the first-time use"
rig_add_pupil
rig_close_window || fail "the first program did not end when its window closed"
[ "${RIG_EXIT:-}" = 0 ] || fail "the first program ended with ${RIG_EXIT:-none}"
[ "$(rig_users_file_name 0)" = Teacher ] || fail "users file record 0 holds \"$(rig_users_file_name 0)\""
[ "$(rig_users_file_name 1)" = Pupil ] || fail "users file record 1 holds \"$(rig_users_file_name 1)\""
[ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"

# A killed program's lock goes with it.
rig_launch || fail "no window on the start that is killed"
rig_wait_screen 3 || fail "the start that is killed does not reach the user management"
rig_end_program
[ -e "$RIG_DATA/ResourceFiles/pelmora.lock" ] || fail "no lock file left behind by the killed program"
rig_launch || fail "no window after a killed program: $(cat "$RIG/stderr.txt")"
rig_wait_screen 3 || fail "the start after a killed program does not reach the user management"
rig_close_window || fail "the program after the killed one did not end when its window closed"
[ "${RIG_EXIT:-}" = 0 ] || fail "the program after the killed one ended with ${RIG_EXIT:-none}"

rig_stop
[ $status -eq 0 ] && echo "one program per folder: all checks passed"
exit $status
