// Where drawGridArea paints an area: the cells of every sensitivity's drawer.
#include "grid/render/area_geometry.h"

#include <iterator>

#include "grid/model/grid_layout.h"
#include "grid/model/grid_tables.h"
#include "grid/render/area_layout.h"

namespace {

// Every input that matches no drawer ends here: a pattern of Nothing with no cells, so
// drawGridArea paints nothing.
AreaPaint nothing() { return AreaPaint{AreaPattern::Nothing, 0, {}}; }

// Each cell built in this file adds at most five outline points and three stops, which are the
// capacities of AreaCell.
void addPoint(AreaCell& cell, int32_t x, int32_t y) { cell.outline[cell.outlineCount++] = {x, y}; }
void addStop(AreaCell& cell, int32_t x, bool full) { cell.stops[cell.stopCount++] = {x, full}; }

// The fill spans the row's whole band. For example, row 1 gives y0 52 + 152 = 204 and y1 355; both
// counts start at zero.
AreaCell emptyCell(int32_t row) {
  AreaCell cell{};
  cell.y0 = rowBottom(row);
  cell.y1 = rowTop(row);
  return cell;
}

// A one-colour cell with a closed outline that starts at its lower left corner.
AreaCell plainCell(int32_t row, int32_t x0, int32_t x1, int32_t outlineLeft, int32_t outlineRight, int32_t badgeX) {
  // Both stops are full, so the fill is one colour. The fifth point repeats the first, which
  // closes the outline strip. The badge sits at the band's bottom.
  AreaCell cell = emptyCell(row);
  addStop(cell, x0, true);
  addStop(cell, x1, true);
  cell.badge = {badgeX, cell.y0};
  const int32_t bottom = outlineBottom(row);
  const int32_t top = outlineTop(row);
  addPoint(cell, outlineLeft, bottom);
  addPoint(cell, outlineRight, bottom);
  addPoint(cell, outlineRight, top);
  addPoint(cell, outlineLeft, top);
  addPoint(cell, outlineLeft, bottom);
  return cell;
}

// Every offset is counted from the column edge. For example, third 1 in column 2 has edge 24 + 154
// = 178, fill 204..228, outline 206..226 and badge 178.
AreaCell offsetCell(int32_t row, int32_t edge, const CellOffsets& offsets) {
  return plainCell(row, edge + offsets.fillFrom, edge + offsets.fillTo, edge + offsets.outlineFrom,
                   edge + offsets.outlineTo, edge + offsets.badge);
}

// A shaded cell of sensitivities 1 to 4 at position 0 (the row's lower C), n (its upper C) or between.
AreaCell shadedCell(int32_t sensitivity, int32_t row, int32_t position, int32_t positionsPerOctave) {
  // The fill fades to FadeWhite at its borders. For example, Grid600's F# fades at 294, is full at
  // 525 and fades again at 755.
  const ShadedCellRow& entry = shadedCellAt(sensitivity, position);
  AreaCell cell = emptyCell(row);
  int32_t right = entry.fillTo;
  // Only the C2 cell of sensitivity 4 ends at 139 instead of the table's 140.
  if (sensitivity == ShortLowestCSensitivity && row == 0 && position == 0) right = ShortLowestCRight;
  const int32_t bottom = outlineBottom(row);
  const int32_t top = outlineTop(row);
  const int32_t left = entry.outlineFrom;
  const int32_t outlineRight = entry.outlineTo;
  cell.badge = {entry.badge, cell.y0};
  if (position == 0) {
    // Full at the row's start, open toward it.
    addStop(cell, entry.fillFrom, true);
    addStop(cell, right, false);
    // These four points leave the outline open on the left side, where the row begins.
    addPoint(cell, left, bottom);
    addPoint(cell, outlineRight, bottom);
    addPoint(cell, outlineRight, top);
    addPoint(cell, left, top);
  } else if (position == positionsPerOctave) {
    // Full at the row's end, open toward it.
    addStop(cell, entry.fillFrom, false);
    addStop(cell, right, true);
    // The side at the row's end, on the right, stays open.
    addPoint(cell, outlineRight, top);
    addPoint(cell, left, top);
    addPoint(cell, left, bottom);
    addPoint(cell, outlineRight, bottom);
  } else {
    addStop(cell, entry.fillFrom, false);
    addStop(cell, entry.fullAt, true);
    addStop(cell, right, false);
    // A middle cell's outline is closed: its fifth point returns to the start.
    addPoint(cell, outlineRight, top);
    addPoint(cell, left, top);
    addPoint(cell, left, bottom);
    addPoint(cell, outlineRight, bottom);
    addPoint(cell, outlineRight, top);
  }
  return cell;
}

// For example, position 3 fills 255..331. The last column, position 12, runs from 948 to the
// grid's end at 1025 rather than 1024.
AreaCell halfStepCell(int32_t row, int32_t position) {
  const int32_t x0 = columnEdge(position);
  const int32_t x1 = position == LastColumn ? GridRight : x0 + HalfStepFillWidth;
  return plainCell(row, x0, x1, x0 + PlainOutlineInset, x1 - PlainOutlineInset, x0);
}

// For example, position 1 runs from (173 + 154) / 4 = 81 to (173 + 308) / 4 = 120, and its badge
// is at 24 + 77 / 2 = 62.
AreaCell quarterToneCell(int32_t row, int32_t position) {
  const int32_t x0 = quarterToneCellStart(row, position);
  const int32_t x1 = quarterToneCellEnd(row, position);
  return plainCell(row, x0, x1, x0 + PlainOutlineInset, x1 - PlainOutlineInset, quarterToneBadge(position));
}

// Sensitivities 1 to 4 are shaded, 5 uses half-step columns, and 6, the only other value
// pitchCells passes, uses quarter tones.
AreaCell pitchCell(int32_t sensitivity, int32_t row, int32_t position, int32_t positionsPerOctave) {
  if (sensitivity <= LastShadedSensitivity) return shadedCell(sensitivity, row, position, positionsPerOctave);
  if (sensitivity == HalfStepSensitivity) return halfStepCell(row, position);
  return quarterToneCell(row, position);
}

// No drawer here gives an area more than two cells, which is AreaCellCapacity. Neighbouring rows
// of sensitivity 8 share 5 areas and those of the distance test share 3, so no area reaches a
// third row.
void addCell(AreaPaint& paint, const AreaCell& cell) { paint.cells[paint.cellCount++] = cell; }

}  // namespace

AreaPaint pitchCells(int32_t sensitivity, GridArea area) {
  if (sensitivity < CoarsestGridSensitivity || sensitivity > QuarterToneSensitivity) return nothing();
  const AreaRange& range = gridAreaRange(sensitivity);
  const int32_t perOctave = range.areasPerOctave;
  // The subtraction is done in 64 bits, so an area far from the range cannot overflow.
  const int64_t index = int64_t{area} - range.first;
  // The index 4 × perOctave is allowed: it is C6, the upper C of the top row.
  if (index < 0 || index > int64_t{GridRowCount} * perOctave) return nothing();
  // For example, with two areas per octave, index 4 gives octave 2 and position 0. That area gets
  // row 1's cell at position 2, then row 2's cell at position 0. Index 8 gives octave 4, so it
  // gets only row 3's upper C.
  const int32_t octave = static_cast<int32_t>(index) / perOctave;
  const int32_t position = static_cast<int32_t>(index) % perOctave;
  AreaPaint paint{sensitivity <= LastShadedSensitivity ? AreaPattern::Shaded : AreaPattern::Plain, 0, {}};
  // A C above C2 ends the row below, and C3 to C5 also start the next row; the lower row comes first.
  if (position == 0 && octave >= 1) addCell(paint, pitchCell(sensitivity, octave - 1, perOctave, perOctave));
  if (octave < GridRowCount) addCell(paint, pitchCell(sensitivity, octave, position, perOctave));
  return paint;
}

AreaPaint grid33Cells(GridArea area) {
  if (area < ThirdsFirstArea || area > ThirdsLastArea) return nothing();
  // For example, area 240 gives index 36, half-step 12 and third 0, which is row 1, column 0. It
  // therefore also paints row 0's column-12 cell first.
  const int32_t index = static_cast<int32_t>(area - ThirdsFirstArea);
  const int32_t halfStep = index / ThirdsPerHalfStep;
  const int32_t third = index % ThirdsPerHalfStep;
  AreaPaint paint{AreaPattern::Plain, 0, {}};
  const int32_t row = halfStep / HalfStepsPerRow;
  const int32_t column = halfStep % HalfStepsPerRow;
  if (column == 0 && row >= 1) addCell(paint, offsetCell(row - 1, columnEdge(LastColumn), thirdsOffsets(third, LastColumn)));
  // Area 350 gives row 4, which does not exist, so it gets only row 3's last cell. thirdsOffsets
  // stretches that cell to x 1025.
  if (row < GridRowCount) addCell(paint, offsetCell(row, columnEdge(column), thirdsOffsets(third, column)));
  return paint;
}

AreaPaint grid25Cells(GridArea area) {
  if (area < QuartersFirstArea || area > QuartersLastArea) return nothing();
  AreaPaint paint{AreaPattern::Plain, 0, {}};
  // A row holds 53 areas, from 50 cents below its lower C to 50 cents above its upper C; bottom row first.
  for (int32_t row = 0; row < GridRowCount; ++row) {
    // For example, area 400 is index 49 in row 0 (half-step 12, quarter 1) and index 1 in row 1
    // (half-step 0, quarter 1). Area 351 fills 14..34, centred on x 24.
    const int64_t index = int64_t{area} - quartersRowFirstArea(row);
    if (index < 0 || index >= QuartersPerRow) continue;
    // Index 52 gives half-step 13, whose column edge is at 1025.
    const int32_t halfStep = static_cast<int32_t>(index) / QuartersPerHalfStep;
    const int32_t quarter = static_cast<int32_t>(index) % QuartersPerHalfStep;
    addCell(paint, offsetCell(row, columnEdge(halfStep), QuarterOffsets[quarter]));
  }
  return paint;
}

AreaPaint distanceTestCells(GridArea area, int32_t shiftMode) {
  if (area < DistanceTestFirstArea || area > DistanceTestLastArea) return nothing();
  AreaPaint paint{AreaPattern::Plain, 0, {}};
  // Three areas per half-step; the cell at the upper row's start is painted before the lower row's end.
  for (int32_t row = GridRowCount - 1; row >= 0; --row) {
    // For example, area 584 is index 0 of row 1 and index 36 of row 0, both at third 0. Because
    // the loop runs downward, row 1's cell comes first.
    const int64_t index = int64_t{area} - distanceTestRowFirstArea(row);
    if (index < 0 || index >= DistanceTestPerRow) continue;
    const int32_t halfStep = static_cast<int32_t>(index) / ThirdsPerHalfStep;
    const int32_t third = static_cast<int32_t>(index) % ThirdsPerHalfStep;
    addCell(paint, offsetCell(row, columnEdge(halfStep), distanceTestOffsets(third, shiftMode)));
  }
  return paint;
}

GridArea thirdsCellArea(int32_t sensitivity, GridArea area) {
  // For example, at sensitivity 9, area 548 maps to 548 − 1323 + 979 = 204. An area of another
  // sensitivity falls outside 204..350 and gives NoArea.
  const int64_t mapped = int64_t{area} - int64_t{AreasPerFineSensitivity} * sensitivity + ThirdsMappingBase;
  if (mapped < ThirdsFirstArea || mapped > ThirdsLastArea) return NoArea;
  return static_cast<GridArea>(mapped);
}

GridArea distanceTestCellArea(int32_t sensitivity, GridArea area) {
  // At sensitivity 9 the area maps to itself. At 10 it moves down by 147, so 695 becomes 548.
  const int64_t mapped = int64_t{area} - int64_t{AreasPerFineSensitivity} * sensitivity + DistanceTestMappingBase;
  if (mapped < DistanceTestFirstArea || mapped > DistanceTestLastArea) return NoArea;
  return static_cast<GridArea>(mapped);
}

AreaPaint areaPaint(int32_t sensitivity, uint8_t distanceTest, GridArea area, int32_t shiftMode) {
  // The two off-grid areas are checked before the sensitivity, so they draw a red box at every
  // sensitivity.
  if (area == AreaBelowGrid) return AreaPaint{AreaPattern::BelowBox, 0, {}};
  if (area == AreaAboveGrid) return AreaPaint{AreaPattern::AboveBox, 0, {}};
  if (sensitivity >= CoarsestGridSensitivity && sensitivity <= QuarterToneSensitivity) {
    return pitchCells(sensitivity, area);
  }
  if (sensitivity == ThirdsLayoutSensitivity) return grid33Cells(area);
  // An area of another sensitivity draws nothing here too: the hit test at 8 never yields one, but
  // the time-out's area 1 and a reference of the previous sensitivity may arrive.
  if (sensitivity == QuartersSensitivity) return grid25Cells(area);
  if (sensitivity >= FirstFineSensitivity && sensitivity <= FinestGridSensitivity) {
    // The distance-test flag alone chooses between the distance-test cells and the sensitivity-7
    // cells.
    if (distanceTest != 0) return distanceTestCells(distanceTestCellArea(sensitivity, area), shiftMode);
    return grid33Cells(thirdsCellArea(sensitivity, area));
  }
  return nothing();
}
