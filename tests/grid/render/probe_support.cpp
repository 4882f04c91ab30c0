// Pixel probes, synthetic pictures and PNG screenshots for the painters' runs in a real window.
#include "tests/grid/render/probe_support.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "shell/globals.h"
#include "shell/media/packed_texture.h"

namespace {

// Failure count shared by report and expectTrue and returned by probeFailures, so main's exit
// status reflects every failed probe of the run.
int Failures = 0;

// Reads one pixel from the current read buffer in window coordinates, with y counted from the
// bottom; the buffer starts at zero, so a read that writes nothing yields black, and alpha is
// dropped.
Rgb pixelAt(int x, int y) {
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

// "ok  " is padded to the width of "FAIL" so the instance names line up in the output.
void report(const char* instance, const char* what, bool ok, int x, int y, Rgb got) {
  std::printf("%s %s: %s at (%d,%d): %d %d %d\n", ok ? "ok  " : "FAIL", instance, what, x, y, got.r, got.g, got.b);
  if (!ok) ++Failures;
}

struct Rgba {
  uint8_t r, g, b, a;
};

// A picture drawn texel by texel, x from the left and y from the top, as the packs store it.
GLuint picture(int32_t size, const std::function<Rgba(int, int)>& texel) {
  // Rows of size texels at four bytes each; row y starts at y * size * 4, so texel (3, 2) of a
  // 64-texel picture starts at byte (2 * 64 + 3) * 4 = 524.
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba c = texel(x, y);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  return buildPackedTexture(pixels.data(), size, size, WrapClamp);
}

// Distance from the texel's centre, not its corner, so texel (63, 63) lies hypot(-0.5, -0.5) ≈
// 0.71 from (64, 64).
double distance(int x, int y, double cx, double cy) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy); }

// Fully transparent texel used outside every shape.
constexpr Rgba Clear = {0, 0, 0, 0};

// The backdrop is drawn at (20, 50): the grid's column edges and row borders as faint lines.
Rgba backdropTexel(int x, int y) {
  // Maps the texel to window coordinates and flips y, since texel row 0 is the top: y = 1023 lands
  // on window row 50 and y = 0 on row 1073.
  const int windowX = x + 20;
  const int windowY = 50 + 1023 - y;
  // Column lines at 24, 101, ..., 1025 (14 lines, 77 apart) and row borders at 52, 204, 356, 508,
  // 660 (5 lines, 152 apart), the same row starts the statistic test expects.
  const bool column = windowX >= 24 && windowX <= 1025 && (windowX - 24) % 77 == 0;
  const bool row = windowY >= 52 && windowY <= 660 && (windowY - 52) % 152 == 0;
  if (column || row) return {190, 190, 205, 255};
  return {static_cast<uint8_t>(BackdropWhite.r), static_cast<uint8_t>(BackdropWhite.g),
          static_cast<uint8_t>(BackdropWhite.b), 255};
}

// Opaque annulus of radii 30 to 36 around the centre of a 128-texel picture; texels outside it
// stay clear.
Rgba ring(int x, int y, Rgb colour) {
  const double d = distance(x, y, 64.0, 64.0);
  if (d < 30.0 || d > 36.0) return Clear;
  return {static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g), static_cast<uint8_t>(colour.b), 255};
}

// PNG chunk: 4-byte big-endian length, 4-byte type, the data, then a CRC-32 over type and data but
// not the length; type must have at least four characters.
void writeChunk(std::FILE* file, const char* type, const std::vector<uint8_t>& data) {
  const uint32_t length = static_cast<uint32_t>(data.size());
  const uint8_t header[8] = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                             static_cast<uint8_t>(length >> 8),  static_cast<uint8_t>(length),
                             static_cast<uint8_t>(type[0]),      static_cast<uint8_t>(type[1]),
                             static_cast<uint8_t>(type[2]),      static_cast<uint8_t>(type[3])};
  std::fwrite(header, 1, 8, file);
  // Empty data, as for IEND, writes only header and CRC.
  if (!data.empty()) std::fwrite(data.data(), 1, data.size(), file);
  uLong crc = crc32(0, header + 4, 4);
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  const uint8_t tail[4] = {static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16),
                           static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
  std::fwrite(tail, 1, 4, file);
}

}  // namespace

// Source-over blend in 0..255: FillRed {1, 0, 0, 0.4} over BackdropWhite {250, 250, 245} gives 102
// + 150 = 252, 150 and 147.
Rgb over(const Colour& colour, const Rgb& below) {
  const auto mix = [&](float source, int destination) {
    return static_cast<int>(std::lround(source * colour.a * 255.0f + destination * (1.0f - colour.a)));
  };
  return {mix(colour.r, below.r), mix(colour.g, below.g), mix(colour.b, below.b)};
}

// Passes when every channel lies within tolerance inclusive; a failure prints the expected colour
// on a second line.
void expectPixel(const char* instance, const char* what, int x, int y, Rgb expected, int tolerance) {
  const Rgb got = pixelAt(x, y);
  const bool ok = std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
                  std::abs(got.b - expected.b) <= tolerance;
  report(instance, what, ok, x, y, got);
  if (!ok) std::printf("     expected %d %d %d\n", expected.r, expected.g, expected.b);
}

// Dark means every channel below 80, whatever the exact colour.
void expectDark(const char* instance, const char* what, int x, int y) {
  const Rgb got = pixelAt(x, y);
  report(instance, what, got.r < 80 && got.g < 80 && got.b < 80, x, y, got);
}

void expectTrue(const char* instance, const char* what, bool condition) {
  std::printf("%s %s: %s\n", condition ? "ok  " : "FAIL", instance, what);
  if (!condition) ++Failures;
}

int probeFailures() { return Failures; }

// Reads the back buffer, where drawing lands before any swap; the result is the clear colour as
// the frame buffer stores it, which the probes use as their background.
Rgb pixelAfterClear() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glReadBuffer(GL_BACK);
  return pixelAt(5, 5);
}

// Each call builds new textures for every slot it fills, including every panelPictures entry. The
// badge disc of radius 9 is centred on texel (38, 96); icon index 1 is a red ring; panels are a
// 64-texel checkerboard whose top-left block is opaque.
void makePictures(GridPictureSet& pictures) {
  pictures.testPictures[GridBackdropPicture] = picture(1024, backdropTexel);
  pictures.testPictures[AreaBadgePicture] = picture(128, [](int x, int y) {
    return distance(x, y, 38.5, 96.5) <= 9.0 ? Rgba{0, 0, 128, 255} : Clear;
  });
  pictures.testPictures[SmallIconPicture] = picture(64, [](int x, int y) {
    return distance(x, y, 32.0, 32.0) <= 28.0 ? Rgba{240, 150, 30, 255} : Clear;
  });
  pictures.testPictures[OctaveOptionsPicture] = picture(1024, [](int, int) { return Rgba{200, 220, 240, 255}; });
  pictures.gridIcons[0] = picture(128, [](int x, int y) { return ring(x, y, IconBlue); });
  pictures.gridIcons[1] = picture(128, [](int x, int y) { return ring(x, y, {220, 40, 40}); });
  pictures.gridIcons[2] = picture(128, [](int x, int y) { return ring(x, y, IconGreen); });
  for (GLuint& panel : pictures.panelPictures) {
    panel = picture(512, [](int x, int y) { return (x / 64 + y / 64) % 2 == 0 ? Rgba{120, 80, 200, 255} : Clear; });
  }
}

// The window size comes from WindowSize, so it must match the real window; glReadPixels returns
// the bottom row first.
void saveScreenshot(const std::string& path) {
  const int width = WindowSize.width;
  const int height = WindowSize.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // PNG rows run from the top, each after a filter byte of 0; the window's alpha is dropped.
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<size_t>(height) * (width * 3 + 1));
  // Walking y downwards turns the bottom-up frame buffer into PNG's top-down rows, each width * 3
  // + 1 bytes long (7 for a width of 2).
  for (int y = height - 1; y >= 0; --y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      rows.insert(rows.end(), {p[0], p[1], p[2]});
    }
  }
  // compressBound gives the worst-case size; compress2 writes the zlib stream that IDAT holds and
  // updates packedLength to the real size, which the resize keeps.
  uLongf packedLength = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedLength);
  compress2(packed.data(), &packedLength, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED);
  packed.resize(packedLength);
  // A file that cannot be opened counts as a probe failure, and no PNG is written.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::printf("FAIL screenshot %s cannot be written\n", path.c_str());
    expectTrue("screenshot", path.c_str(), false);
    return;
  }
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::fwrite(signature, 1, 8, file);
  // IHDR: big-endian width and height, bit depth 8, colour type 2 (RGB), then compression, filter
  // and interlace methods 0.
  const std::vector<uint8_t> header = {
      static_cast<uint8_t>(width >> 24),  static_cast<uint8_t>(width >> 16),  static_cast<uint8_t>(width >> 8),
      static_cast<uint8_t>(width),        static_cast<uint8_t>(height >> 24), static_cast<uint8_t>(height >> 16),
      static_cast<uint8_t>(height >> 8),  static_cast<uint8_t>(height),       8, 2, 0, 0, 0};  // 8-bit RGB
  // PNG requires this order: IHDR first, image data next, IEND last.
  writeChunk(file, "IHDR", header);
  writeChunk(file, "IDAT", packed);
  writeChunk(file, "IEND", {});
  std::fclose(file);
  std::printf("screenshot %s\n", path.c_str());
}
