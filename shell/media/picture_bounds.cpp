// Opaque rectangles of the pictures' textures, and the quads cut to them.
#include "shell/media/picture_bounds.h"

#include <algorithm>

#include "shell/media/image_pack.h"

uint8_t TrimPictures = 1;

namespace {
// The largest power of two not above n: the size the mipmap builder rescales a side to.
int32_t powerOfTwoBelow(int32_t n) {
  int32_t p = 1;
  while (p * 2 <= n) p *= 2;
  return p;
}

// Texels of level 0 that the filters can reach past an opaque texel: two for the linear filter on level 0
// and on the first level down, and as many again for each texel a rescale to a power of two merges.
int32_t marginTexels(int32_t side) { return 2 + 2 * ((side + powerOfTwoBelow(side) - 1) / powerOfTwoBelow(side)); }

// What is known of one texture name; a name never seen is drawn whole.
struct PictureBounds {
  uint8_t known;
  int32_t width, height;
  TexelRect rect;
};

struct PictureBoundsState {
  PictureBounds entries[PictureBoundsCapacity];
};
PictureBoundsState Bounds;
}  // namespace

TexelRect opaqueTexelRect(const uint8_t* pixels, int32_t width, int32_t height) {
  int32_t x0 = width, y0 = height, x1 = 0, y1 = 0;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<int64_t>(y) * width * PackPixelBytes;
    int32_t first = 0;
    while (first < width && row[first * PackPixelBytes + 3] == 0) ++first;
    if (first == width) continue;
    int32_t last = width - 1;
    while (row[last * PackPixelBytes + 3] == 0) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last + 1);
    y0 = std::min(y0, y);
    y1 = y + 1;
  }
  if (x1 == 0) return {0, 0, 0, 0};
  const int32_t mx = marginTexels(width), my = marginTexels(height);
  return {std::max(0, x0 - mx), std::max(0, y0 - my), std::min(width, x1 + mx), std::min(height, y1 + my)};
}

PictureQuad trimmedQuad(const TexelRect& rect, int32_t width, int32_t height, float x0, float y0, float x1, float y1) {
  const float s0 = static_cast<float>(rect.x0) / static_cast<float>(width);
  const float s1 = static_cast<float>(rect.x1) / static_cast<float>(width);
  const float t0 = static_cast<float>(rect.y0) / static_cast<float>(height);
  const float t1 = static_cast<float>(rect.y1) / static_cast<float>(height);
  // t runs from the top (y1) down to the bottom (y0).
  return {x0 + s0 * (x1 - x0), y1 - t1 * (y1 - y0), x0 + s1 * (x1 - x0), y1 - t0 * (y1 - y0), s0, t0, s1, t1};
}

void notePictureBounds(GLuint texture, const uint8_t* pixels, int32_t width, int32_t height) {
  if (texture >= static_cast<GLuint>(PictureBoundsCapacity)) return;
  notePictureRect(texture, opaqueTexelRect(pixels, width, height), width, height);
}

void notePictureRect(GLuint texture, const TexelRect& rect, int32_t width, int32_t height) {
  if (texture >= static_cast<GLuint>(PictureBoundsCapacity)) return;
  Bounds.entries[texture] = {1, width, height, rect};
}

void drawPictureQuadAt(GLuint texture, float x0, float y0, float x1, float y1, float z) {
  PictureQuad quad = {x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f};
  if (TrimPictures != 0 && texture < static_cast<GLuint>(PictureBoundsCapacity) && Bounds.entries[texture].known &&
      glIsEnabled(GL_ALPHA_TEST)) {
    const PictureBounds& b = Bounds.entries[texture];
    if (b.rect.x0 == b.rect.x1) return;  // wholly transparent: the alpha test keeps nothing
    quad = trimmedQuad(b.rect, b.width, b.height, x0, y0, x1, y1);
  }
  glBegin(GL_QUADS);
  glTexCoord2f(quad.s0, quad.t1);
  glVertex3f(quad.x0, quad.y0, z);
  glTexCoord2f(quad.s1, quad.t1);
  glVertex3f(quad.x1, quad.y0, z);
  glTexCoord2f(quad.s1, quad.t0);
  glVertex3f(quad.x1, quad.y1, z);
  glTexCoord2f(quad.s0, quad.t0);
  glVertex3f(quad.x0, quad.y1, z);
  glEnd();
}
