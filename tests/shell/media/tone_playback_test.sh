#!/usr/bin/env bash
# The sound engine's 440 Hz tone through openal-soft's wave writer: its pitch, and its level against a
# plain-OpenAL reference of the same amplitude at gains 1, 0.5, 0.25 and the reset source's 0.75.
set -u
probe=$1
source "$2"
rig_start nomic
"$probe" || { echo "FAIL: the probe did not run"; rig_stop; exit 1; }
python3 - "$RIG/out.wav" <<'PY'
import struct, sys

data = open(sys.argv[1], 'rb').read()
pos, fmt, samples = 12, None, None
while pos + 8 <= len(data):
    chunk, size = data[pos:pos + 4], struct.unpack('<I', data[pos + 4:pos + 8])[0]
    if chunk == b'fmt ':
        fmt = data[pos + 8:pos + 8 + size]
    if chunk == b'data':
        samples = data[pos + 8:pos + 8 + size]
        break
    pos += 8 + size + (size & 1)
channels, rate = struct.unpack('<HI', fmt[2:8])
bits = struct.unpack('<H', fmt[14:16])[0]
if bits == 32:
    count = len(samples) // 4
    values = struct.unpack('<%df' % count, samples[:count * 4])
else:
    count = len(samples) // 2
    values = [v / 32768 for v in struct.unpack('<%dh' % count, samples[:count * 2])]
left = values[0::channels]

# The played stretches: runs of sound separated by more than 2000 silent samples.
stretches, start, last = [], None, 0
for i, v in enumerate(left):
    if abs(v) > 1e-4:
        if start is None:
            start = i
        last = i
    elif start is not None and i - last > 2000:
        stretches.append((start, last))
        start = None
if start is not None:
    stretches.append((start, last))

def measure(first, final):
    middle = left[first + 2000:final - 2000]
    # Rising zero crossings, placed between samples by linear interpolation.
    crossings = [i + a / (a - b) for i, (a, b) in enumerate(zip(middle, middle[1:])) if a <= 0 < b]
    frequency = (len(crossings) - 1) * rate / (crossings[-1] - crossings[0])
    return frequency, max(abs(v) for v in middle)

expected_gains = [1.0, 0.5, 0.25, 0.75]
failures = 0
if len(stretches) != 1 + len(expected_gains):
    print('FAIL: %d played stretches, expected %d' % (len(stretches), 1 + len(expected_gains)))
    sys.exit(1)
reference_frequency, reference_peak = measure(*stretches[0])
print('reference: %.3f Hz, peak %.5f' % (reference_frequency, reference_peak))
for gain, stretch in zip(expected_gains, stretches[1:]):
    frequency, peak = measure(*stretch)
    length_ms = (stretch[1] - stretch[0] + 1) * 1000 / rate
    print('gain %.2f: %.3f Hz, level %.4f of the reference, %.1f ms' % (gain, frequency, peak / reference_peak, length_ms))
    if abs(frequency - 440.0) > 0.05:
        print('FAIL: the tone is not at 440 Hz'); failures += 1
    if abs(peak / reference_peak - gain) > 0.01:
        print('FAIL: the tone is not at gain %.2f' % gain); failures += 1
    # 1000 ms round to 44,100 samples and end on a full period: 44,101 .. 44,201 samples.
    if not 1000 <= length_ms <= 1003:
        print('FAIL: the tone lasts %.1f ms' % length_ms); failures += 1
sys.exit(1 if failures else 0)
PY
status=$?
rig_stop
exit $status
