// The distance bar: its points over all sensitivities, their cells along the bar, and its hit test.
#include "grid/model/distance_bar.h"

#include <iterator>

#include "grid/model/grid_tables.h"

namespace {

constexpr DistancePointRange DistancePointRanges[] = {
    {0, 0, 0},        // no sensitivity
    {1, 2, 3},        // 1: a point every 12 half-steps
    {4, 6, 8},        // 2: 6
    {9, 13, 17},      // 3: 3
    {18, 24, 30},     // 4: 2
    {31, 43, 55},     // 5: 1
    {56, 80, 104},    // 6: 1/2
    {105, 141, 177},  // 7: 1/3
    {178, 226, 274},  // 8: 1/4
    {275, 335, 395},  // 9: 1/5
    {396, 456, 516},  // 10: sensitivity 9's points, 121 higher per sensitivity
    {517, 577, 637},  // 11
    {638, 698, 758},  // 12
};
static_assert(std::size(DistancePointRanges) == FinestGridSensitivity + 1);

// Distance between neighbouring points along the bar, in bar units.
constexpr int64_t PointStepUnits[] = {
    0,                         // no sensitivity
    12 * BarHalfStepUnits,     // 1
    6 * BarHalfStepUnits,      // 2
    3 * BarHalfStepUnits,      // 3
    2 * BarHalfStepUnits,      // 4
    BarHalfStepUnits,          // 5
    BarHalfStepUnits / 2,      // 6
    BarHalfStepUnits / 3,      // 7
    BarHalfStepUnits / 4,      // 8
    BarHalfStepUnits / 5,      // 9
    BarHalfStepUnits / 5,      // 10
    BarHalfStepUnits / 5,      // 11
    BarHalfStepUnits / 5,      // 12
};
static_assert(std::size(PointStepUnits) == FinestGridSensitivity + 1);

// Sensitivity 7: a point on a whole half-step owns 6.9138 pixels either side (0.167 of a half-step);
// its two third points share the rest of the way to the next half-step, split halfway.
constexpr int32_t ThirdsSensitivity = 7;
constexpr int32_t PointsPerHalfStepAtThirds = 3;
constexpr int64_t WholeStepHalfCellUnits = 69138;

// Sensitivities 9..12 share the cells of 9.
constexpr int32_t FifthsSensitivity = 9;
int32_t cellSensitivity(int32_t sensitivity) {
  return sensitivity > FifthsSensitivity ? FifthsSensitivity : sensitivity;
}

}  // namespace

const DistancePointRange& distancePointRange(int32_t sensitivity) {
  return DistancePointRanges[isGridSensitivity(sensitivity) ? sensitivity : NoGridSensitivity];
}

BarCell distanceBarCell(int32_t sensitivity, DistancePoint point) {
  const DistancePointRange& range = distancePointRange(sensitivity);
  if (!isGridSensitivity(sensitivity) || point < range.first || point > range.last) return {0, 0, -1};
  const int32_t cells = cellSensitivity(sensitivity);
  const int64_t step = PointStepUnits[cells];
  const int64_t index = point - range.first;
  const int64_t centre = BarLeftUnits + index * step;
  BarCell cell = {centre - step / 2, centre, centre + step / 2};
  if (cells == ThirdsSensitivity) {
    const int64_t third = index % PointsPerHalfStepAtThirds;
    const int64_t halfStepCentre = centre - third * step;
    const int64_t halfway = BarHalfStepUnits / 2;
    if (third == 0) {  // on the half-step
      cell.lower = halfStepCentre - WholeStepHalfCellUnits;
      cell.upper = halfStepCentre + WholeStepHalfCellUnits;
    } else if (third == 1) {  // a third above it, up to halfway
      cell.lower = halfStepCentre + WholeStepHalfCellUnits;
      cell.upper = halfStepCentre + halfway;
    } else {  // two thirds above it, from halfway
      cell.lower = halfStepCentre + halfway;
      cell.upper = halfStepCentre + BarHalfStepUnits - WholeStepHalfCellUnits;
    }
  }
  // The end points own half cells.
  if (point == range.first) cell.lower = BarLeftUnits;
  if (point == range.last) cell.upper = BarRightUnits;
  return cell;
}

DistancePoint distanceBarPointAt(int32_t sensitivity, int32_t x) {
  if (!isGridSensitivity(sensitivity)) return NoDistancePoint;
  const int64_t position = x * BarUnitsPerPixel;
  const DistancePointRange& range = distancePointRange(sensitivity);
  for (DistancePoint point = range.first; point <= range.last; ++point) {
    const BarCell cell = distanceBarCell(sensitivity, point);
    if (cell.lower <= position && position <= cell.upper) return point;
  }
  return NoDistancePoint;
}

DistancePoint hitTestDistanceBar(const GridInstance& grid, int32_t sensitivity) {
  const PointerRecord& pointer = *grid.barPointer;
  if (pointer.y < grid.barBandBottom || pointer.y > grid.barBandTop) return NoDistancePoint;
  return distanceBarPointAt(sensitivity, pointer.x);
}
