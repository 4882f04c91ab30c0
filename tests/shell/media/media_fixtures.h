// Small files built in the tests: picture packs, RIFF/WAVE clips, and a temporary folder to hold them.
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/media/image_pack.h"

namespace media_fixtures {

using Bytes = std::vector<uint8_t>;

// A folder of its own below PELMORA_TEST_TMP (or the system's temporary folder), removed at the end.
class TempFolder {
 public:
  TempFolder() {
    const char* root = std::getenv("PELMORA_TEST_TMP");
    path_ = std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path().string()) /
            ("media-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const Bytes& bytes) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file(name);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static int& counter() {
    static int next = 0;
    return next;
  }
  std::filesystem::path path_;
};

inline void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
inline void append(Bytes& to, const std::string& text) {
  for (char c : text) to.push_back(static_cast<uint8_t>(c));
}

// Pixels of width x height, each channel a function of its position and the seed.
inline Bytes patternPixels(int32_t width, int32_t height, uint32_t seed) {
  Bytes pixels(static_cast<size_t>(width) * height * PackPixelBytes);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 2654435761u + seed) >> 13);
  return pixels;
}

// Pixels of one colour.
inline Bytes solidPixels(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Bytes pixels;
  for (int32_t i = 0; i < width * height; ++i) append(pixels, Bytes{r, g, b, a});
  return pixels;
}

inline Bytes zlibStream(const Bytes& data) {
  uLongf length = compressBound(data.size());
  Bytes stream(length);
  compress2(stream.data(), &length, data.data(), data.size(), Z_BEST_SPEED);
  stream.resize(length);
  return stream;
}

// The 8-character size field of a stream of streamLength bytes for width x height pixels.
inline std::string sizeField(int64_t width, int64_t height, int64_t streamLength) {
  std::string digits = std::to_string(width * height + streamLength);
  return std::string(PackSizeFieldBytes - digits.size(), ' ') + digits;
}

// A pack under construction: the magic, then fields and streams as the test places them.
struct PackBuilder {
  Bytes bytes{PackMagic, PackMagic + PackMagicBytes};

  // One image whose stream is its zlib stream followed by filler up to streamLength bytes (a stream
  // ends where its deflate data ends, so the inflate ignores the filler).
  void image(int32_t width, int32_t height, const Bytes& pixels, int64_t streamLength = -1) {
    Bytes stream = zlibStream(pixels);
    if (streamLength >= 0) stream.resize(static_cast<size_t>(streamLength), 0xA5);
    append(bytes, sizeField(width, height, static_cast<int64_t>(stream.size())));
    append(bytes, stream);
  }
  // A stream that ends so that the next field starts at the given offset of the file.
  void imageEndingAt(int32_t width, int32_t height, const Bytes& pixels, size_t nextFieldOffset) {
    image(width, height, pixels, static_cast<int64_t>(nextFieldOffset - bytes.size() - PackSizeFieldBytes));
  }
  // Pads to a whole number of blocks.
  Bytes finished() const {
    Bytes whole = bytes;
    whole.resize((whole.size() + PackBlockBytes - 1) / PackBlockBytes * PackBlockBytes, 0);
    return whole;
  }
};

inline void putLittle16(Bytes& to, uint32_t value) { append(to, Bytes{uint8_t(value), uint8_t(value >> 8)}); }
inline void putLittle32(Bytes& to, uint32_t value) {
  append(to, Bytes{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
}

// A chunk with its header and, for an odd size, its pad byte.
inline Bytes riffChunk(const std::string& id, const Bytes& body, bool pad = true) {
  Bytes chunk;
  append(chunk, id);
  putLittle32(chunk, static_cast<uint32_t>(body.size()));
  append(chunk, body);
  if (pad && body.size() % 2 == 1) chunk.push_back(0);
  return chunk;
}

inline Bytes fmtBody(uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes body;
  putLittle16(body, 1);  // PCM
  putLittle16(body, channels);
  putLittle32(body, rate);
  putLittle32(body, rate * channels * bits / 8);
  putLittle16(body, static_cast<uint16_t>(channels * bits / 8));
  putLittle16(body, bits);
  return body;
}

// "RIFF", a size, "WAVE" and the chunks given (the fmt chunk first in a valid file).
inline Bytes riffFile(const std::vector<Bytes>& chunks) {
  Bytes body;
  append(body, std::string("WAVE"));
  for (const Bytes& chunk : chunks) append(body, chunk);
  Bytes file;
  append(file, std::string("RIFF"));
  putLittle32(file, static_cast<uint32_t>(body.size()));
  append(file, body);
  return file;
}

// A plain WAV file of the given format and data bytes.
inline Bytes wavFile(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data) {
  return riffFile({riffChunk("fmt ", fmtBody(channels, rate, bits)), riffChunk("data", data)});
}

}  // namespace media_fixtures
