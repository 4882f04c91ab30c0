// The Pelmora Test's binding of the painters reads the test's own variables and pictures, halts 11,500
// higher than the introduction and draws its distance bar 152 px lower.
#include <gtest/gtest.h>

#include "grid/render/grid_painters.h"
#include "grid/render/point_geometry.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/test_state.h"

// Checks that the render binding of the exercise grid points at the test's own globals and
// pictures, that the distance bar drawn with the grid's Y shift lands on fixed pixel rows, and
// that bad input to the painters halts with stop numbers in the 185xx range. Each EXPECT_EXIT runs
// its call in a child process and matches both the exit code, which is the stop number modulo 250,
// and the printed "stopNumber=" text.
TEST(ExerciseRenderBinding, ReadsTheTestsOwnVariables) {
  const GridRenderInstance& render = ExerciseGridRender;
  EXPECT_EQ(render.grid, &ExerciseGrid);
  EXPECT_EQ(render.grid->gridSensitivity, &TestGridSensitivity);
  EXPECT_EQ(render.grid->distanceTest, &DistanceTest);
  EXPECT_EQ(render.grid->referenceArea, &PreviousTarget);
  EXPECT_EQ(render.grid->questionsLeft, &NoOfExercisesToDo);
  EXPECT_EQ(render.grid->allowedErrors, &NoOfAllowedErrors);
  EXPECT_EQ(render.pictures, &ExercisePictures);
  EXPECT_EQ(render.octaveMask, &OctaveMask);
  EXPECT_EQ(render.timeoutFlag, &TimeoutFlag);
  EXPECT_EQ(render.grid->gridIconDepth, -8);
}

TEST(ExerciseRenderBinding, DistanceBarLies152PixelsLower) {
  // The shift is read from the binding rather than written out, so every expected row below moves
  // with barDrawShiftY if the binding changes.
  const int32_t shift = ExerciseGridRender.grid->barDrawShiftY;
  const DistancePointPaint point = distancePointPaint(5, 43, 1, shift);
  EXPECT_EQ(point.y0, 141.0f);
  EXPECT_EQ(point.y1, 186.0f);
  EXPECT_EQ(point.icon.y, 121);
  const BarScale scale = distanceBarScale(5, shift);
  // The band 131..196 is the same one that hitTestDistanceBar accepts for clicks, so drawing and
  // hit testing agree.
  EXPECT_EQ(scale.band.y0, 131);
  EXPECT_EQ(scale.band.y1, 196);
  EXPECT_EQ(scale.baselineY, 153.0f);
  EXPECT_EQ(scale.tickY0, 148.0f);
  EXPECT_EQ(scale.tickY1, 158.0f);
  EXPECT_EQ(scale.fineTickY0, 152.0f);
  EXPECT_EQ(scale.fineTickY1, 155.0f);
  EXPECT_EQ(scale.labelY, 133.0f);
}

TEST(ExerciseRenderBinding, StopsLie11500Higher) {
  const GridRenderInstance& render = ExerciseGridRender;
  // The painters read the sensitivity through the binding, so it is set before the calls whose
  // halts depend on it.
  TestGridSensitivity = 5;
  // The space after the number stops the pattern from also matching a longer stop number that
  // starts with these digits; 18510 % 250 gives exit code 10.
  EXPECT_EXIT(drawGridArea(render, 58, 2, 8, 0, 0), ::testing::ExitedWithCode(10), "stopNumber=18510 ");
  EXPECT_EXIT(drawGridArea(render, 58, 2, 0, 5, 0), ::testing::ExitedWithCode(11), "stopNumber=18511 ");
  EXPECT_EXIT(setPointFillColour(render, 9), ::testing::ExitedWithCode(13), "stopNumber=18513 ");
  EXPECT_EXIT(setPointOutlineColour(render, 9), ::testing::ExitedWithCode(14), "stopNumber=18514 ");
  // This call is not wrapped in EXPECT_EXIT, so it must return normally; a halt here would end the
  // whole test process.
  drawAreaStatisticBar(render, 8, 204, 1, 0, 0, 0);  // an area of sensitivity 7 at 8 draws nothing
  TestGridSensitivity = 0;
  // Sensitivity 0 is outside the grid's levels and is what sends drawDistancePoint to its halt.
  EXPECT_EXIT(drawDistancePoint(render, 31, 0, 0, 0, 0), ::testing::ExitedWithCode(18), "stopNumber=18518 ");
}
