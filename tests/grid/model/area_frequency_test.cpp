// Frequencies of the grid areas, the pitch shift by mode, and the halts on impossible areas and modes.
#include <gtest/gtest.h>

#include <string>

#include "grid/model/area_frequency.h"
#include "grid/model/grid_tables.h"
#include "tests/grid/model/grid_test_binding.h"

namespace {
constexpr double MicroHz = 5e-7;  // the worked values are given to six decimals
}

TEST(GridAreaFrequency, WorkedValuesByMode) {
  GridTestBinding bound;
  constexpr double Approx = 5e-4;  // values given as "about", to three or four decimals
  struct Case { GridArea area; int32_t mode; double hz; double tolerance; };
  const Case cases[] = {
      {4, 2, 261.626, 0},            {304, 2, 440.0, 0},           {485, 2, 440.0, 0},
      {1089, 2, 440.0, 0},           {301, 2, 415.305, 0},
      {108, 2, 67.322954, MicroHz},  {355, 2, 67.322986, MicroHz},  // one quarter tone, from below and above
      {204, 2, 64.171460, MicroHz},  {351, 2, 63.544407, MicroHz},  {352, 2, 64.468681, MicroHz},
      {359, 2, 71.3262, Approx},     {435, 2, 213.737, Approx},     {546, 2, 1061.721693, MicroHz},
      {547, 2, 1077.164791, MicroHz}, {350, 2, 1066.639242, MicroHz}, {548, 2, 64.655143, MicroHz},
      {548, 1, 63.912516, MicroHz},  {695, 1, 64.208538, MicroHz},  {695, 0, 63.617859, MicroHz},
      {841, 4, 1075.921120, MicroHz}, {1135, 2, 1050.739941, MicroHz}, {1135, 3, 1054.997060, MicroHz},
      {647, 1, 429.950, Approx},
      {842, 0, 64.5059, Approx},     {842, 1, 64.5059, Approx},     {989, 4, 65.4064, 0},  // 11, 12: one step
      {300, 1, 407.463616, MicroHz}, {300, 3, 407.463616, MicroHz},          // modes 1 and 3 leave 1..8 alone
      {27, 5, 440.0, 0},             {27, -1, 440.0, 0},            // any other mode is no shift
  };
  for (const Case& c : cases) {
    bound.mode = c.mode;
    EXPECT_NEAR(getAreaFrequency(bound.grid, c.area), c.hz, c.tolerance) << c.area << " mode " << c.mode;
  }
}

TEST(GridAreaFrequency, NotesOnTheirOwnAreSoundedAsStored) {
  GridTestBinding bound;
  for (GridArea c2 : {2u, 7u, 16u, 33u, 58u, 107u, 205u, 353u, 549u, 696u, 843u, 990u}) {
    EXPECT_EQ(getAreaFrequency(bound.grid, c2), NoteFrequencyTable[3]) << c2;
  }
  for (GridArea c6 : {6u, 15u, 32u, 57u, 106u, 203u, 349u, 545u, 693u, 840u, 987u, 1134u}) {
    EXPECT_EQ(getAreaFrequency(bound.grid, c6), NoteFrequencyTable[51]) << c6;
  }
}

TEST(GridAreaFrequency, RisesStrictlyWithinEverySensitivity) {
  GridTestBinding bound;
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const AreaRange& range = gridAreaRange(s);
    double previous = 0.0;
    for (GridArea area = range.first; area <= range.last; ++area) {
      const double hz = getAreaFrequency(bound.grid, area);
      ASSERT_GT(hz, previous) << area;
      previous = hz;
    }
  }
}

// Sensitivities 10..12 can answer below or above the grid with mode 0 or 4 still set: no tone, no halt.
TEST(GridAreaFrequency, NoToneForTheSentinelsUnderEveryMode) {
  GridTestBinding bound;
  for (int32_t mode = -1; mode <= 5; ++mode) {
    bound.mode = mode;
    for (GridArea area : {AreaBelowGrid, NoArea, AreaAboveGrid}) {
      EXPECT_EQ(getAreaFrequency(bound.grid, area), 0.0) << area << " mode " << mode;
    }
  }
}

TEST(GridAreaFrequency, ExplicitModeIgnoresTheInstancesMode) {
  GridTestBinding bound;
  bound.mode = ShiftDownLarger;
  EXPECT_EQ(getAreaFrequencyInMode(bound.grid, 304, NoPitchShift), 440.0);  // would halt under mode 0
  EXPECT_EQ(getAreaFrequencyInMode(bound.grid, 1089, NoPitchShift), 440.0);
  EXPECT_NEAR(getAreaFrequencyInMode(bound.grid, 548, ShiftDownStep), 63.912516, MicroHz);
  EXPECT_EQ(bound.mode, ShiftDownLarger);
}

TEST(GridAreaFrequencyDeathTest, HaltsOnImpossibleAreasAndLargerShiftsOutsideTenToTwelve) {
  GridTestBinding bound;
  struct Case { GridArea area; int32_t mode; int32_t stop; };
  const Case cases[] = {
      {1137, 2, 7020},       {0xFFFFFFFF, 2, 7020}, {1137, 0, 7020},   // tested before the mode
      {600, 0, 7021},        {2, 0, 7021},          {694, 0, 7021},
      {600, 4, 7022},        {547, 4, 7022},
  };
  for (const Case& c : cases) {
    bound.mode = c.mode;
    EXPECT_EXIT(getAreaFrequency(bound.grid, c.area), ::testing::ExitedWithCode(c.stop % 250),
                "stopNumber=" + std::to_string(c.stop) + " errorHint=0")
        << c.area << " mode " << c.mode;
  }
}
