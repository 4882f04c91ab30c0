// The Pelmora Test's instance of the grid engine: bound to the test's variables, with the click band
// y 131..196, the stop numbers 185xx/186xx/187xx, and no area for a foreign point.
#include <gtest/gtest.h>

#include <string>

#include "grid/model/area_frequency.h"
#include "grid/model/area_label.h"
#include "grid/model/distance_answer.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/test_state.h"
#include "tests/grid/model/grid_instance_checks.h"

// Exercises the ExerciseGrid instance of the grid model: its bindings to the test's globals, the
// pitch shift mode that distancePointToArea writes and getAreaFrequency reads, the distance bar's
// click band, the shared invariants from grid_checks, and the halts for bad input. The grid
// functions read and write the globals PitchShiftMode, CurrentTarget and BarPointer, so the
// fixture resets all three before each test to keep one test's leftovers out of the next. The
// death test has no fixture and resets the mode by hand.
class ExerciseGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PitchShiftMode = NoPitchShift;
    CurrentTarget = 1;
    BarPointer = {0, 0, 0};
  }
};

TEST_F(ExerciseGridTest, ReadsAndWritesTheTestsVariables) {
  PitchShiftMode = ShiftUpStep;
  // The frequency depends on the mode as well as the area: with ShiftUpStep, area 1135 gives about
  // 1055 Hz. The mode is then reset so that the next call starts unshifted.
  EXPECT_NEAR(getAreaFrequency(ExerciseGrid, 1135), 1054.997060, 5e-7);
  PitchShiftMode = NoPitchShift;

  CurrentTarget = 697;
  DistancePoint expected = 0;
  // With target 697 and point 458 at sensitivity 10, the call returns area 697 and writes 456 into
  // expected. It also sets PitchShiftMode to ShiftUpLarger, so the mode is an output of this call
  // as well as an input to the frequency.
  EXPECT_EQ(distancePointToArea(ExerciseGrid, 10, 697, 458, expected), 697u);
  EXPECT_EQ(expected, 456);
  EXPECT_EQ(PitchShiftMode, ShiftUpLarger);

  EXPECT_EQ(ExerciseGrid.gridSensitivity, &TestGridSensitivity);
  EXPECT_EQ(ExerciseGrid.referenceArea, &PreviousTarget);
  EXPECT_EQ(ExerciseGrid.distanceTest, &DistanceTest);
  EXPECT_EQ(ExerciseGrid.questionsLeft, &NoOfExercisesToDo);
  EXPECT_EQ(ExerciseGrid.allowedErrors, &NoOfAllowedErrors);
  EXPECT_EQ(ExerciseGrid.barDrawShiftY, -152);
  EXPECT_EQ(ExerciseGrid.gridIconDepth, -8);
}

TEST_F(ExerciseGridTest, BarPointerInTheLowerClickBand) {
  struct Case { int32_t x; int32_t y; DistancePoint point; };
  // The cases sit on each edge of the band: y 130 and 197 lie just outside, 131 and 196 just
  // inside, and x 1022 is one past the last point. Along x the points rise, 638 at x 28 and 758 at
  // x 1021.
  const Case cases[] = {
      {524, 130, 0}, {524, 131, 698}, {525, 196, 698}, {524, 197, 0}, {524, 300, 0},
      {28, 150, 638}, {1021, 150, 758}, {1022, 150, 0},  // the handlers store x up to 1023
  };
  for (const Case& c : cases) {
    BarPointer = {c.x, c.y, 1};
    // The coordinates are streamed so that a failure names its case.
    EXPECT_EQ(hitTestDistanceBar(ExerciseGrid, 12), c.point) << c.x << ", " << c.y;
  }
}

TEST_F(ExerciseGridTest, ExpectedPointLeadsBackToTestedArea) {
  grid_checks::expectedPointLeadsBackToTestedArea(ExerciseGrid);
}

TEST_F(ExerciseGridTest, EveryPointLeadsToAnAreaWhoseExpectedPointItIs) {
  grid_checks::everyPointLeadsToAnAreaWhoseExpectedPointItIs(ExerciseGrid);
}

// A release off the sensitivity's points (0 included) answers below the grid and keeps the mode; the
// expected point is written all the same.
TEST_F(ExerciseGridTest, AForeignPointGivesNoAreaAtEverySensitivity) {
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const AreaRange& areas = gridAreaRange(s);
    // Taking the middle of the range keeps reference + 1, the current target, inside the same
    // sensitivity's areas.
    const GridArea reference = areas.first + (areas.last - areas.first) / 2;
    CurrentTarget = static_cast<int32_t>(reference + 1);
    const DistancePointRange& points = distancePointRange(s);
    // Point 0 and one past each end of the range are the releases that lie off this sensitivity's
    // points.
    for (DistancePoint point : {0, points.first - 1, points.last + 1}) {
      // The mode is set to a value other than the default first, so the check that it is kept
      // would catch a reset.
      PitchShiftMode = ShiftUpLarger;
      DistancePoint expected = 0;
      EXPECT_EQ(distancePointToArea(ExerciseGrid, s, reference, point, expected), AreaBelowGrid) << s << " " << point;
      // The expected point must still be the one expectedDistancePoint gives for the reference and
      // the current target.
      EXPECT_EQ(expected, expectedDistancePoint(ExerciseGrid, s, reference, reference + 1)) << s;
      EXPECT_EQ(PitchShiftMode, ShiftUpLarger) << s;
    }
  }
}

// At sensitivity 10 an answer can leave the grid with mode 0 or 4 set; the feedback still asks for the
// answer's tone, which is none, and sounds the target without the answer's shift.
TEST_F(ExerciseGridTest, AnAnswerOffTheGridWithALargerShiftHasNoToneAndTheTargetKeepsItsPitch) {
  PreviousTarget = 734;
  CurrentTarget = 697;
  DistancePoint expected = 0;
  // With the previous target 734 and the current 697, point 399 maps to candidate 701 and sets the
  // mode to ShiftDownLarger.
  const GridArea candidate = distancePointToArea(ExerciseGrid, 10, 734, 399, expected);
  EXPECT_EQ(candidate, 701u);
  EXPECT_EQ(PitchShiftMode, ShiftDownLarger);
  // Shifting the candidate by octaves moves it off the grid, and the frequency of AreaBelowGrid
  // reads as 0.
  const GridArea answer = shiftAreaByOctaves(ExerciseGrid, 10, 399, candidate, 734, 697);
  EXPECT_EQ(answer, AreaBelowGrid);
  EXPECT_EQ(getAreaFrequency(ExerciseGrid, answer), 0.0);
  EXPECT_NEAR(getAreaFrequencyInMode(ExerciseGrid, 697, NoPitchShift), 66.013685, 5e-6);  // C2 + 16 cents
  // The shift mode left in PitchShiftMode lowers area 697's frequency. This is why the target's
  // tone has to be asked for in NoPitchShift explicitly.
  EXPECT_LT(getAreaFrequency(ExerciseGrid, 697), getAreaFrequencyInMode(ExerciseGrid, 697, NoPitchShift));
}

TEST(ExerciseGridDeathTest, HaltsWithTheIntroductionsStopNumbersPlus11500) {
  std::string name;
  std::string cents;
  DistancePoint expected = 0;
  PitchShiftMode = NoPitchShift;
  struct Case { std::string what; int32_t sensitivity; GridArea reference; GridArea tested; int32_t stop; };
  // For each of sensitivities 6 to 12, one pair swaps reference and tested across two adjacent
  // areas; the label says which argument the halt is for, and the two stop numbers differ by one.
  // Sensitivities 0 and 13 both give 18734.
  const Case splits[] = {
      {"reference", 6, 106, 107, 18601},  {"tested", 6, 107, 106, 18602},
      {"reference", 7, 203, 204, 18616},  {"tested", 7, 204, 203, 18617},
      {"reference", 8, 350, 351, 18635},  {"tested", 8, 351, 350, 18636},
      {"reference", 9, 547, 548, 18658},  {"tested", 9, 548, 547, 18659},
      {"reference", 10, 694, 695, 18677}, {"tested", 10, 695, 694, 18678},
      {"reference", 11, 841, 842, 18696}, {"tested", 11, 842, 841, 18697},
      {"reference", 12, 988, 989, 18715}, {"tested", 12, 989, 988, 18716},
      {"sensitivity", 0, 4, 4, 18734},    {"sensitivity", 13, 4, 4, 18734},
  };
  for (const Case& c : splits) {
    CurrentTarget = static_cast<int32_t>(c.tested);
    // Here the exit code is worked out from the stop number, for example 18601 % 250 = 101, and
    // the message must also carry errorHint=0.
    EXPECT_EXIT(distancePointToArea(ExerciseGrid, c.sensitivity, c.reference, 0, expected),
                ::testing::ExitedWithCode(c.stop % 250), "stopNumber=" + std::to_string(c.stop) + " errorHint=0")
        << c.what << " " << c.sensitivity;
  }
  EXPECT_EXIT(shiftAreaByOctaves(ExerciseGrid, 13, 0, 4, 4, 4), ::testing::ExitedWithCode(235), "stopNumber=18735 ");
  EXPECT_EXIT(getAreaFrequency(ExerciseGrid, 1137), ::testing::ExitedWithCode(20), "stopNumber=18520 errorHint=0");
  // 0xFFFFFFFF halts with the same stop as 1137, so a wrapped-around area is caught by the same
  // range check.
  EXPECT_EXIT(getAreaFrequency(ExerciseGrid, 0xFFFFFFFF), ::testing::ExitedWithCode(20), "stopNumber=18520 ");
  EXPECT_EXIT(getAreaFrequencyInMode(ExerciseGrid, 600, 0), ::testing::ExitedWithCode(21), "stopNumber=18521 ");
  EXPECT_EXIT(getAreaFrequencyInMode(ExerciseGrid, 694, 4), ::testing::ExitedWithCode(22), "stopNumber=18522 ");
  EXPECT_EXIT(getAreaLabel(ExerciseGrid, 1137, name, cents), ::testing::ExitedWithCode(23), "stopNumber=18523 ");
}
