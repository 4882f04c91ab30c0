// A grid instance bound to variables of the test itself, for exercising the engine apart from its owners.
#pragma once

#include <cstdint>

#include "grid/model/grid_instance.h"

struct GridTestBinding {
  int32_t sensitivity = 1;
  int32_t mode = NoPitchShift;
  PointerRecord barPointer = {0, 0, 0};
  int32_t tested = 1;
  int32_t reference = 1;
  uint8_t distanceTest = 0;
  int32_t questionsLeft = 0;
  int32_t allowedErrors = 0;
  GridInstance grid;

  // The introduction's constants unless told otherwise.
  explicit GridTestBinding(ForeignBarPoint rule = ForeignBarPoint::HaltAtCoarse, int32_t stopOffset = IntroductionStopOffset)
      : grid{&sensitivity, &mode, &barPointer, &tested, &reference, &distanceTest, &questionsLeft,
             &allowedErrors, stopOffset, 283, 348, 0, -7, rule} {}
  GridTestBinding(const GridTestBinding&) = delete;
  GridTestBinding& operator=(const GridTestBinding&) = delete;
};
