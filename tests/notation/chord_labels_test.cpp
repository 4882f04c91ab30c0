// Chord codes, note labels, pitch bands and the song preparation.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/model/grid_tables.h"
#include "notation/chord_labels.h"
#include "notation/exercise_parts.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"

namespace {

// A melody of the given pitches (-1 a rest) with its closing rest, as loaded.
void setMelody(std::initializer_list<int32_t> pitches) {
  int32_t i = 0;
  for (const int32_t pitch : pitches) {
    SongNotes[i] = SongNote{};
    // Every pitched note gets the letter 'C' whatever its pitch; a rest gets RestLetter and the
    // placeholder pitch 24, which the band and transposition tests rely on.
    SongNotes[i].letter = pitch < 0 ? RestLetter : 'C';
    SongNotes[i].noteIndex = pitch < 0 ? 24 : pitch;
    SongNotes[i].soundingPosition = keyToStaffPosition(SongNotes[i].noteIndex);
    SongNotes[i].shownPosition = SongNotes[i].soundingPosition;
    ++i;
  }
  // After the loop i equals the number of pitches, so the closing rest sits at index SongNoteCount
  // and is not counted in it.
  SongNotes[i] = SongNote{};
  SongNotes[i].letter = RestLetter;
  SongNoteCount = i;
  // The copy runs to j <= i so the closing rest is copied too; transposeSong rebuilds the song
  // from these loaded copies, as the transposition tests show.
  for (int32_t j = 0; j <= i; ++j) SongNotesAsLoaded[j] = SongNotes[j];
}

class LabelTest : public ::testing::Test {
 protected:
  // Puts back every global these tests change, so each test starts in C major, untransposed, with
  // lyrics as note text.
  void TearDown() override {
    NoteTextMode = LyricsText;
    SongKey = KeyC;
    SongKeyMinor = 0;
    Transposition = 0;
    PreferFlats = 0;
    ExerciseType = PitchExercise;
  }
};

}  // namespace

TEST(ChordCodes, Symbols) {
  struct Case { const char* symbol; int32_t code; };
  // Sharp and flat spellings of one root share a code (C# and Db are both 165); a lowercase root,
  // H, Cb, a trailing space, a bare M suffix and the empty symbol all give 0.
  const Case cases[] = {
      {"C", 160},      {"Db", 165},     {"C#", 165},      {"Cm7", 164},    {"cm", 0},      {"C#M", 0},
      {"C#aug7", 292}, {"Dbaug7", 292}, {"Caug7", 284},   {"", 0},         {"B", 215},     {"BX", 218},
      {"BmM7", 375},   {"Cdim", 280},   {"H", 0},         {"C ", 0},       {"Cb", 0},      {"Bbm7b5", 366},
      {"F#+M7", 333},  {"AMaj7", 355},  {"Gbdim7", 330},  {"E7", 182},     {"Am", 206},
  };
  for (const Case& c : cases) EXPECT_EQ(chordCodeFromSymbol(c.symbol), c.code) << c.symbol;
}

TEST(ChordCodes, EveryCodeNamesItselfBothWays) {
  // The scan runs past both ends of the named ranges 160..219 and 280..375 and through the gap
  // between them, where both spellings must read None.
  for (int32_t code = 150; code <= 380; ++code) {
    const bool named = (code >= 160 && code <= 219) || (code >= 280 && code <= 375);
    if (!named) {
      EXPECT_EQ(chordNameWithSharps(code), "None") << code;
      EXPECT_EQ(chordNameWithFlats(code), "None") << code;
      continue;
    }
    // Each named code must read back to itself from its sharp and its flat name, so naming and
    // chordCodeFromSymbol stay in step.
    EXPECT_EQ(chordCodeFromSymbol(chordNameWithSharps(code)), code) << code;
    EXPECT_EQ(chordCodeFromSymbol(chordNameWithFlats(code)), code) << code;
  }
  EXPECT_EQ(chordNameWithSharps(165), "C#");
  EXPECT_EQ(chordNameWithFlats(165), "Db");
  EXPECT_EQ(chordNameWithFlats(292), "Dbaug7");
  EXPECT_EQ(chordNameWithSharps(0), "None");
}

TEST(Syllables, FixedDo) {
  std::string out = "old";
  // Pitch 3 gives C's syllable; 4, one half-step up, is Ra with flats and Di with sharps, and 2
  // wraps round to Ti.
  solfegeSyllable(false, 3, out);
  EXPECT_EQ(out, "Do");
  solfegeSyllable(true, 4, out);
  EXPECT_EQ(out, "Ra");
  solfegeSyllable(false, 4, out);
  EXPECT_EQ(out, "Di");
  solfegeSyllable(false, 2, out);
  EXPECT_EQ(out, "Ti");
  out = "old";
  solfegeSyllable(false, -20, out);  // a negative remainder leaves the text
  EXPECT_EQ(out, "old");
  // -9 lies exactly one octave below 3, so it lands on C's syllable.
  solfegeSyllable(false, -9, out);   // remainder 0: C
  EXPECT_EQ(out, "Do");
}

TEST_F(LabelTest, ModesWriteTheirLabels) {
  setMelody({27, 29, -1, 26});
  // In Cb major the pitch 26 is written Cb3 and counts as the tonic, so degrees and relative
  // syllables are measured from it.
  SongKey = KeyCb;
  struct Case { int32_t mode; bool flats; int32_t k; int32_t i; const char* label; };
  // The half-step cases index the melody 27, 29, rest, 26 by i; the other modes use k. A (24) is a
  // raised sixth with sharps and a lowered seventh with flats.
  const Case cases[] = {
      {LyricsText, false, 27, 0, "error!"},
      {PitchNotationText, false, 26, 0, "Cb3"},
      {SolfegeText, true, 28, 0, "Ra"},
      {DegreesText, false, 26, 0, "^1"},     // B in Cb major
      {DegreesText, false, 24, 0, "^#6"},    // A
      {DegreesText, true, 24, 0, "^b7"},
      {DegreesText, false, 74, 0, "^1"},     // B7: octaves do not matter
      {RelativeSolfegeText, true, 24, 0, "(Te)"},
      {RelativeSolfegeText, false, 29, 0, "(Ri)"},
      {HalfStepChangesText, false, 0, 0, "+0"},
      {HalfStepChangesText, false, 0, 1, "+2"},
      {HalfStepChangesText, false, 0, 3, "-3"},  // measured from the note before the rest
  };
  for (const Case& c : cases) {
    NoteTextMode = c.mode;
    std::string out = "old";
    formatNoteLabel(c.flats, c.k, c.i, out);
    EXPECT_EQ(out, c.label) << c.mode << " " << c.k;
  }
  // Mode 6 lies past the listed modes and leaves the label untouched.
  NoteTextMode = 6;
  std::string out = "old";
  formatNoteLabel(false, 27, 0, out);
  EXPECT_EQ(out, "old");
  NoteTextMode = DegreesText;
  formatNoteLabel(false, -20, 0, out);  // a pitch below the tables keeps its label
  EXPECT_EQ(out, "old");
}

TEST_F(LabelTest, HalfStepChangeAfterRestsBackToARestIsZero) {
  setMelody({-1, -1, 30});
  NoteTextMode = HalfStepChangesText;
  std::string out;
  // Both earlier entries are rests, so there is no pitched note to measure from and the change
  // reads +0.
  formatNoteLabel(false, 30, 2, out);
  EXPECT_EQ(out, "+0");
}

TEST_F(LabelTest, RelabelUsesTheMinorFlagForFlats) {
  setMelody({28, 31});
  NoteTextMode = SolfegeText;
  SongKeyMinor = 1;
  // In key C with SongKeyMinor set, 28 is spelled Ra, a flat; 31 (E4) is Mi either way.
  relabelSongNotes();
  EXPECT_EQ(SongNotes[0].label, "Ra");
  EXPECT_EQ(SongNotes[1].label, "Mi");
}

TEST(Durations, TupletsAddUpToTwiceTheLastNote) {
  MsPerBeat = 1000.0;
  EXPECT_EQ(noteDurationMs(8, NotInTuplet, 0), 500);
  // A triplet of eighths at 1000 ms per quarter.
  EXPECT_EQ(noteDurationMs(8, FirstOfTuplet, 3), 333);
  // Only the first note carries the tuplet size; later notes pass 0 and still get 333, so the size
  // is remembered between calls, which must come in order.
  EXPECT_EQ(noteDurationMs(8, InsideTuplet, 0), 333);
  // Three eighths share the time of two, 1000 ms: 333 and 333 are rounded and the last note takes
  // the remaining 334.
  EXPECT_EQ(noteDurationMs(8, LastOfTuplet, 0), 334);
  // A duplet's notes keep their lengths; a quintuplet of sixteenths spans two of them.
  EXPECT_EQ(noteDurationMs(8, FirstOfTuplet, 2), 500);
  EXPECT_EQ(noteDurationMs(8, LastOfTuplet, 0), 500);
  int32_t sum = noteDurationMs(4, FirstOfTuplet, 5);
  for (int i = 0; i < 3; ++i) sum += noteDurationMs(4, InsideTuplet, 0);
  sum += noteDurationMs(4, LastOfTuplet, 0);
  EXPECT_EQ(sum, 500);
  // Halves round to even: 2.5 ms.
  MsPerBeat = 10.0;
  // 4 ticks at 10 ms per beat is 2.5 ms, which rounds to the even 2, not 3.
  EXPECT_EQ(noteDurationMs(4, NotInTuplet, 0), 2);
  MsPerBeat = MsPerBeatBeforeFirstLoad;
}

TEST_F(LabelTest, PitchBandsAroundTheNoteWithinTheTable) {
  setMelody({36, 2, 63, 62, -1});
  PitchSensitivity = 50.0;
  for (int32_t i = 0; i < 5; ++i) {
    SongNotes[i].bandUpperHz = -1.0;
    SongNotes[i].bandLowerHz = -1.0;
    setPitchBand(i);
  }
  // A sensitivity of 50 cents puts the upper edge at the note's frequency times 2^(50/1200) and
  // the lower edge at it divided by that.
  const double ratio = std::pow(2.0, 50.0 / 1200.0);
  EXPECT_NEAR(SongNotes[0].bandUpperHz, 440.0 * ratio, 1e-9);
  EXPECT_NEAR(SongNotes[0].bandLowerHz, 440.0 / ratio, 1e-9);
  EXPECT_EQ(SongNotes[1].bandUpperHz, -1.0);  // below C2
  EXPECT_EQ(SongNotes[2].bandUpperHz, -1.0);  // above 62
  EXPECT_NEAR(SongNotes[3].bandUpperHz, NoteFrequencyTable[62] * ratio, 1e-9);
  // A rest takes the band of its placeholder pitch.
  EXPECT_NEAR(SongNotes[4].bandLowerHz, NoteFrequencyTable[24] / ratio, 1e-9);
}

TEST_F(LabelTest, SlurredBandsWidenTowardsTheNextNote) {
  setMelody({30, 28, 32, 32});
  PitchSensitivity = 50.0;
  for (int32_t i = 0; i < 4; ++i) setPitchBand(i);
  SongNotes[0].slurMark = SlurStarts;
  SongNotes[1].slurMark = InsideSlur;
  SongNotes[2].slurMark = NoSlur;
  widenPitchBandToNext(0);  // the next is lower: the lower edge goes down
  widenPitchBandToNext(1);  // the next is higher: the upper edge goes up
  widenPitchBandToNext(2);  // no slur: unchanged
  // Widening copies the neighbour's edge exactly, so equality is checked rather than nearness.
  EXPECT_EQ(SongNotes[0].bandLowerHz, SongNotes[1].bandLowerHz);
  EXPECT_EQ(SongNotes[1].bandUpperHz, SongNotes[2].bandUpperHz);
  EXPECT_NEAR(SongNotes[2].bandUpperHz, NoteFrequencyTable[32] * std::pow(2.0, 50.0 / 1200.0), 1e-9);
}

TEST_F(LabelTest, TranspositionMovesNotesAndChordRoots) {
  setMelody({27, -1, 29});
  SongKey = KeyD;
  SongKeyAsLoaded = KeyD;
  SongChordCount = 2;
  SongChords[0] = SongNote{};
  SongChords[0].chordCode = 160;  // C
  SongChords[0].chordText = "C";
  SongChords[1] = SongNote{};
  SongChords[1].chordCode = 218;  // BX
  SongChords[1].chordText = "BX";
  SongChords[2] = SongNote{};
  for (int32_t i = 0; i <= 2; ++i) SongChordsAsLoaded[i] = SongChords[i];

  // One half-step down from D gives C: 27 goes to 26, the rest keeps 24, chord C wraps round to B
  // (215) and the closing chord stays 0.
  Transposition = -1;
  transposeSong();
  EXPECT_EQ(SongKey, KeyC);
  EXPECT_EQ(PreferFlats, 0);  // key D stays a sharp key
  EXPECT_EQ(SongNotes[0].noteIndex, 26);
  EXPECT_EQ(SongNotes[0].soundingPosition, keyToStaffPosition(26));
  EXPECT_EQ(SongNotes[1].noteIndex, 24);  // the rest is not moved
  EXPECT_EQ(SongChords[0].chordCode, 215);
  EXPECT_EQ(SongChords[0].chordText, "B");
  EXPECT_EQ(SongChords[2].chordCode, 0);

  // Transposition counts from the loaded song, not the last result: 29 goes to 31 and BX becomes
  // C#X (168).
  Transposition = 2;
  transposeSong();
  EXPECT_EQ(SongNotes[2].noteIndex, 31);
  EXPECT_EQ(SongChords[1].chordCode, 168);
  EXPECT_EQ(SongChords[1].chordText, "C#X");

  Transposition = 0;
  transposeSong();
  EXPECT_EQ(SongKey, KeyD);
  EXPECT_EQ(SongNotes[0].noteIndex, 27);
  EXPECT_EQ(SongChords[1].chordCode, 218);
}

TEST_F(LabelTest, TranspositionDownInCMajorSpellsFlats) {
  setMelody({28});
  SongKey = KeyC;
  SongKeyAsLoaded = KeyC;
  SongChordCount = 0;
  SongChords[0] = SongNote{};
  SongChordsAsLoaded[0] = SongChords[0];
  ExerciseType = PitchExercise;
  NoteTextMode = PitchNotationText;
  // The loaded pitch is changed to 29 after setMelody so the transposition starts from D4, not
  // from 28.
  SongNotesAsLoaded[0].noteIndex = 29;  // D4 as loaded; two half-steps down is C4
  Transposition = -2;
  // Two half-steps down from C major prefers flats; with a pitch exercise the lyric gets the
  // solfege syllable while the label follows PitchNotationText.
  transposeSong();
  EXPECT_EQ(PreferFlats, 1);
  EXPECT_EQ(SongNotes[0].noteIndex, 27);
  EXPECT_EQ(SongNotes[0].lyric, "Do");
  EXPECT_EQ(SongNotes[0].label, "C4");
  Transposition = -1;
  transposeSong();
  EXPECT_EQ(SongNotes[0].noteIndex, 28);
  EXPECT_EQ(SongNotes[0].accidental, '_');
  EXPECT_EQ(SongNotes[0].lyric, "Ra");
}

TEST_F(LabelTest, TimesFollowTheTempo) {
  setMelody({27, 29, 31, 32});
  // Notes: an eighth, then a triplet of eighths; the closing rest after it.
  const double starts[] = {0.0, 8.0, 8.0 + 16.0 / 3, 8.0 + 32.0 / 3, 24.0};
  const int32_t positions[] = {NotInTuplet, FirstOfTuplet, InsideTuplet, LastOfTuplet, NotInTuplet};
  // Index 4 is the closing rest at tick 24; at 16 ticks per beat, 8 + 16/3 = 13.33 ticks becomes
  // 833 ms and 18.67 ticks 1167 ms.
  for (int32_t i = 0; i <= 4; ++i) {
    SongNotesAsLoaded[i].startTick = starts[i];
    SongNotes[i].startTick = starts[i];
    SongNotes[i].durationTicks = 8;
    SongNotes[i].tupletPosition = positions[i];
    SongNotes[i].tupletSize = positions[i] == FirstOfTuplet ? 3 : 0;
  }
  SongChordCount = 1;
  SongChordsAsLoaded[0] = SongNote{};
  SongChordsAsLoaded[0].durationTicks = 24;
  SongChordsAsLoaded[1] = SongNote{};
  AbcNoteCount = 4;
  // Two count marks at ticks 0 and 4; 4 ticks is 250 ms, both the second mark's start and the
  // first mark's gap to it.
  CountMarkCount = 2;
  CountMarksAsLoaded[0] = CountMark{};
  CountMarksAsLoaded[1] = CountMark{};
  CountMarksAsLoaded[1].startTick = 4.0;
  CountMarksAsLoaded[1].playedAtMs = NotPlayedYet;
  MsPerBeat = 1000.0;
  convertSongTimes();
  EXPECT_EQ(SongNotes[1].startMs, 500);
  EXPECT_EQ(SongNotes[2].startMs, 833);
  EXPECT_EQ(SongNotes[3].startMs, 1167);
  EXPECT_EQ(SongNotes[4].startMs, 1500);
  EXPECT_EQ(SongNotes[1].durationMs + SongNotes[2].durationMs + SongNotes[3].durationMs, 1000);
  EXPECT_EQ(SongChords[0].durationMs, LastChordDurationMs);
  // The single chord is also the last, so it lasts LastChordDurationMs; the closing chord record
  // is expected to start where the closing rest starts, 1500 ms.
  EXPECT_EQ(SongChords[1].startMs, 1500);
  EXPECT_EQ(CountMarks[1].startMs, 250);
  EXPECT_EQ(CountMarks[0].msToNext, 250);
  EXPECT_EQ(CountMarks[1].playedAtMs, NotPlayedYet);
  MsPerBeat = MsPerBeatBeforeFirstLoad;
}
