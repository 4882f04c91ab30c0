// A pointer position tracked by a screen over one of its controls (the grid, the distance bar).
#pragma once

#include <cstdint>

struct PointerRecord {
  int32_t x;       // window pixels
  int32_t y;       // window pixels counted from the bottom
  uint8_t inside;  // the last pointer event lay over the control
};
