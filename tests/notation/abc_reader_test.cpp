// The ABC reader, one small melody file per feature.
#include <gtest/gtest.h>

#include <vector>

#include "notation/abc_reader.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "notation_fixtures.h"

using notation_fixtures::crlf;
using notation_fixtures::readMelody;
using notation_fixtures::TempFolder;

namespace {

// Uses the member pointer to copy one field of the first count global records, so a single
// EXPECT_EQ checks a whole column. count must not exceed the records read.
std::vector<int32_t> field(int32_t count, int32_t AbcNote::*member) {
  std::vector<int32_t> values;
  for (int32_t i = 0; i < count; ++i) values.push_back(AbcNotes[i].*member);
  return values;
}

class AbcReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { notation_fixtures::resetSongHeader(); }
};

}  // namespace

TEST_F(AbcReaderTest, MiddleCByTessitura) {
  struct Case { int32_t tessitura; int32_t upperC; };
  const Case cases[] = {{HighTessitura, 180}, {MediumTessitura, 110}, {LowTessitura, 40}, {NoTessitura, 180}};
  for (const Case& c : cases) {
    // Every octave moves the position by 70. c is 70 above C, "C," 70 below it, and "c'" 140 above
    // it, counted from the upper C that the tessitura chooses.
    ASSERT_EQ(readMelody(crlf({"L:1/4", "C c C, c'"}), c.tessitura), 4);
    EXPECT_EQ(field(4, &AbcNote::shownPosition),
              (std::vector<int32_t>{c.upperC, c.upperC + 70, c.upperC - 70, c.upperC + 140}))
        << c.tessitura;
    EXPECT_EQ(AbcNotes[0].noteIndex, staffPositionToKey(c.upperC)) << c.tessitura;  // low: 3, C2
  }
  EXPECT_EQ(AbcNotes[0].letter, 'C');
  EXPECT_EQ(AbcNotes[1].letter, 'c');
}

TEST_F(AbcReaderTest, RestsStandWhereTheTessituraPutsThem) {
  struct Case { int32_t tessitura; int32_t afterMiddleC; int32_t first; };
  // A rest takes a position from the tessitura. With NoTessitura, the first rest, with no note
  // before it, stands at 220, and the rest after middle C stands at 180.
  const Case cases[] = {{HighTessitura, 220, 220}, {LowTessitura, 100, 100}, {NoTessitura, 180, 220}};
  for (const Case& c : cases) {
    ASSERT_EQ(readMelody(crlf({"L:1/4", "z C z"}), c.tessitura), 3);
    EXPECT_EQ(AbcNotes[0].shownPosition, c.first) << c.tessitura;
    EXPECT_EQ(AbcNotes[2].shownPosition, c.afterMiddleC) << c.tessitura;
    EXPECT_EQ(AbcNotes[2].letter, RestLetter);
  }
}

TEST_F(AbcReaderTest, KeySignatureAndAccidentals) {
  ASSERT_EQ(readMelody(crlf({"K:D", "L:1/4", "F =F ^F _C ^B"})), 5);
  // F is 32, and the K:D signature makes it 33. =F cancels the sharp, giving 32. _C at 26 and ^B
  // at 39 show that the index counts in semitones, crossing into the next letter's octave.
  EXPECT_EQ(field(5, &AbcNote::noteIndex), (std::vector<int32_t>{33, 32, 33, 26, 39}));
  EXPECT_EQ(AbcNotes[1].accidental, '=');
  EXPECT_EQ(SongKey, KeyD);
  ASSERT_EQ(readMelody(crlf({"K:F", "L:1/4", "B _B =B"})), 3);
  EXPECT_EQ(field(3, &AbcNote::noteIndex), (std::vector<int32_t>{37, 37, 38}));
  // K:F flattens B. The note is shown on B's line at 240 but sounds 5 lower, at 235.
  EXPECT_EQ(AbcNotes[0].shownPosition, 240);
  EXPECT_EQ(AbcNotes[0].soundingPosition, 235);
}

TEST(AbcKeys, EveryKeyTextAndAnUnknownOne) {
  struct Case { const char* text; int32_t key; int32_t minor; int32_t f; int32_t b; };
  const Case cases[] = {
      {"C", KeyC, 0, 0, 0},        {"Am", KeyC, 1, 0, 0},       {"D", KeyD, 0, 1, 0},
      {"Bm", KeyD, 1, 1, 0},       {"Db", KeyDb, 0, 0, -1},     {"Bbm", KeyDb, 1, 0, -1},
      {"E", KeyE, 0, 1, 0},        {"C#m", KeyE, 1, 1, 0},      {"Eb", KeyEb, 0, 0, -1},
      {"Cm", KeyEb, 1, 0, -1},     {"F", KeyF, 0, 0, -1},       {"Dm", KeyF, 1, 0, -1},
      {"G", KeyG, 0, 1, 0},        {"Em", KeyG, 1, 1, 0},       {"Gb", KeyGb, 0, 0, -1},
      {"Ebm", KeyGb, 1, 0, -1},    {"A", KeyA, 0, 1, 0},        {"F#m", KeyA, 1, 1, 0},
      {"Ab", KeyAb, 0, 0, -1},     {"Fm", KeyAb, 1, 0, -1},     {"B", KeyB, 0, 1, 0},
      {"G#m", KeyB, 1, 1, 0},      {"Bb", KeyBb, 0, 0, -1},     {"Gm", KeyBb, 1, 0, -1},
      {"C#", KeyCSharp, 0, 1, 1},  {"A#m", KeyCSharp, 1, 1, 1}, {"Cb", KeyCb, 0, -1, -1},
      {"Abm", KeyCb, 1, -1, -1},   {"F#", KeyFSharp, 0, 1, 0},  {"D#m", KeyFSharp, 1, 1, 0},
  };
  for (const Case& c : cases) {
    int32_t key = -1;
    int32_t minor = -1;
    // The entries start at 9, so an F or B entry that parseAbcKey did not write would show. The
    // expected 1 is a sharp, -1 a flat and 0 natural.
    KeyAccidentalTable accidentals = {9, 9, 9, 9, 9, 9, 9};
    parseAbcKey(c.text, key, minor, accidentals);
    EXPECT_EQ(key, c.key) << c.text;
    EXPECT_EQ(minor, c.minor) << c.text;
    EXPECT_EQ(accidentals[5], c.f) << c.text;  // F
    EXPECT_EQ(accidentals[1], c.b) << c.text;  // B
  }
  int32_t key = -1;
  int32_t minor = -1;
  KeyAccidentalTable accidentals = {0, 0, 1, 0, 0, 1, 0};
  // An unknown key text sets the key to KeyC and the minor flag to 0, and leaves the signature
  // table as it was.
  parseAbcKey("Dmajor", key, minor, accidentals);
  EXPECT_EQ(key, KeyC);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(accidentals[5], 1);  // the signature before stays
  // A text ending in m sets the minor flag even though its letter is unknown.
  parseAbcKey("Xm", key, minor, accidentals);
  EXPECT_EQ(minor, 1);
}

TEST_F(AbcReaderTest, KeyFieldKeepsOnlyKeyCharacters) {
  // "D major" is no key text: key 0, and the F of the key before keeps its sharp.
  ASSERT_EQ(readMelody(crlf({"K:D", "L:1/4", "F", "K: D major", "F", "K: B b m", "F"})), 3);
  // After "K: D major" the second F still sounds sharp, at 33. After "K: B b m" the spaces are
  // dropped, and the key reads as "Bbm".
  EXPECT_EQ(AbcNotes[1].noteIndex, 33);
  EXPECT_EQ(AbcNotes[2].noteIndex, 32);  // "Bbm": five flats, F natural
  EXPECT_EQ(SongKey, KeyDb);
  EXPECT_EQ(SongKeyMinor, 1);
}

TEST_F(AbcReaderTest, LengthsByUnit) {
  ASSERT_EQ(readMelody(crlf({"C"})), 1);
  // With no L: field a bare note gets 64 ticks, eight times the 8 of an eighth.
  EXPECT_EQ(AbcNotes[0].durationTicks, 64);
  // At L:1/8: C3/2 is 8 × 3 / 2 = 12, and C/4 is 2. C0 is read as 8, like a bare C.
  ASSERT_EQ(readMelody(crlf({"L:1/8", "C C2 C/ C// C3/2 C/4 C0"})), 7);
  EXPECT_EQ(field(7, &AbcNote::durationTicks), (std::vector<int32_t>{8, 16, 4, 2, 12, 2, 8}));
  ASSERT_EQ(readMelody(crlf({"L:C", "C D2"})), 2);
  EXPECT_EQ(field(2, &AbcNote::durationTicks), (std::vector<int32_t>{16, 32}));
}

TEST_F(AbcReaderTest, BrokenRhythm) {
  ASSERT_EQ(readMelody(crlf({"L:1/8", "C>D E<F G>A>B", "c>", "d"})), 9);
  // ">" makes the first note 1.5 times its length and halves the second; "<" does the reverse. In
  // G>A>B, A is first halved to 4, then raised to 6 by the next ">". The "c>" at a line end leaves
  // d on the next line at its full 8.
  EXPECT_EQ(field(9, &AbcNote::durationTicks), (std::vector<int32_t>{12, 4, 4, 12, 12, 6, 4, 12, 8}));
}

TEST_F(AbcReaderTest, BeamGroups) {
  struct Case { const char* music; std::vector<int32_t> marks; };
  const Case cases[] = {
      {"CD EF", {BeamStarts, BeamEnds, BeamStarts, BeamEnds}},
      {"CDE2", {BeamStarts, BeamEnds, NoBeam}},
      {"C D", {NoBeam, NoBeam}},
      {"CD|EF", {BeamStarts, InsideBeam, InsideBeam, BeamEnds}},  // a bar line does not break a group
      {"z/C/ D", {SecondBeamStarts, SecondBeamEnds, NoBeam}},  // sixteenths get the second beam
  };
  for (const Case& c : cases) {
    const int32_t count = readMelody(crlf({"L:1/8", c.music}));
    EXPECT_EQ(field(count, &AbcNote::beamMark), c.marks) << c.music;
  }
  // A group never reaches into the next line.
  ASSERT_EQ(readMelody(crlf({"L:1/8", "CD", "EF"})), 4);
  EXPECT_EQ(field(4, &AbcNote::beamMark), (std::vector<int32_t>{BeamStarts, BeamEnds, BeamStarts, BeamEnds}));
}

TEST_F(AbcReaderTest, BeamGroupBoundsAndPeak) {
  // The three groups are records 0 to 2, 3 to 5 and 6 to 8. In the first, e is the highest, at
  // index 1.
  ASSERT_EQ(readMelody(crlf({"L:1/8", "CeD GGC CGG"})), 9);
  EXPECT_EQ(field(3, &AbcNote::beamPeak), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(field(3, &AbcNote::beamLast), (std::vector<int32_t>{2, 2, 2}));
  // Equal heights: the later one wins while the group's last note lies lower.
  EXPECT_EQ(AbcNotes[3].beamPeak, 4);
  EXPECT_EQ(AbcNotes[3].beamFirst, 3);
  // In C G G the last note is not lower, so the earlier G at 7 is the peak.
  EXPECT_EQ(AbcNotes[6].beamPeak, 7);
  EXPECT_EQ(AbcNotes[8].beamFirst, 6);
}

TEST_F(AbcReaderTest, BarLinesAndTheirSpacing) {
  const int32_t count =
      readMelody(crlf({"L:1/4", "|: C :| D || E |] F [| G |:: A ||: B |]: c :: d : e ]| f | g"}));
  ASSERT_EQ(count, 12);
  EXPECT_EQ(field(count, &AbcNote::barLineKind),
            (std::vector<int32_t>{RepeatStartBar, RepeatEndBar, DoubleBar, FinalBar, OpenBar, RepeatStartTwice,
                                  DoubleRepeatStart, FinalRepeatStart, DoubleRepeat, NoBarLine, FinalBar, SingleBar}));
  // Each bar line adds its step to barSpacingTotal. The three doubled repeat forms step 614, twice
  // 307. A lone ":" is no bar line, so it steps 0 and the total stays at 3684.
  EXPECT_EQ(field(count, &AbcNote::barSpacingStep),
            (std::vector<int32_t>{307, 307, 307, 307, 307, 614, 614, 614, 307, 0, 307, 307}));
  EXPECT_EQ(field(count, &AbcNote::barSpacingTotal),
            (std::vector<int32_t>{307, 614, 921, 1228, 1535, 2149, 2763, 3377, 3684, 3684, 3991, 4298}));
}

TEST_F(AbcReaderTest, ClosingRestKeepsTheFinalBarLine) {
  ASSERT_EQ(readMelody(crlf({"L:1/4", "C D |]"})), 2);
  // The closing rest sits at index count, one past the notes. It starts at 2 × 16 = 32 and carries
  // the final bar line written after D, with its step but a total of 0.
  const AbcNote& closing = AbcNotes[2];
  EXPECT_EQ(closing.letter, RestLetter);
  EXPECT_EQ(closing.startTick, 32.0);
  EXPECT_EQ(closing.barLineKind, FinalBar);
  EXPECT_EQ(closing.barSpacingStep, 307);
  EXPECT_EQ(closing.barSpacingTotal, 0);
  EXPECT_EQ(closing.durationTicks, 16);
}

TEST_F(AbcReaderTest, OneNoteSong) {
  ASSERT_EQ(readMelody(crlf({"C"})), 1);
  EXPECT_EQ(AbcNotes[1].letter, RestLetter);
  // With no L:, the single C lasts 64 ticks, so the closing rest starts at 64.
  EXPECT_EQ(AbcNotes[1].startTick, 64.0);
}

TEST_F(AbcReaderTest, Lyrics) {
  struct Case { std::vector<std::string> lines; std::vector<std::string> lyrics; };
  // A hyphen stays on the syllable before the break. A rest takes an empty syllable, "*" gives a
  // space and "_" stays as written. "\-" keeps a literal hyphen, "~" joins two words with a space,
  // and "|" is skipped. A w: line after two music lines starts on the latest line's notes, so the
  // first line's notes get empty syllables.
  const Case cases[] = {
      {{"C D E F", "w: Hap-py birth-day"}, {"Hap-", "py", "birth-", "day"}},
      {{"C z D", "w: a b"}, {"a", "", "b"}},
      {{"C D E F", "w: a * _ b"}, {"a", " ", "_", "b"}},
      {{"C D", "w: x\\-y z"}, {"x-y", "z"}},
      {{"C D", "w: a~b | c"}, {"a b", "c"}},
      {{"C D", "w: a b c", "E"}, {"a", "b", "c"}},  // syllables run on into the next line's notes
      {{"C D", "E F", "w:a b"}, {"", "", "a", "b"}},
  };
  for (const Case& c : cases) {
    std::string text = "L:1/4\r\n";
    for (const std::string& line : c.lines) text += line + "\r\n";
    const int32_t count = readMelody(text);
    ASSERT_EQ(count, static_cast<int32_t>(c.lyrics.size())) << c.lines[0];
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(AbcNotes[i].lyric, c.lyrics[i]) << c.lines[1] << " " << i;
  }
}

TEST_F(AbcReaderTest, HeaderFields) {
  ASSERT_EQ(readMelody(crlf({"X:1", "T:My Song", "C:Me  ", "S:Folk", "Q:1/4=90", "M:3/4", "K:Eb", "C"})), 1);
  EXPECT_EQ(SongTitle, "My Song");
  // The composer keeps its trailing spaces; the title below is cut to 255 characters.
  EXPECT_EQ(SongComposer, "Me  ");
  EXPECT_EQ(SongSource, "Folk");
  EXPECT_EQ(SongTempo, 90);
  EXPECT_EQ(BeatsPerBar, 3);
  EXPECT_EQ(BeatUnit, 4);
  EXPECT_EQ(SongKey, KeyEb);
  ASSERT_EQ(readMelody(crlf({"T:" + std::string(300, 't'), "C"})), 1);
  EXPECT_EQ(SongTitle.size(), 255u);
}

TEST_F(AbcReaderTest, TempoForms) {
  struct Case { std::vector<std::string> header; int32_t tempo; };
  const Case cases[] = {
      {{"L:1/4", "Q:120"}, 120},   {{"Q:120"}, 480},           {{"L:1/8", "Q:3/8=40"}, 20},
      {{"Q: 1/4 = 100"}, 100},     {{"Q:1/2=45"}, 90},         {{"Q:1/4=0"}, 120},
      {{"L:1/8", "Q:1/8=75"}, 38},  // 37.5 rounds to even
  };
  for (const Case& c : cases) {
    // SetUp resets only once per test, and a read without Q: keeps the tempo it finds. So each
    // case resets first, and "Q:1/4=0" shows 120 rather than an earlier case's tempo.
    notation_fixtures::resetSongHeader();
    std::string text;
    for (const std::string& line : c.header) text += line + "\r\n";
    ASSERT_EQ(readMelody(text + "C\r\n"), 1);
    EXPECT_EQ(SongTempo, c.tempo) << c.header.back();
  }
}

TEST_F(AbcReaderTest, FirstLoadWithoutMetreOrTempoCountsFourQuartersAt120) {
  ASSERT_EQ(readMelody(crlf({"C"})), 1);
  EXPECT_EQ(BeatsPerBar, 4);
  EXPECT_EQ(BeatUnit, 4);
  EXPECT_EQ(SongTempo, 120);
  // A later lesson without them keeps what the lesson before had; the beat unit is 4 in every file.
  BeatsPerBar = 3;
  BeatUnit = 8;
  SongTempo = 77;
  ASSERT_EQ(readMelody(crlf({"C"})), 1);
  EXPECT_EQ(BeatsPerBar, 3);
  EXPECT_EQ(BeatUnit, 4);
  EXPECT_EQ(SongTempo, 77);
}

TEST_F(AbcReaderTest, ChordSymbols) {
  ASSERT_EQ(readMelody(crlf({"\"Am\"C \"Cdim\"D \"Foo\"E F"})), 4);
  EXPECT_EQ(AbcNotes[0].chordText, "Am");
  // "Am" maps to code 206. "Cdim" and the unknown "Foo" get 0, and a note with no quoted text gets
  // an empty chordText.
  EXPECT_EQ(AbcNotes[0].chordCode, 206);
  EXPECT_EQ(AbcNotes[1].chordText, "Cdim");
  EXPECT_EQ(AbcNotes[1].chordCode, 0);  // codes above 279 are not kept
  EXPECT_EQ(AbcNotes[2].chordCode, 0);
  EXPECT_EQ(AbcNotes[3].chordText, "");
}

TEST_F(AbcReaderTest, DecorationsAndLoneAccidentals) {
  ASSERT_EQ(readMelody(crlf({"L:1/4", "LC TD .~E ^ G"})), 5);
  EXPECT_EQ(AbcNotes[0].decoration, 'L');
  EXPECT_EQ(AbcNotes[1].decoration, 'T');
  // Of ".~" only '~' is kept.
  EXPECT_EQ(AbcNotes[2].decoration, '~');
  // An accidental without a letter still makes a record: a rest.
  EXPECT_EQ(AbcNotes[3].letter, RestLetter);
  EXPECT_EQ(AbcNotes[3].accidental, '^');
  EXPECT_EQ(AbcNotes[4].letter, 'G');
}

TEST_F(AbcReaderTest, LinesJoinedByABackslashAndLinesThatAreNotMusic) {
  // The backslash joins the two lines, yet the beam groups break at the join as they do between
  // separate lines.
  ASSERT_EQ(readMelody(crlf({"L:1/8", "CD\\", "EF"})), 4);
  EXPECT_EQ(field(4, &AbcNote::beamMark), (std::vector<int32_t>{BeamStarts, BeamEnds, BeamStarts, BeamEnds}));
  // The two % lines give no note, whether indented or not. C and D come from the J: and Y: lines,
  // which are read as music.
  ASSERT_EQ(readMelody(crlf({"% C D", "J: C", "  % E", "Y:D"})), 2);
  EXPECT_EQ(AbcNotes[0].letter, 'C');
  EXPECT_EQ(AbcNotes[1].letter, 'D');
}

TEST_F(AbcReaderTest, LineFeedOnlyFilesReadAlike) {
  ASSERT_EQ(readMelody("L:1/8\nCD EF\n"), 4);
  EXPECT_EQ(field(4, &AbcNote::beamMark), (std::vector<int32_t>{BeamStarts, BeamEnds, BeamStarts, BeamEnds}));
  // A bare CR also ends a line. The last line has no line end, so its group never closes, and F is
  // marked InsideBeam.
  ASSERT_EQ(readMelody("L:1/8\rCD\\\rEF"), 4);
  EXPECT_EQ(AbcNotes[3].beamMark, InsideBeam);  // no line end after the last line: the group stays open
}

TEST_F(AbcReaderTest, SlursAndTies) {
  // The records run 0 to 11: C D E, C-C at 3 and 4, C-D at 5 and 6, C-C-C at 7 to 9, and the
  // slurred C C at 10 and 11.
  ASSERT_EQ(readMelody(crlf({"L:1/4", "(C D E) C-C C-D C-C-C (C C)"})), 12);
  EXPECT_EQ(field(3, &AbcNote::slurMark), (std::vector<int32_t>{SlurStarts, InsideSlur, SlurEnds}));
  EXPECT_EQ(field(3, &AbcNote::slurStart), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(field(3, &AbcNote::slurEnd), (std::vector<int32_t>{2, 2, 2}));
  EXPECT_EQ(field(3, &AbcNote::slurDepthChange), (std::vector<int32_t>{1, 0, -1}));
  // A slur over two equal notes, "(C C)", is marked as a tie, TieStarts then TieEnds. The middle
  // note of C-C-C is tied on both sides.
  EXPECT_EQ(field(12, &AbcNote::tieMark),
            (std::vector<int32_t>{NoTie, NoTie, NoTie, TieStarts, TieEnds, NoTie, NoTie, TieStarts, TiedBothSides,
                                  TieEnds, TieStarts, TieEnds}));
  EXPECT_EQ(AbcNotes[5].slurMark, SlurStarts);  // C-D: a slur, no tie
  EXPECT_EQ(AbcNotes[6].slurMark, SlurEnds);
}

TEST_F(AbcReaderTest, NestedSlurs) {
  ASSERT_EQ(readMelody(crlf({"L:1/4", "(C (D E) F)"})), 4);
  EXPECT_EQ(field(4, &AbcNote::slurMark), (std::vector<int32_t>{SlurStarts, SlurStarts, SlurEnds, SlurEnds}));
  EXPECT_EQ(AbcNotes[1].slurStart, 1);
  EXPECT_EQ(AbcNotes[2].slurEnd, 2);
  // Each note records the outer slur's bounds, 0 and 3, even the notes inside the inner slur.
  EXPECT_EQ(field(4, &AbcNote::outerSlurStart), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(field(4, &AbcNote::outerSlurEnd), (std::vector<int32_t>{3, 3, 3, 3}));
  // A ')' before any note has nothing to end.
  ASSERT_EQ(readMelody(crlf({")C"})), 1);
  EXPECT_EQ(AbcNotes[0].slurMark, NoSlur);
}

TEST_F(AbcReaderTest, TupletTicks) {
  ASSERT_EQ(readMelody(crlf({"L:1/8", "(3CDE F"})), 4);
  EXPECT_EQ(field(4, &AbcNote::tupletPosition),
            (std::vector<int32_t>{FirstOfTuplet, InsideTuplet, LastOfTuplet, NotInTuplet}));
  // "(3" fits three eighths into the time of two: each is 16 / 3 ticks, and F starts at 16.
  EXPECT_DOUBLE_EQ(AbcNotes[1].startTick, 16.0 / 3);
  EXPECT_DOUBLE_EQ(AbcNotes[2].startTick, 32.0 / 3);
  EXPECT_DOUBLE_EQ(AbcNotes[3].startTick, 16.0);
  EXPECT_EQ(AbcNotes[0].tupletSize, 3);
  // A tuplet running past the last note has no last note; nothing is written past the closing rest.
  ASSERT_EQ(readMelody(crlf({"L:1/8", "C (5DE"})), 3);
  // "(5" over only D and E reaches the closing rest at index 3. Index 4 stays NotInTuplet.
  EXPECT_EQ(AbcNotes[3].tupletPosition, InsideTuplet);
  EXPECT_EQ(AbcNotes[4].tupletPosition, NotInTuplet);
}

TEST_F(AbcReaderTest, FileNameFoundWhateverItsCase) {
  TempFolder folder;
  folder.write("Lesson/abc-notes.TXT", crlf({"C D"}));
  // The folder was written as "Lesson/abc-notes.TXT" but is asked for in another case, yet the
  // file is found.
  readAbcFile(folder.folder() + "lesson/ABC-Notes.txt", AbcNotes, SongTableHighestIndex, AbcNoteCount, CountMarks,
              CountMarkHighestIndex, CountMarkCount, SongKey, SongKeyMinor, BeatsPerBar, BeatUnit, SongTempo,
              PickupTicks, SongTitle, SongComposer, SongSource, HighTessitura);
  EXPECT_EQ(AbcNoteCount, 2);
}

TEST_F(AbcReaderTest, ChordFileShapesOnlyItsOwnRecords) {
  TempFolder folder;
  const std::string path = folder.write("ABC-Chords.txt", crlf({"T:Chords", "Q:1/4=60", "M:3/4", "L:1/1", "\"C\"z \"G7\"z"}));
  SongTempo = 100;
  SongTitle = "Song";
  BeatsPerBar = 4;
  int32_t count = 0;
  // The chord file's T:, Q: and M: fields leave the song globals as set above. L:1/1 makes each
  // chord 64 ticks long, so G7, with code 197, starts at 64.
  readAbcChordFile(path, AbcChords, SongTableHighestIndex, count, HighTessitura);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(AbcChords[1].chordCode, 197);
  EXPECT_EQ(AbcChords[1].startTick, 64.0);
  EXPECT_EQ(SongTempo, 100);
  EXPECT_EQ(SongTitle, "Song");
  EXPECT_EQ(BeatsPerBar, 4);
  EXPECT_EQ(ChordFileMode, 0);
}
