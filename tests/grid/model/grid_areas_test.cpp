// The grid's constant tables and the area model: note and offset of every area, rows, stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_tables.h"

// The cents table is indexed by sensitivity, from 1200 cents at 1 down to 7 cents at 12, and the
// names spell the same figure.
TEST(GridTables, SensitivityCentsAndNamesAtBothEnds) {
  EXPECT_EQ(GridSensitivityCents[NoGridSensitivity], 0);
  EXPECT_EQ(GridSensitivityCents[1], 1200);
  EXPECT_EQ(GridSensitivityCents[7], 33);
  EXPECT_EQ(GridSensitivityCents[12], 7);
  EXPECT_EQ(GridSensitivityCents[PassedAll], 1);
  EXPECT_STREQ(GridSensitivityNames[NoGridSensitivity], "NoGridSensitivity");
  EXPECT_STREQ(GridSensitivityNames[1], "Grid1200");
  EXPECT_STREQ(GridSensitivityNames[12], "Grid7");
  EXPECT_STREQ(GridSensitivityNames[PassedAll], "PassedAll");
}

// Note index 0 is A1 at 55 Hz and each index is a semitone, so 3 is C2 and 36 is A4. The
// frequencies are compared for exact equality, so the table must hold these rounded literals.
TEST(GridTables, NoteNamesAndStoredFrequencies) {
  struct Case { int32_t note; const char* name; double hz; };
  const Case cases[] = {
      {0, "A1", 55.0},      {3, "C2", 65.4064},   {15, "C3", 130.813}, {25, "A#3", 233.082},
      {27, "C4", 261.626},  {36, "A4", 440.0},    {39, "C5", 523.251}, {51, "C6", 1046.5},
      {63, "C7", 2093.0},   {64, "C#7", 2217.5},  {72, "A7", 3520.0},  {74, "B7", 3951.1},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(NoteNameTable[c.note], c.name) << c.note;
    EXPECT_EQ(NoteFrequencyTable[c.note], c.hz) << c.note;
  }
  // The octave number rises at C, never at A.
  EXPECT_STREQ(NoteNameTable[2], "B1");
  EXPECT_STREQ(NoteNameTable[14], "B2");
}

// Ranges run from FirstGridArea up to AreaAboveGrid, for example 2..6 at sensitivity 1 and
// 989..1135 at 12. Both ends of each range map back to their own sensitivity.
TEST(GridAreas, RangesFollowEachOtherWithoutGaps) {
  GridArea next = FirstGridArea;
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const AreaRange& range = gridAreaRange(s);
    EXPECT_EQ(range.first, next) << s;
    EXPECT_EQ(sensitivityOfArea(range.first), s);
    EXPECT_EQ(sensitivityOfArea(range.last), s);
    next = range.last + 1;
  }
  EXPECT_EQ(next, AreaAboveGrid);
  for (GridArea area : {AreaBelowGrid, NoArea, AreaAboveGrid, GridArea{1137}, GridArea{0xFFFFFFFF}}) {
    EXPECT_EQ(sensitivityOfArea(area), NoGridSensitivity) << area;
  }
  EXPECT_EQ(gridAreaRange(0).last, 0u);
  EXPECT_EQ(gridAreaRange(13).last, 0u);
}

// At 33 cents three areas share a semitone: 204 is C2 −33, 205 is C2, 206 is C2 +33 and 207 is
// already C#2 −33. At 25 cents there are four, from −50 to +25, so 355 opens C#2.
TEST(GridAreas, NoteAndOffsetAtEveryRangesEndsAndBreaks) {
  struct Case { GridArea area; int32_t note; int32_t cents; };
  const Case cases[] = {
      {2, 3, 0},      {4, 27, 0},     {6, 51, 0},      {7, 3, 0},      {11, 27, 0},    {27, 36, 0},
      {45, 27, 0},    {57, 51, 0},    {58, 3, 0},      {106, 51, 0},
      {107, 3, 0},    {108, 3, 50},   {202, 50, 50},   {203, 51, 0},   // 50 cents: the quarter tone above
      {204, 3, -33},  {205, 3, 0},    {206, 3, 33},    {207, 4, -33},  {304, 36, 0},   {350, 51, 33},
      {351, 3, -50},  {352, 3, -25},  {353, 3, 0},     {354, 3, 25},   {355, 4, -50},  {359, 5, -50},
      {435, 24, -50}, {485, 36, 0},   {543, 51, -50},  {546, 51, 25},  {547, 51, 50},  // C6 + 50, not C#6 - 50
      {548, 3, -20},  {648, 36, 0},   {694, 51, 20},   {695, 3, -16},  {841, 51, 16},
      {842, 3, -12},  {988, 51, 12},  {989, 3, -7},    {1089, 36, 0},  {1135, 51, 7},
  };
  for (const Case& c : cases) {
    const AreaPitch pitch = areaPitch(c.area);
    EXPECT_EQ(pitch.noteIndex, c.note) << c.area;
    EXPECT_EQ(pitch.centsOffset, c.cents) << c.area;
  }
  // Areas outside the grid give note index 0 rather than a halt.
  for (GridArea area : {AreaBelowGrid, NoArea, AreaAboveGrid, GridArea{0xFFFFFFFF}}) {
    EXPECT_EQ(areaPitch(area).noteIndex, 0) << area;
  }
}

// There is one reference per sensitivity, coarsest first, and each must also lie in its own
// sensitivity's range.
TEST(GridAreas, BlockReferencesAreA4OrC4) {
  const GridArea references[] = {4, 11, 27, 45, 91, 173, 304, 485, 648, 795, 942, 1089};
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    const AreaPitch pitch = areaPitch(references[s - 1]);
    EXPECT_EQ(pitch.centsOffset, 0) << s;
    EXPECT_TRUE(pitch.noteIndex == 36 || pitch.noteIndex == 27) << s;
    EXPECT_EQ(sensitivityOfArea(references[s - 1]), s);
  }
}

// Each row runs from one C to the next, so an inner C ends one row and opens the next. At 1200
// cents area 3 (C3) is in rows 0 and 1, while at 50 cents area 130 (B2 +50) is only in row 0.
TEST(GridAreas, RowsOfAreasAtTheInnerCs) {
  struct Case { GridArea area; int32_t lowest; int32_t highest; };
  const Case cases[] = {
      {2, 0, 0},     {3, 0, 1},     {4, 1, 2},     {5, 2, 3},     {6, 3, 3},      // 1200 cents
      {130, 0, 0},   {131, 0, 1},   {132, 1, 1},                                 // 50: C3 + 50 only above
      {204, 0, 0},   {240, 0, 1},   {242, 0, 1},   {243, 1, 1},   {350, 3, 3},
      {351, 0, 0},   {399, 0, 1},   {403, 0, 1},   {404, 1, 1},   {547, 3, 3},    // 25: C#3 - 50 in both
      {584, 0, 1},   {1135, 3, 3},
  };
  for (const Case& c : cases) {
    const AreaRows rows = areaRows(c.area);
    EXPECT_EQ(rows.lowest, c.lowest) << c.area;
    EXPECT_EQ(rows.highest, c.highest) << c.area;
  }
  EXPECT_EQ(areaRows(AreaAboveGrid).lowest, -1);
}

// A mask's bit 3 is the lowest row: the stored masks of the users file, the pickers, the backdrop and the lesson
// choice's flags all read it so.
TEST(GridAreas, OctaveMaskRowsLowestRowInBit3) {
  // The bit of row r is 8 >> r, so mask 7 selects rows 1..3. Rebuilding the mask from the selected
  // rows must give it back, which ties octaveRowBit to octaveRowSelected.
  struct Case { int32_t mask; bool rows[GridRowCount]; };
  const Case cases[] = {
      {8, {true, false, false, false}},   // C2..C3 alone
      {1, {false, false, false, true}},   // C5..C6 alone
      {7, {false, true, true, true}},     // the three upper rows, the mask a user starts with
      {2, {false, false, true, false}},   // C4..C5 alone
      {15, {true, true, true, true}},
      {0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    int32_t written = 0;
    for (int32_t row = 0; row < GridRowCount; ++row) {
      EXPECT_EQ(octaveRowSelected(c.mask, row), c.rows[row]) << c.mask << " row " << row;
      if (c.rows[row]) written |= octaveRowBit(row);
    }
    EXPECT_EQ(written, c.mask);
  }
  // Rows outside the row count are never selected, even when all bits are set.
  EXPECT_FALSE(octaveRowSelected(15, -1));
  EXPECT_FALSE(octaveRowSelected(15, GridRowCount));
}

// An area of 9..12 maps to the area at the same place in sensitivity 7's range 204..350 or 9's
// range 548..694. So 695, 842 and 989, each the first of its range, all map to 204 and 548.
TEST(GridAreas, StandInsOfTheFineSensitivities) {
  struct Case { GridArea area; GridArea at7; GridArea at9; };
  const Case cases[] = {
      {548, 204, 548}, {694, 350, 694}, {695, 204, 548}, {842, 204, 548}, {989, 204, 548},
      {1089, 304, 648}, {1135, 350, 694},
      {547, NoArea, NoArea}, {304, NoArea, NoArea}, {AreaAboveGrid, NoArea, NoArea},
      {0xFFFFFFFF, NoArea, NoArea},  // a negative area lies above every range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sensitivity7Counterpart(c.area), c.at7) << c.area;
    EXPECT_EQ(sensitivity9Counterpart(c.area), c.at9) << c.area;
  }
  // The counterpart at sensitivity 7 is a - 147 s + 979, and the way back its inverse.
  for (int32_t s = 9; s <= FinestGridSensitivity; ++s) {
    for (GridArea b = 204; b <= 350; ++b) {
      const GridArea area = areaOfSensitivity7Counterpart(b, s);
      // Each fine range holds 147 areas and starts 147 areas later than the one before, so at s =
      // 9 area 204 gives 204 + 1323 − 979 = 548, and at s = 12 it gives 989.
      ASSERT_EQ(area, b + 147 * s - 979);
      ASSERT_EQ(sensitivity7Counterpart(area), b);
      ASSERT_EQ(areaPitch(area).noteIndex, areaPitch(b).noteIndex);
    }
  }
  EXPECT_EQ(areaOfSensitivity7Counterpart(203, 9), NoArea);
  EXPECT_EQ(areaOfSensitivity7Counterpart(351, 9), NoArea);
  // At 8 the formula would land on 401 inside sensitivity 8's range, yet NoArea is required.
  EXPECT_EQ(areaOfSensitivity7Counterpart(204, 8), NoArea);
  EXPECT_EQ(areaOfSensitivity7Counterpart(204, 13), NoArea);
}
