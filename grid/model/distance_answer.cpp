// A distance answer turned into a grid area: the point laid off from the reference, then moved by the
// whole octaves by which the tested area lies beyond the bar's reach.
#include "grid/model/distance_answer.h"

#include <cstdint>
#include <iterator>

#include "grid/model/grid_tables.h"
#include "shell/halt.h"

namespace {

// The introduction's stop numbers; the instance adds its offset.
constexpr int32_t DistanceSensitivityStop = 7234;
constexpr int32_t OctaveShiftSensitivityStop = 7235;
constexpr int32_t ForeignPointStopBeforeSensitivity1 = 7095;  // 7096 .. 7100 for sensitivities 1 .. 5
constexpr int32_t LastHaltingForeignPointSensitivity = 5;

// Sensitivities 6..12 split an area into half-step and sub-step.
struct SplitStops {
  int32_t reference;  // the reference lies below the range by no whole number of half-steps
  int32_t tested;     // the tested area does
  int32_t subStep;    // a combined sub-step outside its possible values: no input reaches it
};
constexpr SplitStops SplitStopsBySensitivity[] = {
    {0, 0, 0},           // no sensitivity
    {0, 0, 0},           // 1: no split
    {0, 0, 0},           // 2
    {0, 0, 0},           // 3
    {0, 0, 0},           // 4
    {0, 0, 0},           // 5
    {7101, 7102, 7103},  // 6
    {7116, 7117, 7118},  // 7
    {7135, 7136, 7137},  // 8
    {7158, 7159, 7160},  // 9
    {7177, 7178, 7179},  // 10
    {7196, 7197, 7198},  // 11
    {7215, 7216, 7217},  // 12
};
static_assert(std::size(SplitStopsBySensitivity) == FinestGridSensitivity + 1);

constexpr int32_t FirstSplitSensitivity = 6;
constexpr int32_t FirstFifthsSensitivity = 9;  // five bar points per half-step, three areas
constexpr int32_t FifthsPerHalfStep = 5;
constexpr int32_t FifthsPerOctave = 60;
constexpr int32_t HalfStepsOnGrid = 48;        // C2 is half-step 0, C6 half-step 48

// Half-step and sub-step (-1, 0, +1 at 9..12) of an area, its distance from the range's first area
// divided with the sign of that distance.
struct SplitArea {
  int64_t halfStep;
  int64_t subStep;
};
SplitArea splitArea(const GridInstance& grid, int32_t sensitivity, GridArea area, int32_t stop) {
  const AreaRange& range = gridAreaRange(sensitivity);
  const int64_t distance = int64_t{area} - range.first;
  const int64_t remainder = distance % range.areasPerNote;
  if (remainder < 0) haltWithStop(0, grid.stopOffset + stop);
  return {distance / range.areasPerNote, remainder - 1};
}

// d reduced by whole spans while it lies beyond one span either way; an exact span stays.
int64_t foldIntoSpan(int64_t d, int64_t span) {
  if (d > span) return (d - 1) % span + 1;
  if (d < -span) return -((-d - 1) % span + 1);
  return d;
}

GridArea clampToGrid(int32_t sensitivity, int64_t area) {
  const AreaRange& range = gridAreaRange(sensitivity);
  if (area < range.first) return AreaBelowGrid;
  if (area > range.last) return AreaAboveGrid;
  return static_cast<GridArea>(area);
}

// The largest combined sub-step (in fifths) kept in its half-step on one side (+1 up, -1 down): 2 at
// sensitivity 9, 3 at 11 and 12; at 10, 3 only on the side to which the reference lies off its note.
constexpr int32_t KeptFifthsNarrow = 2;
constexpr int32_t KeptFifthsWide = 3;
constexpr int32_t SixteenCentSensitivity = 10;
int64_t keptFifths(int32_t sensitivity, int64_t side, int64_t referenceSubStep) {
  if (sensitivity == FirstFifthsSensitivity) return KeptFifthsNarrow;
  if (sensitivity == SixteenCentSensitivity && referenceSubStep != side) return KeptFifthsNarrow;
  return KeptFifthsWide;
}

// The mode that moves the outer area's tone to the clicked fifth.
int32_t pitchShiftModeOf(const GridInstance& grid, int32_t sensitivity, int64_t combined) {
  switch (combined) {
    case -3: return ShiftDownLarger;
    case -2: return ShiftDownStep;
    case -1:
    case 0:
    case 1: return NoPitchShift;
    case 2: return ShiftUpStep;
    case 3: return ShiftUpLarger;
    default: haltWithStop(0, grid.stopOffset + SplitStopsBySensitivity[sensitivity].subStep);
  }
}

PointArea areaOfFifthsPoint(const GridInstance& grid, int32_t sensitivity, GridArea reference, DistancePoint point) {
  const SplitArea from = splitArea(grid, sensitivity, reference, SplitStopsBySensitivity[sensitivity].reference);
  const int64_t clicked = int64_t{point} - distancePointRange(sensitivity).centre;
  const int64_t wholeSteps = clicked / FifthsPerHalfStep;  // toward zero: the fifths keep the click's side
  int64_t halfStep = from.halfStep + wholeSteps;
  int64_t combined = from.subStep + (clicked - FifthsPerHalfStep * wholeSteps);
  if (combined > keptFifths(sensitivity, +1, from.subStep)) {
    halfStep += 1;
    combined -= FifthsPerHalfStep;
  } else if (combined < -keptFifths(sensitivity, -1, from.subStep)) {
    halfStep -= 1;
    combined += FifthsPerHalfStep;
  }
  if (halfStep < 0) return {AreaBelowGrid, KeepPitchShiftMode};
  if (halfStep > HalfStepsOnGrid) return {AreaAboveGrid, KeepPitchShiftMode};
  const int32_t mode = pitchShiftModeOf(grid, sensitivity, combined);
  const int64_t subStep = combined < -1 ? -1 : (combined > 1 ? 1 : combined);
  const AreaRange& range = gridAreaRange(sensitivity);
  return {static_cast<GridArea>(range.first + range.areasPerNote * halfStep + 1 + subStep), mode};
}

}  // namespace

DistancePoint expectedDistancePoint(const GridInstance& grid, int32_t sensitivity, GridArea reference,
                                    GridArea tested) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(0, grid.stopOffset + DistanceSensitivityStop);
  const DistancePoint centre = distancePointRange(sensitivity).centre;
  if (sensitivity >= FirstSplitSensitivity) {
    const SplitStops& stops = SplitStopsBySensitivity[sensitivity];
    const SplitArea from = splitArea(grid, sensitivity, reference, stops.reference);
    const SplitArea to = splitArea(grid, sensitivity, tested, stops.tested);
    if (sensitivity >= FirstFifthsSensitivity) {
      const int64_t d = FifthsPerHalfStep * (to.halfStep - from.halfStep) + (to.subStep - from.subStep);
      return centre + static_cast<DistancePoint>(foldIntoSpan(d, FifthsPerOctave));
    }
  }
  // At 1..8 one point is one area of the sensitivity.
  const int64_t d = int64_t{tested} - reference;
  return centre + static_cast<DistancePoint>(foldIntoSpan(d, gridAreaRange(sensitivity).areasPerOctave));
}

PointArea areaOfDistancePoint(const GridInstance& grid, int32_t sensitivity, GridArea reference,
                              DistancePoint point) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(0, grid.stopOffset + DistanceSensitivityStop);
  const DistancePointRange& points = distancePointRange(sensitivity);
  if (point < points.first || point > points.last) {
    if (grid.foreignBarPoint == ForeignBarPoint::NoArea) return {AreaBelowGrid, KeepPitchShiftMode};
    if (sensitivity <= LastHaltingForeignPointSensitivity) {
      haltWithStop(0, grid.stopOffset + ForeignPointStopBeforeSensitivity1 + sensitivity);
    }
  }
  if (sensitivity >= FirstFifthsSensitivity) return areaOfFifthsPoint(grid, sensitivity, reference, point);
  // At 1..8 one point is one area of the sensitivity.
  return {clampToGrid(sensitivity, int64_t{reference} + (int64_t{point} - points.centre)), KeepPitchShiftMode};
}

GridArea distancePointToArea(const GridInstance& grid, int32_t sensitivity, GridArea reference,
                             DistancePoint point, DistancePoint& expected) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(0, grid.stopOffset + DistanceSensitivityStop);
  expected = expectedDistancePoint(grid, sensitivity, reference, static_cast<GridArea>(*grid.testedArea));
  const PointArea answer = areaOfDistancePoint(grid, sensitivity, reference, point);
  if (answer.pitchShiftMode != KeepPitchShiftMode) *grid.pitchShiftMode = answer.pitchShiftMode;
  return answer.area;
}

GridArea shiftAreaByOctaves(const GridInstance& grid, int32_t sensitivity, DistancePoint /*point*/,
                            GridArea candidate, GridArea reference, GridArea tested) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(0, grid.stopOffset + OctaveShiftSensitivityStop);
  const AreaRange& range = gridAreaRange(sensitivity);
  const int64_t octave = range.areasPerOctave;
  // Whole octaves beyond the first: an exact octave counts as within.
  const int64_t d = int64_t{tested} - reference;
  int64_t octaves = 0;
  if (d > octave) octaves = (d - 1) / octave;
  if (d < -octave) octaves = -((-d - 1) / octave);

  if (candidate == tested) return tested;
  if (candidate == AreaAboveGrid || candidate == AreaBelowGrid) return candidate;
  const int64_t moved = int64_t{candidate} + octaves * octave;
  // Only the bound on the tested area's side can be crossed by an answer from the bar; a result that
  // no area number can hold goes to its side's sentinel.
  if (tested > candidate) {
    if (moved > range.last) return AreaAboveGrid;
    return moved < 0 ? AreaBelowGrid : static_cast<GridArea>(moved);
  }
  if (moved < range.first) return AreaBelowGrid;
  return moved > UINT32_MAX ? AreaAboveGrid : static_cast<GridArea>(moved);
}
