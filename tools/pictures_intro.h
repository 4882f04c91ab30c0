// The introduction's picture packs: the cat teacher in its poses with separate mouth pictures, its stills,
// the trainer's panels, and the pictures the introduction reads but never draws.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pack_plan.h"
#include "tools/raster.h"

// Adds the plans of the introduction's own packs ("Images0", "Images1", "Images14", "Images50" and
// "Images54") from the introduction's pack tables.
void appendIntroductionPacks(std::vector<PackPlan>& packs);
// The picture of an introduction pack's entry (PictureFamily::Introduction).
RgbaImage drawIntroductionPicture(int32_t entry, int32_t width, int32_t height);
