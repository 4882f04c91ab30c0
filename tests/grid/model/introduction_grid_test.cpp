// The introduction's instance of the grid engine: bound to the demonstrated test's variables, with the
// click band y 283..348, the stop numbers 70xx/71xx/72xx, and a halt on a foreign point at 1..5.
#include <gtest/gtest.h>

#include <string>

#include "grid/model/area_frequency.h"
#include "grid/model/area_label.h"
#include "grid/model/distance_answer.h"
#include "intro/demo_state.h"
#include "intro/grid_binding.h"
#include "tests/grid/model/grid_instance_checks.h"

// IntroductionGrid reads and writes the demo's globals, so resetting them before each test keeps
// one test's mode, position or pointer from reaching the next.
class IntroductionGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoPitchShiftMode = NoPitchShift;
    DemoTestedPosition = 1;
    DemoBarPointer = {0, 0, 0};
  }
};

TEST_F(IntroductionGridTest, ReadsAndWritesTheDemonstratedTestsVariables) {
  // 63.912516 Hz is C2's 65.4064 Hz lowered by 40 cents, twice the −20 cents of area 548, so the
  // mode moves the frequency.
  DemoPitchShiftMode = ShiftDownStep;
  EXPECT_NEAR(getAreaFrequency(IntroductionGrid, 548), 63.912516, 5e-7);
  DemoPitchShiftMode = NoPitchShift;

  // Point 337 is one below the expected point 338, so the checks' rule, expected + (mode −
  // NoPitchShift) == point, makes ShiftDownStep one less than NoPitchShift.
  DemoTestedPosition = 551;
  DistancePoint expected = 0;
  EXPECT_EQ(distancePointToArea(IntroductionGrid, 9, 550, 337, expected), 551u);
  EXPECT_EQ(expected, 338);
  EXPECT_EQ(DemoPitchShiftMode, ShiftDownStep);

  // The renderers' inputs.
  EXPECT_EQ(IntroductionGrid.gridSensitivity, &DemoGridSensitivity);
  EXPECT_EQ(IntroductionGrid.referenceArea, &DemoReferencePosition);
  EXPECT_EQ(IntroductionGrid.distanceTest, &DemoDistanceTest);
  EXPECT_EQ(IntroductionGrid.questionsLeft, &DemoQuestionsLeft);
  EXPECT_EQ(IntroductionGrid.allowedErrors, &DemoAllowedErrors);
  // The binding passes the same two values as GridTestBinding.
  EXPECT_EQ(IntroductionGrid.barDrawShiftY, 0);
  EXPECT_EQ(IntroductionGrid.gridIconDepth, -7);
}

TEST_F(IntroductionGridTest, BarPointerInTheUpperClickBand) {
  struct Case { int32_t y; DistancePoint point; };
  // The band is inclusive: y 283 and 348 hit and their neighbours do not, while 43 is sensitivity
  // 5's centre point.
  const Case cases[] = {{282, 0}, {283, 43}, {348, 43}, {349, 0}, {131, 0}, {196, 0}};
  for (const Case& c : cases) {
    DemoBarPointer = {524, c.y, 0};  // the hit test ignores the flag
    EXPECT_EQ(hitTestDistanceBar(IntroductionGrid, 5), c.point) << c.y;
  }
  // Its start value (0, 0) selects nothing.
  DemoBarPointer = {0, 0, 0};
  EXPECT_EQ(hitTestDistanceBar(IntroductionGrid, 5), 0);
}

TEST_F(IntroductionGridTest, ExpectedPointLeadsBackToTestedArea) {
  grid_checks::expectedPointLeadsBackToTestedArea(IntroductionGrid);
}

TEST_F(IntroductionGridTest, EveryPointLeadsToAnAreaWhoseExpectedPointItIs) {
  grid_checks::everyPointLeadsToAnAreaWhoseExpectedPointItIs(IntroductionGrid);
}

// Point 55 is sensitivity 5's last point. At 6 it is mapped to area 125 instead of halting, and
// expected is 80, the centre of 56..104, because tested equals reference.
TEST_F(IntroductionGridTest, AForeignPointIsLaidOffAsItIsFromSensitivitySixOn) {
  DemoTestedPosition = 150;
  DistancePoint expected = 0;
  EXPECT_EQ(distancePointToArea(IntroductionGrid, 6, 150, 55, expected), 125u);
  EXPECT_EQ(expected, 80);
}

// Each halt exits with its stop number modulo 250, so 7020 gives 20 and 7234 gives 234.
TEST(IntroductionGridDeathTest, HaltsWithItsOwnStopNumbers) {
  std::string name;
  std::string cents;
  DistancePoint expected = 0;
  DemoTestedPosition = 4;
  DemoPitchShiftMode = NoPitchShift;
  EXPECT_EXIT(getAreaFrequency(IntroductionGrid, 1137), ::testing::ExitedWithCode(20), "stopNumber=7020 errorHint=0");
  EXPECT_EXIT(getAreaFrequencyInMode(IntroductionGrid, 600, 0), ::testing::ExitedWithCode(21), "stopNumber=7021 ");
  EXPECT_EXIT(getAreaFrequencyInMode(IntroductionGrid, 2, 4), ::testing::ExitedWithCode(22), "stopNumber=7022 ");
  EXPECT_EXIT(getAreaLabel(IntroductionGrid, 1137, name, cents), ::testing::ExitedWithCode(23), "stopNumber=7023 ");
  EXPECT_EXIT(distancePointToArea(IntroductionGrid, 13, 4, 2, expected), ::testing::ExitedWithCode(234),
              "stopNumber=7234 ");
  EXPECT_EXIT(shiftAreaByOctaves(IntroductionGrid, 0, 2, 4, 4, 4), ::testing::ExitedWithCode(235), "stopNumber=7235 ");
  // A point that is not the sensitivity's, at 1..5: 7096..7100.
  const GridArea references[] = {4, 11, 24, 45, 82};
  for (int32_t s = 1; s <= 5; ++s) {
    DemoTestedPosition = static_cast<int32_t>(references[s - 1]);
    const int32_t stop = 7095 + s;
    EXPECT_EXIT(distancePointToArea(IntroductionGrid, s, references[s - 1], 0, expected),
                ::testing::ExitedWithCode(stop % 250), "stopNumber=" + std::to_string(stop) + " ")
        << s;
  }
  // Reference 106 is sensitivity 5's last area, so at 6 it halts with 7101.
  DemoTestedPosition = 107;
  EXPECT_EXIT(distancePointToArea(IntroductionGrid, 6, 106, 80, expected), ::testing::ExitedWithCode(7101 % 250),
              "stopNumber=7101 ");
}
