// The image packs of the data folder: which pictures each pack holds, in the order and at the sizes
// the program reads them, and the writing of a pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pack_writer.h"
#include "tools/raster.h"

enum class PictureFamily {
  FigureFrame,
  AlertPicture,
  SingerPicture,
  NotationPicture,
  TestPicture,
  GridIcon,
  NotePicture,
  Introduction,  // the introduction's own packs (tools/pictures_intro.h)
};

struct PackPicture {
  int32_t width;
  int32_t height;
  PictureFamily family;
  int32_t entry;  // the picture's entry in the program's texture table of its family
};

struct PackPlan {
  std::string name;  // the pack's file name under the images folder
  std::vector<PackPicture> pictures;  // in pack order
};

std::vector<PackPlan> planPicturePacks();
RgbaImage drawPackPicture(const PackPicture& picture);
PackedImage drawAndPackPicture(const PackPicture& picture);
