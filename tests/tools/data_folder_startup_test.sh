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

if ! rig_launch; then
  fail "no window appeared"
elif ! rig_wait_screen 2; then
  fail "the first-time use screen did not follow the loading: $(cat "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null)"
else
  [ ! -s "$RIG_DATA/ResourceFiles/debug.txt" ] || fail "the log is not empty: $(cat "$RIG_DATA/ResourceFiles/debug.txt")"
  rig_close_window || fail "the program did not end when its window closed"
  [ "${RIG_EXIT:-}" = 0 ] || fail "exit code ${RIG_EXIT:-none} when the window closed"
fi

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
