// The distance bar: point ranges, the cells' exact borders and the bar hit test.
#include <gtest/gtest.h>

#include "grid/model/distance_bar.h"
#include "grid/model/grid_tables.h"
#include "tests/grid/model/grid_test_binding.h"

namespace {
// Pixels with four decimals as bar units: 34.9138 is 349138.
constexpr int64_t units(double pixels) { return static_cast<int64_t>(pixels * BarUnitsPerPixel + 0.5); }
}  // namespace

// Each range must start one past the previous sensitivity's last point, so the points of all
// sensitivities form one chain with no gap or overlap.
TEST(GridDistanceBar, PointRangesFollowEachOther) {
  DistancePoint next = 1;
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const DistancePointRange& range = distancePointRange(s);
    EXPECT_EQ(range.first, next) << s;
    // An equal distance from the centre to both ends means every range has an odd count:
    // sensitivity 7 spans 105..177, 73 points, with centre 141.
    EXPECT_EQ(range.centre - range.first, range.last - range.centre) << s;
    next = range.last + 1;
  }
  EXPECT_EQ(next, 759);
  // Sensitivities 0 and 13 lie outside the loop's span and yield a range whose last point is 0.
  EXPECT_EQ(distancePointRange(0).last, 0);
  EXPECT_EQ(distancePointRange(13).last, 0);
}

TEST(GridDistanceBar, BordersAreTheExactDecimalsOfTheRule) {
  struct Case { int32_t sensitivity; DistancePoint point; double lower; double upper; };
  const Case cases[] = {
      {1, 1, 28.0, 276.4},         {1, 2, 276.4, 773.2},        {1, 3, 773.2, 1021.6},
      {4, 19, 69.4, 152.2},        {4, 20, 152.2, 235.0},       {4, 21, 235.0, 317.8},
      {2, 6, 400.6, 649.0},        {4, 25, 566.2, 649.0},
      {6, 56, 28.0, 38.35},        {6, 57, 38.35, 59.05},       {6, 58, 59.05, 79.75},
      {7, 105, 28.0, 34.9138},     {7, 106, 34.9138, 48.7},     {7, 107, 48.7, 62.4862},
      {7, 108, 62.4862, 76.3138},  {7, 109, 76.3138, 90.1},     {7, 141, 517.8862, 531.7138},
      {7, 177, 1014.6862, 1021.6},
      {8, 178, 28.0, 33.175},      {8, 179, 33.175, 43.525},    {8, 180, 43.525, 53.875},
      {9, 275, 28.0, 32.14},       {9, 276, 32.14, 40.42},      {9, 277, 40.42, 48.7},
      {9, 278, 48.7, 56.98},       {9, 394, 1009.18, 1017.46},  {9, 395, 1017.46, 1021.6},
      {12, 758, 1017.46, 1021.6},  {10, 456, 520.66, 528.94},
  };
  for (const Case& c : cases) {
    const BarCell cell = distanceBarCell(c.sensitivity, c.point);
    EXPECT_EQ(cell.lower, units(c.lower)) << c.sensitivity << " point " << c.point;
    EXPECT_EQ(cell.upper, units(c.upper)) << c.sensitivity << " point " << c.point;
  }
  // Point 141 is sensitivity 7's centre, and its cell 517.8862..531.7138 has its midpoint at
  // 524.8.
  EXPECT_EQ(distanceBarCell(7, 141).centre, BarCentreUnits);
  EXPECT_EQ(distanceBarCell(9, 396).upper, -1);  // not a point of sensitivity 9
}

// The first cell starts at the bar's left end, the last stops at its right end, each later cell
// starts where the previous one stops, and none is empty. ASSERT ends the test at the first break.
TEST(GridDistanceBar, CellsTileTheBarAtEverySensitivity) {
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const DistancePointRange& range = distancePointRange(s);
    EXPECT_EQ(distanceBarCell(s, range.first).lower, BarLeftUnits) << s;
    EXPECT_EQ(distanceBarCell(s, range.last).upper, BarRightUnits) << s;
    EXPECT_EQ(distanceBarCell(s, range.centre).centre, BarCentreUnits) << s;
    for (DistancePoint p = range.first + 1; p <= range.last; ++p) {
      ASSERT_EQ(distanceBarCell(s, p).lower, distanceBarCell(s, p - 1).upper) << s << " point " << p;
      ASSERT_LT(distanceBarCell(s, p).lower, distanceBarCell(s, p).upper) << s << " point " << p;
    }
  }
}

TEST(GridDistanceBar, HitTestEndsCentreAndTies) {
  GridTestBinding bound;  // click band y 283..348
  struct Case { int32_t sensitivity; int32_t x; int32_t y; DistancePoint point; };
  const Case cases[] = {
      {1, 27, 300, 0},     {1, 28, 300, 1},     {1, 1021, 300, 3},   {1, 1022, 300, 0},
      {12, 28, 300, 638},  {12, 1021, 300, 758}, {10, 28, 300, 396}, {10, 1021, 300, 516},
      {5, 500, 282, 0},    {5, 500, 349, 0},    {5, 524, 283, 43},   {5, 525, 348, 43},
      {1, 276, 300, 1},    {1, 277, 300, 2},
      {2, 649, 300, 6},    {2, 650, 300, 7},    // a whole-pixel border goes to the lower point
      {4, 649, 300, 25},   {4, 650, 300, 26},   {4, 235, 300, 20},   {4, 236, 300, 21},
      {7, 34, 300, 105},   {7, 35, 300, 106},   {7, 517, 300, 140},  {7, 518, 300, 141},
      {7, 531, 300, 141},  {7, 532, 300, 142},  {7, 1014, 300, 176}, {7, 1015, 300, 177},
      {12, 525, 300, 698},
      {0, 500, 300, 0},    {13, 500, 300, 0},
  };
  for (const Case& c : cases) {
    // The hit test reads the pointer through the binding's grid, so each case writes the bound
    // variable instead of passing coordinates.
    bound.barPointer = {c.x, c.y, 1};
    EXPECT_EQ(hitTestDistanceBar(bound.grid, c.sensitivity), c.point)
        << "sensitivity " << c.sensitivity << " x " << c.x << " y " << c.y;
  }
  // The centre point under x 524 and 525 at every sensitivity.
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    // The bar's centre, 524.8, falls between these two pixels, and every centre cell must hold
    // both of them.
    EXPECT_EQ(distanceBarPointAt(s, 524), distancePointRange(s).centre) << s;
    EXPECT_EQ(distanceBarPointAt(s, 525), distancePointRange(s).centre) << s;
  }
}

// Every pixel of the bar has a point at every sensitivity, and it is a point whose cell holds the pixel.
TEST(GridDistanceBar, EveryPixelOfTheBarHitsThePointWhoseCellHoldsIt) {
  // This scans every pixel of the bar at every sensitivity: the point given must own the pixel,
  // borders included.
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    for (int32_t x = 28; x <= 1021; ++x) {
      const DistancePoint point = distanceBarPointAt(s, x);
      const BarCell cell = distanceBarCell(s, point);
      ASSERT_TRUE(cell.lower <= x * BarUnitsPerPixel && x * BarUnitsPerPixel <= cell.upper) << s << " x " << x;
      // The point must also be the lowest owner: the cell before it has to stop strictly left of
      // the pixel, which hands a whole-pixel border to the lower point.
      ASSERT_TRUE(point == distancePointRange(s).first || distanceBarCell(s, point - 1).upper < x * BarUnitsPerPixel)
          << s << " x " << x;
    }
  }
}
