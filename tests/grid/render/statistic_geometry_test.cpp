// The answer-statistic bars: parts and frame styles, shares, stacked boundaries, the demonstrated block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/render/statistic_geometry.h"

namespace {

// Expected part: its row gives y, with x span, frame style and badge x stated directly.
struct PartCase {
  int32_t row;
  int32_t x0, x1;
  int32_t frameStyle;
  int32_t badgeX;
};

}  // namespace

TEST(StatisticGeometry, PartsAndFramesOfEverySensitivity) {
  struct Case {
    int32_t sensitivity;
    GridArea area;
    std::vector<PartCase> parts;
  };
  // Cases list every expected part in order; a part's badge x may lie left of the grid, e.g. -14
  // at sensitivity 8.
  const Case cases[] = {
      {1, 2, {{0, 24, 524, FrameClosed, 24}}},
      {1, 3, {{0, 525, 1025, FrameOpenRight, 948}, {1, 24, 524, FrameOpenLeft, 24}}},
      {1, 6, {{3, 525, 1025, FrameClosed, 948}}},
      {2, 15, {{3, 756, 1025, FrameClosed, 948}}},
      {3, 18, {{0, 409, 639, FrameClosed, 486}}},
      {3, 32, {{3, 871, 1025, FrameOpenRight, 948}}},  // C6 open on the right at 3, 4 and 6
      {4, 33, {{0, 24, 139, FrameClosed, 24}}},
      {4, 39, {{0, 910, 1025, FrameOpenRight, 948}, {1, 24, 140, FrameOpenLeft, 24}}},
      {4, 51, {{2, 910, 1025, FrameOpenRight, 948}, {3, 24, 140, FrameOpenLeft, 24}}},
      {4, 57, {{3, 910, 1025, FrameOpenRight, 948}}},
      {5, 70, {{0, 948, 1025, FrameOpenRight, 948}, {1, 24, 100, FrameOpenLeft, 24}}},
      {5, 106, {{3, 948, 1025, FrameClosed, 948}}},
      // At 6 the parts of an inner C reach the row ends, unlike its painted cells.
      {6, 107, {{0, 24, 81, FrameClosed, 24}}},
      {6, 130, {{0, 928, 967, FrameClosed, 909}}},
      {6, 131, {{0, 967, 1025, FrameOpenRight, 948}, {1, 24, 81, FrameOpenLeft, 24}}},
      {6, 203, {{3, 967, 1025, FrameOpenRight, 948}}},
      {7, 204, {{0, 24, 49, FrameClosed, -1}}},
      {7, 240, {{0, 948, 973, FrameClosed, 923}, {1, 24, 49, FrameClosed, -1}}},
      {7, 243, {{1, 101, 126, FrameClosed, 76}}},
      {8, 351, {{0, 14, 34, FrameClosed, -14}}},
      {8, 403, {{0, 1015, 1035, FrameClosed, 987}, {1, 91, 111, FrameClosed, 63}}},
      {8, 447, {{1, 938, 958, FrameClosed, 910}, {2, 14, 34, FrameClosed, -14}}},
      {8, 453, {{2, 130, 149, FrameClosed, 101}}},
      {8, 547, {{3, 1015, 1035, FrameClosed, 987}}},
      // 9 to 12 in the cells of 7, whatever the distance test.
      {9, 548, {{0, 24, 49, FrameClosed, -1}}},
      {10, 695, {{0, 24, 49, FrameClosed, -1}}},
      {11, 842, {{0, 24, 49, FrameClosed, -1}}},
      {12, 989, {{0, 24, 49, FrameClosed, -1}}},
      {9, 694, {{3, 998, 1025, FrameClosed, 973}}},
      {10, 841, {{3, 998, 1025, FrameClosed, 973}}},
      {11, 988, {{3, 998, 1025, FrameClosed, 973}}},
      {12, 1135, {{3, 998, 1025, FrameClosed, 973}}},
  };
  for (const Case& c : cases) {
    const std::string where = "sensitivity " + std::to_string(c.sensitivity) + " area " + std::to_string(c.area);
    const StatisticBarLayout layout = statisticBarLayout(c.sensitivity, c.area);
    ASSERT_EQ(layout.lookup, StatisticLookup::Parts) << where;
    ASSERT_EQ(layout.partCount, static_cast<int32_t>(c.parts.size())) << where;
    for (size_t i = 0; i < c.parts.size(); ++i) {
      const StatisticBarPart& got = layout.parts[i];
      const PartCase& want = c.parts[i];
      // Rows are 152 pixels apart: row 0 spans 52..203 and row 3 spans 508..659.
      EXPECT_EQ(got.y0, 52 + 152 * want.row) << where << " part " << i;
      EXPECT_EQ(got.y1, 203 + 152 * want.row) << where << " part " << i;
      EXPECT_EQ(got.x0, want.x0) << where << " part " << i;
      EXPECT_EQ(got.x1, want.x1) << where << " part " << i;
      EXPECT_EQ(got.frameStyle, want.frameStyle) << where << " part " << i;
      EXPECT_EQ(got.badge.x, want.badgeX) << where << " part " << i;
      // The badge always sits at the part's top edge.
      EXPECT_EQ(got.badge.y, got.y0) << where << " part " << i;
    }
  }
}

TEST(StatisticGeometry, AreasWithoutABar) {
  // Area 351 belongs to sensitivity 8's range, 547 lies below 9's first area, and sensitivities 0
  // and 13 have no bars at all.
  EXPECT_EQ(statisticBarLayout(7, 351).lookup, StatisticLookup::NoParts);
  EXPECT_EQ(statisticBarLayout(1, 7).lookup, StatisticLookup::NoParts);
  EXPECT_EQ(statisticBarLayout(9, 547).lookup, StatisticLookup::NoParts);
  EXPECT_EQ(statisticBarLayout(0, 18).lookup, StatisticLookup::NoParts);
  EXPECT_EQ(statisticBarLayout(13, 18).lookup, StatisticLookup::NoParts);
  // At 8 an area of another sensitivity draws nothing, as it does in the area painter.
  for (const GridArea foreign : {GridArea{350}, GridArea{548}, NoArea, GridArea{0xFFFFFFFF}}) {
    EXPECT_EQ(statisticBarLayout(8, foreign).lookup, StatisticLookup::NoParts) << foreign;
  }
}

TEST(StatisticGeometry, SharesStayWithinZeroAndOne) {
  struct Case {
    int32_t answers, timeouts, above, below;
    bool drawn;
    double below_, correct, above_, timedOut;
  };
  // Each share is clamped to 0..1 and counters below zero count as zero; with {2, 1, 2, 2},
  // correct (2 - 1 - 2 - 2) / 2 is clamped to 0 and timed out is 1 / 2.
  const Case cases[] = {
      {1, 0, 0, 0, true, 0, 1, 0, 0},         // one correct answer: all green
      {1, 1, 0, 0, true, 0, 0, 0, 1},         // one time-out: all white
      {1, 0, 0, 1, true, 1, 0, 0, 0},         // one answer below: all red
      {4, 0, 1, 1, true, 0.25, 0.5, 0.25, 0},
      {0, 0, 0, 0, false, 0, 0, 0, 0},        // no answers: nothing drawn
      {-3, 1, 0, 0, false, 0, 0, 0, 0},
      {2, 1, 2, 2, true, 1, 0, 1, 0.5},       // inconsistent counters
      {3, -2, 0, 0, true, 0, 1, 0, 0},        // a negative counter
      {32767, 32767, 32767, 32767, true, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const StatisticShares shares = statisticShares(c.answers, c.timeouts, c.above, c.below);
    EXPECT_EQ(shares.drawn, c.drawn) << c.answers;
    if (!c.drawn) continue;
    EXPECT_DOUBLE_EQ(shares.shares[OutcomeBelow], c.below_) << c.answers;
    EXPECT_DOUBLE_EQ(shares.shares[OutcomeCorrect], c.correct) << c.answers;
    EXPECT_DOUBLE_EQ(shares.shares[OutcomeAbove], c.above_) << c.answers;
    EXPECT_DOUBLE_EQ(shares.shares[OutcomeTimedOut], c.timedOut) << c.answers;
  }
}

TEST(StatisticGeometry, StackedBoundaries) {
  // Four answers, one below and one above, in row 0 (y 52..203).
  const StackedBoundaries mixed = stackedBoundaries(statisticShares(4, 0, 1, 1), 52, 203);
  const float expected[] = {52.0f, 89.75f, 165.25f, 203.0f, 203.0f};
  for (int32_t i = 0; i <= StatisticOutcomeCount; ++i) EXPECT_FLOAT_EQ(mixed.y[i], expected[i]) << i;
  // Inconsistent counters never push the stack beyond the row.
  const StackedBoundaries bad = stackedBoundaries(statisticShares(2, 1, 2, 2), 356, 507);
  for (int32_t i = 0; i <= StatisticOutcomeCount; ++i) {
    EXPECT_GE(bad.y[i], 356.0f) << i;
    EXPECT_LE(bad.y[i], 507.0f) << i;
  }
  // Thirds of a row reach its top up to rounding.
  const StackedBoundaries thirds = stackedBoundaries(statisticShares(3, 1, 1, 1), 508, 659);
  EXPECT_NEAR(thirds.y[4], 659.0f, 0.001f);
}

TEST(StatisticGeometry, FrameStrips) {
  // Part 525..1025 by 52..203: the closed frame runs from 527 to 1023 and 54 to 202, two pixels
  // inside on the left, top and bottom.
  StatisticBarPart part{525, 1025, 52, 203, FrameOpenRight, {948, 52}};
  // Open on the right: a four-point strip from bottom right round to top right, reaching x 1024
  // with no right side.
  const PixelPoint openRight[] = {{1024, 202}, {527, 202}, {527, 54}, {1024, 54}};
  FrameStrip strip = statisticFrame(part);
  ASSERT_EQ(strip.count, 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(strip.points[i].x == openRight[i].x && strip.points[i].y == openRight[i].y) << i;

  part.frameStyle = FrameClosed;
  const PixelPoint closed[] = {{527, 54}, {1023, 54}, {1023, 202}, {527, 202}, {527, 54}};
  strip = statisticFrame(part);
  ASSERT_EQ(strip.count, 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(strip.points[i].x == closed[i].x && strip.points[i].y == closed[i].y) << i;

  part.frameStyle = FrameOpenLeft;
  strip = statisticFrame(part);
  ASSERT_EQ(strip.count, 4);
  // Open on the left: the first four points of the closed frame, leaving the left side out.
  for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(strip.points[i].x == closed[i].x && strip.points[i].y == closed[i].y) << i;

  // Any other style yields no points.
  part.frameStyle = 3;
  EXPECT_EQ(statisticFrame(part).count, 0);
}

TEST(StatisticGeometry, DemonstratedBlockOfTenAnswers) {
  int32_t answers = 0;
  int32_t timeouts = 0;
  int32_t above = 0;
  int32_t below = 0;
  // Sums every area from 0 to 1136: the demonstrated mode gives 10 answers with three not correct,
  // and mode 2 gives none.
  for (GridArea area = 0; area <= 1136; ++area) {
    const AreaAnswers a = demonstratedAnswers(DemonstratedMode, area);
    answers += a.answers;
    timeouts += a.timeouts;
    above += a.above;
    below += a.below;
    EXPECT_EQ(demonstratedAnswers(2, area).answers, 0) << area;
  }
  EXPECT_EQ(answers, 10);
  EXPECT_EQ(demonstratedAnswers(DemonstratedMode, 18).timeouts, 1);  // F#2
  EXPECT_EQ(demonstratedAnswers(DemonstratedMode, 22).below, 1);     // F#3
  EXPECT_EQ(demonstratedAnswers(DemonstratedMode, 26).above, 1);     // F#4
  EXPECT_EQ(timeouts + above + below, 3);
}
