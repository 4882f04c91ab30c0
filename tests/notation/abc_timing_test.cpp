// The completing passes: second beams, the pickup bar and the count syllables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notation/abc_reader.h"
#include "notation/abc_timing.h"
#include "notation/song_model.h"
#include "notation_fixtures.h"

using notation_fixtures::crlf;
using notation_fixtures::readMelody;

namespace {

// Joins the syllable characters of marks from up to but not including to.
std::string syllables(int32_t from, int32_t to) {
  std::string text;
  for (int32_t k = from; k < to; ++k) text += CountMarks[k].syllable;
  return text;
}

std::string noteSyllables(int32_t count) {
  std::string text;
  for (int32_t i = 0; i < count; ++i) text += AbcNotes[i].countSyllable;
  return text;
}

// Marks in time order, each note's marks together and belonging to it.
void expectMarksInOrder(int32_t count) {
  for (int32_t k = 1; k < CountMarkCount; ++k) {
    EXPECT_LE(CountMarks[k - 1].startTick, CountMarks[k].startTick) << k;
    EXPECT_LE(CountMarks[k - 1].noteIndex, CountMarks[k].noteIndex) << k;
  }
  // The loop runs to count to take in the closing rest, whose marks end at CountMarkCount. The
  // ASSERT_LT requires each note to own at least one mark.
  for (int32_t i = 0; i <= count; ++i) {
    const int32_t first = AbcNotes[i].countMarkIndex;
    const int32_t next = i < count ? AbcNotes[i + 1].countMarkIndex : CountMarkCount;
    ASSERT_LT(first, next) << i;
    for (int32_t k = first; k < next; ++k) EXPECT_EQ(CountMarks[k].noteIndex, i) << k;
  }
}

class CountTest : public ::testing::Test {
 protected:
  void SetUp() override { notation_fixtures::resetSongHeader(); }
};

}  // namespace

TEST_F(CountTest, FourQuartersCountOneEAndA) {
  ASSERT_EQ(readMelody(crlf({"M:4/4", "L:1/4", "C D E F"})), 4);
  // Each quarter yields four marks, 1 e + a, 4 ticks apart. The closing rest adds four more, which
  // makes 20.
  EXPECT_EQ(syllables(0, 16), "1e+a2e+a3e+a4e+a");
  EXPECT_EQ(noteSyllables(4), "1234");
  EXPECT_EQ(CountMarkCount, 20);  // the closing rest counts its own quarter
  EXPECT_EQ(AbcNotes[4].countMarkIndex, 16);
  EXPECT_EQ(CountMarks[4].beatInBar, 1);
  EXPECT_EQ(CountMarks[4].kind, BeatNumberMark);
  EXPECT_EQ(CountMarks[5].kind, EeMark);
  EXPECT_EQ(CountMarks[6].kind, AndMark);
  EXPECT_EQ(CountMarks[7].kind, AhMark);
  EXPECT_EQ(CountMarks[1].startTick, 4.0);
  EXPECT_EQ(CountMarks[0].onsetHere, 1);
  EXPECT_EQ(CountMarks[1].onsetHere, 0);
  expectMarksInOrder(4);
}

TEST_F(CountTest, PickupBar) {
  ASSERT_EQ(readMelody(crlf({"M:4/4", "L:1/4", "C | D E F G |"})), 5);
  // A bar of 4/4 is 64 ticks. The lone quarter C before the first bar line leaves 64 - 16 = 48
  // ticks missing, so it counts as beat 4.
  EXPECT_EQ(PickupTicks, 48);
  EXPECT_EQ(CountMarks[0].syllable, '4');
  EXPECT_EQ(noteSyllables(5), "41234");
  EXPECT_EQ(CountMarks[0].barLineHere, 0);
  EXPECT_EQ(CountMarks[AbcNotes[1].countMarkIndex].barLineHere, 1);
  EXPECT_EQ(CountMarks[AbcNotes[1].countMarkIndex].barSpacingStep, 307);
  EXPECT_EQ(CountMarks[AbcNotes[1].countMarkIndex].barSpacingTotal, 307);

  struct Case { const char* music; int32_t pickup; };
  // For "C2 D/", 32 + 8 = 40 ticks leaves 24. The triplet's three notes of 32/3 ticks fill 32.
  const Case cases[] = {
      {"C D E F", 0},        // no bar line
      {"| C D E F", 0},      // the first note has the bar line
      {"C D E F | G", 0},    // a full first bar
      {"(3CDE | F", 32},     // a triplet counts twice its last note
      {"C2 D/ | E", 24},
  };
  for (const Case& c : cases) {
    ASSERT_GT(readMelody(crlf({"M:4/4", "L:1/4", c.music})), 0);
    EXPECT_EQ(PickupTicks, c.pickup) << c.music;
  }
}

TEST_F(CountTest, TiedNoteStartsNoCount) {
  ASSERT_EQ(readMelody(crlf({"L:1/4", "C-C D"})), 3);
  // The tied C gets the syllable Z and no onset. D, on the third quarter, counts 3.
  EXPECT_EQ(noteSyllables(3), "1Z3");
  EXPECT_EQ(CountMarks[AbcNotes[1].countMarkIndex].onsetHere, 0);
}

TEST_F(CountTest, SecondBeamsOfSixteenths) {
  struct Case { const char* music; std::vector<int32_t> marks; };
  const Case cases[] = {
      {"CD", {SecondBeamStarts, SecondBeamEnds}},
      {"CDE", {SecondBeamStarts, SecondBeamThrough, SecondBeamEnds}},
      {"C2DE", {BeamStarts, SecondBeamToNext, SecondBeamEnds}},
      {"CDE2", {SecondBeamStarts, SecondBeamFromPrevious, BeamEnds}},
  };
  for (const Case& c : cases) {
    const int32_t count = readMelody(crlf({"L:1/16", c.music}));
    std::vector<int32_t> marks;
    for (int32_t i = 0; i < count; ++i) marks.push_back(AbcNotes[i].beamMark);
    EXPECT_EQ(marks, c.marks) << c.music;
  }
}

TEST_F(CountTest, TripletCountsTAndL) {
  ASSERT_EQ(readMelody(crlf({"M:4/4", "L:1/8", "(3CDE F"})), 4);
  EXPECT_EQ(noteSyllables(4), "1tl2");
  // The triplet's t and l marks fall at 16/3 and 32/3 ticks, between the e and + marks of the
  // beat. Every mark stays in time order.
  EXPECT_EQ(syllables(0, 7), "1et+la2");
  EXPECT_DOUBLE_EQ(CountMarks[2].startTick, 16.0 / 3);
  EXPECT_DOUBLE_EQ(CountMarks[4].startTick, 32.0 / 3);
  EXPECT_EQ(CountMarks[2].inTuplet, 1);
  expectMarksInOrder(4);
}

TEST_F(CountTest, OtherTupletsKeepTheMarksInOrder) {
  const char* melodies[] = {"(4CDEF G", "(2CD E", "(5C/D/E/F/G/ A"};
  for (const char* melody : melodies) {
    const int32_t count = readMelody(crlf({"M:4/4", "L:1/8", melody}));
    expectMarksInOrder(count);
    // The note after the tuplet counts on the grid where it starts.
    const AbcNote& after = AbcNotes[count - 1];
    // After an uneven tuplet, the next note must land on a mark at exactly its own start tick.
    EXPECT_EQ(CountMarks[after.countMarkIndex].startTick, after.startTick) << melody;
  }
}

TEST_F(CountTest, CompoundMetreCountsOnEighths) {
  ASSERT_EQ(readMelody(crlf({"M:6/8", "L:1/8", "CDE FGA"})), 6);
  EXPECT_EQ(noteSyllables(6), "123456");
  EXPECT_EQ(syllables(0, 4), "1e+a");
  EXPECT_EQ(CountMarks[1].startTick, 2.0);
}

TEST_F(CountTest, GridOfBeatUnits) {
  struct Case { int32_t unit; CountGrid grid; };
  // The beat is 64 / unit ticks, then half of that, then a quarter, each rounded to the nearest
  // whole. Unit 3 gives 21.33, 10.67 and 5.33, rounded to 21, 11 and 5. At unit 32, the step of
  // 0.5 rounds to 0, so halves round to even.
  const Case cases[] = {
      {1, {64, 32, 16}}, {2, {32, 16, 8}}, {3, {21, 11, 5}}, {4, {16, 8, 4}},
      {8, {8, 4, 2}},    {16, {4, 2, 1}},  {31, {2, 1, 1}},  {32, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    const CountGrid grid = countGridOf(c.unit);
    EXPECT_EQ(grid.beat, c.grid.beat) << c.unit;
    EXPECT_EQ(grid.halfBeat, c.grid.halfBeat) << c.unit;
    EXPECT_EQ(grid.step, c.grid.step) << c.unit;
  }
}
