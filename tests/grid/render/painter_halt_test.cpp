// The painters' checks: which inputs end the program with which stop, and which draw nothing instead.
// The GL calls made before a check run without a context, where they do nothing.
#include <gtest/gtest.h>

#include "grid/render/grid_painters.h"
#include "tests/grid/render/render_test_binding.h"

namespace {
constexpr int32_t NoShift = 2;
}  // namespace

TEST(PainterHalts, ColourCodesOutsideTheirTables) {
  RenderTestBinding bound;
  bound.sensitivity = 5;
  EXPECT_EXIT(setAreaFillColour(bound.render, 8), ::testing::ExitedWithCode(7010 % 250), "stopNumber=7010 ");
  EXPECT_EXIT(setAreaFillColour(bound.render, -1), ::testing::ExitedWithCode(7010 % 250), "stopNumber=7010 ");
  EXPECT_EXIT(setAreaOutlineColour(bound.render, 5), ::testing::ExitedWithCode(7011 % 250), "stopNumber=7011 ");
  EXPECT_EXIT(drawGridArea(bound.render, 58, NoShift, 8, 0, 0), ::testing::ExitedWithCode(7010 % 250),
              "stopNumber=7010 ");
  EXPECT_EXIT(drawGridArea(bound.render, 58, NoShift, 0, -1, 0), ::testing::ExitedWithCode(7011 % 250),
              "stopNumber=7011 ");
  EXPECT_EXIT(setPointFillColour(bound.render, 8), ::testing::ExitedWithCode(7013 % 250), "stopNumber=7013 ");
  EXPECT_EXIT(setPointOutlineColour(bound.render, -1), ::testing::ExitedWithCode(7014 % 250), "stopNumber=7014 ");
}

TEST(PainterHalts, ImpossibleSensitivitiesAndAreas) {
  RenderTestBinding bound;
  bound.sensitivity = 0;
  EXPECT_EXIT(drawDistancePoint(bound.render, 2, 0, 0, 0, 0), ::testing::ExitedWithCode(7018 % 250),
              "stopNumber=7018 ");
  bound.sensitivity = 13;
  EXPECT_EXIT(drawDistancePoint(bound.render, 2, 0, 0, 0, 0), ::testing::ExitedWithCode(7018 % 250),
              "stopNumber=7018 ");
  int32_t phase = 0;
  int32_t maxTime = 0;
  const uint8_t toggles[OctaveToggleCount] = {1, 1, 1, 1};
  const IntroductionPanelBinding panels = {&phase, &maxTime, toggles};
  bound.sensitivity = 14;
  EXPECT_EXIT(drawSensitivityStatisticPage(bound.render, panels, 1, 0, 0), ::testing::ExitedWithCode(7024 % 250),
              "stopNumber=7024 ");
}

// What would halt or read outside a table without the mends returns normally.
TEST(PainterHalts, InputsThatDrawNothingInstead) {
  RenderTestBinding bound;
  bound.sensitivity = 8;
  drawGridArea(bound.render, 1, NoShift, 2, 0, 0);    // the time-out's area at sensitivity 8
  drawGridArea(bound.render, 350, NoShift, 2, 0, 0);  // an area of sensitivity 7
  drawGridArea(bound.render, 0, NoShift, 99, 99, 0);  // the box checks no codes
  drawGridArea(bound.render, 401, NoShift, 2, 0, -5);  // a negative wobble
  bound.sensitivity = 0;
  drawDistancePoint(bound.render, 0, 99, 99, 0, 0);  // point 0 returns before any check
  bound.sensitivity = 10;
  bound.reference = 693;  // an area of sensitivity 9 still the reference after the level step
  drawDistancePoint(bound.render, 459, 5, 4, 0, 0);
  drawDistancePoint(bound.render, 420, 5, 4, 0, 0);
  drawAreaStatisticBar(bound.render, 8, 350, 1, 0, 0, 0);  // areas of other sensitivities at 8, as the area
  drawAreaStatisticBar(bound.render, 8, 548, 1, 0, 0, 0);  // painter has them
  drawAreaStatisticBar(bound.render, 8, -1, 1, 0, 0, 0);
  drawAreaStatisticBar(bound.render, 5, 70, 0, 0, 0, 0);   // no answers
  drawAreaStatisticBar(bound.render, 5, 70, 2, 3, 3, 3);   // inconsistent counters
  drawGridIcon(bound.render, 0, 0, 4);
  drawGridBackdrop(bound.render, 20, 50, 2);
  drawPanelPictureKind(bound.render, 30, 100, 0);
  SUCCEED();
}
