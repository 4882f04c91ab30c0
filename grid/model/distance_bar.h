// The distance bar: its points over all sensitivities, their cells along the bar, and its hit test.
#pragma once

#include <cstdint>

#include "grid/model/grid_instance.h"

// 1 .. 758 over all sensitivities, one contiguous range each; 0 is no point.
using DistancePoint = int32_t;
inline constexpr DistancePoint NoDistancePoint = 0;

struct DistancePointRange {
  DistancePoint first;   // distance -12 half-steps
  DistancePoint centre;  // distance 0, the reference itself
  DistancePoint last;    // distance +12
};
// The range of a sensitivity 1..12; {0, 0, 0} for any other value.
const DistancePointRange& distancePointRange(int32_t sensitivity);

// Positions along the bar in units of 1/10,000 pixel, so that every border (34.9138, 235.0, ...) is exact.
// Distance d half-steps from the reference lies at 524.8 + 41.4 d pixels: 28.0 to 1021.6.
inline constexpr int64_t BarUnitsPerPixel = 10000;
inline constexpr int64_t BarLeftUnits = 280000;
inline constexpr int64_t BarCentreUnits = 5248000;
inline constexpr int64_t BarRightUnits = 10216000;
inline constexpr int64_t BarHalfStepUnits = 414000;

// A point's cell: both borders belong to it; where two cells share a border the lower point is tried first.
struct BarCell {
  int64_t lower;
  int64_t centre;
  int64_t upper;
};
// The cell of a point of the sensitivity (9..12 share sensitivity 9's cells); {0, 0, -1} for a point
// outside the sensitivity's range.
BarCell distanceBarCell(int32_t sensitivity, DistancePoint point);
// The first point of the sensitivity whose cell holds the whole pixel x, 0 for none (also for a
// sensitivity outside 1..12).
DistancePoint distanceBarPointAt(int32_t sensitivity, int32_t x);

// The point under the instance's bar pointer; 0 outside the instance's click band or off the bar.
DistancePoint hitTestDistanceBar(const GridInstance& grid, int32_t sensitivity);
