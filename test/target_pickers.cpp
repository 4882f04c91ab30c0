// The target pickers of the Pelmora Test: one area of a grid sensitivity in a half-row of the grid, drawn for
// the slots of a block of ten or anywhere in the selected octave rows.
#include "test/target_pickers.h"

#include <iterator>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_tables.h"
#include "shell/halt.h"
#include "shell/utilities.h"

namespace {
// The half-row layout of sensitivities 1..8: areas per octave row, the first area, and the areas of
// the C group that ends a row (the next row's lower C with its offsets).
struct HalfRowLayout {
  int32_t perRow;
  int32_t first;
  int32_t cGroup;
};
constexpr HalfRowLayout HalfRowLayouts[] = {
    {1, 2, 1},     // 1: 1200 cents
    {2, 7, 1},     // 2: 600
    {4, 16, 1},    // 3: 300
    {6, 33, 1},    // 4: 200
    {12, 58, 1},   // 5: 100
    {24, 107, 1},  // 6: 50
    {36, 204, 3},  // 7: 33, the C at -33, 0 and +33 cents
    {48, 351, 4},  // 8: 25, the C at -50, -25, 0 and +25 cents
};
constexpr int32_t LastHalfRowSensitivity = 8;
static_assert(std::size(HalfRowLayouts) == LastHalfRowSensitivity);

constexpr int32_t TopRow = GridRowCount - 1;

// Sensitivities 9..12 are picked at 7 and moved into their own range.
int32_t pickingSensitivity(int32_t sensitivity) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(sensitivity, PickerArgumentStop);
  return sensitivity >= FirstFineSensitivity ? ThirdsLayoutSensitivity : sensitivity;
}

int32_t ownRange(int32_t sensitivity, int32_t area) {
  if (sensitivity < FirstFineSensitivity) return area;
  return static_cast<int32_t>(areaOfSensitivity7Counterpart(static_cast<GridArea>(area), sensitivity));
}
}  // namespace

HalfRowAreas halfRowAreas(int32_t sensitivity, int32_t halfRow, int32_t octaveMask) {
  if (sensitivity < CoarsestGridSensitivity || sensitivity > LastHalfRowSensitivity) {
    haltWithStop(sensitivity, PickerArgumentStop);
  }
  if (halfRow < 0 || halfRow >= HalfRowCount) haltWithStop(halfRow, PickerArgumentStop);
  const HalfRowLayout& layout = HalfRowLayouts[sensitivity - 1];
  const int32_t row = halfRow / 2;
  const int32_t rowStart = layout.first + row * layout.perRow;
  const int32_t half = layout.perRow / 2;
  if (halfRow % 2 == 0) return {rowStart, rowStart + (half > 0 ? half : 1) - 1};
  const bool holdsUpperC = row == TopRow || !octaveRowSelected(octaveMask, row + 1);
  const int32_t upperC = rowStart + layout.perRow;
  // One area per octave: the right half has none of its own and stands for the row's C.
  if (layout.perRow == 1) return holdsUpperC ? HalfRowAreas{upperC, upperC} : HalfRowAreas{rowStart, rowStart};
  return {rowStart + half, upperC + (holdsUpperC ? layout.cGroup : 0) - 1};
}

int32_t pickTargetRow(int32_t octaveMask) {
  int32_t rows[GridRowCount] = {};
  int32_t k = 0;
  for (int32_t r = 0; r < GridRowCount; ++r) {
    if (octaveRowSelected(octaveMask, r)) rows[k++] = r;
  }
  if (k == 0) return NoHalfRow;
  const int32_t d = randomBelow(2 * k);
  return 2 * rows[d / 2] + d % 2;
}

int32_t pickHalfRowTarget(int32_t sensitivity, int32_t halfRow, int32_t octaveMask) {
  const HalfRowAreas areas = halfRowAreas(sensitivity, halfRow, octaveMask);
  return areas.first + randomBelow(areas.last - areas.first + 1);
}

int32_t pickLevelTarget(int32_t sensitivity, int32_t octaveMask) {
  const int32_t picking = pickingSensitivity(sensitivity);
  const int32_t halfRow = pickTargetRow(octaveMask);
  if (halfRow == NoHalfRow) haltWithStop(0, LevelPickStopBase + picking);
  return ownRange(sensitivity, pickHalfRowTarget(picking, halfRow, octaveMask));
}

int32_t pickSlotTarget(int32_t slot, int32_t sensitivity, int32_t octaveMask) {
  const int32_t picking = pickingSensitivity(sensitivity);
  if (slot < 0 || slot >= SlotPickCount) haltWithStop(slot, PickerArgumentStop);
  if (octaveMask == 0) haltWithStop(0, SlotPickStopBase + HalfRowCount * slot + picking - 1);
  if (!octaveRowSelected(octaveMask, slot / 2)) return pickLevelTarget(sensitivity, octaveMask);
  return ownRange(sensitivity, pickHalfRowTarget(picking, slot, octaveMask));
}
