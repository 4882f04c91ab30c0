// A distance answer turned into a grid area: the point laid off from the reference, then moved by the
// whole octaves by which the tested area lies beyond the bar's reach.
#pragma once

#include <cstdint>

#include "grid/model/distance_bar.h"
#include "grid/model/grid_areas.h"
#include "grid/model/grid_instance.h"

// The point that designates the tested area relative to the reference, the distance folded into one
// octave either way (an exact octave stays). Halts at sensitivities 6..12 on a reference, then a tested
// area, that lies below the range by a distance that is no whole number of half-steps.
DistancePoint expectedDistancePoint(const GridInstance& grid, int32_t sensitivity, GridArea reference,
                                    GridArea tested);

inline constexpr int32_t KeepPitchShiftMode = -1;
struct PointArea {
  GridArea area;           // an area of the sensitivity, 0 below the grid or 1136 above it
  int32_t pitchShiftMode;  // what the instance's mode becomes, or KeepPitchShiftMode
};
// The area that the point designates relative to the reference. A point that is not the
// sensitivity's follows the instance's ForeignBarPoint rule.
PointArea areaOfDistancePoint(const GridInstance& grid, int32_t sensitivity, GridArea reference,
                              DistancePoint point);

// Both of the above on the instance's tested area: stores the expected point, sets the instance's
// pitch-shift mode at sensitivities 9..12 when the result is an area, and returns the area.
GridArea distancePointToArea(const GridInstance& grid, int32_t sensitivity, GridArea reference,
                             DistancePoint point, DistancePoint& expected);

// The candidate moved by the whole octaves by which the tested area lies more than an octave from the
// reference; 0 and 1136 stay, a candidate equal to the tested area is returned as it is. The point is
// not used.
GridArea shiftAreaByOctaves(const GridInstance& grid, int32_t sensitivity, DistancePoint point,
                            GridArea candidate, GridArea reference, GridArea tested);
