// Note names and cents texts of the grid areas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "grid/model/area_label.h"
#include "grid/model/grid_tables.h"
#include "tests/grid/model/grid_test_binding.h"

// Each case pairs an area with the note name and cents text it must get, both checked in one call.
// The cents text always begins with a space, so it can be appended to the name as it stands; an
// area on its note gets an empty cents text.
TEST(GridAreaLabel, NamesAndCentsTextsAtEverySensitivitysBreaks) {
  GridTestBinding bound;
  struct Case { GridArea area; const char* name; const char* cents; };
  const Case cases[] = {
      {2, "C2", ""},              {6, "C6", ""},              {8, "F#2", ""},             {9, "C3", ""},
      {17, "D#2", ""},            {34, "D2", ""},             {58, "C2", ""},             {106, "C6", ""},
      {108, "C2", " + 50 cents"}, {202, "B5", " + 50 cents"}, {203, "C6", ""},
      {204, "C2", " - 33 cents"}, {205, "C2", ""},            {206, "C2", " + 33 cents"}, {207, "C#2", " - 33 cents"},
      {350, "C6", " + 33 cents"},
      {351, "C2", " - 50 cents"}, {352, "C2", " - 25 cents"}, {354, "C2", " + 25 cents"},
      {355, "C#2", " - 50 cents"},  // never "C2" + 50 at 25 cents
      {359, "D2", " - 50 cents"}, {435, "A3", " - 50 cents"}, {483, "A4", " - 50 cents"},
      {546, "C6", " + 25 cents"}, {547, "C6", " + 50 cents"},
      {548, "C2", " - 20 cents"}, {694, "C6", " + 20 cents"}, {695, "C2", " - 16 cents"},
      {842, "C2", " - 12 cents"}, {989, "C2", " - 7 cents"},  {1135, "C6", " + 7 cents"},
  };
  for (const Case& c : cases) {
    // Both strings start as "stale" so that a case expecting an empty text proves getAreaLabel
    // wrote the string rather than leaving it as it was.
    std::string name = "stale";
    std::string cents = "stale";
    getAreaLabel(bound.grid, c.area, name, cents);
    EXPECT_EQ(name, c.name) << c.area;
    EXPECT_EQ(cents, c.cents) << c.area;
  }
}

TEST(GridAreaLabel, SentinelsAndOnNoteAreasClearWhatTheStringsHeld) {
  GridTestBinding bound;
  std::string name;
  std::string cents;
  for (GridArea area : {AreaBelowGrid, NoArea, AreaAboveGrid}) {
    // Area 108 gives "C2" and " + 50 cents" (see the table above), so both strings hold text
    // before the sentinel call; the expectations then show that the sentinel emptied them.
    getAreaLabel(bound.grid, 108, name, cents);
    getAreaLabel(bound.grid, area, name, cents);
    EXPECT_EQ(name, "") << area;
    EXPECT_EQ(cents, "") << area;
  }
  // The same for an on-note area: 205 is C2 with no offset, so the cents text left by 108 must be
  // cleared, not kept.
  getAreaLabel(bound.grid, 108, name, cents);
  getAreaLabel(bound.grid, 205, name, cents);
  EXPECT_EQ(cents, "");
}

// Every label names the area's own note; its sign tells on which side of the note the area lies. The
// Pelmora Test reads both back.
TEST(GridAreaLabel, EveryAreaIsNamedAfterItsOwnNoteAndSide) {
  GridTestBinding bound;
  // The whole grid is walked under every mode from ShiftDownLarger to ShiftUpLarger, so the label
  // is shown not to depend on the instance's pitch-shift mode.
  for (bound.mode = ShiftDownLarger; bound.mode <= ShiftUpLarger; ++bound.mode) {
    for (GridArea area = FirstGridArea; area <= LastGridArea; ++area) {
      std::string name;
      std::string cents;
      getAreaLabel(bound.grid, area, name, cents);
      const AreaPitch pitch = areaPitch(area);
      ASSERT_EQ(name, NoteNameTable[pitch.noteIndex]) << area;
      // substr(0, 3) of an empty cents text is empty, so an area on its note passes only when its
      // text is empty as a whole.
      const std::string sign = pitch.centsOffset > 0 ? " + " : (pitch.centsOffset < 0 ? " - " : "");
      ASSERT_EQ(cents.substr(0, 3), sign) << area;
      if (pitch.centsOffset != 0) {
        // A nonzero offset must read exactly sign, magnitude and " cents"; an offset of -33
        // becomes " - 33 cents".
        ASSERT_EQ(cents, sign + std::to_string(std::abs(pitch.centsOffset)) + " cents") << area;
      }
    }
  }
}

TEST(GridAreaLabelDeathTest, HaltsAboveTheGrid) {
  GridTestBinding bound;
  std::string name;
  std::string cents;
  // The expected exit code is the stop number modulo 250: 7023 % 250 = 23. The second call uses -1
  // read as unsigned, which must halt the same way as 1137.
  EXPECT_EXIT(getAreaLabel(bound.grid, 1137, name, cents), ::testing::ExitedWithCode(23),
              "stopNumber=7023 errorHint=0");
  EXPECT_EXIT(getAreaLabel(bound.grid, 0xFFFFFFFF, name, cents), ::testing::ExitedWithCode(23),
              "stopNumber=7023 errorHint=0");
}
