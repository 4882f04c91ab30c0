// The one numbering of grid areas over all sensitivities: each area's sensitivity, note, cents offset,
// octave rows and its stand-ins at sensitivities 7 and 9.
#include "grid/model/grid_areas.h"

#include <iterator>

#include "grid/model/grid_tables.h"

namespace {

constexpr AreaRange AreaRanges[] = {
    {0, 0, 0, 0, 0, {0, 0, 0, 0}},                  // no sensitivity: no areas
    {2, 6, 1, 1, 12, {0, 0, 0, 0}},                 // 1: 1200 cents
    {7, 15, 2, 1, 6, {0, 0, 0, 0}},                 // 2: 600
    {16, 32, 4, 1, 3, {0, 0, 0, 0}},                // 3: 300
    {33, 57, 6, 1, 2, {0, 0, 0, 0}},                // 4: 200
    {58, 106, 12, 1, 1, {0, 0, 0, 0}},              // 5: 100
    {107, 203, 24, 2, 1, {0, 50, 0, 0}},            // 6: 50, the note and the quarter tone above it
    {204, 350, 36, 3, 1, {-33, 0, 33, 0}},          // 7: 33
    {351, 547, 48, 4, 1, {-50, -25, 0, 25}},        // 8: 25, the quarter tone below belongs to the note
    {548, 694, 36, 3, 1, {-20, 0, 20, 0}},          // 9: 20
    {695, 841, 36, 3, 1, {-16, 0, 16, 0}},          // 10: 16
    {842, 988, 36, 3, 1, {-12, 0, 12, 0}},          // 11: 12
    {989, 1135, 36, 3, 1, {-7, 0, 7, 0}},           // 12: 7
};
static_assert(std::size(AreaRanges) == FinestGridSensitivity + 1);
static_assert(AreaRanges[FinestGridSensitivity].last == LastGridArea);

// Sensitivity 8 ends on C6 + 50 cents, not on the -50 area of C#6 that its pattern would give.
constexpr GridArea QuarterToneAboveC6 = 547;
constexpr int32_t QuarterToneCents = 50;

// Notes that are the upper C of one row and the lower C of the next: C3, C4, C5.
constexpr int32_t HalfStepsPerOctave = 12;
constexpr int32_t SensitivityOfQuarterTonesAbove = 6;  // its +50 areas after an inner C lie in the upper row
constexpr int32_t SensitivityOfQuarterTonesBelow = 8;  // its -50 areas before an inner C# lie in both

bool isInnerC(int32_t note) {
  return note > GridLowestNote && note < GridHighestNote && (note - GridLowestNote) % HalfStepsPerOctave == 0;
}

// Row 0..3 whose octave holds the note; a note on an inner C gives the lower of its two rows.
int32_t lowerRowOfNote(int32_t note) {
  const int32_t row = (note - GridLowestNote - 1) / HalfStepsPerOctave;
  return row < 0 ? 0 : row;
}

}  // namespace

const AreaRange& gridAreaRange(int32_t sensitivity) {
  return AreaRanges[isGridSensitivity(sensitivity) ? sensitivity : NoGridSensitivity];
}

int32_t sensitivityOfArea(GridArea area) {
  if (!isGridArea(area)) return NoGridSensitivity;
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    if (area <= AreaRanges[s].last) return s;
  }
  return NoGridSensitivity;
}

AreaPitch areaPitch(GridArea area) {
  const int32_t s = sensitivityOfArea(area);
  if (s == NoGridSensitivity) return {0, 0};
  if (area == QuarterToneAboveC6) return {GridHighestNote, QuarterToneCents};
  const AreaRange& range = AreaRanges[s];
  const int32_t j = static_cast<int32_t>(area - range.first);
  return {GridLowestNote + (j / range.areasPerNote) * range.halfStepsPerNote,
          range.offsetCents[j % range.areasPerNote]};
}

AreaRows areaRows(GridArea area) {
  const int32_t s = sensitivityOfArea(area);
  if (s == NoGridSensitivity) return {-1, -1};
  const AreaPitch pitch = areaPitch(area);
  const int32_t row = lowerRowOfNote(pitch.noteIndex);
  if (isInnerC(pitch.noteIndex)) {
    if (s == SensitivityOfQuarterTonesAbove && pitch.centsOffset > 0) return {row + 1, row + 1};
    return {row, row + 1};
  }
  if (s == SensitivityOfQuarterTonesBelow && pitch.centsOffset == -QuarterToneCents &&
      isInnerC(pitch.noteIndex - 1)) {
    return {row - 1, row};
  }
  return {row, row};
}

GridArea sensitivity7Counterpart(GridArea area) {
  const int32_t s = sensitivityOfArea(area);
  if (s < FirstFineSensitivity) return NoArea;
  const int64_t counterpart = int64_t{area} - AreaRanges[s].first + AreaRanges[ThirdsLayoutSensitivity].first;
  return static_cast<GridArea>(counterpart);
}

GridArea sensitivity9Counterpart(GridArea area) {
  const int32_t s = sensitivityOfArea(area);
  if (s < FirstFineSensitivity) return NoArea;
  const int64_t counterpart = int64_t{area} - AreaRanges[s].first + AreaRanges[FirstFineSensitivity].first;
  return static_cast<GridArea>(counterpart);
}

GridArea areaOfSensitivity7Counterpart(GridArea area7, int32_t sensitivity) {
  if (sensitivity < FirstFineSensitivity || sensitivity > FinestGridSensitivity) return NoArea;
  const AreaRange& thirds = AreaRanges[ThirdsLayoutSensitivity];
  if (area7 < thirds.first || area7 > thirds.last) return NoArea;
  const int64_t area = int64_t{area7} - thirds.first + AreaRanges[sensitivity].first;
  return static_cast<GridArea>(area);
}
