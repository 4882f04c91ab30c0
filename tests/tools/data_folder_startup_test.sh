#!/usr/bin/env bash
# The program on the generated data folder, under the rig with its virtual microphone: the loading reads
# every pack, sound and song without a halt, the loading song sounds, the first-time use screen follows,
# and closing the window ends the program normally.
set -u
source "$PELMORA_RIG"
DATA=$PELMORA_BUILD/generated-data/Hexbrook/PelmoraTest
status=0
fail() { echo "FAIL: $*"; status=1; }

if [ ! -d "$DATA/images.prod" ]; then
  echo "FAIL: no generated data folder at $DATA (build the target pelmora_generated_data)"
  exit 1
fi

rig_start mic

"$PELMORA_BIN" 2>"$RIG/stderr.txt" &
pid=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^Pelmora-Test$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"

# Whether the window shows colour r,g,b somewhere in x0..x1, y0..y1 (window pixels from the top).
shows() {
  local shot=$RIG/probe.png
  import -window "$window" "$shot" 2>/dev/null || return 1
  convert "$shot" ppm:- | python3 -c '
import sys
x0, y0, x1, y1, r, g, b = map(int, sys.argv[1:8])
parts = sys.stdin.buffer.read().split(maxsplit=4)
width, pixels = int(parts[1]), parts[4]
for y in range(y0, y1 + 1):
    for x in range(x0, x1 + 1):
        i = 3 * (y * width + x)
        if all(abs(pixels[i + c] - v) <= 2 for c, v in enumerate((r, g, b))):
            sys.exit(0)
sys.exit(1)
' "$@"
}
# The first-time use screen's name field (the toolkit's field colour), where the loading screen has none.
first_time_use_shows() { shows 131 360 389 374 153 153 230; }

reached=0
for _ in $(seq 1 240); do
  kill -0 "$pid" 2>/dev/null || break
  if first_time_use_shows; then reached=1; break; fi
  sleep 0.25
done
kill -0 "$pid" 2>/dev/null || fail "the program ended during the loading: $(cat "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null)"
[ "$reached" -eq 1 ] || fail "the first-time use screen did not follow the loading"
[ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"

if kill -0 "$pid" 2>/dev/null; then
  "$CLOSE_WINDOW_BIN" "$window"
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not end when its window closed"
    kill -9 "$pid"
  fi
fi
wait "$pid"; code=$?
[ "$code" -eq 0 ] || fail "exit code $code"

# The loading song went to the rig's wave writer: its loudest stretch is far above silence.
python3 - "$RIG/out.wav" <<'PY' || fail "no loading song in the played sound"
import struct, sys
data = open(sys.argv[1], 'rb').read()
pos, fmt, samples = 12, None, b''
while pos + 8 <= len(data):
    tag, size = data[pos:pos + 4], struct.unpack('<I', data[pos + 4:pos + 8])[0]
    if tag == b'fmt ':
        fmt = data[pos + 8:pos + 8 + size]
    if tag == b'data':
        samples = data[pos + 8:pos + 8 + size]
        break
    pos += 8 + size + (size & 1)
if fmt is None or not samples:
    sys.exit(1)
bits = struct.unpack('<H', fmt[14:16])[0]
if bits == 32:
    values = struct.unpack('<%df' % (len(samples) // 4), samples[:len(samples) // 4 * 4])
else:
    values = [v / 32768 for v in struct.unpack('<%dh' % (len(samples) // 2), samples[:len(samples) // 2 * 2])]
sys.exit(0 if max(abs(v) for v in values) > 0.1 else 1)
PY

rig_stop
[ $status -eq 0 ] && echo "data folder start-up: all checks passed"
exit $status
