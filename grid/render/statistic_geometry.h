// Where drawAreaStatisticBar draws an area's answers: the bar parts, the shares and the stacked boundaries.
#pragma once

#include <cstdint>

#include "grid/model/grid_areas.h"
#include "grid/render/area_geometry.h"
#include "shell/ui/shapes.h"

// Which sides of a bar part's frame are drawn: the side at a row break stays open.
enum FrameStyle : int32_t {
  FrameOpenRight = 0,
  FrameClosed = 1,
  FrameOpenLeft = 2,
};

struct StatisticBarPart {
  int32_t x0;
  int32_t x1;
  int32_t y0;  // the row's band
  int32_t y1;
  int32_t frameStyle;
  PixelPoint badge;
};

enum class StatisticLookup : uint8_t {
  Parts,    // one part, or two for an area in two rows (the lower row's first)
  NoParts,  // not an area of this sensitivity (at 8 too, as the area painter has it), or no sensitivity
};
inline constexpr int32_t StatisticPartCapacity = 2;
struct StatisticBarLayout {
  StatisticLookup lookup;
  int32_t partCount;
  StatisticBarPart parts[StatisticPartCapacity];
};
// The parts stand where drawGridArea fills the area (sensitivities 9 to 12 in the cells of 7), except
// that at sensitivity 6 the C3, C4 and C5 parts reach the row ends.
StatisticBarLayout statisticBarLayout(int32_t sensitivity, GridArea area);

// The four outcomes stacked from the bottom: below, correct, above, timed out.
inline constexpr int32_t StatisticOutcomeCount = 4;
enum StatisticOutcome : int32_t {
  OutcomeBelow = 0,
  OutcomeCorrect = 1,
  OutcomeAbove = 2,
  OutcomeTimedOut = 3,
};
extern const Colour StatisticColours[StatisticOutcomeCount];
inline constexpr Colour StatisticFrameBlue = {0.0f, 0.0f, 1.0f, 1.0f};

// Each share is its count over the answers, kept within 0..1; no answers draw nothing.
struct StatisticShares {
  bool drawn;
  double shares[StatisticOutcomeCount];
};
StatisticShares statisticShares(int32_t answers, int32_t timeouts, int32_t above, int32_t below);

// y of the boundaries b0 (y0) .. b4 between the stacked quads, in extended precision then single.
// Inconsistent counters never push a boundary above y1.
struct StackedBoundaries {
  float y[StatisticOutcomeCount + 1];
};
StackedBoundaries stackedBoundaries(const StatisticShares& shares, int32_t y0, int32_t y1);

// The frame's line strip by style; no points for any other style.
struct FrameStrip {
  int32_t count;
  PixelPoint points[OutlinePointCapacity];
};
FrameStrip statisticFrame(const StatisticBarPart& part);

// The introduction's demonstrated block at 300 cents: ten answers, one per area, in mode 1.
struct AreaAnswers {
  int32_t answers;
  int32_t timeouts;
  int32_t above;
  int32_t below;
};
inline constexpr int32_t DemonstratedMode = 1;
// The answers of an area in the demonstration; none for every other area and mode.
AreaAnswers demonstratedAnswers(int32_t mode, GridArea area);
