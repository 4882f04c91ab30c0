// The distance bar's geometry: every sensitivity's cells, fills, crosses and outlines, and the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "grid/render/point_geometry.h"

namespace {

// With no shift the cell spans y 293 to 338 and the icon sits at y 273; every y expectation below
// adds the shift to these bases.
constexpr int32_t IntroductionShift = 0;
// Added to every y, so at this shift the cell runs from 141 to 186, the values the end-point test
// checks directly.
constexpr int32_t ExerciseShift = -152;  // the Pelmora Test's bar lies 152 px lower
// An absolute tolerance in pixels, used for x values such as 32.14 that float arithmetic does not
// hit exactly; y values and integer fields are compared exactly.
constexpr float Tolerance = 0.001f;

// Reads outline[0] before checking outlineCount, so callers pass only a paint already asserted as
// drawn; it then scans just the first outlineCount vertices.
float minX(const DistancePointPaint& paint) {
  float x = paint.outline[0].x;
  for (int32_t i = 1; i < paint.outlineCount; ++i) x = std::min(x, paint.outline[i].x);
  return x;
}
// Same scan as minX for the largest x, with the same need for a drawn paint.
float maxX(const DistancePointPaint& paint) {
  float x = paint.outline[0].x;
  for (int32_t i = 1; i < paint.outlineCount; ++i) x = std::max(x, paint.outline[i].x);
  return x;
}

// The fill's extent: from the first quad's left to the last quad's right.
float fillFrom(const DistancePointPaint& paint) { return paint.quads[0].x0; }
// Indexes quadCount - 1, so it assumes at least one quad; the flat-fill test asserts two before
// calling it.
float fillTo(const DistancePointPaint& paint) { return paint.quads[paint.quadCount - 1].x1; }

}  // namespace

// The first, middle and last point of every sensitivity, at both bar heights.
TEST(PointGeometry, CellsOfEverySensitivity) {
  // One expected cell per row: lower and upper are the outline's x extent, crossX0 the cross's
  // left edge.
  struct Case {
    int32_t sensitivity;
    DistancePoint point;
    float lower, upper;  // the cell along the bar
    int32_t crossX0;
  };
  // Points are numbered on from one sensitivity to the next: sensitivity 1 has 1 to 3, 2 has 4 to
  // 8, 3 has 9 to 17, and so on. At sensitivity 1 the bar from 28 to 1021.6 holds two 496.8 px
  // cells plus two half cells, so the first cell ends at 276.4. Sensitivities 9 to 12 share one
  // layout of 121 points.
  const Case cases[] = {
      {1, 1, 28.0f, 276.4f, 18},       {1, 2, 276.4f, 773.2f, 515},     {1, 3, 773.2f, 1021.6f, 1012},
      {2, 4, 28.0f, 152.2f, 18},       {2, 6, 400.6f, 649.0f, 515},     {2, 8, 897.4f, 1021.6f, 1012},
      {3, 9, 28.0f, 90.1f, 18},        {3, 13, 462.7f, 586.9f, 515},    {3, 17, 959.5f, 1021.6f, 1012},
      {4, 18, 28.0f, 69.4f, 18},       {4, 24, 483.4f, 566.2f, 515},    {4, 30, 980.2f, 1021.6f, 1012},
      {5, 31, 28.0f, 48.7f, 18},       {5, 43, 504.1f, 545.5f, 515},    {5, 55, 1000.9f, 1021.6f, 1012},
      {6, 56, 28.0f, 38.35f, 18},      {6, 80, 514.45f, 535.15f, 515},  {6, 104, 1011.25f, 1021.6f, 1012},
      {7, 105, 28.0f, 34.9f, 18},      {7, 141, 517.9f, 531.7f, 515},   {7, 177, 1014.7f, 1021.6f, 1012},
      {8, 178, 28.0f, 33.175f, 18},    {8, 226, 519.625f, 529.975f, 515}, {8, 274, 1016.425f, 1021.6f, 1012},
      {9, 275, 28.0f, 32.14f, 18},     {9, 335, 520.66f, 528.94f, 515}, {9, 395, 1017.46f, 1021.6f, 1012},
      {10, 396, 28.0f, 32.14f, 18},    {10, 456, 520.66f, 528.94f, 515}, {10, 516, 1017.46f, 1021.6f, 1012},
      {11, 517, 28.0f, 32.14f, 18},    {11, 577, 520.66f, 528.94f, 515}, {11, 637, 1017.46f, 1021.6f, 1012},
      {12, 638, 28.0f, 32.14f, 18},    {12, 698, 520.66f, 528.94f, 515}, {12, 758, 1017.46f, 1021.6f, 1012},
  };
  // The x values must not change with the shift, so every case runs at both heights.
  for (const int32_t shift : {IntroductionShift, ExerciseShift}) {
    for (const Case& c : cases) {
      const std::string where = "sensitivity " + std::to_string(c.sensitivity) + " point " + std::to_string(c.point) +
                                " shift " + std::to_string(shift);
      const DistancePointPaint paint = distancePointPaint(c.sensitivity, c.point, 1, shift);
      // ASSERT ends the test here, before minX and maxX read the outline of an undrawn paint.
      ASSERT_TRUE(paint.drawn) << where;
      EXPECT_FLOAT_EQ(paint.y0, 293.0f + shift) << where;
      EXPECT_FLOAT_EQ(paint.y1, 338.0f + shift) << where;
      EXPECT_NEAR(minX(paint), c.lower, Tolerance) << where;
      EXPECT_NEAR(maxX(paint), c.upper, Tolerance) << where;
      // The cross is the rounded cell centre less 10, 20 px wide: centre 524.8 rounds to 525,
      // giving 515 to 535.
      EXPECT_EQ(paint.crossX0, c.crossX0) << where;
      EXPECT_EQ(paint.crossX1, c.crossX0 + 20) << where;
      // The icon sits 20 px left of the cross and 20 px above the cell's top.
      EXPECT_EQ(paint.icon.x, c.crossX0 - 20) << where;
      EXPECT_EQ(paint.icon.y, 273 + shift) << where;
      // The end points' outlines stay open at the bar's ends; inner ones are closed.
      const bool end = c.crossX0 != 515;
      // Telling end points apart by crossX0 works only because the table lists just first, middle
      // and last points. A closed outline takes one more vertex than an open one.
      EXPECT_EQ(paint.outlineCount, end ? 4 : 5) << where;
    }
  }
}

// Both end points here are drawn at the exercise height.
TEST(PointGeometry, EndPointsAreShadedHalfCellsOpenAtTheBarsEnds) {
  const DistancePointPaint first = distancePointPaint(1, 1, 1, ExerciseShift);
  // One quad, full at the bar's left end and fading towards the cell's right border.
  ASSERT_EQ(first.quadCount, 1);
  EXPECT_FLOAT_EQ(first.quads[0].x0, 28.0f);
  EXPECT_TRUE(first.quads[0].fullAtX0);
  EXPECT_FALSE(first.quads[0].fullAtX1);
  // The outline starts and ends on the bar's left end, at the cell's top and bottom, leaving that
  // side open.
  EXPECT_FLOAT_EQ(first.outline[0].x, 28.0f);
  EXPECT_FLOAT_EQ(first.outline[0].y, 141.0f);
  EXPECT_FLOAT_EQ(first.outline[3].x, 28.0f);
  EXPECT_FLOAT_EQ(first.outline[3].y, 186.0f);

  // The last point of sensitivity 12, given a reference of its own sensitivity, mirrors the first.
  const DistancePointPaint last = distancePointPaint(12, 758, 989, ExerciseShift);
  ASSERT_EQ(last.quadCount, 1);
  EXPECT_FLOAT_EQ(last.quads[0].x1, 1021.6f);
  EXPECT_FALSE(last.quads[0].fullAtX0);
  EXPECT_TRUE(last.quads[0].fullAtX1);
  // Mirrored, the outline begins at the bottom right and ends at the top right.
  EXPECT_FLOAT_EQ(last.outline[0].x, 1021.6f);
  EXPECT_FLOAT_EQ(last.outline[0].y, 186.0f);
  EXPECT_FLOAT_EQ(last.outline[3].x, 1021.6f);
  EXPECT_FLOAT_EQ(last.outline[3].y, 141.0f);

  // An inner point at the coarse sensitivities fades from its centre to both borders.
  const DistancePointPaint centre = distancePointPaint(1, 2, 1, IntroductionShift);
  // The two quads meet at the cell centre 524.8, each full there and faded at its own border.
  ASSERT_EQ(centre.quadCount, 2);
  EXPECT_NEAR(centre.quads[0].x0, 276.4f, Tolerance);
  EXPECT_NEAR(centre.quads[0].x1, 524.8f, Tolerance);
  EXPECT_FALSE(centre.quads[0].fullAtX0);
  EXPECT_TRUE(centre.quads[0].fullAtX1);
  EXPECT_TRUE(centre.quads[1].fullAtX0);
  EXPECT_FALSE(centre.quads[1].fullAtX1);
}

// From sensitivity 7 on, an inner point off a tick is filled flat up to the nearer tick; its outline
// keeps the cell.
TEST(PointGeometry, FlatFillsReachTheNearerTick) {
  struct Case {
    int32_t sensitivity;
    DistancePoint point;
    int32_t reference;
    float fillFrom, fillTo, cellFrom, cellTo;
  };
  // The fill runs from the far side of the cell to the nearer tick, with ticks every 20.7 px from
  // 28. At sensitivity 8, point 181 has the cell 53.875 to 64.225; the nearer tick is 69.4, so the
  // fill ends there.
  const Case cases[] = {
      {7, 106, 1, 28.0f, 48.7f, 34.9f, 48.7f},        // a third above -12: down to it
      {7, 107, 1, 48.7f, 69.4f, 48.7f, 62.5f},        // two thirds: up to -11
      {7, 108, 1, 62.5f, 76.3f, 62.5f, 76.3f},        // on -11
      {8, 179, 1, 28.0f, 43.525f, 33.175f, 43.525f},
      {8, 180, 1, 43.525f, 53.875f, 43.525f, 53.875f},  // halfway: its own cell
      {8, 181, 1, 53.875f, 69.4f, 53.875f, 64.225f},
      {9, 277, 1, 28.0f, 48.7f, 40.42f, 48.7f},       // two fifths: down
      {9, 278, 1, 48.7f, 69.4f, 48.7f, 56.98f},       // three fifths: up
      // Sensitivity 10: the reference's place beside its note moves two kinds of fifths.
      {10, 459, 695, 524.8f, 553.78f, 545.5f, 553.78f},  // reference below its note
      {10, 459, 696, 545.5f, 566.2f, 545.5f, 553.78f},   // on it
      {10, 459, 697, 545.5f, 566.2f, 545.5f, 553.78f},   // above it
      {10, 453, 697, 495.82f, 524.8f, 495.82f, 504.1f},
      {10, 453, 695, 483.4f, 504.1f, 495.82f, 504.1f},
      {10, 398, 697, 40.42f, 69.4f, 40.42f, 48.7f},
      {10, 398, 696, 28.0f, 48.7f, 40.42f, 48.7f},
      {11, 580, 842, 524.8f, 553.78f, 545.5f, 553.78f},
      {12, 701, 989, 524.8f, 553.78f, 545.5f, 553.78f},
      {12, 701, 990, 545.5f, 566.2f, 545.5f, 553.78f},
      // A reference of another sensitivity reads as on its note, the layout of sensitivity 9.
      {10, 459, 692, 545.5f, 566.2f, 545.5f, 553.78f},
      {10, 459, 693, 545.5f, 566.2f, 545.5f, 553.78f},
      {10, 453, 694, 483.4f, 504.1f, 495.82f, 504.1f},
      {10, 459, 842, 545.5f, 566.2f, 545.5f, 553.78f},
      {12, 701, 1, 545.5f, 566.2f, 545.5f, 553.78f},
  };
  for (const Case& c : cases) {
    const std::string where = "sensitivity " + std::to_string(c.sensitivity) + " point " + std::to_string(c.point) +
                              " reference " + std::to_string(c.reference);
    const DistancePointPaint paint = distancePointPaint(c.sensitivity, c.point, c.reference, ExerciseShift);
    ASSERT_TRUE(paint.drawn) << where;
    // Flat fills still come as two quads; the check covers three of their four edges.
    ASSERT_EQ(paint.quadCount, 2) << where;
    EXPECT_TRUE(paint.quads[0].fullAtX0 && paint.quads[0].fullAtX1 && paint.quads[1].fullAtX0) << where;
    EXPECT_NEAR(fillFrom(paint), c.fillFrom, Tolerance) << where;
    EXPECT_NEAR(fillTo(paint), c.fillTo, Tolerance) << where;
    EXPECT_NEAR(minX(paint), c.cellFrom, Tolerance) << where;
    EXPECT_NEAR(maxX(paint), c.cellTo, Tolerance) << where;
  }
}

// The result is 0, 1 or 2 for a reference below, on or above its note. The cases show sensitivity
// 10's references from 695 to 841.
TEST(PointGeometry, ReferenceSubPosition) {
  EXPECT_EQ(referenceSubPosition(10, 695), 0);
  EXPECT_EQ(referenceSubPosition(10, 696), 1);
  EXPECT_EQ(referenceSubPosition(10, 697), 2);
  EXPECT_EQ(referenceSubPosition(10, 841), 2);
  EXPECT_EQ(referenceSubPosition(11, 843), 1);
  EXPECT_EQ(referenceSubPosition(12, 1135), 2);
  // Any reference outside the sensitivity's own range, including 0 and negatives, gives 1. That is
  // why the foreign rows of the flat-fill table match the layout for 696.
  for (const int32_t foreign : {692, 693, 694, 1, 0, -5, 842, 1136}) {
    EXPECT_EQ(referenceSubPosition(10, foreign), 1) << foreign;
  }
}

// crossX0 is the rounded centre less 10: 131.5 goes to 132, giving 122, and 338.5 goes to the even
// 338, giving 328.
TEST(PointGeometry, CrossesRoundHalvesToEven) {
  // Centres ending in .5 at sensitivities 6 and 8.
  struct Case { int32_t sensitivity; DistancePoint point; int32_t crossX0; };
  const Case cases[] = {
      {6, 61, 122},   // 131.5 -> 132
      {6, 71, 328},   // 338.5 -> 338
      {6, 81, 536},   // 545.5 -> 546
      {6, 91, 742},   // 752.5 -> 752
      {6, 101, 950},  // 959.5 -> 960
      {8, 180, 39},   // 48.7 -> 49
  };
  // Reference 1 and shift 0 are enough, since only the x rounding is under test.
  for (const Case& c : cases) {
    EXPECT_EQ(distancePointPaint(c.sensitivity, c.point, 1, 0).crossX0, c.crossX0) << c.point;
  }
}

// Point 517 already belongs to sensitivity 11, so at 10 it draws nothing. Point 0 and the
// sensitivities 0 and 13 also give drawn false.
TEST(PointGeometry, PointsOfAnotherSensitivityDrawNothing) {
  EXPECT_FALSE(distancePointPaint(1, 4, 1, 0).drawn);
  EXPECT_FALSE(distancePointPaint(12, 396, 1, 0).drawn);
  EXPECT_FALSE(distancePointPaint(10, 517, 696, 0).drawn);
  EXPECT_FALSE(distancePointPaint(5, 0, 1, 0).drawn);
  EXPECT_FALSE(distancePointPaint(0, 2, 1, 0).drawn);
  EXPECT_FALSE(distancePointPaint(13, 2, 1, 0).drawn);
}

// The band, from 8 to 1044, reaches past the bar's ends at 28 and 1021.6 on both sides.
TEST(BarScale, TicksBandAndLabelsAtBothHeights) {
  for (const int32_t shift : {IntroductionShift, ExerciseShift}) {
    const BarScale scale = distanceBarScale(9, shift);
    EXPECT_EQ(scale.band.x0, 8);
    EXPECT_EQ(scale.band.x1, 1044);
    EXPECT_EQ(scale.band.y0, 283 + shift);
    EXPECT_EQ(scale.band.y1, 348 + shift);
    EXPECT_FLOAT_EQ(scale.baselineY, 305.0f + shift);
    EXPECT_FLOAT_EQ(scale.baselineX1, 1024.0f);
    EXPECT_FLOAT_EQ(scale.tickY0, 300.0f + shift);
    EXPECT_FLOAT_EQ(scale.tickY1, 310.0f + shift);
    EXPECT_FLOAT_EQ(scale.fineTickY0, 304.0f + shift);
    EXPECT_FLOAT_EQ(scale.fineTickY1, 307.0f + shift);
    EXPECT_FLOAT_EQ(scale.labelY, 285.0f + shift);
  }
  const BarScale scale = distanceBarScale(9, ExerciseShift);
  // Half-step ticks lie 41.4 px apart, the bar's 993.6 px over 24 steps, so index 12 is the
  // centre.
  EXPECT_FLOAT_EQ(scale.halfStepTickX[0], 28.0f);
  EXPECT_NEAR(scale.halfStepTickX[12], 524.8f, Tolerance);
  EXPECT_NEAR(scale.halfStepTickX[24], 1021.6f, Tolerance);
  // Sensitivity 9's 121 points split the 993.6 px bar into 120 gaps of 8.28.
  EXPECT_NEAR(scale.fineTickX[1] - scale.fineTickX[0], 8.28f, Tolerance);
  const float accented[] = {28.0f, 235.0f, 359.2f, 524.8f, 690.4f, 814.6f, 1021.6f};
  for (int32_t i = 0; i < AccentedTickCount; ++i) EXPECT_NEAR(scale.accentedTickX[i], accented[i], Tolerance) << i;

  // One fine tick per point from 6 on; none at 1 to 5 or outside 1..12.
  const int32_t fineTicks[] = {0, 0, 0, 0, 0, 0, 49, 73, 97, 121, 121, 121, 121, 0};
  // The table is indexed by sensitivity from 0 to 13. Its non-zero counts equal the point counts
  // of sensitivities 6 to 12.
  for (int32_t s = 0; s <= 13; ++s) EXPECT_EQ(distanceBarScale(s, 0).fineTickCount, fineTicks[s]) << s;

  // The seven accented distances are large; "0" alone is blue.
  int32_t large = 0;
  int32_t centre = 0;
  // The loop counts the label flags over the whole table.
  for (const BarLabel& label : BarLabels) {
    large += label.large ? 1 : 0;
    centre += label.centre ? 1 : 0;
  }
  EXPECT_EQ(large, 7);
  EXPECT_EQ(centre, 1);
  // Index 12 matches the centre half-step tick at 524.8.
  EXPECT_STREQ(BarLabels[12].text, "0");
  EXPECT_TRUE(BarLabels[12].centre);
}
