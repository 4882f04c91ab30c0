// The image packs of the data folder: which pictures each pack holds, in the order and at the sizes
// the program reads them, and the writing of a pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pack_plan.h"
#include "tools/pack_writer.h"
#include "tools/raster.h"

std::vector<PackPlan> planPicturePacks();
RgbaImage drawPackPicture(const PackPicture& picture);
PackedImage drawAndPackPicture(const PackPicture& picture);
