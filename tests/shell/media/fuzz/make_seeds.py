# Seed inputs of the fuzz targets: small valid packs and WAV files, and a few near misses.
import os, struct, sys, zlib

seeds = sys.argv[1]
os.makedirs(os.path.join(seeds, 'pack'), exist_ok=True)
os.makedirs(os.path.join(seeds, 'wav'), exist_ok=True)

def pack(images):
    body = b'KWMBRX'
    for width, height, pixels in images:
        stream = zlib.compress(pixels)
        body += ('%8d' % (width * height + len(stream))).encode() + stream
    return body

def write(kind, name, data):
    with open(os.path.join(seeds, kind, name), 'wb') as f:
        f.write(data)

# Choice bytes: width - 1, height - 1, images - 1 (high bit clear: padded to whole blocks).
write('pack', 'one', bytes([3, 3, 0]) + pack([(4, 4, bytes(range(64)))]))
write('pack', 'two', bytes([1, 2, 1]) + pack([(2, 3, bytes(24)), (2, 3, bytes([7]) * 24)]))
write('pack', 'blanks', bytes([0, 0, 0]) + b'KWMBRX' + b'  000013' + zlib.compress(b'\x01\x02\x03\x04'))

# Packs that cross the 32 KiB block boundary: four 64 x 64 images of noise (about 64 KiB of streams, so
# the reads go across block ends and through whole blocks), and pairs whose second size field starts
# just before the first block's end, so that it is split across the boundary. A stream may carry bytes
# after its zlib end, which sets the second field's place to the byte.
BLOCK = 32768
rng = __import__('random').Random(20261214)
def noise(n):
    return bytes(rng.getrandbits(8) for _ in range(n))
side = 64
write('pack', 'four-blocks', bytes([side - 1, side - 1, 3]) + pack([(side, side, noise(side * side * 4)) for _ in range(4)]))
for before_end in (1, 4, 7, 8):
    stream = zlib.compress(noise(side * side * 4), 0)
    first_field_end = 6 + 8
    filler = BLOCK - before_end - first_field_end - len(stream)
    if filler < 0:
        continue
    body = b'KWMBRX' + ('%8d' % (side * side + len(stream) + filler)).encode() + stream + bytes(filler)
    second = zlib.compress(noise(side * side * 4), 0)
    body += ('%8d' % (side * side + len(second))).encode() + second
    write('pack', 'split-field-%d' % before_end, bytes([side - 1, side - 1, 1]) + body)

def chunk(cid, body):
    return cid + struct.pack('<I', len(body)) + body + (b'\0' if len(body) % 2 else b'')

def riff(chunks):
    body = b'WAVE' + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body)) + body

def fmt(channels, rate, bits):
    return struct.pack('<HHIIHH', 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)

write('wav', 'mono16', riff([chunk(b'fmt ', fmt(1, 44100, 16)), chunk(b'data', bytes(40))]))
write('wav', 'stereo8', riff([chunk(b'fmt ', fmt(2, 22050, 8)), chunk(b'data', bytes(21))]))
write('wav', 'list', riff([chunk(b'fmt ', fmt(1, 8000, 16)), chunk(b'LIST', b'INFOabc'), chunk(b'data', bytes(8))]))
