#!/usr/bin/env bash
# The main road end to end, driven by real X input under the rig with the generated data folder:
#   first start: loading, first-time use (admin name and password), user management, a user added with a
#     tessitura, the about box, the user chosen, the lesson choice; the users file then holds the user;
#   second start: straight to the user management with the user still listed;
#   a third start: a user of 40 characters and a long password, kept inside their fields and the header;
#   a start without a microphone: the cannot-continue screen with its pictures, whose "Close" ends with
#     exit code 0.
# Each screen is saved as a picture in $PELMORA_BUILD/test-output/screens.
set -u
source "$PELMORA_RIG"
DATA=$PELMORA_BUILD/generated-data/Hexbrook/PelmoraTest
OUT=$PELMORA_BUILD/test-output/screens
mkdir -p "$OUT"
rm -f "$OUT"/*.png
status=0
fail() { echo "FAIL: $*"; status=1; }

if [ ! -d "$DATA/images.prod" ]; then
  echo "FAIL: no generated data folder at $DATA (build the target pelmora_generated_data)"
  exit 1
fi

# A caption in row 2's name (window pixels from the top).
user_management_lists_row2() { rig_shows 134 202 380 218 26 26 26; }

# A picture under the name of the screen it shows; a screen that passed too quickly has none.
keep_picture() { rig_keep_picture "$OUT/$1.png" "$2" || true; }

# Whether the region (window pixels from the top) holds a picture rather than one flat colour.
region_holds_a_picture() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  import -window "$RIG_WINDOW" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" +repage -depth 8 ppm:- 2>/dev/null |
    python3 -c '
import sys
data = sys.stdin.buffer.read()
pixels = data.split(maxsplit=4)[4] if data else b""
colours = {pixels[i:i + 3] for i in range(0, len(pixels) - 2, 3)}
sys.exit(0 if len(colours) > 8 else 1)
'
}

expect_normal_end() {
  rig_wait_exit || { fail "the program did not end ($1)"; return; }
  [ "$RIG_EXIT" -eq 0 ] || fail "exit code $RIG_EXIT ($1): $(cat "$RIG/stderr.txt")"
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty ($1): $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
}

# The user in record i of the users file: name, key and tessitura.
users_file_record() {
  python3 - "$RIG_DATA/ResourceFiles/UsersFile" "$1" <<'PY'
import struct, sys
path, index = sys.argv[1], int(sys.argv[2])
with open(path, "rb") as f:
    f.seek(index * 149528)
    record = f.read(52)
name = record[1:1 + record[0]].decode()
key, tessitura = struct.unpack_from("<ii", record, 44)
print(f"{name} {key} {tessitura}")
PY
}

first_start() {
  rig_launch || { fail "no window"; return; }
  rig_wait_screen 0 || { fail "no initialisation screen"; return; }
  keep_picture 01-initialisation 0
  rig_wait_screen 2 || { fail "no first-time use screen"; return; }
  rig_wait_frames 2
  keep_picture 02-first-time-use 2
  rig_type "Teacher"
  rig_key Return
  rig_type "Lantern7"
  rig_key Return
  rig_key Return  # "Go"
  rig_wait_screen 3 || { fail "no user management after the first-time use"; return; }
  [ -s "$RIG_DATA/ResourceFiles/UsersFile" ] || fail "no users file after \"Go\""
  keep_picture 03-user-management 3

  rig_click 536 397  # the new-user menu
  keep_picture 04-tessitura-list 3
  rig_click 536 353  # its "medium"
  rig_click 260 397  # the name field
  rig_type "Pupil"
  rig_key Return  # the focus goes to "Add"
  rig_key Return  # "Add"
  keep_picture 05-user-added 3
  user_management_lists_row2 || fail "the added user is not listed in row 2"
  [ "$(users_file_record 1)" = "Pupil 2 2" ] || fail "users file record 1 is \"$(users_file_record 1)\", not \"Pupil 2 2\""

  rig_click 651 689  # "About"
  rig_wait_screen 4 || { fail "no about screen"; return; }
  keep_picture 06-about 4
  rig_key Return  # "Close" holds the focus
  rig_wait_screen 3 || { fail "no user management after the about screen"; return; }

  rig_click 260 555  # row 2's name
  rig_wait_screen 6 || { fail "no lesson choice after choosing the user"; return; }
  keep_picture 07-lesson-choice 6
  rig_click 894 57  # "Exit"
  expect_normal_end "first start"
  [ "$(users_file_record 0)" = "Teacher 1 3" ] || fail "users file record 0 is \"$(users_file_record 0)\""
  [ "$(users_file_record 1)" = "Pupil 2 2" ] || fail "users file record 1 is \"$(users_file_record 1)\" after the end"
}

second_start() {
  rig_launch || { fail "no window on the second start"; return; }
  rig_wait_screen 3 || { fail "the second start does not reach the user management"; return; }
  grep -q " screen=2 " "$PELMORA_FRAME_REPORT" && fail "the second start shows the first-time use"
  rig_wait_frames 2
  keep_picture 08-user-management-again 3
  user_management_lists_row2 || fail "the user is not listed after the second start"
  rig_click 260 555
  rig_wait_screen 6 || { fail "no lesson choice after the second start"; return; }
  rig_click 894 57  # "Exit"
  expect_normal_end "second start"
}

# A name of 40 characters, the most a user may have, and a password longer than its field: both stay inside
# their fields, the name inside the user list's column and before "Tessitura:" on the lesson choice.
LONG_NAME=Maximilian-Alexander_von_Hohenzollern-Si
no_text_in() { ! rig_shows "$@"; }
long_name() {
  rig_launch || { fail "no window for the long name"; return; }
  rig_wait_screen 3 || { fail "no user management for the long name"; return; }
  rig_wait_frames 2
  rig_click 260 397  # the name field
  rig_type "$LONG_NAME"
  rig_key Return
  rig_key Return  # "Add"
  [ "$(users_file_record 2)" = "$LONG_NAME 3 3" ] || fail "users file record 2 is \"$(users_file_record 2)\""
  rig_click 300 353  # the password field
  rig_type "a-password-longer-than-the-field-is-wide-12345"
  rig_wait_frames 2
  keep_picture 10-long-name-and-password 3
  # Window pixels from the top: right of the name column in row 3, right of the name field, right of the
  # password field; each up to the next column at x 500.
  no_text_in 391 223 499 241 26 26 26 || fail "the long name runs past the user list's column"
  no_text_in 391 359 499 377 26 26 26 || fail "the long name runs past the name field"
  no_text_in 471 403 499 421 26 26 26 || fail "the password's stars run past the password field"
  rig_key Escape
  rig_click 260 533  # row 3's name
  rig_wait_screen 6 || { fail "no lesson choice for the long name"; return; }
  rig_wait_frames 2
  keep_picture 11-long-name-lesson-choice 6
  no_text_in 289 16 298 34 0 0 0 || fail "the header's name runs into \"Tessitura:\""
  rig_click 894 57  # "Exit"
  expect_normal_end "long name"
}

without_microphone() {
  rig_launch || { fail "no window without a microphone"; return; }
  rig_wait_screen 1 || { fail "no cannot-continue screen without a microphone"; return; }
  rig_wait_frames 2
  keep_picture 09-cannot-continue 1
  # The figure (x 60..290, y 100..200 from the bottom) and the alert box's picture are drawn, not blank.
  region_holds_a_picture 60 565 290 665 || fail "the cannot-continue screen shows no figure"
  region_holds_a_picture 14 673 129 751 || fail "the cannot-continue screen shows no alert picture"
  rig_click 154 277  # "Close"
  expect_normal_end "without microphone"
}

rig_start mic || exit 1
first_start
rig_end_program
second_start
rig_end_program
long_name
rig_end_program
rig_stop

rig_start nomic || exit 1
without_microphone
rig_end_program
rig_stop

[ $status -eq 0 ] && echo "main road screens: all checks passed"
exit $status
