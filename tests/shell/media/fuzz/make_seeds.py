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
