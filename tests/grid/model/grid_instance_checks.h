// Checks that every grid instance must pass, whatever it is bound to: the distance answers of every
// sensitivity, reference, tested area and bar point agree with each other.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "grid/model/distance_answer.h"
#include "grid/model/grid_tables.h"

namespace grid_checks {

inline constexpr int32_t FirstFifthsSensitivity = 9;

// For every reference and tested area: the expected point, clicked and moved by octaves, is the tested
// area, with no pitch shift.
inline void expectedPointLeadsBackToTestedArea(const GridInstance& grid) {
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const AreaRange& areas = gridAreaRange(s);
    const DistancePoint centre = distancePointRange(s).centre;
    for (GridArea reference = areas.first; reference <= areas.last; ++reference) {
      for (GridArea tested = areas.first; tested <= areas.last; ++tested) {
        *grid.testedArea = static_cast<int32_t>(tested);
        DistancePoint expected = 0;
        distancePointToArea(grid, s, reference, centre, expected);
        *grid.pitchShiftMode = NoPitchShift;
        DistancePoint again = 0;
        const GridArea candidate = distancePointToArea(grid, s, reference, expected, again);
        const GridArea answer = shiftAreaByOctaves(grid, s, expected, candidate, reference, tested);
        if (answer != tested || again != expected || *grid.pitchShiftMode != NoPitchShift) {
          ADD_FAILURE() << "sensitivity " << s << " reference " << reference << " tested " << tested
                        << ": expected point " << expected << " gives " << answer << " with mode "
                        << *grid.pitchShiftMode;
          return;
        }
      }
    }
  }
}

// For every reference and every point of the bar: the results run 0..0, rising areas, 1136..1136; an
// area's own expected point, moved by the pitch shift left in the mode, is the point that was clicked;
// the mode is written only at 9..12 and only with an area.
inline void everyPointLeadsToAnAreaWhoseExpectedPointItIs(const GridInstance& grid) {
  constexpr int32_t Untouched = 77;
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const AreaRange& areas = gridAreaRange(s);
    const DistancePointRange& points = distancePointRange(s);
    for (GridArea reference = areas.first; reference <= areas.last; ++reference) {
      *grid.testedArea = static_cast<int32_t>(reference);
      GridArea previous = AreaBelowGrid;
      for (DistancePoint point = points.first; point <= points.last; ++point) {
        *grid.pitchShiftMode = Untouched;
        DistancePoint expected = 0;
        const GridArea area = distancePointToArea(grid, s, reference, point, expected);
        const int32_t mode = *grid.pitchShiftMode;
        const bool rising = previous == AreaBelowGrid || (area != AreaBelowGrid && area >= previous);
        bool agrees = rising;
        if (isGridArea(area)) {
          const int32_t shift = s >= FirstFifthsSensitivity ? mode - NoPitchShift : 0;
          agrees = agrees && area >= areas.first && area <= areas.last &&
                   expectedDistancePoint(grid, s, reference, area) + shift == point &&
                   (s >= FirstFifthsSensitivity ? mode != Untouched : mode == Untouched);
        } else {
          agrees = agrees && (area == AreaBelowGrid || area == AreaAboveGrid) && mode == Untouched;
        }
        if (point == points.centre) {
          agrees = agrees && area == reference && mode == (s >= FirstFifthsSensitivity ? NoPitchShift : Untouched);
        }
        if (!agrees) {
          ADD_FAILURE() << "sensitivity " << s << " reference " << reference << " point " << point
                        << " gives " << area << " with mode " << mode << " after " << previous;
          return;
        }
        previous = area;
      }
    }
  }
}

}  // namespace grid_checks
