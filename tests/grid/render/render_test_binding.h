// A painter instance bound to variables of the test itself, for exercising the painters apart from their owners.
#pragma once

#include <cstdint>

#include "grid/render/render_instance.h"

struct RenderTestBinding {
  int32_t sensitivity = 1;
  int32_t mode = NoPitchShift;
  PointerRecord barPointer = {0, 0, 0};
  int32_t tested = 1;
  int32_t reference = 1;
  uint8_t distanceTest = 0;
  int32_t questionsLeft = 0;
  int32_t allowedErrors = 0;
  int32_t octaveMask = 15;
  uint8_t timeout = 0;
  GridPictureSet pictures = {};
  GridInstance grid;
  GridRenderInstance render;

  // The introduction's constants unless told otherwise.
  explicit RenderTestBinding(int32_t stopOffset = IntroductionStopOffset, int32_t barShiftY = 0, int32_t iconDepth = -7)
      : grid{&sensitivity, &mode,  &barPointer, &tested,     &reference, &distanceTest, &questionsLeft,
             &allowedErrors, stopOffset, 283, 348, barShiftY, iconDepth, ForeignBarPoint::HaltAtCoarse},
        render{&grid, &pictures, &octaveMask, &timeout} {}
  RenderTestBinding(const RenderTestBinding&) = delete;
  RenderTestBinding& operator=(const RenderTestBinding&) = delete;
};
