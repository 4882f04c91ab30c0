// Pitch and staff arithmetic at the edges of its tables.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/model/grid_tables.h"
#include "notation/notation_stops.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "notation_fixtures.h"

TEST(StaffPosition, KeysAndPositions) {
  struct Case { int32_t key; int32_t position; };
  const Case cases[] = {
      {0, 20},   {1, 25},   {2, 30},   {3, 40},    {7, 60},    {8, 70},    {14, 100}, {15, 110},
      {27, 180}, {36, 230}, {51, 320}, {74, 450},  {110, 660}, {-1, 10},   {-3, 0},   {111, 555},
  };
  for (const Case& c : cases) EXPECT_EQ(keyToStaffPosition(c.key), c.position) << c.key;
}

// Every key from 0 to 110 must come back unchanged from its own position, so the two mappings stay
// exact inverses over the whole table.
TEST(StaffPosition, RoundTripsEveryKeyAndReadsImpossiblePositionsAsTheKeyAbove) {
  for (int32_t k = 0; k <= 110; ++k) EXPECT_EQ(staffPositionToKey(keyToStaffPosition(k)), k) << k;
  EXPECT_EQ(staffPositionToKey(35), 3);  // 5 above B1: C2
  EXPECT_EQ(staffPositionToKey(65), 8);  // 5 above E2: F2
  // Far below the table the reverse mapping returns a key (-100 gives -20) instead of halting.
  EXPECT_EQ(staffPositionToKey(-100), -20);
}

// The accidental starts as 'x' so each call must overwrite it. Position 45 lies between C at 40
// and D at 50: KeyC spells it as C sharp, KeyDb and spellStaffPositionFlat as D flat, and a white
// position in KeyDb gets the blank accidental.
TEST(StaffPosition, BlackKeysSpelledByKey) {
  char accidental = 'x';
  EXPECT_EQ(spellStaffPosition(45, KeyC, accidental), 40);
  EXPECT_EQ(accidental, '^');
  EXPECT_EQ(spellStaffPosition(45, KeyDb, accidental), 50);
  EXPECT_EQ(accidental, '_');
  EXPECT_EQ(spellStaffPositionFlat(45, KeyC, accidental), 50);
  EXPECT_EQ(accidental, '_');
  EXPECT_EQ(spellStaffPosition(40, KeyDb, accidental), 40);
  EXPECT_EQ(accidental, ' ');
}

// Position 20 is A and letters advance one per 10, so 45 takes the letter of the line below it and
// 10, one step under A, wraps to G.
TEST(StaffPosition, StepLetters) {
  struct Case { int32_t position; char letter; };
  const Case cases[] = {{20, 'A'}, {30, 'B'}, {40, 'C'}, {45, 'C'}, {80, 'G'}, {90, 'A'}, {180, 'C'}, {230, 'A'}, {10, 'G'}};
  for (const Case& c : cases) EXPECT_EQ(staffStepLetter(c.position), c.letter) << c.position;
}

// The key decides the spelling: index 1 is A#1 in C but Bb1 in F, and index 2 is Cb1 in both Gb
// and Cb.
TEST(NoteNames, SpellingsOfTheKeys) {
  struct Case { int32_t key; int32_t index; const char* name; };
  const Case cases[] = {
      {KeyC, 0, "A1"},      {KeyC, 1, "A#1"},     {KeyF, 1, "Bb1"},    {KeyGb, 2, "Cb1"},  {KeyGb, 26, "Cb3"},
      {KeyCSharp, 3, "B#1"}, {KeyCSharp, 15, "B#2"}, {KeyFSharp, 8, "E#2"}, {KeyCb, 7, "Fb2"}, {KeyCb, 2, "Cb1"},
      {KeyCSharp, 8, "E#2"}, {KeyB, 74, "B7"},    {KeyAb, 73, "Bb7"},  {KeyD, 36, "A4"},  {KeyGb, 27, "C4"},
  };
  for (const Case& c : cases) {
    std::string name = "old";
    noteNameInKey(c.key, c.index, name);
    EXPECT_EQ(name, c.name) << c.key << " " << c.index;
  }
  // The name starts as "old" each time, so a call that left it untouched would fail the check.
  for (int32_t key = 0; key < KeyCount; ++key) {
    std::string name = "old";
    noteNameInKey(key, 75, name);
    EXPECT_EQ(name, "") << key;
    // Pitches that a tessitura or an interval took outside the table have no name either.
    name = "old";
    noteNameInKey(key, -1, name);
    EXPECT_EQ(name, "") << key;
    name = "old";
    noteNameInKey(key, 76, name);
    EXPECT_EQ(name, "") << key;
  }
  // Key 15 leaves the name as it was, neither clearing it nor halting.
  std::string untouched = "old";
  noteNameInKey(15, 3, untouched);
  EXPECT_EQ(untouched, "old");
}

// In KeyC every index reproduces NoteNameTable exactly, so the sharp spellings and the grid's
// table stay in step.
TEST(NoteNames, SharpKeysUseTheGridNames) {
  for (int32_t k = 0; k < NoteTableCount; ++k) {
    std::string name;
    noteNameInKey(KeyC, k, name);
    EXPECT_EQ(name, NoteNameTable[k]) << k;
  }
}

TEST(NoteNames, ParseEveryNameBack) {
  for (int32_t k = 0; k < NoteTableCount; ++k) EXPECT_EQ(parseNoteName(NoteNameTable[k]), k) << NoteNameTable[k];
  // Spellings outside the table also parse, to the index of the key they sound as: Cb2 gives 2
  // (B1) and B#1 gives 3 (C2).
  EXPECT_EQ(parseNoteName("C4"), 27);
  EXPECT_EQ(parseNoteName("A4"), 36);
  EXPECT_EQ(parseNoteName("Cb2"), 2);
  EXPECT_EQ(parseNoteName("B#1"), 3);
  EXPECT_EQ(parseNoteName("Bb7"), 73);
}

// Each malformed name halts with its own stop and errorHint 0: a lowercase or unknown letter,
// octave 0, 8 or none, and names that fall below A1 or past the table (Ab1, B#7).
TEST(NoteNamesDeathTest, MalformedNamesHalt) {
  struct Case { const char* name; int32_t stop; };
  const Case cases[] = {
      {"Ab1", StopNoteNameIndex}, {"c4", StopNoteNameLetter}, {"", StopNoteNameLetter}, {"H2", StopNoteNameLetter},
      {"C0", StopNoteNameOctave}, {"C8", StopNoteNameOctave}, {"C#", StopNoteNameOctave}, {"C", StopNoteNameOctave},
      {"B#7", StopNoteNameIndex},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(parseNoteName(c.name), ::testing::ExitedWithCode(haltExitCode(c.stop)),
                "stopNumber=" + std::to_string(c.stop) + " errorHint=0")
        << c.name;
  }
}

// Tonics use the same 0..11 scheme as the note indexes: C major gives 3 and its relative minor A
// gives 0. KeyCount is one past the last key, so it halts.
TEST(Tonics, MajorAndMinor) {
  EXPECT_EQ(tonicOfKey(false, KeyC), 3);
  EXPECT_EQ(tonicOfKey(true, KeyC), 0);
  EXPECT_EQ(tonicOfKey(false, KeyCb), 2);  // Cb major sounds as B
  EXPECT_EQ(tonicOfKey(true, KeyCb), 11);
  EXPECT_EQ(tonicOfKey(false, KeyFSharp), 9);
  EXPECT_EQ(tonicOfKey(true, KeyFSharp), 6);
  EXPECT_EXIT(tonicOfKey(false, KeyCount), ::testing::ExitedWithCode(haltExitCode(StopKeyIndex)),
              "stopNumber=18023 errorHint=15");
}

// PreferFlats picks the spelling of black keys: 45 shows as 40 with a sharp, or as 50 with a flat.
// Positions 240 and the flat-spelled 185 (shown at 190) need no ledger line.
TEST(Ledgers, WrittenPositionAndLines) {
  struct Case {
    int32_t sounding;
    uint8_t flats;
    int32_t shown;
    char accidental;
    int32_t lines;
    int32_t firstLedger;  // 20 below the lowest line
  };
  const Case cases[] = {
      {180, 0, 180, ' ', 1, 160},  // middle C
      {330, 0, 330, ' ', 2, 280},  // lines at 300 and 320
      {300, 0, 300, ' ', 1, 280},
      {50, 0, 50, ' ', 1, 40},     // line at 60
      {20, 0, 20, ' ', 2, 20},     // lines at 40 and 60
      {-100, 0, -100, ' ', 2, 20}, // far below still two lines
      {45, 0, 40, '^', 2, 20},
      {45, 1, 50, '_', 1, 40},
      {185, 1, 190, '_', 0, 99},   // no line: firstLedgerPosition stays
      {240, 0, 240, ' ', 0, 99},
  };
  for (const Case& c : cases) {
    PreferFlats = c.flats;
    // Slot 7 is reused for every row and its ledger start is planted first, so a row that writes
    // no ledger still shows 99.
    SongNotes[7].firstLedgerPosition = 99;
    setNoteStaffPosition(7, c.sounding);
    EXPECT_EQ(SongNotes[7].shownPosition, c.shown) << c.sounding;
    EXPECT_EQ(SongNotes[7].accidental, c.accidental) << c.sounding;
    EXPECT_EQ(SongNotes[7].ledgerLineCount, c.lines) << c.sounding;
    EXPECT_EQ(SongNotes[7].firstLedgerPosition, c.firstLedger) << c.sounding;
  }
  // PreferFlats is global, so it goes back to 0 and later tests keep the sharp spellings.
  PreferFlats = 0;
}

TEST(Ledgers, IndexOutsideTheSongHalts) {
  // One past the table and -1 both halt with the same stop.
  EXPECT_EXIT(setNoteStaffPosition(SongTableCapacity, 180),
              ::testing::ExitedWithCode(haltExitCode(StopSongNoteIndex)), "stopNumber=18022");
  EXPECT_EXIT(setNoteStaffPosition(-1, 180), ::testing::ExitedWithCode(haltExitCode(StopSongNoteIndex)),
              "stopNumber=18022");
}

TEST(StaffHeight, MeetsTheStaffAtEveryPitch) {
  // A height is the staff position minus 20: A4 at 440 Hz sits at 210 (position 230) and middle C
  // at 160. 54.99 Hz and 1318.5102 Hz fall outside and give 0, and 55 Hz gives 0 as A1's own
  // height.
  EXPECT_FLOAT_EQ(frequencyToStaffHeight(440.0), 210.0f);
  EXPECT_FLOAT_EQ(frequencyToStaffHeight(261.6256), 160.0f);
  EXPECT_EQ(frequencyToStaffHeight(54.99), 0.0f);
  EXPECT_EQ(frequencyToStaffHeight(1318.5102), 0.0f);
  EXPECT_EQ(frequencyToStaffHeight(1318.51), 320.0f);
  EXPECT_EQ(frequencyToStaffHeight(55.0), 0.0f);
  // Every equal-tempered pitch from A1 up to D#6 lies at its StaffPosition - 20.
  for (int32_t k = 0; k <= 54; ++k) {
    // k twelfths of an octave above 55 Hz gives the equal-tempered pitch of key k.
    const double frequency = 55.0 * std::pow(2.0, k / 12.0);
    EXPECT_NEAR(frequencyToStaffHeight(frequency), keyToStaffPosition(k) - 20, 0.01) << k;
  }
  // Continuous across a B-C step: just below and at C3.
  EXPECT_NEAR(frequencyToStaffHeight(130.8127), 90.0, 0.01);
}

TEST(BlackKeys, ClassesAtAnyOctave) {
  // Black keys are indexes 1, 4, 6, 9 and 11 modulo 12, negative ones included: -1 counts as 11
  // and -8 as 4.
  const int32_t black[] = {1, 4, 6, 9, 11, 13, 49, -1, -8};
  const int32_t white[] = {0, 2, 3, 5, 7, 8, 10, 12, 51, -2, -12};
  for (const int32_t k : black) EXPECT_TRUE(isBlackKeyNote(k)) << k;
  for (const int32_t k : white) EXPECT_FALSE(isBlackKeyNote(k)) << k;
}
