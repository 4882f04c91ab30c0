#!/usr/bin/env bash
# The main road end to end, driven by real X input under the rig with the generated data folder:
#   first start: loading, first-time use (admin name and password), user management, a user added with a
#     tessitura, the about box, the user chosen, the lesson choice; the users file then holds the user;
#   second start: straight to the user management with the user still listed;
#   a start without a microphone: the cannot-continue screen, whose "Close" ends with exit code 0.
# Each screen is saved as a picture in $PELMORA_BUILD/test-output/screens.
set -u
source "$PELMORA_RIG"
DATA=$PELMORA_BUILD/generated-data/Hexbrook/PelmoraTest
OUT=$PELMORA_BUILD/test-output/screens
mkdir -p "$OUT"
rm -f "$OUT"/*.png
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
  # Keys go to the window under the pointer.
  xdotool mousemove --window "$WINDOW" 1100 20
}

# Whether the window shows colour r,g,b somewhere in x0..x1, y0..y1 (window pixels from the top).
# The colours are those of the screens' own drawing: each screen has one that no other shows there.
shows() {
  local shot=$RIG/probe.png
  import -window "$WINDOW" "$shot" 2>/dev/null || return 1
  convert "$shot" ppm:- | python3 -c '
import sys
x0, y0, x1, y1, r, g, b = map(int, sys.argv[1:8])
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
width, height = int(parts[1]), int(parts[2])
pixels = parts[4]
for y in range(y0, y1 + 1):
    for x in range(x0, x1 + 1):
        i = 3 * (y * width + x)
        if abs(pixels[i] - r) <= 2 and abs(pixels[i + 1] - g) <= 2 and abs(pixels[i + 2] - b) <= 2:
            sys.exit(0)
sys.exit(1)
' "$@"
}

# The probes of the screens.
initialisation_shows() { shows 346 646 594 664 128 0 76; }                     # the progress bar's groove
first_time_use_shows() { shows 131 360 389 374 153 153 230 && ! shows 400 150 600 160 26 128 26; }  # a field, no list
user_management_shows() { shows 400 150 600 160 26 128 26; }                   # the user list's green outline
user_management_lists_row2() { shows 134 202 380 218 26 26 26; }              # a caption in row 2's name
about_shows() { shows 700 200 900 300 255 255 255 && ! shows 346 646 594 664 128 0 76; }  # the panel, no bar
lesson_choice_shows() { shows 400 33 600 41 128 128 26; }                      # the rule under the user line
cannot_continue_shows() { shows 131 480 178 496 153 204 128; }                 # the "Close" button

wait_for() {
  local probe=$1 seconds=$2
  for _ in $(seq 1 $((seconds * 4))); do
    $probe && return 0
    sleep 0.25
  done
  return 1
}

snapshot() { import -window "$WINDOW" "$OUT/$1.png" 2>/dev/null || fail "no picture of $1"; }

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

# A program left running by a failed check is ended.
end_if_running() {
  if [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; then
    kill -9 "$PID"
    wait "$PID" 2>/dev/null
  fi
  PID=""
}

wait_for_end() {
  for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$PID" 2>/dev/null; then
    fail "the program did not end ($1)"
    kill -9 "$PID"
  fi
  wait "$PID"
  local code=$?
  PID=""
  [ "$code" -eq 0 ] || fail "exit code $code ($1): $(cat "$RIG/stderr.txt")"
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
  start_program
  wait_for initialisation_shows 10 || fail "no initialisation screen"
  snapshot 01-initialisation
  wait_for first_time_use_shows 60 || { fail "no first-time use screen"; return; }
  snapshot 02-first-time-use
  type_text "Teacher"
  press_key Return
  type_text "Lantern7"
  press_key Return
  press_key Return  # "Go"
  wait_for user_management_shows 20 || { fail "no user management after the first-time use"; return; }
  [ -s "$RIG_DATA/ResourceFiles/UsersFile" ] || fail "no users file after \"Go\""
  snapshot 03-user-management

  click_at 536 397  # the new-user menu
  snapshot 04-tessitura-list
  click_at 536 353  # its "medium"
  click_at 260 397  # the name field
  type_text "Pupil"
  press_key Return  # the focus goes to "Add"
  press_key Return  # "Add"
  snapshot 05-user-added
  user_management_lists_row2 || fail "the added user is not listed in row 2"
  [ "$(users_file_record 1)" = "Pupil 2 2" ] || fail "users file record 1 is \"$(users_file_record 1)\", not \"Pupil 2 2\""

  click_at 651 689  # "About"
  wait_for about_shows 5 || fail "no about screen"
  snapshot 06-about
  press_key Return  # "Close" holds the focus
  wait_for user_management_shows 5 || fail "no user management after the about screen"

  click_at 260 555  # row 2's name
  wait_for lesson_choice_shows 10 || fail "no lesson choice after choosing the user"
  snapshot 07-lesson-choice
  click_at 894 57  # "Exit"
  wait_for_end "first start"
  [ "$(users_file_record 0)" = "Teacher 1 3" ] || fail "users file record 0 is \"$(users_file_record 0)\""
  [ "$(users_file_record 1)" = "Pupil 2 2" ] || fail "users file record 1 is \"$(users_file_record 1)\" after the end"
}

second_start() {
  start_program
  wait_for user_management_shows 60 || { fail "the second start does not reach the user management"; return; }
  first_time_use_shows && fail "the second start shows the first-time use"
  snapshot 08-user-management-again
  user_management_lists_row2 || fail "the user is not listed after the second start"
  click_at 260 555
  wait_for lesson_choice_shows 10 || fail "no lesson choice after the second start"
  click_at 894 57  # "Exit"
  wait_for_end "second start"
}

without_microphone() {
  start_program
  wait_for cannot_continue_shows 10 || { fail "no cannot-continue screen without a microphone"; return; }
  snapshot 09-cannot-continue
  click_at 154 277  # "Close"
  wait_for_end "without microphone"
}

rig_start mic || exit 1
first_start
end_if_running
second_start
end_if_running
rig_stop

rig_start nomic || exit 1
without_microphone
end_if_running
rig_stop

[ $status -eq 0 ] && echo "main road screens: all checks passed"
exit $status
