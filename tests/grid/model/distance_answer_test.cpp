// Distance points turned into areas, the expected point, the pitch-shift mode and the octave shift.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "grid/model/distance_answer.h"
#include "grid/model/grid_tables.h"
#include "tests/grid/model/grid_test_binding.h"

namespace {
// A case that expects 77 back shows that the call left the instance's mode alone, since the
// binding is set to it before every call.
constexpr int32_t Untouched = 77;  // a mode no routine writes
}

TEST(GridDistanceAnswer, PointsLaidOffFromTheReference) {
  // Per case: the sensitivity, the reference area the point is laid off from, the tested area put
  // into the binding, the point given, the area it must become, the expected point written through
  // the out-parameter, and the mode the binding must then hold.
  struct Case {
    int32_t sensitivity; GridArea reference; GridArea tested; DistancePoint point;
    GridArea area; DistancePoint expected; int32_t mode;
  };
  // At sensitivity 5, point 43 designates the reference itself (82 with 82 gives 43), so point 50
  // lands 7 areas up: 82 + 50 - 43 = 89. The expected point folds the tested distance into 1..12:
  // 101 - 82 = 19 gives 43 + 7 = 50, and 94 - 70 = 24 gives 43 + 12 = 55. At sensitivity 9 the
  // chosen point also writes a mode: 600 with point 337 gives 601 and mode 3, 338 gives 602 and
  // mode 1, and the centre 335 gives mode 2.
  const Case cases[] = {
      {1, 4, 4, 1, 3, 2, Untouched},       {1, 4, 4, 2, 4, 2, Untouched},    {1, 4, 4, 3, 5, 2, Untouched},
      {1, 2, 2, 1, 0, 2, Untouched},       {1, 6, 6, 3, 1136, 2, Untouched},
      {1, 4, 6, 3, 5, 3, Untouched},       // two octaves up: the expected point folds to +1 octave
      {5, 82, 101, 50, 89, 50, Untouched}, {5, 82, 82, 55, 94, 43, Untouched},
      {5, 70, 71, 44, 71, 44, Untouched},  {5, 70, 82, 55, 82, 55, Untouched},  // an exact octave stays
      {5, 70, 94, 55, 82, 55, Untouched},  {5, 70, 106, 55, 82, 55, Untouched}, {5, 70, 58, 31, 58, 31, Untouched},
      {9, 600, 600, 337, 601, 335, 3},     {9, 600, 600, 338, 602, 335, 1},     {9, 600, 600, 335, 600, 335, 2},
      {9, 549, 549, 337, 550, 335, 3},     {9, 550, 550, 337, 551, 335, 1},
      {9, 549, 551, 335, 549, 339, 2},     {9, 549, 585, 335, 549, 395, 2},     {9, 549, 621, 335, 549, 395, 2},
      {9, 551, 585, 335, 551, 391, 2},
      {9, 548, 548, 275, 0, 335, Untouched},  // below the grid: the mode keeps its value
      {10, 750, 750, 459, 752, 456, 1},    {10, 697, 697, 458, 697, 456, 4},    {10, 696, 696, 459, 698, 456, 1},
      {11, 906, 906, 580, 907, 577, 4},    {11, 843, 843, 580, 844, 577, 4},
      {12, 1000, 1010, 700, 1000, 716, 4},
  };
  for (const Case& c : cases) {
    // A fresh binding per case, with the mode preset to Untouched and expected to -1, so every
    // write seen belongs to that case alone.
    GridTestBinding bound;
    bound.tested = static_cast<int32_t>(c.tested);
    bound.mode = Untouched;
    DistancePoint expected = -1;
    EXPECT_EQ(distancePointToArea(bound.grid, c.sensitivity, c.reference, c.point, expected), c.area)
        << c.sensitivity << " reference " << c.reference << " point " << c.point;
    EXPECT_EQ(expected, c.expected) << c.sensitivity << " reference " << c.reference << " tested " << c.tested;
    EXPECT_EQ(bound.mode, c.mode) << c.sensitivity << " reference " << c.reference << " point " << c.point;
  }
}

TEST(GridDistanceAnswer, ForeignPointsByTheInstancesRule) {
  // The two bindings differ only in their ForeignBarPoint rule: HaltAtCoarse returns the laid-off
  // area, possibly a sentinel, while NoArea returns AreaBelowGrid. Under both rules the expected
  // point is the range's centre and the mode is not written.
  GridTestBinding halting(ForeignBarPoint::HaltAtCoarse);
  GridTestBinding none(ForeignBarPoint::NoArea);
  struct Case { int32_t sensitivity; GridArea reference; DistancePoint point; GridArea laidOff; };
  const Case cases[] = {
      {6, 150, 55, 125},     // 150 + 55 - 80
      {8, 400, 0, 0},        // laid off to 174, below the grid
      {8, 400, 1000, 1136},
      {9, 600, 0, 0},        {12, 1000, 1000, 1136},
  };
  for (const Case& c : cases) {
    // These two bindings are reused across the cases, so tested and mode are rewritten before
    // every call.
    for (GridTestBinding* bound : {&halting, &none}) {
      bound->tested = static_cast<int32_t>(c.reference);
      bound->mode = Untouched;
      DistancePoint expected = -1;
      const GridArea area = distancePointToArea(bound->grid, c.sensitivity, c.reference, c.point, expected);
      EXPECT_EQ(area, bound == &halting ? c.laidOff : AreaBelowGrid) << c.sensitivity << " point " << c.point;
      EXPECT_EQ(expected, distancePointRange(c.sensitivity).centre);
      EXPECT_EQ(bound->mode, Untouched);
    }
  }
}

TEST(GridDistanceAnswer, OctaveShiftMovesByTheTestedAreasWholeOctaves) {
  GridTestBinding bound;
  struct Case { int32_t sensitivity; GridArea candidate; GridArea reference; GridArea tested; GridArea result; };
  // At sensitivity 5 the candidate moves by the tested area's whole octaves of 12: 101 - 82 = 19
  // holds one octave, so 89 becomes 89 + 12 = 101. A sentinel candidate is returned as it is. At
  // sensitivity 12 the candidate 1001 moves by 72, to 1073.
  const Case cases[] = {
      {1, 5, 4, 6, 6},         {1, 3, 2, 6, 6},
      {5, 89, 82, 101, 101},   {5, 94, 82, 106, 106},   {5, 70, 82, 58, 58},
      {5, 0, 82, 106, 0},      {5, 1136, 82, 58, 1136}, {5, 101, 82, 101, 101},
      {5, 71, 59, 106, 1136},  // 71 + 36 lies above the grid
      {5, 93, 105, 58, 0},
      {5, 83, 70, 82, 83},     // an exact octave counts as within
      {12, 1001, 1000, 1100, 1073},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shiftAreaByOctaves(bound.grid, c.sensitivity, 0, c.candidate, c.reference, c.tested), c.result)
        << c.sensitivity << " candidate " << c.candidate << " reference " << c.reference << " tested " << c.tested;
  }
}

// Garbage areas (a negative value read as unsigned) give an answer at once, without a long loop or an
// overflow.
TEST(GridDistanceAnswer, FarApartAreasFoldByDivision) {
  GridTestBinding bound;
  constexpr GridArea Negative = 0xFFFFFFFF;
  // -1 in the int32_t field is read as area 0xFFFFFFFF, far above every real area; the check is
  // that folding divides rather than steps.
  bound.tested = -1;
  DistancePoint expected = 0;
  EXPECT_EQ(distancePointToArea(bound.grid, 1, 2, 2, expected), 2u);
  EXPECT_EQ(expected, 2 + 1);  // (2^32 - 3) folded by 1 leaves 1
  EXPECT_EQ(distancePointToArea(bound.grid, 5, 58, 43, expected), 58u);
  // The same fold as in the worked cases, with 12 areas per fold at sensitivity 5, worked out in
  // 64 bits so the subtraction cannot wrap.
  EXPECT_EQ(expected, 43 + (static_cast<int64_t>(Negative) - 58 - 1) % 12 + 1);
  EXPECT_EQ(distancePointToArea(bound.grid, 12, 989, 698, expected), 989u);
  // At sensitivity 12 only the bounds are checked: the expected point lies within 60 of the centre
  // 698.
  EXPECT_GE(expected, 638);
  EXPECT_LE(expected, 758);
  // When one of the two areas is the huge value, the shift gives the sentinel on its side instead
  // of overflowing.
  EXPECT_EQ(shiftAreaByOctaves(bound.grid, 1, 0, 3, 2, Negative), AreaAboveGrid);
  EXPECT_EQ(shiftAreaByOctaves(bound.grid, 1, 0, 5, Negative, 2), AreaBelowGrid);
  EXPECT_EQ(distancePointToArea(bound.grid, 5, Negative, 43, expected), AreaAboveGrid);
}

TEST(GridDistanceAnswerDeathTest, HaltsWithTheIntroductionsStopNumbers) {
  struct Case { std::string what; int32_t sensitivity; GridArea reference; GridArea tested; DistancePoint point; int32_t stop; };
  // The last case makes both areas wrong and expects the reference's stop 7215, so the reference
  // is checked before the tested area.
  const Case cases[] = {
      {"sensitivity 0", 0, 4, 4, 2, 7234},    {"sensitivity 13", 13, 4, 4, 2, 7234},
      {"foreign point", 1, 4, 4, 4, 7096},    {"foreign point", 3, 20, 20, 0, 7098},
      {"foreign point", 5, 70, 70, 30, 7100},
      {"reference", 6, 106, 107, 80, 7101},   {"tested", 6, 107, 106, 80, 7102},
      {"reference", 7, 203, 204, 141, 7116},  {"tested", 7, 204, 202, 141, 7117},
      {"reference", 8, 350, 351, 226, 7135},  {"tested", 8, 351, 349, 226, 7136},
      {"reference", 9, 547, 548, 335, 7158},  {"tested", 9, 548, 547, 335, 7159},
      {"reference", 10, 694, 695, 456, 7177}, {"tested", 10, 695, 693, 456, 7178},
      {"reference", 11, 841, 842, 577, 7196}, {"tested", 11, 842, 841, 577, 7197},
      {"reference", 12, 988, 989, 698, 7215}, {"tested", 12, 989, 988, 698, 7216},
      {"reference first", 12, 0, 0, 698, 7215},
  };
  for (const Case& c : cases) {
    GridTestBinding bound;
    bound.tested = static_cast<int32_t>(c.tested);
    DistancePoint expected = 0;
    // The exit code is the stop number modulo 250, and the message must carry the full stop number
    // with errorHint=0.
    EXPECT_EXIT(distancePointToArea(bound.grid, c.sensitivity, c.reference, c.point, expected),
                ::testing::ExitedWithCode(c.stop % 250), "stopNumber=" + std::to_string(c.stop) + " errorHint=0")
        << c.what;
  }
  GridTestBinding bound;
  // shiftAreaByOctaves checks the sensitivity with its own stop, 7235, distinct from
  // distancePointToArea's 7234.
  EXPECT_EXIT(shiftAreaByOctaves(bound.grid, 0, 0, 4, 4, 4), ::testing::ExitedWithCode(7235 % 250),
              "stopNumber=7235 errorHint=0");
}

// Below the range by whole half-steps passes the check and goes through the same arithmetic.
TEST(GridDistanceAnswer, AreasBelowTheRangeByWholeHalfStepsPass) {
  GridTestBinding bound;
  bound.tested = 545;  // one half-step below sensitivity 9's first area
  DistancePoint expected = 0;
  // The answer area stays the reference 548 for the centre point, while the expected point comes
  // out five below the centre, at 330, with no halt.
  EXPECT_EQ(distancePointToArea(bound.grid, 9, 548, 335, expected), 548u);
  EXPECT_EQ(expected, 335 - 5);
}
