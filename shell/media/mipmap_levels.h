// The mipmap levels of a picture, made by the program itself in the very bytes that the GLU builder
// (gluBuild2DMipmaps with 4 components, GL_RGBA, GL_UNSIGNED_BYTE, rows without gaps) hands to OpenGL, so
// that a worker thread can make them ahead of the frame, which then only hands them over:
//   - level 0 is the picture itself when both sides are powers of two; otherwise the picture rescaled to the
//     sides the builder picks (mipmapSide) by its area filter, which weighs every source texel by the part
//     of it an output texel covers, in single precision, and truncates;
//   - each further level halves the one before: a 2 x 2 block gives (a + b + c + d + 2) / 4; once a side is 1,
//     two neighbours give (a + b) / 2;
//   - the last level is 1 x 1.
// The builder's own filter misplaces the edge texels of the inner rows after the first where an output texel
// covers more than three source rows; a side it rescales never shrinks by more than a third, so no texel covers
// that many, and the levels here leave that slip out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int32_t MipmapTexelBytes = 4;  // RGBA, 8 bits each

struct MipmapLevel {
  int32_t width;   // texels
  int32_t height;  // texels
  size_t offset;   // of its first byte in the chain's bytes
};

// Every level of one picture, largest first, rows packed without gaps.
struct MipmapChain {
  std::vector<uint8_t> bytes;
  std::vector<MipmapLevel> levels;
};

// Pure: the side the builder makes of a side of n texels: its power of two, as the builder rounds it
// (190 gives 128, 210 gives 256, 100 gives 128); 0 for n below 1.
int32_t mipmapSide(int32_t n);
// Pure: the chain of a width x height picture of RGBA texels, rows packed, its first row at t = 0.
MipmapChain buildMipmapChain(const uint8_t* pixels, int32_t width, int32_t height);
// Pure: level 0 alone, the picture itself; for a picture drawn only at its own size.
MipmapChain levelZeroChain(const uint8_t* pixels, int32_t width, int32_t height);
