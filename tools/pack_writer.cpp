// The pack writer: the byte layout that the program's pack reader walks block by block.
#include "tools/pack_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "shell/media/image_pack.h"
#include "tools/generation_failure.h"

namespace {
// Same bytes on every run: a fixed compression level and zlib's one-shot compress.
constexpr int PackCompressionLevel = 9;

// compressBound gives zlib's worst-case output size for this input, so compress2 always has room.
// compress2 writes the real length back into streamLength, and the vector is then cut down to it.
std::vector<uint8_t> compressPixels(const RgbaImage& image) {
  const uLong sourceLength = static_cast<uLong>(image.pixels.size());
  uLongf streamLength = compressBound(sourceLength);
  std::vector<uint8_t> stream(streamLength);
  if (compress2(stream.data(), &streamLength, image.pixels.data(), sourceLength, PackCompressionLevel) != Z_OK)
    failGeneration("encodeImagePack", "zlib refused an image");
  stream.resize(streamLength);
  return stream;
}
}  // namespace

// The field holds a count of pixels plus a count of stream bytes, not a byte total. For example, a
// 10 x 4 image with a 300-byte stream gives 40 + 300 = 340, which is right-aligned in blanks to
// fill PackSizeFieldBytes.
std::string packSizeField(const RgbaImage& image, size_t streamLength) {
  const uint64_t value = static_cast<uint64_t>(image.width) * image.height + streamLength;
  char field[PackSizeFieldBytes + 1];
  // snprintf returns the length the whole number needs, not what fitted. A number with more digits
  // than the field makes written exceed PackSizeFieldBytes, so the check catches it instead of
  // keeping a cut-off field.
  const int written = std::snprintf(field, sizeof field, "%*llu", PackSizeFieldBytes,
                                    static_cast<unsigned long long>(value));
  if (written != PackSizeFieldBytes) failGeneration("encodeImagePack", "an image is too large for its size field");
  // Takes exactly the field's characters and leaves out the terminating NUL that snprintf wrote
  // into the extra byte.
  return std::string(field, PackSizeFieldBytes);
}

// The checks run in order: first the pixel bytes must match width x height x PackPixelBytes, then
// they must fit the reader's pixel buffer, then the compressed stream must fit its stream buffer.
// The size field comes last because it needs the stream's length.
PackedImage packImage(const RgbaImage& image) {
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height * PackPixelBytes)
    failGeneration("packImage", "an image's pixels do not match its size");
  if (image.pixels.size() > static_cast<size_t>(PackPixelCapacity))
    failGeneration("packImage", "an image is larger than the reader's pixel buffer");
  PackedImage packed;
  packed.stream = compressPixels(image);
  if (packed.stream.size() > static_cast<size_t>(PackStreamCapacity))
    failGeneration("packImage", "an image's stream is larger than the reader's stream buffer");
  packed.sizeField = packSizeField(image, packed.stream.size());
  return packed;
}

std::vector<uint8_t> assembleImagePack(const std::vector<PackedImage>& images) {
  std::vector<uint8_t> pack;
  // The magic goes in as exactly PackMagicBytes characters, with no terminator.
  for (int32_t i = 0; i < PackMagicBytes; ++i) pack.push_back(static_cast<uint8_t>(PackMagic[i]));
  for (const PackedImage& image : images) {
    for (char c : image.sizeField) pack.push_back(static_cast<uint8_t>(c));
    pack.insert(pack.end(), image.stream.begin(), image.stream.end());
  }
  // The reader takes whole blocks only: the last one is filled up with zeros.
  const size_t remainder = pack.size() % PackBlockBytes;
  // For example, with 32 KiB blocks a 1000-byte pack gets 31768 zeros. A pack already a whole
  // number of blocks gets none.
  if (remainder != 0) pack.resize(pack.size() + PackBlockBytes - remainder, 0);
  return pack;
}

// Images are packed one by one in the given order, so a failing image stops the generation before
// any pack bytes exist.
std::vector<uint8_t> encodeImagePack(const std::vector<RgbaImage>& images) {
  std::vector<PackedImage> packed;
  packed.reserve(images.size());
  for (const RgbaImage& image : images) packed.push_back(packImage(image));
  return assembleImagePack(packed);
}
