#!/usr/bin/env python3
"""The tones of a Pelmora Test run in the rig's recording. The run lists every tone it started ("role frequency
seconds" per line: the frequency of the tone's area and the sound device's time at which the tone began, which
is a place in the recording whatever the machine's load). The recording is aligned on the first tone, the
reference, which is the first sound of the run (or on the tone after it, where the mixer may not have played the
reference's first start); then each tone is demodulated at its area's frequency a little after its start: it must
be there, within one cent. The chime of the feedback may
still ring under a tone; the demodulation does not hear it. A wrong answer's chosen tone sounds twice and then
the target, with silence between them."""
import cmath
import math
import struct
import sys

SILENT = 1e-4
LATE = 0.060        # s after a tone's start before it is measured
MEASURED = 0.300    # s measured
BLOCK = 441         # samples per phase step (10 ms)
LEVEL = 0.1         # a tone's amplitude at least (full scale 1; the engine's tones reach 0.85)
GAP = 0.200         # s of silence at least between a tone's end and the next tone
EDGE = 0.050        # s at either end of a gap left out: the mixer places a tone within its update period


def read_wave(path):
    data = open(path, 'rb').read()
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
    return values[0::channels], rate


def demodulate(left, rate, start, hertz):
    """The frequency and amplitude heard near hertz from sample start on: the phase of 10 ms blocks against
    hertz, fitted to a straight line."""
    phases, amplitudes = [], []
    step = cmath.exp(-2j * math.pi * hertz / rate)
    for b in range(int(MEASURED * rate) // BLOCK):
        first = start + b * BLOCK
        turn, total = cmath.exp(-2j * math.pi * hertz * first / rate), 0j
        for v in left[first:first + BLOCK]:
            total += v * turn
            turn *= step
        phases.append(cmath.phase(total))
        amplitudes.append(2 * abs(total) / BLOCK)
    unwrapped = [phases[0]]
    for p in phases[1:]:
        d = p - unwrapped[-1]
        unwrapped.append(unwrapped[-1] + d - 2 * math.pi * round(d / (2 * math.pi)))
    n = len(unwrapped)
    mean_x, mean_y = (n - 1) / 2, sum(unwrapped) / n
    slope = sum((i - mean_x) * (y - mean_y) for i, y in enumerate(unwrapped)) / sum((i - mean_x) ** 2 for i in range(n))
    return hertz + slope * rate / BLOCK / (2 * math.pi), min(amplitudes)


def loudest(left, first, last):
    """The largest amplitude between two samples, and the sample where it lies."""
    first = max(first, 0)
    return max(((abs(v), first + i) for i, v in enumerate(left[first:last])), default=(0.0, first))


def main():
    lines = [(role, float(hz), float(at), float(length))
             for role, hz, at, length in (l.split() for l in open(sys.argv[1]) if l.strip())]
    tones = [role not in ('stop', 'restart') for role, _, _, _ in lines]
    expected = [(role, hz, at) for (role, hz, at, _), tone in zip(lines, tones) if tone]
    lengths = [length for (_, _, _, length), tone in zip(lines, tones) if tone]
    stops = [at for role, _, at, _ in lines if role == 'stop']
    # A tone started again at once is measured from its second start: the stop before it may leave a moment of
    # silence in the recording.
    measured_from = []
    for role, _, at, _ in lines:
        if role == 'restart' and measured_from:
            measured_from[-1] = at
        elif role != 'stop':
            measured_from.append(at)
    starts = [at for _, _, at in expected]

    def end_of(k):
        """Where tone k ends on the device clock: its buffer's end or its stop."""
        return min([measured_from[k] + lengths[k]] + [at for at in stops if measured_from[k] < at])

    left, rate = read_wave(sys.argv[2])
    first_sound = next(i for i, v in enumerate(left) if abs(v) > SILENT)
    offset = first_sound / rate - starts[0]
    print('the first sound lies at %.3f s of the recording, %.3f s after the device time of the first tone' % (first_sound / rate, offset))
    # The first tone is stopped and started again at once; on a busy machine the mixer may not have played any of
    # it before the stop, and the first sound is then its second start. Which one it was shows where the next tone
    # begins after its silence: the first sound after the first tone's end.
    spread = measured_from[0] - starts[0]
    if len(starts) > 1 and spread > 0:
        end = end_of(0)
        if starts[1] - end > spread + 2 * EDGE:
            after = int((end + offset + EDGE) * rate)
            onset = next((i for i in range(after, len(left)) if abs(left[i]) > SILENT), None)
            if onset is not None and -EDGE < starts[1] + offset - onset / rate < spread + EDGE:
                offset = onset / rate - starts[1]
                print('the second tone lies at %.3f s of the recording, %.3f s after its device time'
                      % (onset / rate, offset))
    failures = 0
    for (role, hz, at), heard_from in zip(expected, measured_from):
        start = int((heard_from + offset + LATE) * rate)
        heard, level = demodulate(left, rate, start, hz)
        cents = 1200 * math.log2(heard / hz)
        print('%-9s %9.3f Hz at %7.3f s: heard %9.3f Hz (%+.3f cents), level %.3f' % (role, hz, at + offset, heard, cents, level))
        if level < LEVEL or abs(cents) > 1:
            print('FAIL: the %s tone at %.3f s is not at %.3f Hz' % (role, at + offset, hz))
            failures += 1
    roles = [role for role, _, _ in expected]
    pairs = [i for i in range(len(roles) - 2) if roles[i:i + 3] == ['chosen', 'chosen', 'target']]
    if not pairs:
        print('FAIL: no wrong answer sounded the chosen tone twice and then the target')
        failures += 1
    for i in pairs:
        # Silence before the replay and before the target, from the end of the tone before (its buffer's end or
        # its stop): the tones do not run into each other. The edges of the tones are left out.
        for k in (i + 1, i + 2):
            stop = end_of(k - 1)
            if starts[k] - stop < GAP:
                print('FAIL: the %s tone at %.3f s follows the tone before without a gap' % (roles[k], starts[k] + offset))
                failures += 1
                continue
            first, last = int((stop + offset + EDGE) * rate), int((starts[k] + offset - EDGE) * rate)
            level, where = loudest(left, first, last)
            if level > LEVEL:
                print('FAIL: no silence before the %s tone at %.3f s: %.3f at %.3f s' % (roles[k], starts[k] + offset, level, where / rate))
                failures += 1
    if len(expected) < 9:
        print('FAIL: only %d tones were started' % len(expected))
        failures += 1
    sys.exit(1 if failures else 0)


main()
