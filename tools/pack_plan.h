// One image pack of the data folder as the generator plans it: its file name and its pictures in pack order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
