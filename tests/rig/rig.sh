#!/usr/bin/env bash
# Test rig for the real program without a sound card or a display. Source it, then call rig_start.
#   rig_start [mic|nomic]   a temporary HOME with a data folder, openal-soft writing every played
#                           sound to $RIG/out.wav, a microphone that plays $RIG/mic.raw (or none),
#                           and an Xvfb display of its own in $DISPLAY.
#                           When PELMORA_GENERATED_DATA names a generated data folder, its pictures,
#                           sounds and lessons are linked into the rig's data folder (read only).
#   rig_stop                ends Xvfb and removes the temporary folder (unless RIG_KEEP is set).

rig_start() {
  local microphone=${1:-mic}
  RIG=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-rig.XXXXXX")
  export HOME=$RIG/home XDG_DATA_HOME=$RIG/home/.local/share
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
  RIG_XVFB=$!
  local number
  read -r -t 20 number < "$fifo" || { echo "rig: Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$number
}

rig_stop() {
  [ -n "${RIG_XVFB:-}" ] && kill "$RIG_XVFB" 2>/dev/null && wait "$RIG_XVFB" 2>/dev/null
  RIG_XVFB=
  [ -z "${RIG_KEEP:-}" ] && [ -n "${RIG:-}" ] && rm -rf "$RIG"
  return 0
}
