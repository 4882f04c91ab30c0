// The layout numbers of the area cells: rows, columns, the shaded cells' table and the fine cells' offsets.
#pragma once

#include <cstdint>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_layout.h"

// A drawer given a geometry it cannot have: a fault of the painter itself, whichever instance draws.
inline constexpr int32_t CellGeometryStop = 7009;

// --- rows: four octave bands, row 0 the lowest (C2..C3) ------------------------------------------
// Fills cover the whole band; outlines run 2 px above its bottom and 1 px below its top.
inline constexpr int32_t OutlineBottomInset = 2;
inline constexpr int32_t OutlineTopInset = 1;
constexpr int32_t rowBottom(int32_t row) { return GridBottom + GridRowHeight * row; }
constexpr int32_t rowTop(int32_t row) { return rowBottom(row) + GridRowHeight - 1; }
constexpr int32_t outlineBottom(int32_t row) { return rowBottom(row) + OutlineBottomInset; }
constexpr int32_t outlineTop(int32_t row) { return rowTop(row) - OutlineTopInset; }

// --- columns: thirteen half-steps of 77 px, column 0 the row's lower C, 12 its upper C ------------
inline constexpr int32_t HalfStepsPerRow = 12;
inline constexpr int32_t LastColumn = 12;
// The left edge of a column, 50 cents below its pitch; column 13 (x 1025) serves sensitivity 8 only.
constexpr int32_t columnEdge(int32_t column) { return GridLeft + HalfStepWidth * column; }

// --- the drawers by sensitivity ------------------------------------------------------------------
inline constexpr int32_t LastShadedSensitivity = 4;     // 1..4 fade from the pitch to white
inline constexpr int32_t HalfStepSensitivity = 5;
inline constexpr int32_t QuarterToneSensitivity = 6;
inline constexpr int32_t QuartersSensitivity = 8;

// --- sensitivities 1 to 4: one row per position, x the same in every row ---------------------------
struct ShadedCellRow {
  int32_t fillFrom;
  int32_t fillTo;
  int32_t fullAt;       // where the fill colour is strongest; the borders fade to white
  int32_t outlineFrom;
  int32_t outlineTo;
  int32_t badge;        // x of the badge anchor, the left edge of the pitch's column
};
// Position 0 .. n of sensitivity 1..4 (n = 1, 2, 4, 6 areas per octave).
const ShadedCellRow& shadedCellAt(int32_t sensitivity, int32_t position);
// At sensitivity 4 the C2 cell ends one pixel short of the C cells of the upper rows.
inline constexpr int32_t ShortLowestCSensitivity = 4;
inline constexpr int32_t ShortLowestCRight = 139;

// --- sensitivity 5: one column per area, one pixel column left between neighbours ----------------
inline constexpr int32_t HalfStepFillWidth = 76;
inline constexpr int32_t PlainOutlineInset = 2;

// --- sensitivity 6: borders halfway between quarter tones, rounded down ---------------------------
inline constexpr int32_t QuarterTonesPerRow = 24;
// Position p starts at 43.25 + 38.5 p, truncated: in quarter pixels 173 + 154 p.
constexpr int32_t quarterToneBorder(int32_t position) { return (173 + 154 * position) / 4; }
// The C cells stop a quarter tone from the row break, except C2 and C6 at the grid's ends.
inline constexpr int32_t InnerUpperCRight = 1006;
inline constexpr int32_t InnerLowerCLeft = 43;
constexpr int32_t quarterToneCellStart(int32_t row, int32_t position) {
  if (position == 0) return row == 0 ? GridLeft : InnerLowerCLeft;
  return quarterToneBorder(position);
}
constexpr int32_t quarterToneCellEnd(int32_t row, int32_t position) {
  if (position == QuarterTonesPerRow) return row == GridRowCount - 1 ? GridRight : InnerUpperCRight;
  return quarterToneBorder(position + 1);
}
// 24 + 38.5 p truncated: the left edge of the pitch's half-step column.
constexpr int32_t quarterToneBadge(int32_t position) { return GridLeft + HalfStepWidth * position / 2; }

// --- the fine drawers: cells at fixed offsets from a column edge ----------------------------------
struct CellOffsets {
  int32_t fillFrom;
  int32_t fillTo;
  int32_t outlineFrom;
  int32_t outlineTo;
  int32_t badge;
};

// Sensitivity 7 (and 9 to 12 without the distance test): 33 cents below, on and above each note.
inline constexpr GridArea ThirdsFirstArea = 204;
inline constexpr GridArea ThirdsLastArea = 350;
inline constexpr int32_t ThirdsPerHalfStep = 3;
// The third's cell in a column; the last cell of a row reaches the grid's right end.
CellOffsets thirdsOffsets(int32_t third, int32_t column);

// Sensitivity 8: four cells per half-step around the column edge c, 53 per row from C - 50 cents
// to the upper C + 50 cents; row r starts at area 351 + 48 r.
inline constexpr GridArea QuartersFirstArea = 351;
inline constexpr GridArea QuartersLastArea = 547;
inline constexpr int32_t QuartersPerHalfStep = 4;
inline constexpr int32_t QuartersPerRow = 53;
inline constexpr int32_t QuartersPerOctave = 48;
constexpr int64_t quartersRowFirstArea(int32_t row) { return QuartersFirstArea + QuartersPerOctave * row; }
inline constexpr CellOffsets QuarterOffsets[QuartersPerHalfStep] = {
    {-10, 10, -8, 9, -38},  // 0: 50 cents below the note, centred on the column edge
    {11, 29, 13, 27, -19},  // 1: 25 cents below
    {29, 48, 31, 46, 0},    // 2: on the note
    {48, 66, 50, 64, 18},   // 3: 25 cents above
};

// The distance test's cells (sensitivity-9 numbering): 39 per row, row r starting at 548 + 36 r.
inline constexpr GridArea DistanceTestFirstArea = 548;
inline constexpr GridArea DistanceTestLastArea = 694;
inline constexpr int32_t DistanceTestPerRow = 39;
inline constexpr int32_t DistanceTestPerOctave = 36;
constexpr int64_t distanceTestRowFirstArea(int32_t row) { return DistanceTestFirstArea + DistanceTestPerOctave * row; }
// The third's cell, narrowed by the pitch-shift mode on the side away from the note.
CellOffsets distanceTestOffsets(int32_t third, int32_t shiftMode);

// Sensitivities 9 to 12 reuse the cells of 7 or 9: area - 147 s + 979, or + 1323.
inline constexpr int32_t AreasPerFineSensitivity = 147;
inline constexpr int32_t ThirdsMappingBase = 979;
inline constexpr int32_t DistanceTestMappingBase = 1323;
