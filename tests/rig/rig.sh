#!/usr/bin/env bash
# Test rig for the real program without a sound card or a display. Source it, then call rig_start.
#   rig_start [mic|nomic]   a temporary HOME with a data folder, openal-soft writing every played
#                           sound to $RIG/out.wav, a microphone that plays $RIG/mic.raw (or none),
#                           and an Xvfb display of its own in $DISPLAY.
#                           When PELMORA_GENERATED_DATA names a generated data folder, its pictures,
#                           sounds and lessons are linked into the rig's data folder (read only).
#                           PELMORA_FRAME_REPORT names $RIG/frames.txt: the program reports there
#                           every frame it shows (shell/frame_report.h).
#   rig_stop                ends Xvfb and removes the temporary folder (unless RIG_KEEP is set).
#
# The program under the rig is driven by what it reports, never by the clock: every wait below ends when
# the report shows what it waits for, or fails after RIG_DEADLINE seconds (a failure, not a pace).
#   rig_launch              starts $PELMORA_BIN (RIG_PID), waits for its window (RIG_WINDOW) and first frame
#   rig_wait_for WHAT CMD.. waits until CMD succeeds on the report's last frame (R_frame, R_screen, R_page,
#                           R_part, R_keys, R_specials, R_buttons)
#   rig_wait_screen S [P [Q]]  waits for a frame of screen S (showing page P, part Q)
#   rig_wait_frames N       waits until N more frames have been shown
#   rig_key KEY..., rig_special KEY..., rig_type TEXT
#                           keys through X; each returns once the program has taken them and shown two
#                           more frames, so that what they started has been done
#   rig_move X Y, rig_click X Y   the pointer in the drawing's bottom-up window pixels; a click is a press
#                           and a release of button 1, taken and followed by two frames
#   rig_shows X0 Y0 X1 Y1 R G B   whether the window shows the colour in that region (top-down pixels)
#   rig_snapshot FILE       a picture of the window
#   rig_keep_picture FILE S [P [Q]]  a picture kept only when the report shows that screen (page, part)
#                           before and after it was taken, so that its name says what it shows
#   rig_wait_exit           waits for the program's end; its exit code in RIG_EXIT
#   rig_close_window        closes the window as a window manager would ($CLOSE_WINDOW_BIN), then rig_wait_exit
#   rig_end_program         ends the program if it still runs
#   rig_first_use_admin     on the first-time use screen: the admin "Teacher" with the password "Lantern7", then "Go"
#   rig_add_pupil           on the user management: the user "Pupil" with the tessitura "medium", added

RIG_DEADLINE=${RIG_DEADLINE:-300}
RIG_WINDOW_HEIGHT=765

rig_start() {
  local microphone=${1:-mic}
  RIG=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-rig.XXXXXX")
  export HOME=$RIG/home XDG_DATA_HOME=$RIG/home/.local/share
  export PELMORA_FRAME_REPORT=$RIG/frames.txt
  RIG_DATA=$XDG_DATA_HOME/Hexbrook/PelmoraTest
  mkdir -p "$RIG_DATA/ResourceFiles"
  if [ -n "${PELMORA_GENERATED_DATA:-}" ] && [ -d "$PELMORA_GENERATED_DATA" ]; then
    local entry
    for entry in "$PELMORA_GENERATED_DATA"/*; do
      [ "$(basename "$entry")" = ResourceFiles ] && continue
      ln -s "$entry" "$RIG_DATA/$(basename "$entry")"
    done
  fi
  # One second of a quiet 440 Hz tone as the microphone's input, 16-bit mono little-endian.
  python3 -c "
import math, struct, sys
sys.stdout.buffer.write(b''.join(struct.pack('<h', int(3000*math.sin(2*math.pi*440*i/44100))) for i in range(44100*2)))
" > "$RIG/mic.raw"
  cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default {
  type asym
  playback.pcm "rig_null"
  capture.pcm "rig_mic"
}
pcm.rig_null { type null }
pcm.rig_mic {
  type file
  slave.pcm "rig_null"
  file "/dev/null"
  infile "$RIG/mic.raw"
  format "raw"
}
ASOUND
  local drivers=wave,alsa
  [ "$microphone" = nomic ] && drivers=wave
  cat > "$RIG/alsoft.conf" <<ALSOFT
[general]
drivers = $drivers
[wave]
file = $RIG/out.wav
ALSOFT
  export ALSOFT_CONF=$RIG/alsoft.conf
  # Xvfb picks a free display and reports it on the descriptor.
  local fifo=$RIG/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>"$RIG/xvfb.log" &
  # Exported for the timing probes, which count the machine's waits of the display server's threads too.
  export RIG_XVFB=$!
  local number
  read -r -t "$RIG_DEADLINE" number < "$fifo" || { echo "rig: Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$number
}

rig_stop() {
  rig_end_program
  [ -n "${RIG_XVFB:-}" ] && kill "$RIG_XVFB" 2>/dev/null && wait "$RIG_XVFB" 2>/dev/null
  RIG_XVFB=
  [ -z "${RIG_KEEP:-}" ] && [ -n "${RIG:-}" ] && rm -rf "$RIG"
  return 0
}

# --- the report -----------------------------------------------------------------------------------------
# The last frame line; a line still being written lacks its last field and is not taken.
rig_report_read() {
  R_line=$(tail -n 1 "$PELMORA_FRAME_REPORT" 2>/dev/null)
  [[ "$R_line" =~ ^frame=([0-9]+)\ ms=([0-9]+)\ screen=(-?[0-9]+)\ page=(-?[0-9]+)\ part=(-?[0-9]+)\ keys=([0-9]+)\ specials=([0-9]+)\ buttons=([0-9]+)\ took=([0-9]+)$ ]] ||
    return 1
  R_frame=${BASH_REMATCH[1]} R_ms=${BASH_REMATCH[2]} R_screen=${BASH_REMATCH[3]} R_page=${BASH_REMATCH[4]}
  R_part=${BASH_REMATCH[5]} R_keys=${BASH_REMATCH[6]} R_specials=${BASH_REMATCH[7]} R_buttons=${BASH_REMATCH[8]}
}

rig_program_runs() { [ -n "${RIG_PID:-}" ] && kill -0 "$RIG_PID" 2>/dev/null; }

rig_wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + RIG_DEADLINE))
  while :; do
    rig_report_read && "$@" && return 0
    if ! rig_program_runs; then
      [ -n "${RIG_END_IS_AN_ANSWER:-}" ] && return 0
      echo "rig: the program ended while waiting for $what (last report: ${R_line:-none})" >&2
      return 1
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "rig: no $what within $RIG_DEADLINE s (last report: ${R_line:-none})" >&2
      return 1
    fi
    sleep 0.05
  done
}

rig_on_screen() {
  [ "$R_screen" = "$1" ] && { [ $# -lt 2 ] || [ "$R_page" = "$2" ]; } && { [ $# -lt 3 ] || [ "$R_part" = "$3" ]; }
}
rig_wait_screen() { rig_wait_for "frame of screen $*" rig_on_screen "$@"; }

# The number of frame lines so far; with rig_shown_since, a screen shown only for a moment is not missed
# between two readings of the last line.
rig_report_lines() { wc -l < "$PELMORA_FRAME_REPORT" 2>/dev/null || echo 0; }
rig_shown_since() {
  local lines=$1 pattern=" screen=$2 "
  [ $# -ge 3 ] && pattern+="page=$3 "
  tail -n +$((lines + 1)) "$PELMORA_FRAME_REPORT" 2>/dev/null | grep -q -- "$pattern"
}
rig_wait_shown_since() {
  local lines=$1
  shift
  rig_wait_for "frame of screen $*" rig_shown_since "$lines" "$@"
}

rig_frame_at_least() { [ "$R_frame" -ge "$1" ]; }
rig_wait_frames() {
  rig_report_read || { rig_wait_for "a first frame" true || return 1; }
  rig_wait_for "$1 more frames" rig_frame_at_least $((R_frame + $1))
}

# Events taken: the counter named by $1 has reached $2.
rig_taken() { local count="R_$1"; [ "${!count}" -ge "$2" ]; }
# Runs an X command that sends `count` events of `kind`, then waits until they are taken and two more
# frames are shown. Events that end the program (an "Exit") return at its end; rig_wait_exit follows.
rig_send() {
  local RIG_END_IS_AN_ANSWER=1
  local kind=$1 count=$2
  shift 2
  rig_report_read || { rig_wait_for "a first frame" true || return 1; }
  local before="R_$kind"
  local target=$((${!before} + count))
  "$@" || return 1
  rig_wait_for "$count $kind taken" rig_taken "$kind" "$target" && rig_wait_frames 2
}

# --- the program ------------------------------------------------------------------------------------------
rig_launch() {
  : > "$PELMORA_FRAME_REPORT"
  "$PELMORA_BIN" "$@" 2>>"$RIG/stderr.txt" &
  RIG_PID=$!
  RIG_WINDOW=""
  rig_wait_for "a first frame" true || return 1
  RIG_WINDOW=$(xdotool search --name '^Pelmora-Test$' 2>/dev/null | head -n 1)
  [ -n "$RIG_WINDOW" ] || { echo "rig: no window titled Pelmora-Test" >&2; return 1; }
  # Keys go to the window under the pointer.
  xdotool mousemove --window "$RIG_WINDOW" 1100 20
}

rig_key() { rig_send keys $# xdotool key "$@"; }
rig_special() { rig_send specials $# xdotool key "$@"; }
rig_type() { rig_send keys ${#1} xdotool type --delay 20 "$1"; }
rig_move() {
  xdotool mousemove --window "$RIG_WINDOW" "$1" $((RIG_WINDOW_HEIGHT - $2)) && rig_wait_frames 2
}
rig_click() {
  rig_send buttons 2 xdotool mousemove --window "$RIG_WINDOW" "$1" $((RIG_WINDOW_HEIGHT - $2)) \
    mousedown 1 mouseup 1
}

# Only the region is grabbed, so that a probe is quick.
rig_shows() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  import -window "$RIG_WINDOW" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" +repage -depth 8 ppm:- 2>/dev/null |
    python3 -c '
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

rig_snapshot() { import -window "$RIG_WINDOW" "$1" 2>/dev/null; }

rig_keep_picture() {
  local file=$1
  shift
  if ! { rig_report_read && rig_on_screen "$@"; }; then
    echo "rig: no picture $(basename "$file"): the report no longer shows screen $*" >&2
    return 1
  fi
  rig_snapshot "$file" || return 1
  rig_report_read && rig_on_screen "$@" && return 0
  rm -f "$file"
  echo "rig: no picture $(basename "$file"): screen $* passed while it was taken" >&2
  return 1
}

rig_wait_exit() {
  local deadline=$((SECONDS + RIG_DEADLINE))
  while rig_program_runs && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
  if rig_program_runs; then
    echo "rig: the program did not end within $RIG_DEADLINE s" >&2
    rig_end_program
    RIG_EXIT=
    return 1
  fi
  wait "$RIG_PID"
  RIG_EXIT=$?
  RIG_PID=""
}

rig_close_window() {
  "$CLOSE_WINDOW_BIN" "$RIG_WINDOW" && rig_wait_exit
}

rig_end_program() {
  if rig_program_runs; then
    kill -9 "$RIG_PID"
    wait "$RIG_PID" 2>/dev/null
  fi
  RIG_PID=""
}

rig_first_use_admin() {
  rig_type "Teacher"
  rig_key Return
  rig_type "Lantern7"
  rig_key Return
  rig_key Return  # "Go"
}

rig_add_pupil() {
  rig_click 536 397  # the new-user menu
  rig_click 536 353  # its "medium"
  rig_click 260 397  # the name field
  rig_type "Pupil"
  rig_key Return  # the focus goes to "Add"
  rig_key Return  # "Add"
}

# The name in record i of the data folder's users file.
rig_users_file_name() {
  python3 - "$RIG_DATA/ResourceFiles/UsersFile" "$1" <<'PY'
import sys
path, index = sys.argv[1], int(sys.argv[2])
with open(path, "rb") as f:
    f.seek(index * 149528)
    record = f.read(41)
print(record[1:1 + record[0]].decode())
PY
}
