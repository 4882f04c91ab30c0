// The figure's frame choice and the ellipse's points, without a window.
#include <gtest/gtest.h>

#include <vector>

#include "shell/media/figure.h"

namespace {

// Cases show a cycle of 38: 39 gives 1 and 76 gives 0, while a negative frame binds nothing unless
// it is a multiple of 38, as -38 still gives 0.
TEST(MediaFigureFrame, FrameNumbersWrapEvery38AndNegativeOnesBindNothing) {
  struct Case {
    int32_t frame, index;
  };
  const Case cases[] = {{0, 0}, {38, 0}, {76, 0}, {37, 37}, {39, 1}, {-38, 0}, {-1, NoFigureFrame},
                        {-37, NoFigureFrame}};
  for (const Case& c : cases) EXPECT_EQ(figureFrameIndex(c.frame), c.index) << c.frame;
}

std::vector<EllipsePoint> ellipse(int32_t x, int32_t y, int32_t count, double rx, double ry) {
  std::vector<EllipsePoint> points;
  EllipseWalk walk = startEllipse(count);
  for (int32_t i = 0; i < count; ++i) points.push_back(nextEllipsePoint(walk, x, y, rx, ry));
  return points;
}

TEST(MediaEllipse, FourPointsCounterClockwiseFromThePositiveXAxis) {
  const std::vector<EllipsePoint> points = ellipse(100, 100, 4, 10.0, 5.0);
  // Radii 10 and 5 around (100, 100): the first point is at x + rx, the second at y + ry, then the
  // opposite sides in the same turn.
  const EllipsePoint expected[] = {{110, 100}, {100, 105}, {90, 100}, {100, 95}};
  ASSERT_EQ(points.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(points[i].y, expected[i].y, 1e-4) << i;
  }
}

TEST(MediaEllipse, ManyPointsStayOnTheEllipse) {
  for (int32_t count : {30, 100}) {
    for (const EllipsePoint& p : ellipse(300, 200, count, 80.0, 40.0)) {
      // Scaled to the unit circle, so any point on the ellipse, such as (380, 200) with u = 1 and
      // v = 0, sums to 1.
      const double u = (p.x - 300) / 80.0, v = (p.y - 200) / 40.0;
      EXPECT_NEAR(u * u + v * v, 1.0, 1e-5);
    }
  }
}

}  // namespace
