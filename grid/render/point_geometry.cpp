// Where the distance bar is drawn: a point's fill, cross, icon and outline, and the bar's scale.
#include "grid/render/point_geometry.h"

#include <iterator>

#include "grid/model/grid_tables.h"
#include "platform/rounding.h"

const BarLabel BarLabels[BarLabelCount] = {
    {"-12", 13.0, true, false},   {"-11", 54.4, false, false},  {"-10", 95.8, false, false},
    {"-9", 140.2, false, false},  {"-8", 181.6, false, false},  {"-7", 223.0, true, false},
    {"-6", 264.4, false, false},  {"-5", 306.8, false, false},  {"-4", 348.2, true, false},
    {"-3", 390.6, false, false},  {"-2", 432.0, false, false},  {"-1", 474.4, false, false},
    {"0", 519.8, true, true},
    {"+1", 557.2, false, false},  {"+2", 597.6, false, false},  {"+3", 639.0, false, false},
    {"+4", 679.4, true, false},   {"+5", 720.8, false, false},  {"+6", 761.2, false, false},
    {"+7", 802.6, true, false},   {"+8", 844.0, false, false},  {"+9", 885.4, false, false},
    {"+10", 923.8, false, false}, {"+11", 965.2, false, false}, {"+12", 1006.6, true, false},
};

namespace {

// Points lie every halfSteps / perHalfStep half-steps from -12 on.
struct PointSpacing {
  int32_t halfSteps;
  int32_t perHalfStep;
};
constexpr PointSpacing PointSpacings[] = {
    {0, 1},   // no sensitivity
    {12, 1},  // 1
    {6, 1},   // 2
    {3, 1},   // 3
    {2, 1},   // 4
    {1, 1},   // 5
    {1, 2},   // 6
    {1, 3},   // 7
    {1, 4},   // 8
    {1, 5},   // 9
    {1, 5},   // 10
    {1, 5},   // 11
    {1, 5},   // 12
};
static_assert(std::size(PointSpacings) == FinestGridSensitivity + 1);

// From 7 on, the inner points are filled flat up to the nearer half-step tick.
constexpr int32_t FirstFlatFillSensitivity = 7;
// From 6 on, the scale shows a fine tick at every point.
constexpr int32_t FirstFineTickSensitivity = 6;
// From 10 on, the reference's place beside its note decides two fills.
constexpr int32_t FirstReferenceSensitivity = 10;
constexpr int32_t ReferenceBelowNote = 0;
constexpr int32_t ReferenceOnNote = 1;
constexpr int32_t ReferenceAboveNote = 2;
constexpr int32_t AreasPerHalfStep = 3;
// The fifths between two ticks that change sides with the reference.
constexpr int32_t FarFifthBelowMiddle = 2;
constexpr int32_t FarFifthFromMiddleOn = 3;

// The scale, at the introduction's height.
constexpr PixelBox BarBand = {8, 283, 1044, 348};
constexpr int32_t BaselineY = 305;
constexpr float BaselineEndX = 1024.0f;  // 2.4 px beyond the last tick
constexpr int32_t TickBottom = 300;
constexpr int32_t TickTop = 310;
constexpr int32_t FineTickBottom = 304;
constexpr int32_t FineTickTop = 307;
constexpr int32_t LabelY = 285;
constexpr int32_t AccentedDistances[AccentedTickCount] = {-12, -7, -4, 0, 4, 7, 12};
constexpr int32_t CentreDistance = BarHalfSteps / 2;

long double barX(long double halfStepsFromLeft) { return BarLeftX + BarHalfStepPixels * halfStepsFromLeft; }

struct FillReach {
  long double from;
  long double to;
};

// A flat fill reaches from a point off a tick to the nearer tick; a point halfway keeps its cell.
FillReach flatFillReach(int32_t sensitivity, int32_t k, int32_t count, int32_t referenceArea, int64_t steps,
                        int32_t perHalfStep, long double lower, long double upper) {
  const int64_t whole = steps / perHalfStep;
  const int64_t fifth = steps % perHalfStep;
  const long double tickBelow = barX(static_cast<long double>(whole));
  const long double tickAbove = barX(static_cast<long double>(whole + 1));
  if (sensitivity >= FirstReferenceSensitivity) {
    // A reference off its note moves the ticks off the notes, so that a point two fifths from a tick
    // on the side toward the middle lies nearer to the farther note.
    const int32_t r = referenceSubPosition(sensitivity, referenceArea);
    const int32_t middle = (count - 1) / 2;
    if (k < middle && r == ReferenceAboveNote && fifth == FarFifthBelowMiddle) return {lower, tickAbove};
    if (k >= middle && r == ReferenceBelowNote && fifth == FarFifthFromMiddleOn) return {tickBelow, upper};
  }
  if (fifth == 0 || 2 * fifth == perHalfStep) return {lower, upper};
  if (2 * fifth < perHalfStep) return {tickBelow, upper};
  return {lower, tickAbove};
}

void addOutline(DistancePointPaint& paint, long double x, float y) {
  paint.outline[paint.outlineCount++] = {static_cast<float>(x), y};
}

}  // namespace

int32_t referenceSubPosition(int32_t sensitivity, int32_t referenceArea) {
  const AreaRange& range = gridAreaRange(sensitivity);
  const GridArea reference = static_cast<GridArea>(referenceArea);
  if (sensitivity < FirstReferenceSensitivity || reference < range.first || reference > range.last) {
    return ReferenceOnNote;
  }
  return static_cast<int32_t>((reference - range.first) % AreasPerHalfStep);
}

DistancePointPaint distancePointPaint(int32_t sensitivity, DistancePoint point, int32_t referenceArea, int32_t shiftY) {
  DistancePointPaint paint{};
  if (!isGridSensitivity(sensitivity)) return paint;
  const DistancePointRange& range = distancePointRange(sensitivity);
  if (point < range.first || point > range.last) return paint;
  const int32_t k = point - range.first;
  const int32_t count = range.last - range.first + 1;
  const PointSpacing spacing = PointSpacings[sensitivity];
  const int64_t steps = int64_t{k} * spacing.halfSteps;  // in 1/perHalfStep half-steps
  const long double centre = barX(static_cast<long double>(steps) / spacing.perHalfStep);
  const long double halfCell = BarHalfStepPixels * spacing.halfSteps / (2.0L * spacing.perHalfStep);
  const bool first = k == 0;
  const bool last = k == count - 1;
  const long double lower = first ? BarLeftX : centre - halfCell;
  const long double upper = last ? BarRightX : centre + halfCell;
  const float c = static_cast<float>(centre);
  paint.drawn = true;
  paint.y0 = static_cast<float>(PointCellBottom + shiftY);
  paint.y1 = static_cast<float>(PointCellTop + shiftY);

  if (first) {
    paint.quads[paint.quadCount++] = {static_cast<float>(BarLeftX), static_cast<float>(upper), true, false};
  } else if (last) {
    paint.quads[paint.quadCount++] = {static_cast<float>(lower), static_cast<float>(BarRightX), false, true};
  } else if (sensitivity < FirstFlatFillSensitivity) {
    paint.quads[paint.quadCount++] = {static_cast<float>(lower), c, false, true};
    paint.quads[paint.quadCount++] = {c, static_cast<float>(upper), true, false};
  } else {
    const FillReach reach = flatFillReach(sensitivity, k, count, referenceArea, steps, spacing.perHalfStep, lower, upper);
    paint.quads[paint.quadCount++] = {static_cast<float>(reach.from), c, true, true};
    paint.quads[paint.quadCount++] = {c, static_cast<float>(reach.to), true, true};
  }

  const int32_t crossCentre = platform::roundHalfEven32(centre);
  paint.crossX0 = crossCentre - PointCrossHalfWidth;
  paint.crossX1 = crossCentre + PointCrossHalfWidth;
  paint.icon = {paint.crossX0 - IconBesideCross, PointCellBottom + shiftY - IconBesideCross};

  // The outline follows the cell, never the widened fill; the end points leave the bar's end open.
  if (last) {
    addOutline(paint, BarRightX, paint.y1);
    addOutline(paint, lower, paint.y1);
    addOutline(paint, lower, paint.y0);
    addOutline(paint, BarRightX, paint.y0);
  } else {
    addOutline(paint, lower, paint.y0);
    addOutline(paint, upper, paint.y0);
    addOutline(paint, upper, paint.y1);
    addOutline(paint, lower, paint.y1);
    if (!first) addOutline(paint, lower, paint.y0);
  }
  return paint;
}

BarScale distanceBarScale(int32_t sensitivity, int32_t shiftY) {
  BarScale scale{};
  scale.band = {BarBand.x0, BarBand.y0 + shiftY, BarBand.x1, BarBand.y1 + shiftY};
  scale.baselineY = static_cast<float>(BaselineY + shiftY);
  scale.baselineX0 = static_cast<float>(BarLeftX);
  scale.baselineX1 = BaselineEndX;
  scale.tickY0 = static_cast<float>(TickBottom + shiftY);
  scale.tickY1 = static_cast<float>(TickTop + shiftY);
  for (int32_t i = 0; i < BarLabelCount; ++i) scale.halfStepTickX[i] = static_cast<float>(barX(i));
  scale.fineTickY0 = static_cast<float>(FineTickBottom + shiftY);
  scale.fineTickY1 = static_cast<float>(FineTickTop + shiftY);
  if (sensitivity >= FirstFineTickSensitivity && sensitivity <= FinestGridSensitivity) {
    const int32_t perHalfStep = PointSpacings[sensitivity].perHalfStep;
    scale.fineTickCount = BarHalfSteps * perHalfStep + 1;
    for (int32_t i = 0; i < scale.fineTickCount; ++i) {
      scale.fineTickX[i] = static_cast<float>(barX(static_cast<long double>(i) / perHalfStep));
    }
  }
  for (int32_t i = 0; i < AccentedTickCount; ++i) {
    scale.accentedTickX[i] = static_cast<float>(barX(AccentedDistances[i] + CentreDistance));
  }
  scale.labelY = static_cast<float>(LabelY + shiftY);
  return scale;
}
