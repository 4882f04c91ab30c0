// Pictures drawn under the alpha test are drawn only over the rectangle of their opaque texels: the
// software renderer pays for every covered pixel, also for those the alpha test throws away. The rectangle
// is found once, when the picture's texture is built, and the quad and its texture coordinates are cut to
// it, so that every pixel drawn takes the same texel as over the whole quad.
#pragma once

#include <GL/gl.h>

#include <cstdint>

// Texels x0..x1-1 of rows y0..y1-1, the first row (t = 0) being row 0; empty when x0 == x1.
struct TexelRect {
  int32_t x0, y0, x1, y1;
};

// A quad's corners in window units and its texture coordinates: (x0, y0) takes (s0, t1), (x1, y1) takes
// (s1, t0), as the pictures are drawn with their first row on top.
struct PictureQuad {
  float x0, y0, x1, y1;
  float s0, t0, s1, t1;
};

inline constexpr int32_t PictureBoundsCapacity = 16384;  // texture names beyond it are drawn whole

// --- kept for the program's life -------------------------------------------------------------------
extern uint8_t TrimPictures;  // 1: alpha-tested pictures are cut to their opaque texels (0 only in tests)

// Pure: the texels whose alpha is above 0, grown by a margin that covers the linear filter and the mipmap
// levels built from a picture rescaled to a power of two; clamped to the picture.
TexelRect opaqueTexelRect(const uint8_t* pixels, int32_t width, int32_t height);
// Pure: the quad from (x0, y0) to (x1, y1) over a picture of width x height, cut to rect.
PictureQuad trimmedQuad(const TexelRect& rect, int32_t width, int32_t height, float x0, float y0, float x1, float y1);

// Keeps the opaque rectangle of a picture's texture, found from its pixels.
void notePictureBounds(GLuint texture, const uint8_t* pixels, int32_t width, int32_t height);
// The same with the rectangle found already (opaqueTexelRect of its pixels).
void notePictureRect(GLuint texture, const TexelRect& rect, int32_t width, int32_t height);
// Draws the bound texture's quad from (x0, y0) to (x1, y1) at depth z: cut to its opaque texels while the
// alpha test is on, whole otherwise (a transparent texel then still blends or writes the depth).
void drawPictureQuadAt(GLuint texture, float x0, float y0, float x1, float y1, float z);
