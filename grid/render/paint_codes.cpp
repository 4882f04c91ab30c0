// The painters' colour and offset codes.
#include "grid/render/paint_codes.h"

#include <iterator>

namespace {

constexpr Colour AreaFillColours[] = {
    {0.0f, 0.0f, 0.0f, 0.4f},  // 0 black
    {0.0f, 0.0f, 0.8f, 0.4f},  // 1 blue
    {0.6f, 0.4f, 0.0f, 0.4f},  // 2 brown
    {0.5f, 0.7f, 0.4f, 0.8f},  // 3 pale green, dense
    {0.6f, 0.8f, 0.5f, 0.8f},  // 4 light green, dense
    {0.6f, 0.8f, 0.5f, 0.4f},  // 5 light green
    {0.0f, 1.0f, 0.0f, 0.4f},  // 6 green
    {1.0f, 0.0f, 0.0f, 0.4f},  // 7 red
};
static_assert(std::size(AreaFillColours) == AreaFillKindCount);

constexpr Colour AreaOutlineColours[] = {
    {0.0f, 0.0f, 0.0f, 0.8f},  // 0 black
    {1.0f, 0.0f, 0.0f, 0.8f},  // 1 red
    {0.0f, 1.0f, 0.0f, 0.8f},  // 2 green
    {0.0f, 0.0f, 1.0f, 0.8f},  // 3 blue
    {0.8f, 0.8f, 0.0f, 1.0f},  // 4 yellow, opaque
};
static_assert(std::size(AreaOutlineColours) == AreaOutlineKindCount);

// The distance points mark the demonstrated answer in yellow where the grid uses light green.
constexpr int32_t PointYellowCode = 5;
constexpr Colour PointYellow = {0.8f, 0.8f, 0.0f, 0.8f};

struct WobbleStep {
  int32_t dx;
  int32_t dy;
};
constexpr WobbleStep WobbleTable[] = {
    {0, 0},    // 0 at rest
    {1, 0},    // 1 right
    {1, -1},   // 2 lower right
    {0, -1},   // 3 down
    {-1, -1},  // 4 lower left
    {-1, 0},   // 5 left
    {-1, 1},   // 6 upper left
    {0, 1},    // 7 up
    {1, 1},    // 8 upper right
};
static_assert(std::size(WobbleTable) == WobbleSteps);

bool lookUp(const Colour* table, int32_t count, int32_t kind, Colour& colour) {
  if (kind < 0 || kind >= count) return false;
  colour = table[kind];
  return true;
}

}  // namespace

bool areaFillColour(int32_t kind, Colour& colour) {
  return lookUp(AreaFillColours, AreaFillKindCount, kind, colour);
}

bool areaOutlineColour(int32_t kind, Colour& colour) {
  return lookUp(AreaOutlineColours, AreaOutlineKindCount, kind, colour);
}

bool pointFillColour(int32_t kind, Colour& colour) {
  if (kind == PointYellowCode) {
    colour = PointYellow;
    return true;
  }
  return lookUp(AreaFillColours, PointFillKindCount, kind, colour);
}

WobbleOffset wobbleOffset(int32_t direction) {
  // C++ keeps the dividend's sign in %; fold the remainder into 0..8.
  const int32_t remainder = (direction % WobbleSteps + WobbleSteps) % WobbleSteps;
  return {WobbleTable[remainder].dx, WobbleTable[remainder].dy};
}
