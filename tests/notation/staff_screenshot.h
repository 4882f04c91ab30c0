// A window's buffer as a PNG file, for the screenshots of the lesson road's rig tests, and its pixels.
#pragma once

#include <GL/gl.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace staff_screenshot {

inline void putBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
inline void writeChunk(std::FILE* file, const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> chunk;
  putBigEndian(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  const uint32_t crc = static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
  putBigEndian(chunk, crc);
  std::fwrite(chunk.data(), 1, chunk.size(), file);
}

// Writes a buffer (width x height from the window's lower left; the front buffer once a frame has been
// swapped) as an 8-bit RGB PNG; false when the file cannot be written.
inline bool saveBuffer(const std::string& path, int width, int height, GLenum buffer) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glFinish();
  glReadBuffer(buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // PNG rows run from the top, each after a filter byte of 0.
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<size_t>(height) * (width * 3 + 1));
  for (int y = height - 1; y >= 0; --y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      rows.insert(rows.end(), {p[0], p[1], p[2]});
    }
  }
  uLongf packedLength = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedLength);
  if (compress2(packed.data(), &packedLength, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) != Z_OK) {
    return false;
  }
  packed.resize(packedLength);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::fwrite(signature, 1, 8, file);
  std::vector<uint8_t> header;
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  writeChunk(file, "IHDR", header);
  writeChunk(file, "IDAT", packed);
  writeChunk(file, "IEND", {});
  return std::fclose(file) == 0;
}

inline bool saveBackBuffer(const std::string& path, int width, int height) {
  return saveBuffer(path, width, height, GL_BACK);
}

// One pixel of the frame just shown: after the swap the software driver's back buffer still holds it.
struct Rgb {
  int r, g, b;
};
inline Rgb shownPixel(int x, int y) {
  unsigned char rgba[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

}  // namespace staff_screenshot
