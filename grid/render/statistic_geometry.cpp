// Where drawAreaStatisticBar draws an area's answers.
#include "grid/render/statistic_geometry.h"

#include <algorithm>
#include <iterator>

#include "grid/model/grid_tables.h"
#include "grid/render/area_layout.h"

const Colour StatisticColours[StatisticOutcomeCount] = {
    {1.0f, 0.0f, 0.0f, 0.6f},  // below the target: red
    {0.0f, 1.0f, 0.0f, 0.6f},  // correct: green
    {1.0f, 1.0f, 0.0f, 0.6f},  // above the target: yellow
    {1.0f, 1.0f, 1.0f, 0.6f},  // timed out: white
};

namespace {

// The C6 bar of these sensitivities leaves its right side open like a row-break part.
constexpr int32_t OpenC6Sensitivities[] = {3, 4, QuarterToneSensitivity};

bool hasOpenC6(int32_t sensitivity) {
  return std::find(std::begin(OpenC6Sensitivities), std::end(OpenC6Sensitivities), sensitivity) !=
         std::end(OpenC6Sensitivities);
}

AreaPaint cellsOf(int32_t sensitivity, GridArea area) {
  if (sensitivity <= QuarterToneSensitivity) return pitchCells(sensitivity, area);
  if (sensitivity == ThirdsLayoutSensitivity) return grid33Cells(area);
  if (sensitivity == QuartersSensitivity) return grid25Cells(area);
  return grid33Cells(thirdsCellArea(sensitivity, area));
}

StatisticBarPart partOf(const AreaCell& cell) {
  return {cellLeft(cell), cellRight(cell), cell.y0, cell.y1, FrameClosed, cell.badge};
}

// Sensitivities 1 to 6 leave a frame open where the area meets a row break or the grid's end.
void setCoarseFrames(StatisticBarLayout& layout, int32_t sensitivity, GridArea area) {
  if (layout.partCount == StatisticPartCapacity) {
    layout.parts[0].frameStyle = FrameOpenRight;
    layout.parts[1].frameStyle = FrameOpenLeft;
    if (sensitivity == QuarterToneSensitivity) {
      layout.parts[0].x1 = GridRight;
      layout.parts[1].x0 = GridLeft;
    }
    return;
  }
  if (area == gridAreaRange(sensitivity).last && hasOpenC6(sensitivity)) layout.parts[0].frameStyle = FrameOpenRight;
}

}  // namespace

StatisticBarLayout statisticBarLayout(int32_t sensitivity, GridArea area) {
  StatisticBarLayout layout{StatisticLookup::NoParts, 0, {}};
  if (!isGridSensitivity(sensitivity)) return layout;
  const AreaPaint paint = cellsOf(sensitivity, area);
  if (paint.cellCount == 0) return layout;
  layout.lookup = StatisticLookup::Parts;
  for (int32_t i = 0; i < paint.cellCount; ++i) layout.parts[layout.partCount++] = partOf(paint.cells[i]);
  if (sensitivity <= QuarterToneSensitivity) setCoarseFrames(layout, sensitivity, area);
  return layout;
}

StatisticShares statisticShares(int32_t answers, int32_t timeouts, int32_t above, int32_t below) {
  StatisticShares result{false, {}};
  if (answers <= 0) return result;
  const double total = answers;
  // Widened so that counters near the 32-bit limits cannot overflow the difference.
  const int64_t correct = int64_t{answers} - timeouts - above - below;
  const double counts[StatisticOutcomeCount] = {static_cast<double>(below), static_cast<double>(correct),
                                                static_cast<double>(above), static_cast<double>(timeouts)};
  for (int32_t i = 0; i < StatisticOutcomeCount; ++i) result.shares[i] = std::clamp(counts[i] / total, 0.0, 1.0);
  result.drawn = true;
  return result;
}

StackedBoundaries stackedBoundaries(const StatisticShares& shares, int32_t y0, int32_t y1) {
  StackedBoundaries result{};
  const long double height = static_cast<long double>(y1) - y0;
  long double sum = 0.0L;
  result.y[0] = static_cast<float>(y0);
  for (int32_t i = 0; i < StatisticOutcomeCount; ++i) {
    sum = std::min(sum + static_cast<long double>(shares.shares[i]), 1.0L);
    result.y[i + 1] = static_cast<float>(y0 + height * sum);
  }
  return result;
}

FrameStrip statisticFrame(const StatisticBarPart& part) {
  // A strip runs 2 px inside the fill, 1 px at the top and at an open right side.
  const int32_t left = part.x0 + OutlineBottomInset;
  const int32_t right = part.x1 - OutlineBottomInset;
  const int32_t openRight = part.x1 - OutlineTopInset;
  const int32_t bottom = part.y0 + OutlineBottomInset;
  const int32_t top = part.y1 - OutlineTopInset;
  switch (part.frameStyle) {
    case FrameOpenRight:
      return {4, {{openRight, top}, {left, top}, {left, bottom}, {openRight, bottom}}};
    case FrameClosed:
      return {5, {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}}};
    case FrameOpenLeft:
      return {4, {{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
    default:  // any other style draws no frame
      return {0, {}};
  }
}

namespace {

struct DemonstratedArea {
  GridArea area;
  AreaAnswers answers;
};
constexpr DemonstratedArea DemonstratedAreas[] = {
    {18, {1, 1, 0, 0}},  // F#2 timed out
    {22, {1, 0, 0, 1}},  // F#3 answered below
    {24, {1, 0, 0, 0}},  // C4 correct
    {25, {1, 0, 0, 0}},  // D#4 correct
    {26, {1, 0, 1, 0}},  // F#4 answered above
    {27, {1, 0, 0, 0}},  // A4 correct
    {28, {1, 0, 0, 0}},  // C5 correct
    {29, {1, 0, 0, 0}},  // D#5 correct
    {30, {1, 0, 0, 0}},  // F#5 correct
    {32, {1, 0, 0, 0}},  // C6 correct
};
constexpr int32_t DemonstratedAnswerCount = 10;
static_assert(std::size(DemonstratedAreas) == DemonstratedAnswerCount);

}  // namespace

AreaAnswers demonstratedAnswers(int32_t mode, GridArea area) {
  if (mode != DemonstratedMode) return {};
  for (const DemonstratedArea& entry : DemonstratedAreas) {
    if (entry.area == area) return entry.answers;
  }
  return {};
}
