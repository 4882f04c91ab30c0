// The grid's geometry in window pixels (rows, cells, which area each cell is) and the grid hit test.
#pragma once

#include <cstdint>

#include "grid/model/grid_areas.h"
#include "shell/pointer_record.h"

// Window pixels, y counted from the bottom. Four rows of one octave, row 0 the lowest (C2..C3).
inline constexpr int32_t GridRowHeight = 152;
inline constexpr int32_t GridBottom = 52;    // lowest pixel of row 0
inline constexpr int32_t GridTop = GridBottom + GridRowCount * GridRowHeight - 1;  // 659
// Each row shows thirteen half-step columns, 77 pixels wide, the first from x 24.
inline constexpr int32_t HalfStepWidth = 77;
inline constexpr int32_t GridLeft = 24;
inline constexpr int32_t GridRight = 1025;
// Sensitivity 8 reaches a quarter tone beyond the outer Cs.
inline constexpr int32_t QuarterGridLeft = 14;
inline constexpr int32_t QuarterGridRight = 1035;

// Whole pixels, both ends inclusive.
struct PixelSpan {
  int32_t from;
  int32_t to;
};

// Cells in one row at a sensitivity 1..12 (0 for any other value).
int32_t gridCellsPerRow(int32_t sensitivity);
// The y pixels of row 0..3.
PixelSpan gridRowPixels(int32_t row);
// The x pixels of cell 0.. of a row; {0, -1} for a sensitivity or cell that does not exist.
PixelSpan gridCellPixels(int32_t sensitivity, int32_t cell);
// The area of cell k in row r: first area + r x areas per octave + k. A cell at a row's upper C is
// the same area as the matching cell at the next row's lower C. NoArea for a cell that does not exist.
GridArea gridCellArea(int32_t sensitivity, int32_t row, int32_t cell);

// The area of the sensitivity under the pointer's x and y, or NoArea off the grid; never 0 or 1136.
// Halts with stop 18509 on a sensitivity outside 1..12. The Pelmora Test passes GridPointer.
GridArea hitTestGrid(int32_t sensitivity, const PointerRecord& pointer);
