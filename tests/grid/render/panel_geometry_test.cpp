// The panels' geometry: time-bar lengths, octave bands, picture kinds and the statistic page's time text.
#include <gtest/gtest.h>

#include <string>

#include "grid/render/panel_geometry.h"

TEST(TimeBars, AnswerTimeLengths) {
  struct Case { int32_t kind; int32_t frames; double length; };
  const Case cases[] = {
      {0, 50, 0.0},
      {1, 0, 0.0},
      {1, 10, 27.863945578231292},   // 0.06 px per ms over 10 frames
      {2, 0, 0.0},
      {2, 54, 150.46530612244897},   // just past 2.5 s
      {3, 70, 195.04761904761904},
      {3, 140, 390.09523809523807},  // not clamped
      {4, 0, 390.0},
      {5, 3, 390.0},
      {6, 10, 0.0},
      {-1, 10, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(answerTimeBarLength(c.kind, c.frames), c.length, 1e-9) << c.kind << " " << c.frames;
  // The three stretches draw at one rate: no jump from one phase to the next.
  EXPECT_DOUBLE_EQ(answerTimeBarLength(1, 11), answerTimeBarLength(2, 11));
  EXPECT_NEAR(answerTimeBarLength(2, 54), answerTimeBarLength(3, 54), 1e-9);
}

TEST(TimeBars, QuestionTimeLengths) {
  struct Case { int32_t kind; int32_t frames; bool timedOut; double length; };
  const Case cases[] = {
      {0, 40, false, 0.0},
      {1, 10, false, 0.0},  // no red block while getting ready
      {2, 0, false, 0.0},
      {2, 11, false, 30.650340136054422},
      {3, 70, false, 195.04761904761904},
      {4, 30, false, 390.0},
      {5, 70, false, 195.04761904761904},  // frozen where the answer left it
      {5, 70, true, 390.0},                // after a time-out: no width
      {6, 70, false, 0.0},                 // the demonstration's last phase
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(questionTimeBarLength(c.kind, c.frames, c.timedOut), c.length, 1e-9) << c.kind << " " << c.frames;
  }
}

TEST(OctaveBands, BackdropBandsByMask) {
  struct Case { int32_t mask; int32_t count; int32_t firstLower; int32_t lastUpper; };
  const Case cases[] = {
      {15, 0, 0, 0},
      {7, 1, 5, 153},     // only the lowest row
      {1, 3, 5, 457},     // the three lower rows
      {0, 4, 5, 609},
      {10, 2, 153, 609},  // rows 2 and 4
  };
  for (const Case& c : cases) {
    const BandList list = backdropBands(c.mask);
    ASSERT_EQ(list.count, c.count) << c.mask;
    if (c.count == 0) continue;
    EXPECT_EQ(list.bands[0].y0, c.firstLower) << c.mask;
    EXPECT_EQ(list.bands[c.count - 1].y1, c.lastUpper) << c.mask;
    EXPECT_EQ(list.bands[0].x0, 6) << c.mask;
    EXPECT_EQ(list.bands[0].x1, 1003) << c.mask;
  }
  const BandList rows24 = backdropBands(10);
  EXPECT_EQ(rows24.bands[0].y1, 305);
  EXPECT_EQ(rows24.bands[1].y0, 457);
}

TEST(OctaveBands, OptionsPictureBandsByToggle) {
  const uint8_t allSet[OctaveToggleCount] = {1, 1, 1, 1};
  const uint8_t allClear[OctaveToggleCount] = {0, 0, 0, 0};
  const uint8_t onlyThree[OctaveToggleCount] = {1, 0, 1, 1};
  EXPECT_EQ(optionsPictureBands(allSet).count, 0);
  const BandList clear = optionsPictureBands(allClear);
  ASSERT_EQ(clear.count, 4);
  EXPECT_EQ(clear.bands[0].y0, 6);
  EXPECT_EQ(clear.bands[3].y1, 477);
  EXPECT_EQ(clear.bands[2].x0, 9);
  EXPECT_EQ(clear.bands[2].x1, 790);
  const BandList three = optionsPictureBands(onlyThree);
  ASSERT_EQ(three.count, 1);
  EXPECT_EQ(three.bands[0].y0, 124);
  EXPECT_EQ(three.bands[0].y1, 241);
}

// Only the kinds that select a picture give a texture; every other kind draws nothing.
TEST(Pictures, KindsSelectTheirTextures) {
  GridPictureSet set{};
  set.testPictures[GridBackdropPicture] = 11;
  set.gridIcons[0] = 21;
  set.gridIcons[1] = 22;
  set.gridIcons[2] = 23;
  set.panelPictures[1] = 32;
  set.panelPictures[2] = 33;
  EXPECT_EQ(gridIconTexture(set, 1), 21u);
  EXPECT_EQ(gridIconTexture(set, 3), 23u);
  EXPECT_EQ(gridIconTexture(set, 0), 0u);
  EXPECT_EQ(gridIconTexture(set, 4), 0u);
  EXPECT_EQ(gridIconTexture(set, -1), 0u);
  EXPECT_EQ(backdropTexture(set, 1), 11u);
  EXPECT_EQ(backdropTexture(set, 2), 0u);
  EXPECT_EQ(backdropTexture(set, 0), 0u);
  EXPECT_EQ(panelPictureKindTexture(set, 1), 32u);
  EXPECT_EQ(panelPictureKindTexture(set, 2), 33u);
  EXPECT_EQ(panelPictureKindTexture(set, 0), 0u);
  EXPECT_EQ(panelPictureKindTexture(set, 3), 0u);
}

TEST(StatisticPage, MaxAnswerTimeText) {
  struct Case { int32_t ms; const char* text; };
  const Case cases[] = {
      {2345, "Max         =2.35 sec"},  // a half rounds away from zero
      {2344, "Max         =2.34 sec"},
      {0, "Max         =0.00 sec"},
      {999, "Max         =1.00 sec"},
      {6500, "Max         =6.50 sec"},
      {-1235, "Max         =-1.24 sec"},
      {INT32_MIN, "Max         =-2147483.65 sec"},
  };
  for (const Case& c : cases) {
    char text[64];
    maxAnswerTimeText(c.ms, text, sizeof text);
    EXPECT_EQ(std::string(text), c.text) << c.ms;
  }
}
