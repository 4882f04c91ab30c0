// The grid's cells in window pixels and the grid hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/grid_layout.h"
#include "grid/model/grid_tables.h"

namespace {
// This fixes the pointer's flag at 1, so each case gives only its coordinates.
GridArea hitAt(int32_t sensitivity, int32_t x, int32_t y) {
  return hitTestGrid(sensitivity, PointerRecord{x, y, 1});
}
}  // namespace

// The grid spans x 24..1025, or 14..1035 at sensitivity 8, and four rows of 152 px from y 52, so
// row 3 ends at y 659. At sensitivity 2, C3 (area 9) both ends row 0 and opens row 1.
TEST(GridHitTest, PixelsOnEveryKindOfBorder) {
  struct Case { int32_t sensitivity; int32_t x; int32_t y; GridArea area; };
  const Case cases[] = {
      {1, 524, 52, 2},     {1, 525, 52, 3},     {1, 24, 52, 2},      {1, 23, 52, NoArea},
      {1, 100, 51, NoArea}, {1, 100, 660, NoArea}, {1, 1025, 659, 6}, {1, 1026, 659, NoArea},
      {1, 24, 203, 2},     {1, 24, 204, 3},     // rows meet between y 203 and 204
      {3, 177, 100, 16},   {3, 178, 100, 17},   // a border on a whole pixel goes right
      {2, 293, 100, 7},    {2, 294, 100, 8},    {2, 756, 100, 9},    {2, 100, 300, 9},  // C3 in two rows
      {6, 81, 100, 107},   {6, 82, 100, 108},   {6, 120, 100, 108},  {6, 121, 100, 109},
      {6, 967, 100, 130},  {6, 968, 100, 131},
      {7, 75, 100, 205},   {7, 76, 100, 206},   {7, 100, 100, 206},  {7, 101, 100, 207},
      {7, 1025, 100, 242}, {7, 24, 204, 240},
      {8, 13, 100, NoArea}, {8, 14, 100, 351},  {8, 34, 100, 351},   {8, 35, 100, 352},
      {8, 90, 100, 354},   {8, 91, 100, 355},   {8, 1014, 100, 402}, {8, 1015, 100, 403},
      {8, 100, 300, 403},  {8, 1035, 659, 547}, {8, 1036, 659, NoArea},
      {9, 30, 100, 548},   {10, 30, 100, 695},  {11, 30, 100, 842},  {12, 30, 100, 989},
      {9, 1025, 659, 694}, {10, 1025, 659, 841}, {11, 1025, 659, 988}, {12, 1025, 659, 1135},
      {5, -100000, 100, NoArea}, {12, 500, -7, NoArea},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hitAt(c.sensitivity, c.x, c.y), c.area) << "sensitivity " << c.sensitivity << " x " << c.x << " y " << c.y;
  }
}

// Spans are inclusive pixel ranges of row 0's cells, left to right. Sensitivity 8 has 53 cells
// reaching 10 px past both grid edges, and a cell index or sensitivity out of range gives a span
// ending at -1.
TEST(GridLayout, RowZeroCellsOfEverySensitivity) {
  struct Case { int32_t sensitivity; std::vector<PixelSpan> first; PixelSpan last; };
  const Case cases[] = {
      {1, {{24, 524}}, {525, 1025}},
      {2, {{24, 293}, {294, 755}}, {756, 1025}},
      {3, {{24, 177}, {178, 408}, {409, 639}, {640, 870}}, {871, 1025}},
      {4, {{24, 139}, {140, 293}, {294, 447}, {448, 601}, {602, 755}, {756, 909}}, {910, 1025}},
      {5, {{24, 100}, {101, 177}}, {948, 1025}},
      {6, {{24, 81}, {82, 120}, {121, 158}, {159, 197}, {198, 235}, {236, 274}}, {968, 1025}},
      {7, {{24, 49}, {50, 75}, {76, 100}, {101, 126}, {127, 152}, {153, 177}, {178, 203}}, {1000, 1025}},
      {8, {{14, 34}, {35, 53}, {54, 72}, {73, 90}, {91, 111}, {112, 130}, {131, 149}, {150, 167}}, {1015, 1035}},
      {12, {{24, 49}, {50, 75}}, {1000, 1025}},
  };
  for (const Case& c : cases) {
    for (size_t k = 0; k < c.first.size(); ++k) {
      const PixelSpan span = gridCellPixels(c.sensitivity, static_cast<int32_t>(k));
      EXPECT_EQ(span.from, c.first[k].from) << c.sensitivity << " cell " << k;
      EXPECT_EQ(span.to, c.first[k].to) << c.sensitivity << " cell " << k;
    }
    const PixelSpan last = gridCellPixels(c.sensitivity, gridCellsPerRow(c.sensitivity) - 1);
    EXPECT_EQ(last.from, c.last.from) << c.sensitivity;
    EXPECT_EQ(last.to, c.last.to) << c.sensitivity;
  }
  EXPECT_EQ(gridCellsPerRow(8), 53);
  EXPECT_EQ(gridCellPixels(8, 53).to, -1);
  EXPECT_EQ(gridCellPixels(0, 0).to, -1);
}

// The cells tile each row, and the hit test gives every pixel the area of the cell that holds it.
TEST(GridLayout, HitTestInvertsTheCellsAtEveryPixel) {
  // Each cell must start one pixel after the previous one ends. On the top and bottom pixel rows
  // of each band, the hit test must give that cell's area, and NoArea two pixels past either edge.
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const int32_t cells = gridCellsPerRow(s);
    const int32_t left = gridCellPixels(s, 0).from;
    const int32_t right = gridCellPixels(s, cells - 1).to;
    for (int32_t k = 1; k < cells; ++k) {
      ASSERT_EQ(gridCellPixels(s, k).from, gridCellPixels(s, k - 1).to + 1) << s << " cell " << k;
    }
    for (int32_t row = 0; row < GridRowCount; ++row) {
      const PixelSpan band = gridRowPixels(row);
      int32_t k = 0;
      for (int32_t x = left - 2; x <= right + 2; ++x) {
        while (k < cells - 1 && x > gridCellPixels(s, k).to) ++k;
        const bool onGrid = x >= left && x <= right;
        for (int32_t y : {band.from, band.to}) {
          ASSERT_EQ(hitAt(s, x, y), onGrid ? gridCellArea(s, row, k) : NoArea) << s << " x " << x << " y " << y;
        }
      }
    }
  }
}

// An area is hit in exactly the rows that the area model gives it.
TEST(GridLayout, AreasLieInTheirOwnRows) {
  // This collects a bitmask of the rows where each area is hit and requires it to equal the run
  // lowest..highest from areaRows, so no row is skipped or added.
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const AreaRange& range = gridAreaRange(s);
    std::vector<int32_t> rowsOf(range.last - range.first + 1, 0);
    for (int32_t row = 0; row < GridRowCount; ++row) {
      // Indexing by area − range.first needs every cell of sensitivity s to carry an area of its
      // own range.
      for (int32_t k = 0; k < gridCellsPerRow(s); ++k) rowsOf[gridCellArea(s, row, k) - range.first] |= 1 << row;
    }
    for (GridArea area = range.first; area <= range.last; ++area) {
      const AreaRows rows = areaRows(area);
      int32_t expected = 0;
      for (int32_t row = rows.lowest; row <= rows.highest; ++row) expected |= 1 << row;
      ASSERT_EQ(rowsOf[area - range.first], expected) << area;
    }
  }
}

TEST(GridHitTestDeathTest, HaltsOnASensitivityOutsideOneToTwelve) {
  for (int32_t s : {0, 13, -1}) {
    // The halt's exit status is the stop number modulo 250, so 18509 exits with 9.
    EXPECT_EXIT(hitAt(s, 500, 100), ::testing::ExitedWithCode(18509 % 250), "stopNumber=18509 errorHint=0") << s;
  }
}
