// The song sheet's pure rules, case by case: the spaced axis and note times, the pictures of signatures,
// notes, rests and marks, the beam segments, the singer's pose, the join of sung heights, the onset verdict,
// the scope's readout and the note labels.
#include <gtest/gtest.h>

#include <string>

#include "singing/sheet_geometry.h"

namespace {

TEST(SheetAxisTest, TimesLieOnTheSpacedAxis) {
  const SheetAxis axis = {0, 0.1, 150};
  EXPECT_DOUBLE_EQ(sheetX(axis, 0, 0), 150.0) << "time 0 before any bar line lies at the notes' start";
  // Two events at one time on either side of a bar line: 307 ms of spacing apart.
  EXPECT_NEAR(sheetX(axis, 2000, 307) - sheetX(axis, 2000, 0), 30.7, 1e-9);
  const SheetAxis moved = {1307, 0.1, 150};
  EXPECT_DOUBLE_EQ(sheetX(moved, 1000, 307), 150.0);
  EXPECT_EQ(roundedSheetX({0, 0.5, 150}, 5, 0), 152) << "2.5 rounds to even";
  EXPECT_EQ(roundedSheetX({0, 0.5, 150}, 7, 0), 154);

  SongNote note = {};
  note.startMs = 1000;
  note.waitMarkMs = NoWaitMark;
  EXPECT_EQ(noteTimeOf(note, 250), 1250) << "not started: its start moved by Wait til Hit";
  note.waitMarkMs = 1100;
  EXPECT_EQ(noteTimeOf(note, 900), 1100) << "started: where it was played";
  EXPECT_EQ(scheduledTimeOf(note, 900), 1900);
}

TEST(SheetAxisTest, TextColoursByRun) {
  struct Case {
    int32_t style;
    SheetColour colour;
  };
  const Case cases[] = {
      {UpcomingStyle, {0.0f, 0.0f, 0.0f, 0.4f}},
      {CurrentStyle, {0.0f, 0.533333f, 0.0f, 0.4f}},
      {PastStyle, {0.0f, 0.0f, 1.0f, 0.4f}},
  };
  for (const Case& c : cases) {
    const SheetColour got = sheetTextColour(c.style);
    EXPECT_FLOAT_EQ(got.r, c.colour.r) << c.style;
    EXPECT_FLOAT_EQ(got.g, c.colour.g) << c.style;
    EXPECT_FLOAT_EQ(got.b, c.colour.b) << c.style;
    EXPECT_FLOAT_EQ(got.a, c.colour.a) << c.style;
  }
}

TEST(SheetPicturesTest, KeyAndTimeSignatures) {
  struct KeyCase {
    int32_t key, picture, x, y;
  };
  const KeyCase keys[] = {
      {0, NoSheetPicture, 100, 0},  // C major shows none
      {1, 3, 100, 487},            // D
      {2, 4, 100, 467},            // Db
      {13, 16, 100, 470},          // Cb
      {14, 15, 100, 490},          // F#
      {15, 2, 0, 0},               // outside the table
      {-1, 2, 0, 0},
  };
  for (const KeyCase& c : keys) {
    const SheetPicturePlace place = keySignaturePlace(c.key);
    EXPECT_EQ(place.picture, c.picture) << c.key;
    if (place.picture == NoSheetPicture) continue;
    EXPECT_EQ(place.x, c.x) << c.key;
    EXPECT_EQ(place.y, c.y) << c.key;
  }
  struct MeterCase {
    int32_t beats, unit, picture;
  };
  const MeterCase meters[] = {
      {4, 4, 25}, {3, 4, 24}, {2, 2, 17}, {6, 8, 32}, {12, 8, 34}, {5, 4, 36}, {8, 4, 37}, {5, 2, 19},
      {7, 4, NoSheetPicture},   // no 7/4 picture
      {7, 8, NoSheetPicture},
      {8, 8, NoSheetPicture},
      {11, 4, NoSheetPicture},  // a numerator outside the table
      {4, 3, 35},               // a unit other than 2, 4 and 8
      {4, 16, 35},
  };
  for (const MeterCase& c : meters) EXPECT_EQ(timeSignaturePicture(c.beats, c.unit), c.picture) << c.beats << "/" << c.unit;
}

TEST(SheetPicturesTest, NotesAndRestsByLengthStyleAndBeam) {
  struct Case {
    int32_t ticks, style, beam, note, rest;
  };
  const Case cases[] = {
      {4, UpcomingStyle, NoBeam, 61, 89},
      {4, PastStyle, BeamStarts, 75, 91},   // a beamed sixteenth shows a quarter's stem
      {6, UpcomingStyle, NoBeam, 64, 92},
      {6, CurrentStyle, NoBeam, 64, 92},    // no current or past dotted sixteenth picture; one rest for all
      {6, PastStyle, InsideBeam, 78, 92},
      {8, CurrentStyle, NoBeam, 68, 96},
      {8, CurrentStyle, BeamEnds, 74, 96},
      {12, PastStyle, NoBeam, 72, 100},
      {16, UpcomingStyle, NoBeam, 73, 101},
      {24, CurrentStyle, NoBeam, 77, 105},
      {32, PastStyle, NoBeam, 81, 109},
      {48, UpcomingStyle, NoBeam, 82, 110},
      {64, PastStyle, NoBeam, 87, 115},
      {20, UpcomingStyle, NoBeam, 73, 95},  // a tied or odd length: quarter, eighth rest
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noteGlyphPicture(c.ticks, c.style, c.beam), c.note) << c.ticks << " " << c.style << " " << c.beam;
    EXPECT_EQ(restGlyphPicture(c.ticks, c.style), c.rest) << c.ticks << " " << c.style;
  }
  struct DropCase {
    int32_t ticks, y, drop;
  };
  const DropCase drops[] = {
      {32, 305, 10},  // a half rest on a space drops a line
      {64, 295, 10},
      {32, 310, 0},
      {48, 320, 0},
      {4, 310, 12},   // a sixteenth rest always
      {16, 305, 0},
  };
  for (const DropCase& c : drops) EXPECT_EQ(restGlyphDrop(c.ticks, c.y), c.drop) << c.ticks << " at " << c.y;
}

TEST(SheetPicturesTest, AccidentalsDecorationsSlursAndTheSinger) {
  struct MarkCase {
    char sign;
    int32_t style, accidental, decoration;
  };
  const MarkCase marks[] = {
      {'^', PastStyle, 46, NoSheetPicture},
      {'_', UpcomingStyle, 47, NoSheetPicture},
      {'=', CurrentStyle, 51, NoSheetPicture},
      {' ', UpcomingStyle, NoSheetPicture, NoSheetPicture},
      {'.', CurrentStyle, NoSheetPicture, 45},
      {'H', PastStyle, NoSheetPicture, 46},
      {'M', UpcomingStyle, NoSheetPicture, 44},
      {'L', PastStyle, NoSheetPicture, 55},
      {'T', UpcomingStyle, NoSheetPicture, 56},
      {'R', UpcomingStyle, NoSheetPicture, NoSheetPicture},
  };
  for (const MarkCase& c : marks) {
    EXPECT_EQ(accidentalGlyphPicture(c.sign, c.style), c.accidental) << c.sign;
    EXPECT_EQ(decorationGlyphPicture(c.sign, c.style), c.decoration) << c.sign;
  }
  // Slur over notes 4..6: upcoming while note 4 lies ahead of the scored note, then current until the play
  // cursor passes note 6.
  EXPECT_EQ(slurPicture(4, 6, 3, 4), 41);
  EXPECT_EQ(slurPicture(4, 6, 4, 5), 42);
  EXPECT_EQ(slurPicture(4, 6, 6, 7), 42);
  EXPECT_EQ(slurPicture(4, 6, 7, 8), 43);

  EXPECT_EQ(countOffPicture(0), 162);
  EXPECT_EQ(countOffPicture(11), 173);
  EXPECT_EQ(countOffPicture(12), 173);
  EXPECT_EQ(countOffPicture(23), 162);
  EXPECT_EQ(countOffPicture(24), NoSheetPicture);
  EXPECT_EQ(singerPicture(SingingPose, 0), 0);
  EXPECT_EQ(singerPicture(KickPose, 26), 80);
  EXPECT_EQ(singerPicture(RestPose, 3), 84);
  EXPECT_EQ(singerPicture(ReadyPose, 27), NoSheetPicture);
  EXPECT_EQ(singerPhaseOf(-1), 0);
  EXPECT_EQ(singerPhaseOf(28), 1);
}

TEST(SheetBeamsTest, SegmentEndsByBeamState) {
  struct Case {
    int32_t state, gap;
    double x1, x2;
    bool second;
    double secondX1, secondX2;
  };
  // The note at 100, the next at 140.
  const Case cases[] = {
      {BeamStarts, 16, 100, 124, false, 0, 0},
      {BeamStarts, 8, 100, 132, false, 0, 0},
      {SecondBeamStarts, 16, 100, 132, true, 100, 132},  // always 8 before the next
      {InsideBeam, 16, 84, 124, false, 0, 0},
      {SecondBeamFromPrevious, 8, 92, 132, true, 92, 100},
      {SecondBeamThrough, 8, 92, 132, true, 92, 132},
      {SecondBeamToNext, 8, 92, 132, true, 100, 132},
      {BeamEnds, 16, 84, 100, false, 0, 0},
      {SecondBeamEnds, 8, 92, 100, true, 92, 100},
  };
  for (const Case& c : cases) {
    const BeamSegments s = beamSegmentsOf(c.state, 100, 140, c.gap);
    EXPECT_DOUBLE_EQ(s.x1, c.x1) << c.state;
    EXPECT_DOUBLE_EQ(s.x2, c.x2) << c.state;
    EXPECT_EQ(s.second, c.second) << c.state;
    if (!c.second) continue;
    EXPECT_DOUBLE_EQ(s.secondX1, c.secondX1) << c.state;
    EXPECT_DOUBLE_EQ(s.secondX2, c.secondX2) << c.state;
  }
  EXPECT_EQ(beamGapOf(4), 8) << "before a sixteenth";
  EXPECT_EQ(beamGapOf(5), 16);
  EXPECT_EQ(beamGapOf(8), 16);

  // The line through the anchor's head, sloped from the first head to the last.
  const BeamLine line = beamLineOf(100, 200, 220, 240, 150, 230);
  EXPECT_DOUBLE_EQ(beamYAt(line, 150), 530.0);
  EXPECT_DOUBLE_EQ(beamYAt(line, 200), 540.0);
  const BeamLine stacked = beamLineOf(100, 100, 220, 240, 100, 220);  // first and last at one x
  EXPECT_DOUBLE_EQ(beamYAt(stacked, 101), 540.0) << "a width of 0 counts as 1";

  EXPECT_DOUBLE_EQ(stemExtensionY(BeamStarts, 10, 20), 10.0);
  EXPECT_DOUBLE_EQ(stemExtensionY(SecondBeamThrough, 10, 20), 15.0);
  EXPECT_DOUBLE_EQ(stemExtensionY(SecondBeamEnds, 10, 20), 20.0);
  EXPECT_FALSE(takesStemExtension(4, 4, 5, 5)) << "a two-note group";
  EXPECT_FALSE(takesStemExtension(5, 4, 5, 4));
  EXPECT_FALSE(takesStemExtension(5, 4, 6, 5)) << "the anchor";
  EXPECT_TRUE(takesStemExtension(4, 4, 6, 5));
  EXPECT_TRUE(takesStemExtension(6, 4, 6, 5));
}

TEST(SingerPoseTest, TheKickComesInTheLastBlocksBeforeASungNote) {
  constexpr double Block = 46.439909297052154;
  const int32_t next = 10000;
  const auto ahead = [&](double blocks) { return static_cast<int32_t>(next - blocks * Block); };
  struct Case {
    bool lastIsRest, nextKicks;
    int32_t clock;
    int32_t pose;
  };
  const Case cases[] = {
      {false, true, ahead(3.5), ReadyPose},   // three whole blocks ahead
      {false, true, ahead(2.5), KickPose},
      {false, true, ahead(1.5), ReadyPose},
      {false, true, ahead(0.5), SingingPose},
      {true, true, ahead(4.5), RestPose},     // earlier: by the note last started
      {false, true, ahead(4.5), SingingPose},
      {true, false, ahead(2.5), RestPose},    // no kick (a rest, a tie, the kick off)
      {false, false, ahead(2.5), SingingPose},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(singerPoseOf(c.lastIsRest, c.nextKicks, c.clock, next), c.pose) << next - c.clock << " ms ahead";
  }
}

TEST(SungLayersTest, JoinsVerdictsAndTheReadout) {
  EXPECT_TRUE(sungHeightsJoin(100.0, 161.9));
  EXPECT_FALSE(sungHeightsJoin(100.0, 162.0)) << "a jump of 62 breaks the line";
  EXPECT_FALSE(sungHeightsJoin(0.0, 100.0)) << "after a silent or unpitched block";
  EXPECT_FALSE(sungHeightsJoin(100.0, 0.0));

  EXPECT_EQ(onsetVerdictOf(880.0, 1000.0, 120.0), OnsetInTime) << "exactly the tolerance early";
  EXPECT_EQ(onsetVerdictOf(1120.0, 1000.0, 120.0), OnsetInTime);
  EXPECT_EQ(onsetVerdictOf(879.9, 1000.0, 120.0), OnsetEarly);
  EXPECT_EQ(onsetVerdictOf(1120.1, 1000.0, 120.0), OnsetLate);

  struct Case {
    double hz;
    const char* text;
  };
  const Case cases[] = {
      {440.05, "f= 440.05"}, {87.5, "f=  87.50"},   {9.5, "f=    9.50"}, {6.0, "f=    0.00"},
      {0.0, "f=    0.00"},   {1046.5, "f=1046.50"}, {100.0, "f= 100.00"}, {99.999, "f= 100.00"},
      {9.004, "f=    9.00"}, {8.5, "f=    0.50"},   // below 9 Hz only the fraction stays
  };
  for (const Case& c : cases) EXPECT_EQ(frequencyReadout(c.hz), c.text) << c.hz;
}

TEST(TextRowsTest, DegreeLabelsLoseTheirCaret) {
  struct Case {
    const char* label;
    const char* text;
    bool caret;
    int32_t dx;
  };
  const Case cases[] = {
      {"^1", "1", true, 0},
      {"^b3", "b3", true, 9},
      {"^", "", true, 9},
      {"C4", "C4", false, 0},
      {"", "", false, 0},
      {"do", "do", false, 0},
  };
  for (const Case& c : cases) {
    const NoteLabelText got = noteLabelText(c.label);
    EXPECT_EQ(got.text, c.text) << c.label;
    EXPECT_EQ(got.caret, c.caret) << c.label;
    if (c.caret) {
      EXPECT_EQ(got.caretDx, c.dx) << c.label;
    }
  }
}

}  // namespace
