// The grand staff's geometry: spelling with the staff's key signature, staff and ledger lines, the note
// and accidental pictures by length and kind, and the arrow's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "notation/grand_staff.h"
#include "notation/pitch_arithmetic.h"

namespace {

// Key signatures as the staff sees them, one letter set per case; restored after each.
class StaffSpelling : public ::testing::Test {
 protected:
  void TearDown() override { std::fill(std::begin(StaffKeyAccidentals), std::end(StaffKeyAccidentals), 0); }
  static void setLetter(char letter, int32_t sign) { StaffKeyAccidentals[letter - 'A'] = sign; }
};

constexpr int32_t Kept = 77;  // the first ledger position handed in, kept when no line is needed

TEST_F(StaffSpelling, PlainKeySignature) {
  struct Case {
    bool flat;
    int32_t key;
    int32_t note;  // NoteIndex
    int32_t shown;
    char accidental;
    int32_t ledgers;
    int32_t firstLedger;
  };
  const Case cases[] = {
      {false, KeyC, 27, 180, ' ', 1, 160},    // C4 on its ledger line
      {false, KeyC, 28, 180, '^', 1, 160},    // C#4 at the C place with a sharp
      {false, KeyDb, 28, 190, '_', 0, Kept},  // ... in D flat at the D place with a flat
      {true, KeyC, 28, 190, '_', 0, Kept},    // always flat
      {false, KeyC, 51, 320, ' ', 2, 280},    // C6: two lines above the treble staff
      {false, KeyC, 48, 300, ' ', 1, 280},    // A5: one line
      {false, KeyC, 0, 20, ' ', 2, 20},       // A1: two lines below the bass staff
      {false, KeyC, 3, 40, ' ', 2, 20},       // C2
      {false, KeyC, 7, 60, ' ', 1, 40},       // E2
      {false, KeyC, 36, 230, ' ', 0, Kept},   // A4 on the treble staff
  };
  for (const Case& c : cases) {
    const StaffNoteSpelling s = spellStaffNote(c.flat, c.key, keyToStaffPosition(c.note), Kept);
    EXPECT_EQ(s.shownPosition, c.shown) << c.note;
    EXPECT_EQ(s.accidental, c.accidental) << c.note;
    EXPECT_EQ(s.ledgerCount, c.ledgers) << c.note;
    EXPECT_EQ(s.firstLedger, c.firstLedger) << c.note;
  }
}

// B and E move up to a flat C or F, C and F down to a sharp B or E; the other letters take a natural or
// lose the key's own sign.
TEST_F(StaffSpelling, StaffKeySignatureApplies) {
  struct Case {
    char letter;
    int32_t sign;
    bool flat;
    int32_t note;
    int32_t shown;
    char accidental;
    int32_t ledgers;
  };
  const Case cases[] = {
      {'C', -1, false, 26, 180, ' ', 1},  // B3 written as C flat
      {'C', -1, true, 25, 170, '_', 0},   // B flat 3 stays a B with its flat
      {'B', 1, false, 27, 170, ' ', 0},   // C4 written as B sharp: its ledger line goes
      {'B', 1, false, 28, 180, '^', 1},   // C#4 keeps its place and sharp
      {'F', -1, false, 31, 210, ' ', 0},  // E4 as F flat
      {'E', 1, false, 32, 200, ' ', 0},   // F4 as E sharp
      {'G', 1, false, 34, 220, '=', 0},   // G4 in a key with G sharp needs a natural
      {'G', 1, false, 35, 220, ' ', 0},   // G#4 needs nothing
      {'A', -1, false, 36, 230, '=', 0},  // A4 in a key with A flat
      {'A', -1, true, 35, 230, ' ', 0},   // A flat 4 needs nothing
      {'D', 1, true, 35, 230, '_', 0},    // another letter's sign changes nothing
  };
  for (const Case& c : cases) {
    setLetter(c.letter, c.sign);
    const StaffNoteSpelling s = spellStaffNote(c.flat, KeyC, keyToStaffPosition(c.note), Kept);
    EXPECT_EQ(s.shownPosition, c.shown) << c.letter << c.sign << " " << c.note;
    EXPECT_EQ(s.accidental, c.accidental) << c.letter << c.sign << " " << c.note;
    EXPECT_EQ(s.ledgerCount, c.ledgers) << c.letter << c.sign << " " << c.note;
    setLetter(c.letter, 0);
  }
}

TEST(StaffLines, TenLinesAndTheBarLine) {
  const StaffSegmentList plain = grandStaffLines(640, 920, 0);
  ASSERT_EQ(plain.count, 10);
  const float ys[] = {480, 500, 520, 540, 560, 360, 380, 400, 420, 440};
  for (int32_t i = 0; i < 10; ++i) {
    const StaffSegment& s = plain.segments[i];
    EXPECT_EQ(s.x0, 640);
    EXPECT_EQ(s.x1, 920);
    EXPECT_EQ(s.y0, ys[i]);
    EXPECT_EQ(s.y1, ys[i]);
    EXPECT_EQ(s.z0, -11.0f);
    EXPECT_EQ(s.z1, -12.0f);
  }
  const StaffSegmentList barred = grandStaffLines(640, 920, 700);
  ASSERT_EQ(barred.count, 12);
  const StaffSegment& treble = barred.segments[10];
  const StaffSegment& bass = barred.segments[11];
  EXPECT_EQ(treble.x0, 700);
  EXPECT_EQ(treble.x1, 700);
  EXPECT_EQ(treble.y0, 480);
  EXPECT_EQ(treble.y1, 560);
  EXPECT_EQ(bass.y0, 360);
  EXPECT_EQ(bass.y1, 440);
  EXPECT_EQ(bass.z0, -12.0f);
}

TEST(StaffLines, LedgerLines) {
  EXPECT_EQ(ledgerLines(0, 780, 460).count, 0);
  EXPECT_EQ(ledgerLines(-1, 780, 460).count, 0);
  const StaffSegmentList two = ledgerLines(2, 780, 580);
  ASSERT_EQ(two.count, 2);
  EXPECT_EQ(two.segments[0].x0, 784);
  EXPECT_EQ(two.segments[0].x1, 814);
  EXPECT_EQ(two.segments[0].y0, 580);
  EXPECT_EQ(two.segments[1].y0, 600);
  EXPECT_EQ(two.segments[1].z1, -12.0f);
  EXPECT_EQ(ledgerLines(5, 0, 0).count, 2);
}

TEST(StaffPictures, NotePictureByLengthAndKind) {
  struct Case {
    int32_t ticks, kind;
    bool flagless;
    int32_t picture;
  };
  const Case cases[] = {
      {4, 0, false, 61},  {4, 2, false, 63},  {4, 0, true, 73},   {6, 1, true, 77},   {8, 1, false, 68},
      {8, 1, true, 74},   {12, 2, false, 72}, {12, 0, true, 76},  {16, 1, false, 74}, {24, 2, true, 78},
      {32, 0, true, 79},  {48, 1, false, 83}, {64, 0, false, 85}, {64, 3, false, 88}, {64, 3, true, 88},
      {10, 1, false, 74}, {0, 2, true, 75},   {16, 3, false, NoPicture},             {64, 4, false, NoPicture},
      {8, -1, false, NoPicture},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noteSpritePicture(c.ticks, c.kind, c.flagless), c.picture) << c.ticks << " " << c.kind << c.flagless;
  }
}

TEST(StaffPictures, AccidentalPictureByKind) {
  struct Case {
    char accidental;
    int32_t kind;
    bool drawn;
    int32_t picture;
  };
  const Case cases[] = {
      {'^', 0, true, 44},       {'^', 2, true, 46},       {'^', 3, true, 44},  {'_', 1, true, 48},
      {'=', 2, true, 52},       {'=', 3, true, 50},       {' ', 0, false, NoPicture},
      {'^', 4, false, NoPicture}, {'_', -1, false, NoPicture}, {'x', 1, true, NoPicture},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(accidentalIsDrawn(c.accidental, c.kind), c.drawn) << c.accidental << c.kind;
    EXPECT_EQ(accidentalPicture(c.accidental, c.kind), c.picture) << c.accidental << c.kind;
  }
}

TEST(StaffArrows, HeadPoints) {
  const ArrowShape down = arrowShape(524, 236, 524, 161);
  EXPECT_FLOAT_EQ(down.headAx, 511.0f);
  EXPECT_FLOAT_EQ(down.headAy, 196.0f);
  EXPECT_FLOAT_EQ(down.headBx, 537.0f);
  EXPECT_FLOAT_EQ(down.headBy, 196.0f);
  const ArrowShape right = arrowShape(0, 0, 100, 0);
  EXPECT_FLOAT_EQ(right.headAx, 65.0f);
  EXPECT_FLOAT_EQ(right.headAy, -13.0f);
  EXPECT_FLOAT_EQ(right.headBx, 65.0f);
  EXPECT_FLOAT_EQ(right.headBy, 13.0f);
  EXPECT_FLOAT_EQ(right.x1, 100.0f);
}

}  // namespace
