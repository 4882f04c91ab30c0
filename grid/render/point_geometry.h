// Where the distance bar is drawn: a point's fill, cross, icon and outline, and the bar's scale.
#pragma once

#include <cstdint>

#include "grid/model/distance_bar.h"
#include "grid/render/area_geometry.h"

// The introduction's bar; an instance moves every y by its barDrawShiftY (the test's lies 152 px lower).
// Distance d half-steps from the reference lies at x = 28 + 41.4 (d + 12).
inline constexpr long double BarLeftX = 28.0L;
inline constexpr long double BarRightX = 1021.6L;
inline constexpr long double BarHalfStepPixels = 41.4L;
inline constexpr int32_t BarHalfSteps = 24;           // -12 .. +12
inline constexpr int32_t PointCellBottom = 293;
inline constexpr int32_t PointCellTop = 338;
inline constexpr int32_t PointCrossHalfWidth = 10;    // the cross's box is 20 px wide at every sensitivity
inline constexpr int32_t PointCrossLineWidth = 2;
inline constexpr int32_t IconBesideCross = 20;        // the icon's corner lies this far left of and below the box
inline constexpr float PointMarkDepth = -5.0f;        // the cross and the scale's lines and texts

struct BarPoint {
  float x;
  float y;
};

// A fill quad over the cell's height, each side in the fill colour or in FadeWhite.
struct PointFillQuad {
  float x0;
  float x1;
  bool fullAtX0;
  bool fullAtX1;
};
inline constexpr int32_t PointFillQuadCapacity = 2;

struct DistancePointPaint {
  bool drawn;  // false for a point outside the sensitivity's range
  float y0;    // the cell's height
  float y1;
  int32_t quadCount;
  PointFillQuad quads[PointFillQuadCapacity];
  int32_t crossX0;  // the cross's box: the centre rounded to a whole pixel, halves to even, +-10
  int32_t crossX1;
  PixelPoint icon;  // lower left corner of an icon beside the cross
  int32_t outlineCount;
  BarPoint outline[OutlinePointCapacity];
};

// The paint of a point at a sensitivity 1..12 (10 to 12 in the cells of 9), with the instance's
// reference area and bar shift.
DistancePointPaint distancePointPaint(int32_t sensitivity, DistancePoint point, int32_t referenceArea, int32_t shiftY);

// Where the reference lies from its note at sensitivities 10 to 12: 0 below it, 1 on it, 2 above it.
// A reference that is no area of the sensitivity (it may still belong to the previous block's)
// reads as 1, the layout of sensitivity 9.
int32_t referenceSubPosition(int32_t sensitivity, int32_t referenceArea);

// --- the scale ----------------------------------------------------------------------------------
inline constexpr int32_t BarLabelCount = BarHalfSteps + 1;
inline constexpr int32_t AccentedTickCount = 7;                // -12, -7, -4, 0, +4, +7, +12
inline constexpr int32_t FineTickCapacity = BarHalfSteps * 5 + 1;  // fifths of a half-step
inline constexpr int32_t AccentedTickWidth = 3;

struct BarLabel {
  const char* text;
  double x;
  bool large;   // the accented distances in Times Roman 24
  bool centre;  // "0", in blue
};
extern const BarLabel BarLabels[BarLabelCount];

struct BarScale {
  PixelBox band;        // the white band
  float baselineY;
  float baselineX0;
  float baselineX1;
  float tickY0;         // half-step and accented ticks
  float tickY1;
  float halfStepTickX[BarLabelCount];
  float fineTickY0;
  float fineTickY1;
  int32_t fineTickCount;  // 0 at sensitivities 1 to 5 and outside 1..12
  float fineTickX[FineTickCapacity];
  float accentedTickX[AccentedTickCount];
  float labelY;
};
BarScale distanceBarScale(int32_t sensitivity, int32_t shiftY);
