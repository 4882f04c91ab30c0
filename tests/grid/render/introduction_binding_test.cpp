// The introduction's binding of the painters reads the demonstrated test's variables and pictures.
#include <gtest/gtest.h>

#include "grid/render/grid_painters.h"
#include "grid/render/point_geometry.h"
#include "intro/demo_state.h"
#include "intro/grid_binding.h"
#include "intro/grid_render_binding.h"
#include "test/test_state.h"

TEST(IntroductionRenderBinding, ReadsTheDemonstratedTest) {
  const GridRenderInstance& render = IntroductionGridRender;
  EXPECT_EQ(render.grid, &IntroductionGrid);
  EXPECT_EQ(render.grid->gridSensitivity, &DemoGridSensitivity);
  EXPECT_EQ(render.grid->distanceTest, &DemoDistanceTest);
  EXPECT_EQ(render.grid->referenceArea, &DemoReferencePosition);
  EXPECT_EQ(render.grid->questionsLeft, &DemoQuestionsLeft);
  EXPECT_EQ(render.grid->allowedErrors, &DemoAllowedErrors);
  EXPECT_EQ(render.pictures, &IntroductionPictures);
  EXPECT_EQ(render.octaveMask, &OctaveMask);
  EXPECT_EQ(render.timeoutFlag, &DemoTimeout);
  EXPECT_EQ(IntroductionPanels.phase, &DemoPhase);
  EXPECT_EQ(IntroductionPanels.maxAnswerTime, &DemoMaxAnswerTime);
  EXPECT_EQ(IntroductionPanels.octaveToggles, IntroOctaveFlags);
  // The distance bar at its own height, the grid icons at depth -7, the introduction's stops.
  EXPECT_EQ(distancePointPaint(1, 2, 1, render.grid->barDrawShiftY).y0, 293.0f);
  EXPECT_EQ(render.grid->gridIconDepth, -7);
  DemoGridSensitivity = 5;
  EXPECT_EXIT(drawGridArea(render, 58, 2, 8, 0, 0), ::testing::ExitedWithCode(10), "stopNumber=7010 ");
}
