// Conversion from cairo's premultiplied ARGB words to the packs' straight RGBA bytes.
#include "tools/raster.h"

#include <cstring>

#include "tools/generation_failure.h"

// cairo reports a failed creation through the surface's status rather than through a null pointer,
// so the status is checked here.
cairo_surface_t* createPictureSurface(int32_t width, int32_t height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) failGeneration("createPictureSurface", "no surface");
  return surface;
}

namespace {
// Undoes the premultiplication, rounding to the nearest value.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
  // A fully transparent pixel keeps no colour here; bleedEdgeColours gives it one afterwards. This
  // test also avoids dividing by zero.
  if (alpha == 0) return 0;
  // Adding alpha / 2 rounds to the nearest value. For example, channel 64 at alpha 128 gives
  // (16320 + 64) / 128 = 128. The clamp covers a channel stored above its alpha.
  uint32_t value = (channel * 255 + alpha / 2) / alpha;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

// Rounds of spreading colour into transparent neighbours; what is left takes the mean colour.
constexpr int32_t BleedRounds = 3;

size_t pixelOffset(const RgbaImage& image, int32_t x, int32_t y) {
  return (static_cast<size_t>(y) * image.width + x) * RgbaBytesPerPixel;
}

// One round: every transparent pixel with coloured neighbours takes their mean colour. known marks the
// pixels that carry a colour (opaque ones or those filled in an earlier round).
void bleedOneRound(RgbaImage& image, std::vector<uint8_t>& known) {
  // New fills go into next while known stays unchanged for the whole round. A pixel filled in this
  // round therefore does not feed its neighbours until the next round, so each round grows the
  // coloured area by exactly one ring.
  std::vector<uint8_t> next = known;
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const size_t index = static_cast<size_t>(y) * image.width + x;
      if (known[index]) continue;
      uint32_t sum[3] = {0, 0, 0};
      uint32_t count = 0;
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
          // Only pixels that already carry a colour count, among the up to eight neighbours inside
          // the image.
          if (!known[static_cast<size_t>(ny) * image.width + nx]) continue;
          const uint8_t* p = &image.pixels[pixelOffset(image, nx, ny)];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++count;
        }
      }
      // A pixel with no coloured neighbour yet is left unknown for a later round or for the final
      // mean fill.
      if (count == 0) continue;
      uint8_t* out = &image.pixels[pixelOffset(image, x, y)];
      // This takes a rounded mean, and alpha is left at 0. For example, reds of 100 and 101 give
      // (201 + 1) / 2 = 101.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
      next[index] = 1;
    }
  }
  known.swap(next);
}

void bleedEdgeColours(RgbaImage& image) {
  const size_t pixelCount = static_cast<size_t>(image.width) * image.height;
  std::vector<uint8_t> known(pixelCount);
  uint64_t sum[3] = {0, 0, 0};
  uint64_t count = 0;
  for (size_t i = 0; i < pixelCount; ++i) {
    // Any nonzero alpha counts as drawing, including partly transparent edge pixels. The mean
    // colour is gathered from those same pixels before any bleeding.
    known[i] = image.pixels[i * RgbaBytesPerPixel + 3] != 0;
    if (!known[i]) continue;
    for (int c = 0; c < 3; ++c) sum[c] += image.pixels[i * RgbaBytesPerPixel + c];
    ++count;
  }
  // An image with no drawing has nothing to bleed from, and a fully drawn one has no empty pixels
  // to fill.
  if (count == 0 || count == pixelCount) return;
  for (int32_t round = 0; round < BleedRounds; ++round) bleedOneRound(image, known);
  // Pixels more than BleedRounds steps from any drawing take the mean colour of the drawn pixels,
  // rounded down.
  for (size_t i = 0; i < pixelCount; ++i) {
    if (known[i]) continue;
    for (int c = 0; c < 3; ++c) image.pixels[i * RgbaBytesPerPixel + c] = static_cast<uint8_t>(sum[c] / count);
  }
}
}  // namespace

RgbaImage imageFromSurface(cairo_surface_t* surface) {
  // The flush must come before reading the surface's memory directly, so that pending drawing is
  // in the data.
  cairo_surface_flush(surface);
  RgbaImage image;
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * RgbaBytesPerPixel);
  const int32_t stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      uint32_t word;
      // Rows are stride bytes apart, which may be more than width * 4. Reading the pixel as a
      // native 32-bit word puts alpha in the top byte and red, green and blue below it on either
      // byte order.
      std::memcpy(&word, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, sizeof word);
      const uint32_t alpha = word >> 24;
      uint8_t* out = &image.pixels[(static_cast<size_t>(y) * image.width + x) * RgbaBytesPerPixel];
      out[0] = unpremultiply((word >> 16) & 0xFF, alpha);
      out[1] = unpremultiply((word >> 8) & 0xFF, alpha);
      out[2] = unpremultiply(word & 0xFF, alpha);
      out[3] = static_cast<uint8_t>(alpha);
    }
  }
  // Bleeding works on the straight colours, so it has to come after the unpremultiplying.
  bleedEdgeColours(image);
  return image;
}
