// Pictures as the image packs hold them: straight (not premultiplied) RGBA bytes, first row on top.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

inline constexpr int32_t RgbaBytesPerPixel = 4;

struct RgbaImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width x height x 4 bytes, row by row from the top
};

// A fresh transparent cairo surface of the picture's size; the caller destroys it.
cairo_surface_t* createPictureSurface(int32_t width, int32_t height);

// The surface's pixels turned into straight RGBA: cairo keeps premultiplied native-endian ARGB.
// Fully transparent pixels take the colour of the drawing next to them, so that the program's
// mipmaps and linear filtering do not darken the outlines with the black of empty pixels.
RgbaImage imageFromSurface(cairo_surface_t* surface);
