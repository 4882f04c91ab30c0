// The grid's geometry in window pixels (rows, cells, which area each cell is) and the grid hit test.
#include "grid/model/grid_layout.h"

#include <iterator>

#include "grid/model/grid_tables.h"
#include "shell/halt.h"

namespace {

constexpr int32_t GridHitTestStop = 18509;

enum class CellCut : uint8_t {
  PitchCells,    // one cell per pitch, borders halfway between neighbouring pitches
  Thirds,        // every half-step column cut in three
  QuarterCells,  // fixed offsets around each column edge
};
struct RowCut {
  CellCut cut;
  int32_t cellsPerRow;
  int32_t quarterPixelStep;  // pitch cells: half-steps per cell x 2; the borders are in quarter pixels
};
constexpr RowCut RowCuts[] = {
    {CellCut::PitchCells, 0, 0},    // no sensitivity
    {CellCut::PitchCells, 2, 24},   // 1: 12 half-steps a cell
    {CellCut::PitchCells, 3, 12},   // 2
    {CellCut::PitchCells, 5, 6},    // 3
    {CellCut::PitchCells, 7, 4},    // 4
    {CellCut::PitchCells, 13, 2},   // 5
    {CellCut::PitchCells, 25, 1},   // 6: half a half-step a cell
    {CellCut::Thirds, 39, 0},       // 7
    {CellCut::QuarterCells, 53, 0}, // 8
    {CellCut::Thirds, 39, 0},       // 9
    {CellCut::Thirds, 39, 0},       // 10
    {CellCut::Thirds, 39, 0},       // 11
    {CellCut::Thirds, 39, 0},       // 12
};
static_assert(std::size(RowCuts) == FinestGridSensitivity + 1);

// Pitch cells: the pitch of cell k sits at x = 62.5 + 77 k s (s half-steps a cell), and the border after
// cell j at 62.5 + 77 s (j + 1/2). In quarter pixels, with q = 2 s: 250 + 77 q (2 j + 1).
constexpr int32_t QuartersPerPixel = 4;
constexpr int32_t FirstPitchQuarters = 250;  // 62.5 pixels
int32_t pitchBorderQuarters(int32_t quarterPixelStep, int32_t border) {
  return FirstPitchQuarters + HalfStepWidth * quarterPixelStep * (2 * border + 1);
}
// The first whole pixel at or right of a border: that pixel belongs to the right-hand cell.
int32_t firstPixelRightOf(int32_t quarters) { return (quarters + QuartersPerPixel - 1) / QuartersPerPixel; }

// Thirds: the border before cell k lies at 24 + 77 k / 3.
constexpr int32_t CellsPerColumn = 3;
int32_t firstPixelOfThird(int32_t cell) {
  return GridLeft + (HalfStepWidth * cell + CellsPerColumn - 1) / CellsPerColumn;
}

// Quarter cells: around cx, the left edge of half-step i's column (its -50 cents), the four cells of
// half-step i are cx-10..cx+10, cx+11..cx+29, cx+30..cx+48 and cx+49..cx+66; cell 52 is 1015..1035.
constexpr int32_t QuarterCellsPerColumn = 4;
constexpr PixelSpan QuarterCellOffsets[QuarterCellsPerColumn] = {
    {-10, 10},  // the note - 50 cents
    {11, 29},   // - 25 cents
    {30, 48},   // the note
    {49, 66},   // + 25 cents
};
static_assert(std::size(QuarterCellOffsets) == QuarterCellsPerColumn);

int32_t pitchCellAt(const RowCut& row, int32_t x) {
  const int32_t pastFirstBorder = QuartersPerPixel * x - pitchBorderQuarters(row.quarterPixelStep, 0);
  if (pastFirstBorder < 0) return 0;
  const int32_t cell = pastFirstBorder / (2 * HalfStepWidth * row.quarterPixelStep) + 1;
  return cell < row.cellsPerRow ? cell : row.cellsPerRow - 1;
}

int32_t thirdAt(const RowCut& row, int32_t x) {
  const int32_t cell = CellsPerColumn * (x - GridLeft) / HalfStepWidth;
  return cell < row.cellsPerRow ? cell : row.cellsPerRow - 1;
}

int32_t quarterCellAt(int32_t x) {
  const int32_t column = (x - QuarterGridLeft) / HalfStepWidth;
  const int32_t t = x - (GridLeft + HalfStepWidth * column);
  int32_t cell = 0;
  while (cell < QuarterCellsPerColumn - 1 && t > QuarterCellOffsets[cell].to) ++cell;
  return QuarterCellsPerColumn * column + cell;
}

}  // namespace

int32_t gridCellsPerRow(int32_t sensitivity) {
  return RowCuts[isGridSensitivity(sensitivity) ? sensitivity : NoGridSensitivity].cellsPerRow;
}

PixelSpan gridRowPixels(int32_t row) {
  const int32_t from = GridBottom + row * GridRowHeight;
  return {from, from + GridRowHeight - 1};
}

PixelSpan gridCellPixels(int32_t sensitivity, int32_t cell) {
  const int32_t cells = gridCellsPerRow(sensitivity);
  if (cell < 0 || cell >= cells) return {0, -1};
  const RowCut& row = RowCuts[sensitivity];
  const int32_t last = cells - 1;
  switch (row.cut) {
    case CellCut::PitchCells: {
      const int32_t from = cell == 0 ? GridLeft : firstPixelRightOf(pitchBorderQuarters(row.quarterPixelStep, cell - 1));
      const int32_t to = cell == last ? GridRight : firstPixelRightOf(pitchBorderQuarters(row.quarterPixelStep, cell)) - 1;
      return {from, to};
    }
    case CellCut::Thirds:
      return {firstPixelOfThird(cell), cell == last ? GridRight : firstPixelOfThird(cell + 1) - 1};
    case CellCut::QuarterCells: {
      const int32_t columnEdge = GridLeft + HalfStepWidth * (cell / QuarterCellsPerColumn);
      const PixelSpan offsets = QuarterCellOffsets[cell % QuarterCellsPerColumn];
      return {columnEdge + offsets.from, columnEdge + offsets.to};
    }
    default:
      haltWithStop(0, GridHitTestStop);
  }
}

GridArea gridCellArea(int32_t sensitivity, int32_t row, int32_t cell) {
  if (row < 0 || row >= GridRowCount || cell < 0 || cell >= gridCellsPerRow(sensitivity)) return NoArea;
  const AreaRange& range = gridAreaRange(sensitivity);
  return range.first + static_cast<GridArea>(row * range.areasPerOctave + cell);
}

GridArea hitTestGrid(int32_t sensitivity, const PointerRecord& pointer) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(0, GridHitTestStop);
  const int32_t x = pointer.x;
  const int32_t y = pointer.y;
  if (y < GridBottom || y > GridTop) return NoArea;
  const RowCut& row = RowCuts[sensitivity];
  const bool quarters = row.cut == CellCut::QuarterCells;
  if (x < (quarters ? QuarterGridLeft : GridLeft) || x > (quarters ? QuarterGridRight : GridRight)) return NoArea;

  int32_t cell = 0;
  switch (row.cut) {
    case CellCut::PitchCells: cell = pitchCellAt(row, x); break;
    case CellCut::Thirds: cell = thirdAt(row, x); break;
    case CellCut::QuarterCells: cell = quarterCellAt(x); break;
    default: haltWithStop(0, GridHitTestStop);
  }
  return gridCellArea(sensitivity, (y - GridBottom) / GridRowHeight, cell);
}
