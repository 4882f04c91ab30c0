// The area painter's geometry: which cells every drawer paints, their colour stops, outlines and badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/render/area_geometry.h"
#include "grid/render/paint_codes.h"

namespace {

// One expected cell: its octave row, fill x, outline x and badge anchor x (before the wobble).
struct CellCase {
  int32_t row;
  int32_t x0, x1;
  int32_t outlineX0, outlineX1;
  int32_t badgeX;
};

struct AreaCase {
  int32_t sensitivity;
  uint8_t distanceTest;
  GridArea area;
  int32_t mode;
  std::vector<CellCase> cells;
};

int32_t minOutlineX(const AreaCell& cell) {
  int32_t x = cell.outline[0].x;
  for (int32_t i = 1; i < cell.outlineCount; ++i) x = std::min(x, cell.outline[i].x);
  return x;
}
int32_t maxOutlineX(const AreaCell& cell) {
  int32_t x = cell.outline[0].x;
  for (int32_t i = 1; i < cell.outlineCount; ++i) x = std::max(x, cell.outline[i].x);
  return x;
}

void expectCells(const AreaCase& c) {
  const std::string where = "sensitivity " + std::to_string(c.sensitivity) + " test " +
                            std::to_string(c.distanceTest) + " area " + std::to_string(c.area) + " mode " +
                            std::to_string(c.mode);
  const AreaPaint paint = areaPaint(c.sensitivity, c.distanceTest, c.area, c.mode);
  ASSERT_EQ(paint.cellCount, static_cast<int32_t>(c.cells.size())) << where;
  for (size_t i = 0; i < c.cells.size(); ++i) {
    const AreaCell& got = paint.cells[i];
    const CellCase& want = c.cells[i];
    const int32_t y0 = 52 + 152 * want.row;
    EXPECT_EQ(got.y0, y0) << where << " cell " << i;
    EXPECT_EQ(got.y1, y0 + 151) << where << " cell " << i;
    EXPECT_EQ(cellLeft(got), want.x0) << where << " cell " << i;
    EXPECT_EQ(cellRight(got), want.x1) << where << " cell " << i;
    EXPECT_EQ(minOutlineX(got), want.outlineX0) << where << " cell " << i;
    EXPECT_EQ(maxOutlineX(got), want.outlineX1) << where << " cell " << i;
    EXPECT_EQ(got.badge.x, want.badgeX) << where << " cell " << i;
    EXPECT_EQ(got.badge.y, y0) << where << " cell " << i;
    for (int32_t p = 0; p < got.outlineCount; ++p) {
      EXPECT_TRUE(got.outline[p].y == y0 + 2 || got.outline[p].y == y0 + 150) << where << " cell " << i;
    }
  }
}

}  // namespace

// The first, last and row-break areas of every sensitivity, and the cells whose edges are uneven: the
// shortened Cs, the quarter-tone cells beside the row breaks, the cells beyond the grid's edges.
TEST(AreaGeometry, CellsOfEverySensitivity) {
  const AreaCase cases[] = {
      // 1200 cents: C2, C3 at both ends of a row break, C6.
      {1, 0, 2, 2, {{0, 24, 524, 26, 522, 24}}},
      {1, 0, 3, 2, {{0, 525, 1025, 526, 1024, 948}, {1, 24, 524, 26, 522, 24}}},
      {1, 0, 6, 2, {{3, 525, 1025, 526, 1024, 948}}},
      // 600 cents.
      {2, 0, 7, 2, {{0, 24, 293, 26, 291, 24}}},
      {2, 0, 8, 2, {{0, 294, 755, 295, 754, 486}}},
      {2, 0, 9, 2, {{0, 756, 1025, 757, 1024, 948}, {1, 24, 293, 26, 291, 24}}},
      {2, 0, 15, 2, {{3, 756, 1025, 757, 1024, 948}}},
      // 300 cents.
      {3, 0, 16, 2, {{0, 24, 177, 26, 175, 24}}},
      {3, 0, 18, 2, {{0, 409, 639, 411, 638, 486}}},
      {3, 0, 20, 2, {{0, 871, 1025, 873, 1024, 948}, {1, 24, 177, 26, 175, 24}}},
      {3, 0, 32, 2, {{3, 871, 1025, 873, 1024, 948}}},
      // 200 cents: C2 ends at 139, the C of the upper rows at 140.
      {4, 0, 33, 2, {{0, 24, 139, 26, 137, 24}}},
      {4, 0, 36, 2, {{0, 448, 602, 449, 600, 486}}},
      {4, 0, 39, 2, {{0, 910, 1025, 911, 1024, 948}, {1, 24, 140, 26, 137, 24}}},
      {4, 0, 57, 2, {{3, 910, 1025, 911, 1024, 948}}},
      // 100 cents.
      {5, 0, 58, 2, {{0, 24, 100, 26, 98, 24}}},
      {5, 0, 59, 2, {{0, 101, 177, 103, 175, 101}}},
      {5, 0, 70, 2, {{0, 948, 1025, 950, 1023, 948}, {1, 24, 100, 26, 98, 24}}},
      {5, 0, 106, 2, {{3, 948, 1025, 950, 1023, 948}}},
      // 50 cents: the inner Cs stop a quarter tone from the row break.
      {6, 0, 107, 2, {{0, 24, 81, 26, 79, 24}}},
      {6, 0, 108, 2, {{0, 81, 120, 83, 118, 62}}},
      {6, 0, 130, 2, {{0, 928, 967, 930, 965, 909}}},
      {6, 0, 131, 2, {{0, 967, 1006, 969, 1004, 948}, {1, 43, 81, 45, 79, 24}}},
      {6, 0, 155, 2, {{1, 967, 1006, 969, 1004, 948}, {2, 43, 81, 45, 79, 24}}},
      {6, 0, 203, 2, {{3, 967, 1025, 969, 1023, 948}}},
      // 33 cents.
      {7, 0, 204, 2, {{0, 24, 49, 26, 48, -1}}},
      {7, 0, 205, 2, {{0, 50, 74, 52, 72, 24}}},
      {7, 0, 206, 2, {{0, 74, 100, 76, 98, 49}}},
      {7, 0, 210, 2, {{0, 178, 203, 180, 202, 153}}},
      {7, 0, 240, 2, {{0, 948, 973, 950, 972, 923}, {1, 24, 49, 26, 48, -1}}},
      {7, 0, 241, 2, {{0, 974, 998, 976, 996, 948}, {1, 50, 74, 52, 72, 24}}},
      {7, 0, 242, 2, {{0, 998, 1025, 1000, 1023, 973}, {1, 74, 100, 76, 98, 49}}},
      {7, 0, 348, 2, {{3, 948, 973, 950, 972, 923}}},
      {7, 0, 350, 2, {{3, 998, 1025, 1000, 1023, 973}}},
      // 25 cents: the row's outer cells reach 10 px beyond the grid.
      {8, 0, 351, 2, {{0, 14, 34, 16, 33, -14}}},
      {8, 0, 352, 2, {{0, 35, 53, 37, 51, 5}}},
      {8, 0, 353, 2, {{0, 53, 72, 55, 70, 24}}},
      {8, 0, 354, 2, {{0, 72, 90, 74, 88, 42}}},
      {8, 0, 355, 2, {{0, 91, 111, 93, 110, 63}}},
      {8, 0, 399, 2, {{0, 938, 958, 940, 957, 910}, {1, 14, 34, 16, 33, -14}}},
      {8, 0, 401, 2, {{0, 977, 996, 979, 994, 948}, {1, 53, 72, 55, 70, 24}}},
      {8, 0, 403, 2, {{0, 1015, 1035, 1017, 1034, 987}, {1, 91, 111, 93, 110, 63}}},
      {8, 0, 404, 2, {{1, 112, 130, 114, 128, 82}}},
      {8, 0, 546, 2, {{3, 996, 1014, 998, 1012, 966}}},
      {8, 0, 547, 2, {{3, 1015, 1035, 1017, 1034, 987}}},
      // 9 to 12 without the distance test: the cells of 7.
      {9, 0, 548, 2, {{0, 24, 49, 26, 48, -1}}},
      {9, 0, 584, 2, {{0, 948, 973, 950, 972, 923}, {1, 24, 49, 26, 48, -1}}},
      {9, 0, 694, 2, {{3, 998, 1025, 1000, 1023, 973}}},
      {10, 0, 695, 2, {{0, 24, 49, 26, 48, -1}}},
      {10, 0, 841, 2, {{3, 998, 1025, 1000, 1023, 973}}},
      {11, 0, 842, 0, {{0, 24, 49, 26, 48, -1}}},
      {12, 0, 989, 4, {{0, 24, 49, 26, 48, -1}}},
      {12, 0, 1135, 2, {{3, 998, 1025, 1000, 1023, 973}}},
      // 9 to 12 with the distance test: the shift narrows the cell away from the note.
      {9, 1, 548, 2, {{0, 24, 49, 27, 47, -1}}},
      {9, 1, 548, 0, {{0, 24, 33, 27, 31, -9}}},
      {9, 1, 548, 1, {{0, 24, 36, 27, 34, -7}}},
      {9, 1, 548, 4, {{0, 24, 49, 27, 47, -1}}},
      {9, 1, 549, 0, {{0, 49, 74, 52, 72, 24}}},
      {9, 1, 549, 4, {{0, 49, 74, 52, 72, 24}}},
      {9, 1, 550, 2, {{0, 74, 100, 77, 98, 49}}},
      {9, 1, 550, 3, {{0, 87, 100, 90, 98, 55}}},
      {9, 1, 550, 4, {{0, 90, 100, 93, 98, 57}}},
      {9, 1, 584, 2, {{1, 24, 49, 27, 47, -1}, {0, 948, 973, 951, 971, 923}}},
      {9, 1, 694, 2, {{3, 998, 1024, 1001, 1022, 973}}},
      {10, 1, 695, 0, {{0, 24, 33, 27, 31, -9}}},
      {12, 1, 989, 2, {{0, 24, 49, 27, 47, -1}}},
      {12, 1, 1135, 2, {{3, 998, 1024, 1001, 1022, 973}}},
      // A mode outside 0..4 shifts nothing.
      {9, 1, 548, 7, {{0, 24, 49, 27, 47, -1}}},
      {9, 1, 550, -1, {{0, 74, 100, 77, 98, 49}}},
  };
  for (const AreaCase& c : cases) expectCells(c);
}

TEST(AreaGeometry, PatternsAndBoxes) {
  EXPECT_EQ(areaPaint(1, 0, 2, 2).pattern, AreaPattern::Shaded);
  EXPECT_EQ(areaPaint(4, 0, 33, 2).pattern, AreaPattern::Shaded);
  EXPECT_EQ(areaPaint(5, 0, 58, 2).pattern, AreaPattern::Plain);
  EXPECT_EQ(areaPaint(12, 1, 989, 2).pattern, AreaPattern::Plain);
  // The boxes stand for 0 and 1136 at every sensitivity, even 0 and 13.
  for (int32_t s = 0; s <= 13; ++s) {
    EXPECT_EQ(areaPaint(s, 0, AreaBelowGrid, 2).pattern, AreaPattern::BelowBox) << s;
    EXPECT_EQ(areaPaint(s, 1, AreaAboveGrid, 2).pattern, AreaPattern::AboveBox) << s;
  }
  EXPECT_EQ(BelowGridBox.x0, 4);
  EXPECT_EQ(BelowGridBox.x1, 24);
  EXPECT_EQ(AboveGridBox.y0, 508);
  EXPECT_EQ(AboveGridBox.x1, 1045);
}

// Area 1, areas of another sensitivity and sensitivities outside 1..12 have no cell; at sensitivity 8
// such an area draws nothing as it does everywhere else.
TEST(AreaGeometry, ForeignAreasDrawNothing) {
  struct Case { int32_t sensitivity; uint8_t distanceTest; GridArea area; };
  const Case cases[] = {
      {1, 0, NoArea}, {1, 0, 7},    {5, 0, NoArea}, {6, 0, 106},  {6, 0, 204},   {7, 0, 203},
      {7, 0, 351},    {8, 0, NoArea}, {8, 0, 350},  {8, 0, 548},  {8, 0, 1135},  {9, 0, 547},
      {9, 1, 547},    {9, 0, 695},  {10, 1, 694},   {10, 0, 548}, {12, 1, 988},  {0, 0, 5},
      {13, 0, 5},     {12, 0, 0xFFFFFFFF}, {1, 0, 1137}, {-3, 0, 5},
  };
  for (const Case& c : cases) {
    const AreaPaint paint = areaPaint(c.sensitivity, c.distanceTest, c.area, 2);
    EXPECT_EQ(paint.pattern, AreaPattern::Nothing) << c.sensitivity << " area " << c.area;
    EXPECT_EQ(paint.cellCount, 0) << c.sensitivity << " area " << c.area;
  }
}

// Every area of every sensitivity gets one cell or, in two rows, two; fills never leave x 14..1035.
TEST(AreaGeometry, EveryAreaHasItsCells) {
  // The areas of sensitivity 8 around each inner C, from 50 cents below it to 50 cents below C#.
  const auto twoRowsAtQuarters = [](GridArea area) {
    return (area >= 399 && area <= 403) || (area >= 447 && area <= 451) || (area >= 495 && area <= 499);
  };
  for (int32_t s = 1; s <= 12; ++s) {
    for (uint8_t distanceTest = 0; distanceTest <= 1; ++distanceTest) {
      const AreaRange& range = gridAreaRange(s);
      for (GridArea area = range.first; area <= range.last; ++area) {
        const AreaPaint paint = areaPaint(s, distanceTest, area, 2);
        const AreaRows rows = areaRows(area);
        const int32_t expected = s == 8 ? (twoRowsAtQuarters(area) ? 2 : 1) : rows.highest - rows.lowest + 1;
        ASSERT_EQ(paint.cellCount, expected) << s << " area " << area;
        for (int32_t i = 0; i < paint.cellCount; ++i) {
          EXPECT_GE(cellLeft(paint.cells[i]), 14) << s << " area " << area;
          EXPECT_LE(cellRight(paint.cells[i]), 1035) << s << " area " << area;
          EXPECT_LT(cellLeft(paint.cells[i]), cellRight(paint.cells[i])) << s << " area " << area;
        }
      }
    }
  }
}

TEST(AreaGeometry, ShadedStopsAndOpenOutlines) {
  // F#2 at 300 cents: strongest at 525, fading to white at both borders; closed from the upper right.
  const AreaPaint fSharp = areaPaint(3, 0, 18, 2);
  const AreaCell& inner = fSharp.cells[0];
  ASSERT_EQ(inner.stopCount, 3);
  EXPECT_EQ(inner.stops[0].x, 409);
  EXPECT_FALSE(inner.stops[0].full);
  EXPECT_EQ(inner.stops[1].x, 525);
  EXPECT_TRUE(inner.stops[1].full);
  EXPECT_EQ(inner.stops[2].x, 639);
  EXPECT_FALSE(inner.stops[2].full);
  const PixelPoint closed[] = {{638, 202}, {411, 202}, {411, 54}, {638, 54}, {638, 202}};
  ASSERT_EQ(inner.outlineCount, 5);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(inner.outline[i].x, closed[i].x) << i;
    EXPECT_EQ(inner.outline[i].y, closed[i].y) << i;
  }

  // C3 at 1200 cents: full at the row's end in row 0 and at its start in row 1, each open there.
  const AreaPaint c3 = areaPaint(1, 0, 3, 2);
  const AreaCell& upper = c3.cells[0];
  ASSERT_EQ(upper.stopCount, 2);
  EXPECT_FALSE(upper.stops[0].full);
  EXPECT_TRUE(upper.stops[1].full);
  const PixelPoint noRight[] = {{1024, 202}, {526, 202}, {526, 54}, {1024, 54}};
  ASSERT_EQ(upper.outlineCount, 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(upper.outline[i].x, noRight[i].x) << i;
    EXPECT_EQ(upper.outline[i].y, noRight[i].y) << i;
  }
  const AreaCell& lower = c3.cells[1];
  EXPECT_TRUE(lower.stops[0].full);
  EXPECT_FALSE(lower.stops[1].full);
  const PixelPoint noLeft[] = {{26, 206}, {522, 206}, {522, 354}, {26, 354}};
  ASSERT_EQ(lower.outlineCount, 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lower.outline[i].x, noLeft[i].x) << i;
    EXPECT_EQ(lower.outline[i].y, noLeft[i].y) << i;
  }
}

TEST(AreaGeometry, PlainCellsAreClosedFromTheLowerLeft) {
  const AreaPaint c3 = areaPaint(5, 0, 70, 2);
  const PixelPoint strip[] = {{950, 54}, {1023, 54}, {1023, 202}, {950, 202}, {950, 54}};
  const AreaCell& cell = c3.cells[0];
  ASSERT_EQ(cell.stopCount, 2);
  EXPECT_TRUE(cell.stops[0].full);
  EXPECT_TRUE(cell.stops[1].full);
  ASSERT_EQ(cell.outlineCount, 5);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(cell.outline[i].x, strip[i].x) << i;
    EXPECT_EQ(cell.outline[i].y, strip[i].y) << i;
  }
}

TEST(PaintCodes, WobbleWalksClockwiseAndRestsEveryNinthFrame) {
  const WobbleOffset table[] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int32_t d = 0; d < 27; ++d) {
    EXPECT_EQ(wobbleOffset(d).dx, table[d % 9].dx) << d;
    EXPECT_EQ(wobbleOffset(d).dy, table[d % 9].dy) << d;
  }
  // Negative directions continue the turn backwards instead of reading outside the table.
  EXPECT_EQ(wobbleOffset(-1).dx, 1);
  EXPECT_EQ(wobbleOffset(-1).dy, 1);
  EXPECT_EQ(wobbleOffset(-9).dx, 0);
  EXPECT_EQ(wobbleOffset(-9).dy, 0);
  EXPECT_EQ(wobbleOffset(-14).dx, -1);  // -14 = 4 - 18
  EXPECT_EQ(wobbleOffset(-14).dy, -1);
  const WobbleOffset extreme = wobbleOffset(INT32_MIN);
  EXPECT_TRUE(extreme.dx >= -1 && extreme.dx <= 1 && extreme.dy >= -1 && extreme.dy <= 1);
}

TEST(PaintCodes, ColourTablesAndTheirBounds) {
  Colour colour{};
  ASSERT_TRUE(areaFillColour(5, colour));
  EXPECT_FLOAT_EQ(colour.a, 0.4f);
  EXPECT_FLOAT_EQ(colour.g, 0.8f);
  ASSERT_TRUE(areaFillColour(3, colour));
  EXPECT_FLOAT_EQ(colour.a, 0.8f);
  ASSERT_TRUE(pointFillColour(5, colour));  // the point's own yellow
  EXPECT_FLOAT_EQ(colour.r, 0.8f);
  EXPECT_FLOAT_EQ(colour.b, 0.0f);
  EXPECT_FLOAT_EQ(colour.a, 0.8f);
  ASSERT_TRUE(pointFillColour(7, colour));
  EXPECT_FLOAT_EQ(colour.r, 1.0f);
  ASSERT_TRUE(areaOutlineColour(4, colour));
  EXPECT_FLOAT_EQ(colour.a, 1.0f);
  EXPECT_FALSE(areaFillColour(8, colour));
  EXPECT_FALSE(areaFillColour(-1, colour));
  EXPECT_FALSE(pointFillColour(8, colour));
  EXPECT_FALSE(areaOutlineColour(5, colour));
  EXPECT_FALSE(areaOutlineColour(-1, colour));
}
