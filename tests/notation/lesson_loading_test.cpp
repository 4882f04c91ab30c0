// Loading a lesson folder: the song builders, the part rules under a seeded generator, the loader's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "notation/abc_reader.h"
#include "notation/exercise_parts.h"
#include "notation/lesson_loading.h"
#include "notation/notation_stops.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "notation_fixtures.h"
#include "platform/rounding.h"
#include "shell/globals.h"

using notation_fixtures::crlf;
using notation_fixtures::TempFolder;

namespace {

// A chord file whose only entry is a rest carrying the chord "C" at a whole-note unit length, for
// cases where the chord track does not matter.
const std::string OneChord = crlf({"L:1/1", "\"C\"z"});

// The parts file's first line is the exercise type, its second the speed, then one line per part,
// each ended with CRLF. For example, partsFile("Pitch", {"0;0;f;3-5;a;3;n."}, "1.5") gives
// "Pitch\r\n1.5\r\n0;0;f;3-5;a;3;n.\r\n", and the loader then sets SpeedFactor to 1.5.
std::string partsFile(const std::string& type, std::initializer_list<std::string> partLines,
                      const std::string& speed = "1") {
  std::string text = type + "\r\n" + speed + "\r\n";
  for (const std::string& line : partLines) text += line + "\r\n";
  return text;
}

// Reads the global song table, so it reports whatever the last load left in the first
// SongNoteCount entries.
std::vector<int32_t> melodyPitches() {
  std::vector<int32_t> pitches;
  for (int32_t i = 0; i < SongNoteCount; ++i) pitches.push_back(SongNotes[i].noteIndex);
  return pitches;
}

// Each case gets its own temporary data folder. SetUp fixes the pitch band at 50 cents and the
// speed at 1, and seeds the generator with 1, so shuffled and drawn parts come out the same on
// every run.
class LessonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder = folder.folder();
    PitchSensitivity = 50.0;
    SpeedFactor = 1.0;
    RandomGenerator.seed(1u);
    notation_fixtures::resetSongHeader();
  }
  void TearDown() override { DataFolder.clear(); }

  void writeLesson(const std::string& name, const std::string& notes, const std::string& chords,
                   const std::string& parts) {
    folder.write(name + "ABC-Notes.txt", notes);
    folder.write(name + "ABC-Chords.txt", chords);
    folder.write(name + "ExerciseParts.txt", parts);
  }
  // The Pelmora Test's lesson folder with these files, loaded.
  void load(const std::string& notes, const std::string& chords, const std::string& parts,
            int32_t tessitura = HighTessitura) {
    // A failed ASSERT_TRUE here returns only from this helper, so the calling test's checks still
    // run on whatever the tables hold.
    writeLesson("Lesson2/", notes, chords, parts);
    ASSERT_TRUE(loadLessonFolder(PelmoraTestLesson, tessitura));
  }

  TempFolder folder;
};

}  // namespace

// Lessons 1 to 4 have folders, and lesson 4's name is lower case; every other number gives an
// empty name.
TEST(LessonFolders, NamesByLesson) {
  struct Case { int32_t lesson; const char* folder; };
  const Case cases[] = {{1, "Introduction/"}, {2, "Lesson1/"}, {3, "Lesson2/"}, {4, "lesson1/"},
                        {0, ""},              {5, ""},         {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(lessonFolderName(c.lesson), c.folder) << c.lesson;
}

TEST(SongModelDeathTest, EmptyBeforeTheFirstLoad) {
  // In the threadsafe style the child process runs this test alone in a fresh copy of the binary,
  // so it sees the globals before any other test has loaded a song. The child exits with 0 only if
  // each value is still at its starting value, with MsPerBeat at 1050.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool empty = MsPerBeat == 1050.0 && SongNoteCount == 0 && SongChordCount == 0 && CountMarkCount == 0 &&
                     SongTempo == 0 && BeatsPerBar == 0;
        for (int32_t i = 0; i < SongTableCapacity; ++i) {
          empty = empty && SongNotes[i].noteIndex == 0 && SongNotes[i].startTick == 0.0 && SongChords[i].chordCode == 0;
        }
        for (int32_t k = 0; k < CountMarkCapacity; ++k) empty = empty && CountMarks[k].startTick == 0.0;
        std::exit(empty ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(LessonTest, LessonFourReadsTheLowerCaseFolderWhateverItsCase) {
  writeLesson("Lesson1/", crlf({"L:1/4", "C D E"}), OneChord, partsFile("Song", {"0;2;f;3-5;a;3;n."}));
  ASSERT_TRUE(loadLessonFolder(FurtherLesson, HighTessitura));
  EXPECT_EQ(SongNoteCount, 3);
  EXPECT_EQ(ExerciseType, SongExercise);
  // A lesson number without a folder returns false and leaves the song already loaded in place.
  EXPECT_FALSE(loadLessonFolder(5, HighTessitura));
  EXPECT_EQ(SongNoteCount, 3);
}

TEST_F(LessonTest, OneNoteSongWithOneChord) {
  load(crlf({"C"}), OneChord, partsFile("Pitch", {"0;0;f;3-5;a;3;n."}, "1.5"));
  EXPECT_EQ(SongNoteCount, 1);
  // The entry after the last note is a rest that marks the song's end. At 500 ms per beat and 16
  // ticks per beat, its 64 ticks give 64 × 500 / 16 = 2000 ms.
  EXPECT_EQ(SongNotes[1].letter, RestLetter);
  EXPECT_EQ(SongNotes[1].startTick, 64.0);
  EXPECT_EQ(SongNotes[1].startMs, 2000);
  EXPECT_EQ(SongNotes[0].durationMs, 2000);
  EXPECT_EQ(SongNotes[0].waitMarkMs, -1);
  EXPECT_EQ(SongChordCount, 1);
  EXPECT_EQ(SongChords[0].durationMs, LastChordDurationMs);
  EXPECT_EQ(SongChords[0].chordCode, 160);
  EXPECT_EQ(SongChords[1].startMs, 2000);
  EXPECT_EQ(MsPerBeat, 500.0);
  EXPECT_EQ(HalfBeatMs, 250.0);
  EXPECT_EQ(SongTempoAsLoaded, 120);
  EXPECT_EQ(SpeedFactor, 1.5);
  // 2100 / 500 × 0.034 × 1.5 is about 0.2142, so the view span is 1280 / 0.2142, rounded to 5976.
  const float scroll = static_cast<float>(2100.0 / 500.0 * 0.034 * 1.5);
  EXPECT_EQ(SheetScrollSpeed, scroll);
  EXPECT_EQ(SheetViewSpan, platform::roundHalfEven32(1280.0L / scroll));
  for (int32_t k = CountMarkCount; k < CountMarkCapacity; ++k) ASSERT_EQ(CountMarks[k].playedAtMs, -1) << k;
  for (int32_t k = 0; k < CountMarkCount; ++k) EXPECT_EQ(CountMarks[k].playedAtMs, -1) << k;
  // Count marks fall every 4 ticks, which is 4 × 500 / 16 = 125 ms apart.
  EXPECT_EQ(CountMarks[1].startMs, 125);
  EXPECT_EQ(CountMarks[0].msToNext, 125);
  // C4's frequency raised by the 50 cents that SetUp sets.
  EXPECT_NEAR(SongNotes[0].bandUpperHz, 261.626 * std::pow(2.0, 50.0 / 1200), 1e-6);
  // The label of a note in the lyrics mode, and the as-loaded copies.
  EXPECT_EQ(SongNotes[0].label, "error!");
  EXPECT_EQ(SongNotesAsLoaded[0].noteIndex, 27);
  EXPECT_EQ(SongNotesAsLoaded[1].startTick, 64.0);
  EXPECT_EQ(SongChordsAsLoaded[0].durationMs, LastChordDurationMs);
  EXPECT_EQ(CountMarksAsLoaded[CountMarkCount - 1].startTick, CountMarks[CountMarkCount - 1].startTick);
}

// Per this table, the staff's note start moves right by 13 or 14 for each sign in the key
// signature: 150 for none (C, Am), 164 for one (G, F), and 245 for seven (C#, Cb). The time
// signature always sits 60 to its left.
TEST_F(LessonTest, KeyDependentValues) {
  struct Case { const char* key; int32_t startX; uint8_t flats; };
  const Case cases[] = {
      {"C", 150, 0},  {"Am", 150, 1}, {"D", 177, 0},  {"Db", 218, 1}, {"E", 204, 0},  {"Eb", 191, 1},
      {"F", 164, 1},  {"G", 164, 0},  {"Gb", 231, 1}, {"A", 191, 0},  {"Ab", 204, 1}, {"B", 218, 0},
      {"Bb", 177, 1}, {"C#", 245, 0}, {"Cb", 245, 1}, {"F#", 231, 0},
  };
  for (const Case& c : cases) {
    load(crlf({std::string("K:") + c.key, "C"}), OneChord, partsFile("Pitch", {"0;0;f;3-5;a;3;n."}));
    EXPECT_EQ(StaffNoteStartX, c.startX) << c.key;
    EXPECT_EQ(TimeSignatureX, c.startX - 60) << c.key;
    EXPECT_EQ(PreferFlats, c.flats) << c.key;
    EXPECT_EQ(SongKeyAsLoaded, SongKey) << c.key;
  }
}

TEST_F(LessonTest, ChordTrackTimes) {
  // The chords use a half-note unit of 32 ticks. The triplet fits three chords into 64 ticks, each
  // 64/3 long. These do not fall on whole ticks, hence the 1.0 tolerance. Entry 6 is the closing
  // entry at the melody's end, tick 128.
  load(crlf({"L:1/4", "C D E F G A B c"}), crlf({"L:1/2", "\"C\"z \"F\"z (3\"G\"z\"G7\"z\"C\"z \"Am\"z"}),
       partsFile("Song", {"0;7;f;3-5;a;3;n."}));
  ASSERT_EQ(SongChordCount, 6);
  const double ticks[] = {0, 32, 64, 64 + 64.0 / 3, 64 + 128.0 / 3, 128, 128};
  for (int32_t i = 0; i <= 6; ++i) EXPECT_NEAR(SongChords[i].startTick, ticks[i], 1.0) << i;
  EXPECT_EQ(SongChords[1].startMs, 1000);
  EXPECT_EQ(SongChords[2].durationMs + SongChords[3].durationMs + SongChords[4].durationMs, 2000);
  EXPECT_EQ(SongChords[5].durationMs, LastChordDurationMs);
  EXPECT_EQ(SongChords[6].startTick, SongNotes[8].startTick);
}

TEST_F(LessonTest, BeamedPartKeepsItsOrder) {
  // Under seed 1, an 's' part of beamed eighths comes back in its written order.
  load(crlf({"L:1/8", "CDEF GABc"}), OneChord, partsFile("Pitch", {"0;7;s;3-5;a;3;n."}));
  EXPECT_EQ(melodyPitches(), (std::vector<int32_t>{27, 29, 31, 32, 34, 36, 38, 39}));
}

TEST_F(LessonTest, ShuffledPartFollowsOnWithoutGaps) {
  const std::string notes = crlf({"M:4/4", "L:1/4", "C D E F | G A2 B/ c/ d2 |"});
  const std::vector<int32_t> written = {27, 29, 31, 32, 34, 36, 38, 39, 41};
  bool someOrderChanged = false;
  // Eight seeds are tried, and at least one of them must move a note. Whatever the order, the
  // notes 4 to 8 (G, A2, B/, c/, d2) are laid end to end from tick 64.
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    RandomGenerator.seed(seed);
    load(notes, OneChord, partsFile("Song", {"0;3;f;3-5;a;3;n.", "4;8;s;3-5;a;3;n."}));
    std::vector<int32_t> pitches = melodyPitches();
    someOrderChanged = someOrderChanged || pitches != written;
    std::sort(pitches.begin(), pitches.end());
    EXPECT_EQ(pitches, written);
    // The first place keeps the start, bar line and first count mark of the part's first note.
    EXPECT_EQ(SongNotes[4].startTick, 64.0);
    EXPECT_EQ(SongNotes[4].barLineKind, SingleBar);
    EXPECT_EQ(SongNotes[4].countMarkIndex, 16);
    EXPECT_EQ(SongNotes[4].countSyllable, '1');
    EXPECT_EQ(CountMarks[16].barLineHere, 1);
    int32_t mark = 16;
    for (int32_t i = 4; i <= 8; ++i) {
      if (i > 4) {
        EXPECT_EQ(SongNotes[i].startTick, SongNotes[i - 1].startTick + SongNotes[i - 1].durationTicks) << i;
      }
      EXPECT_EQ(SongNotes[i].countMarkIndex, mark) << seed << " " << i;
      EXPECT_EQ(SongNotes[i].startMs, platform::roundHalfEven32(SongNotes[i].startTick * 500.0L / 16)) << i;
      // Every mark from a note's first one up to the next note's first one belongs to that note.
      // For note 8 the bound comes from entry 9, the closing rest.
      for (; mark < SongNotes[i + 1].countMarkIndex; ++mark) {
        EXPECT_EQ(CountMarks[mark].noteIndex, i) << mark;
        EXPECT_EQ(CountMarks[mark].startTick, 4.0 * mark) << mark;
      }
      // Each note starts on the syllable its first mark carries.
      EXPECT_EQ(SongNotes[i].countSyllable, CountMarks[SongNotes[i].countMarkIndex].syllable) << i;
    }
    // The melody ends at 64 + 16 + 32 + 8 + 8 + 32 = 160 ticks, which is mark 160 / 4 = 40.
    EXPECT_EQ(mark, 40);
    // With four marks to a beat, mark 20 opens beat 2 and mark 21 is its 'e'. Mark 32 opens the
    // next bar.
    EXPECT_EQ(CountMarks[20].syllable, '2');
    EXPECT_EQ(CountMarks[21].syllable, 'e');
    EXPECT_EQ(CountMarks[28].syllable, '4');
    EXPECT_EQ(CountMarks[32].syllable, '1');
    EXPECT_EQ(CountMarks[32].beatInBar, 0);
  }
  EXPECT_TRUE(someOrderChanged);
}

TEST_F(LessonTest, WhiteKeyPartsDrawWithinTheTessitura) {
  // The cases show that each tessitura below High lowers the range by an octave (12 indices). So
  // 15-17 under Medium and 27-29 under Low both come to 3-5, where only 3 and 5 are white keys.
  struct Case { int32_t tessitura; const char* range; std::set<int32_t> allowed; };
  const Case cases[] = {
      {HighTessitura, "3-5", {3, 5}},
      {MediumTessitura, "15-17", {3, 5}},
      {LowTessitura, "27-29", {3, 5}},
      {LowTessitura, "3-5", {0}},  // a range lowered below A1 stops there
  };
  for (const Case& c : cases) {
    load(crlf({"L:1/4", "C D E z G A"}), OneChord,
         partsFile("Pitch", {std::string("0;5;c;") + c.range + ";a;3;n."}), c.tessitura);
    for (int32_t i = 0; i < 6; ++i) {
      EXPECT_TRUE(c.allowed.count(SongNotes[i].noteIndex)) << c.range << " " << SongNotes[i].noteIndex;
      EXPECT_EQ(SongNotes[i].soundingPosition, keyToStaffPosition(SongNotes[i].noteIndex));
    }
    // The rest is shuffled with the notes and gets a drawn pitch, but stays a rest.
    EXPECT_EQ(std::count_if(SongNotes, SongNotes + 6, [](const SongNote& note) { return note.letter == RestLetter; }), 1);
  }
  // In a singing exercise the drawn notes get their syllables.
  load(crlf({"L:1/4", "C D E"}), OneChord, partsFile("Pitch", {"0;2;c;3-5;a;3;n."}));
  // Index 3 is sung "Do" and index 5 "Re".
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(SongNotes[i].lyric, SongNotes[i].noteIndex == 3 ? "Do" : "Re");
}

TEST_F(LessonTest, RandomPartsNameTheirChordsWhenEveryNoteHasOne) {
  load(crlf({"L:1/4", "C D E F"}), crlf({"L:1/4", "\"C\"z \"C\"z \"C\"z \"C\"z"}),
       partsFile("Song", {"0;3;c;27-38;a;3;n."}));
  const char* whiteNames[] = {"A", "", "B", "C", "", "D", "", "E", "F", "", "G", ""};
  // Indices count from A at 0, so 27 % 12 = 3 names "C"; black keys have empty names.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(SongChords[i].chordText, whiteNames[SongNotes[i].noteIndex % 12]) << i;
}

TEST_F(LessonTest, TranspositionsSetEverySecondNote) {
  struct Case { const char* transposition; std::vector<int32_t> pitches; std::vector<uint8_t> down; };
  const Case cases[] = {
      {"u3", {27, 30, 31, 34, 34}, {0, 0, 0, 0, 0}},
      {"d2", {27, 25, 31, 29, 34}, {0, 1, 0, 1, 0}},
      {"u0", {27, 27, 31, 31, 34}, {0, 0, 0, 0, 0}},
      {"R5", {27, 29, 31, 32, 34}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    load(crlf({"L:1/4", "C D E F G"}), OneChord, partsFile("Song", {std::string("0;4;f;3-5;a;3;") + c.transposition + "."}));
    EXPECT_EQ(melodyPitches(), c.pitches) << c.transposition;
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(SongNotes[i].intervalDown, c.down[i]) << c.transposition << i;
  }
  load(crlf({"L:1/4", "C D E F G"}), OneChord, partsFile("Song", {"0;4;f;3-5;a;3;r7."}));
  // r7 moves 7 away from the note before, in either direction.
  EXPECT_EQ(std::abs(SongNotes[1].noteIndex - 27), 7);
  EXPECT_EQ(std::abs(SongNotes[3].noteIndex - 31), 7);
}

TEST_F(LessonTest, IntervalNotes) {
  load(crlf({"L:1/4", "C z D"}), OneChord, partsFile("Song", {"0;2;f;3-5;a;3;n."}));
  setIntervalNote(1, 4);  // a rest stays as it is
  EXPECT_EQ(SongNotes[1].noteIndex, 34);
  EXPECT_EQ(SongNotes[1].letter, RestLetter);
  SongNotes[1].noteIndex = 2;
  SongNotes[1].letter = 'B';
  // 2 − 5 = −3 is held at 0, which is A1 with staff position 20, and the step counts as going
  // down.
  setIntervalNote(2, -5);  // below A1 stops at A1
  EXPECT_EQ(SongNotes[2].noteIndex, 0);
  EXPECT_EQ(SongNotes[2].soundingPosition, 20);
  EXPECT_EQ(SongNotes[2].intervalDown, 1);
}

TEST_F(LessonTest, IntervalFlagsByExerciseType) {
  const std::string notes = crlf({"L:1/4", "C D E F G"});
  // In the three-note part, IntervalFirst flags every note but its first, while IntervalLast flags
  // every note but its last. The one-note parts flag nothing.
  load(notes, OneChord, partsFile("IntervalFirst", {"0;2;f;3-5;a;3;n.", "3;3;f;3-5;a;3;n.", "4;4;f;3-5;a;3;n."}));
  std::vector<int32_t> flags;
  for (int32_t i = 0; i < 5; ++i) flags.push_back(SongNotes[i].intervalFlag);
  EXPECT_EQ(flags, (std::vector<int32_t>{0, 1, 1, 0, 0}));
  load(notes, OneChord, partsFile("IntervalLast", {"0;2;f;3-5;a;3;n.", "3;3;f;3-5;a;3;n.", "4;4;f;3-5;a;3;n."}));
  flags.clear();
  for (int32_t i = 0; i < 5; ++i) flags.push_back(SongNotes[i].intervalFlag);
  EXPECT_EQ(flags, (std::vector<int32_t>{1, 1, 0, 0, 0}));
}

TEST_F(LessonTest, ChordNamesFromNotes) {
  load(crlf({"L:1/4", "C ^C _E G ^A"}), crlf({"L:1/4", "\"C\"z \"C\"z \"C\"z \"C\"z \"C\"z"}),
       partsFile("Song", {"0;4;f;3-5;a;3;n."}));
  // A black key is named with a flat when its written head lies below the pitch, with a sharp otherwise.
  const char* names[] = {"C", "Db", "D#", "G", "Bb"};
  // Each code is 160 plus 5 per semitone above C: D# is 160 + 3 × 5 = 175, and A# is 160 + 10 × 5
  // = 210.
  const int32_t codes[] = {160, 165, 175, 195, 210};
  for (int32_t i = 0; i < 5; ++i) {
    nameChordFromNote(i);
    EXPECT_EQ(SongChords[i].chordText, names[i]) << i;
    EXPECT_EQ(SongChords[i].chordCode, codes[i]) << i;
  }
  // −20 lies 4 above a multiple of 12, which is the C sharp place.
  SongNotes[0].noteIndex = -20;  // a pitch below the tables still names a chord
  nameChordFromNote(0);
  EXPECT_EQ(SongChords[0].chordText, "C#");
}

TEST_F(LessonTest, LongShuffledPartHalts) {
  std::string notes = "L:1/4\r\n";
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "C ";
  for (int line = 0; line < 11; ++line) notes += hundred + "\r\n";
  std::string parts = partsFile("Song", {"0;1000;s;3-5;a;3;n."});
  // 1100 quarter notes are written. Part 0 to 1000 shuffles 1001 of them, the last starting at
  // 1000 × 16 = 16000 ticks. One note more halts.
  load(notes, OneChord, parts);  // 1001 notes shuffle
  EXPECT_EQ(SongNotes[1000].startTick, 16000.0);
  parts = partsFile("Song", {"0;1001;s;3-5;a;3;n."});
  EXPECT_HALT(load(notes, OneChord, parts), StopPartsShuffleTooLong, "ExerciseParts.txt part 0");
}

TEST_F(LessonTest, FaultyFilesHaltNamingTheirFolder) {
  writeLesson("Lesson2/", crlf({"C"}), OneChord, partsFile("Song", {"0;1;f;3-5;a;3;n."}));
  EXPECT_HALT(loadLessonFolder(PelmoraTestLesson, HighTessitura), StopPartsEndBeyondSong,
              "Lesson2/ExerciseParts.txt line 3 against .*Lesson2/ABC-Notes.txt \\(1 notes\\)");
  // A unit length of 1/0 in the chord file halts, naming that file and its line.
  writeLesson("Introduction/", crlf({"C"}), crlf({"L:1/0"}), partsFile("Song", {"0;0;f;3-5;a;3;n."}));
  EXPECT_HALT(loadLessonFolder(IntroductionLesson, HighTessitura), StopAbcUnitLengthZero,
              "Introduction/ABC-Chords.txt line 1");
}
