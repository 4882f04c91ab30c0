// Writes image packs in the program's "KWMBRX" format: per image an eight-character size field and one
// zlib stream of its RGBA pixels, the file padded with zeros to a whole number of 32 KiB blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/raster.h"

// One image ready for its pack: its size field and its zlib stream.
struct PackedImage {
  std::string sizeField;
  std::vector<uint8_t> stream;
};
PackedImage packImage(const RgbaImage& image);
// The pack's bytes: the magic, the packed images in this order, the padding.
std::vector<uint8_t> assembleImagePack(const std::vector<PackedImage>& images);
// The same from whole images.
std::vector<uint8_t> encodeImagePack(const std::vector<RgbaImage>& images);

// The size field of one image: width x height + stream length, right-aligned in blanks.
std::string packSizeField(const RgbaImage& image, size_t streamLength);
