// The opaque rectangle of a picture and the quad cut to it.
#include "shell/media/picture_bounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A transparent picture with the given texels opaque (alpha 1 counts: only 0 is thrown away).
std::vector<uint8_t> pictureWith(int32_t width, int32_t height, std::initializer_list<std::pair<int, int>> opaque) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
  for (auto [x, y] : opaque) pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = 1;
  return pixels;
}

TEST(OpaqueTexelRect, GrowsByTheFiltersReachAndStaysInThePicture) {
  struct Case {
    const char* name;
    int32_t width, height;
    std::initializer_list<std::pair<int, int>> opaque;
    TexelRect expected;
  };
  // A power-of-two side grows by 4 texels; a side the mipmap builder rescales (100 to 64, 40 to 32) by 6.
  const Case cases[] = {
      {"transparent", 64, 64, {}, {0, 0, 0, 0}},
      {"one texel", 64, 64, {{30, 20}}, {26, 16, 35, 25}},
      {"two texels span", 64, 64, {{10, 40}, {50, 12}}, {6, 8, 55, 45}},
      {"at the corners", 64, 64, {{0, 0}, {63, 63}}, {0, 0, 64, 64}},
      {"rescaled sides", 100, 40, {{50, 10}}, {44, 4, 57, 17}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> pixels = pictureWith(c.width, c.height, c.opaque);
    const TexelRect r = opaqueTexelRect(pixels.data(), c.width, c.height);
    EXPECT_EQ(r.x0, c.expected.x0) << c.name;
    EXPECT_EQ(r.y0, c.expected.y0) << c.name;
    EXPECT_EQ(r.x1, c.expected.x1) << c.name;
    EXPECT_EQ(r.y1, c.expected.y1) << c.name;
  }
}

// The cut quad keeps the texel-to-pixel mapping of the whole quad; the first row lies on top.
TEST(TrimmedQuad, KeepsTheMappingOfTheWholeQuad) {
  struct Case {
    const char* name;
    TexelRect rect;
    float x0, y0, x1, y1;
    PictureQuad expected;
  };
  const Case cases[] = {
      {"whole", {0, 0, 64, 64}, 0, 0, 64, 64, {0, 0, 64, 64, 0.0f, 0.0f, 1.0f, 1.0f}},
      {"upper half, middle", {16, 0, 48, 32}, 0, 0, 64, 64, {16, 32, 48, 64, 0.25f, 0.0f, 0.75f, 0.5f}},
      {"lower half, twice the size", {0, 32, 64, 64}, 10, 10, 138, 138, {10, 10, 138, 74, 0.0f, 0.5f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    const PictureQuad q = trimmedQuad(c.rect, 64, 64, c.x0, c.y0, c.x1, c.y1);
    EXPECT_FLOAT_EQ(q.x0, c.expected.x0) << c.name;
    EXPECT_FLOAT_EQ(q.y0, c.expected.y0) << c.name;
    EXPECT_FLOAT_EQ(q.x1, c.expected.x1) << c.name;
    EXPECT_FLOAT_EQ(q.y1, c.expected.y1) << c.name;
    EXPECT_FLOAT_EQ(q.s0, c.expected.s0) << c.name;
    EXPECT_FLOAT_EQ(q.t0, c.expected.t0) << c.name;
    EXPECT_FLOAT_EQ(q.s1, c.expected.s1) << c.name;
    EXPECT_FLOAT_EQ(q.t1, c.expected.t1) << c.name;
  }
}

}  // namespace
