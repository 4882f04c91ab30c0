#!/usr/bin/env bash
# No umask locks the user out, with the real program under the rig. For each of the umasks 0, 022, 0277 and 0777:
#   a start on a missing ResourceFiles/ leads to the first-time use; the admin and a user are added;
#   a start after ScoreFile was cut keeps the cut file in a Kept-.../ folder and rebuilds it;
#   every folder of ResourceFiles/ is then the user's alone (700) and every file readable and writable by the user
#     alone (600);
#   a start under umask 022 then reaches the user management with the user listed.
# Mode bits bind no privileged process: under root the program runs as a user without privileges.
set -u
source "$PELMORA_RIG"
status=0
fail() { echo "FAIL: $*"; status=1; }
UnprivilegedUser=64999
ScoreFileSize=544
CutScoreFileSize=300

if [ ! -d "${PELMORA_GENERATED_DATA:-}/images.prod" ]; then
  echo "FAIL: no generated data folder (build the target pelmora_generated_data)"
  exit 1
fi

rig_start mic || exit 1
# The rig starts $PELMORA_BIN: here the program under $RUN_UMASK, as the user who owns the rig's home.
export PROGRAM=$PELMORA_BIN RUN_UMASK=0022
PELMORA_BIN=$RIG/under-umask.sh
cat > "$PELMORA_BIN" <<SH
#!/bin/sh
umask "\$RUN_UMASK"
[ "\$(id -u)" -eq 0 ] && exec setpriv --reuid=$UnprivilegedUser --regid=$UnprivilegedUser --clear-groups -- "\$PROGRAM" "\$@"
exec "\$PROGRAM" "\$@"
SH
chmod 755 "$PELMORA_BIN"
# The report and the rig's sound file are the rig's: made here, so that no umask of the program takes their bits.
touch "$PELMORA_FRAME_REPORT" "$RIG/out.wav"
[ "$(id -u)" -eq 0 ] && chown -R "$UnprivilegedUser:$UnprivilegedUser" "$RIG"
RESOURCES=$RIG_DATA/ResourceFiles

# A caption in row 2's name (window pixels from the top).
user_management_lists_row2() { rig_shows 134 202 380 218 26 26 26; }

# Every folder of ResourceFiles/ not 700 and every file not 600, with its mode.
wrong_modes() {
  find "$RESOURCES" \( -type d ! -perm 700 -o -type f ! -perm 600 \) -printf '%m ResourceFiles/%P\n'
}

# A start, and what it said on standard error.
launch() {
  ERR_AT=$(stat -c %s "$RIG/stderr.txt" 2>/dev/null || echo 0)
  rig_launch
}
said() { tail -c +$((ERR_AT + 1)) "$RIG/stderr.txt" | tail -n 3; }

end_normally() {
  rig_close_window || { fail "the program did not end when its window closed ($1)"; return 1; }
  [ "${RIG_EXIT:-}" = 0 ] || { fail "exit code ${RIG_EXIT:-none} ($1): $(said)"; return 1; }
}

# The first start: the first-time use and a user added.
first_use() {
  local mask=$1
  rm -rf "$RESOURCES"
  RUN_UMASK=$mask
  if ! launch || ! rig_wait_screen 2; then
    fail "under umask $mask a start without ResourceFiles/ does not reach the first-time use: $(said)"
    rig_end_program
    return 1
  fi
  rig_first_use_admin
  rig_wait_screen 3 || { fail "under umask $mask no user management after the first-time use"; rig_end_program; return 1; }
  rig_add_pupil
  end_normally "the first start under umask $mask" || return 1
  [ "$(rig_users_file_name 1)" = Pupil ] || fail "under umask $mask users file record 1 holds \"$(rig_users_file_name 1)\""
}

# A start that repairs the cut score file.
repair() {
  local mask=$1
  truncate -s "$CutScoreFileSize" "$RESOURCES/ScoreFile"
  RUN_UMASK=$mask
  if ! launch || ! rig_wait_screen 3; then
    fail "under umask $mask a start with a cut ScoreFile does not reach the user management: $(said)"
    rig_end_program
    return 1
  fi
  end_normally "the repair under umask $mask" || return 1
  local kept
  kept=$(find "$RESOURCES" -path "$RESOURCES/Kept-*/ScoreFile")
  [ -n "$kept" ] && [ "$(stat -c %s "$kept")" = "$CutScoreFileSize" ] || fail "under umask $mask the cut ScoreFile was not kept: ${kept:-nothing}"
  [ "$(stat -c %s "$RESOURCES/ScoreFile")" = "$ScoreFileSize" ] || fail "under umask $mask ScoreFile was not rebuilt"
}

for mask in 0000 0022 0277 0777; do
  first_use "$mask" && repair "$mask"
  modes=$(wrong_modes)
  [ -z "$modes" ] || fail "under umask $mask, modes other than 700 and 600 in ResourceFiles/: $modes"
  RUN_UMASK=0022
  if launch && rig_wait_screen 3 && rig_wait_frames 2; then
    user_management_lists_row2 || fail "after umask $mask the user management does not list the user"
    end_normally "the start under umask 022 after umask $mask"
    [ ! -s "$RESOURCES/debug.txt" ] || fail "after umask $mask the log is not empty: $(cat "$RESOURCES/debug.txt")"
  else
    fail "after umask $mask a start under umask 022 does not reach the user management: $(said)"
    rig_end_program
  fi
done

rig_stop
[ $status -eq 0 ] && echo "umask: all checks passed"
exit $status
