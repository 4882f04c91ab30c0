// The exercise-parts reader: part lines by a table, the list around them, and every fault.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "notation/exercise_parts.h"
#include "notation/notation_stops.h"
#include "notation/song_model.h"
#include "notation_fixtures.h"
#include "shell/globals.h"

using notation_fixtures::TempFolder;

namespace {

std::string partsText(const std::vector<std::string>& partLines, const std::string& type = "Pitch",
                      const std::string& speed = "1.5") {
  std::string text = type + "\r\n" + speed + "\r\n";
  for (const std::string& line : partLines) text += line + "\r\n";
  return text;
}

class PartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With 100 notes a part may end at 99; an end of 100 lies past the song.
    SongNoteCount = 100;
    // A fixed seed makes the random reference pitches repeat from run to run.
    RandomGenerator.seed(5489u);
  }
  // Reads the text as "ExerciseParts.txt"; the number of parts.
  int32_t read(const std::string& text) {
    const std::string path = folder.write("ExerciseParts.txt", text);
    // Starting at -1 shows whether the reader set the count at all.
    int32_t count = -1;
    readExerciseParts(path, count, speed);
    return count;
  }
  TempFolder folder;
  double speed = 0.0;
};

}  // namespace

TEST_F(PartsTest, PartLines) {
  struct Case {
    std::vector<std::string> lines;  // one part, perhaps over joined lines
    ExercisePart part;               // the fields read (randomReferencePitch, continuation and firstPart aside)
  };
  // Fields: first note; last note; kind letter; lowest-highest pitch; mode letter; reference
  // pitch; transposition letter and step; then '.'. Spaces and tabs around fields are skipped,
  // '-', ',' and 'x' all split the range, a blank field reads 0, leading zeros are plain digits,
  // and a step of 0 under any letter gives SameNoteTransposition.
  const Case cases[] = {
      {{"0;4;f;3-5;a;27;n."}, {0, 4, KeepPart, 3, 5, PartModeA, 27, 0, 0, NoTransposition, 0, 0}},
      {{" 0 ; 4 ; s ; 3,5 ; b ; 27 ; u 3 . "}, {0, 4, ShufflePart, 3, 5, PartModeB, 27, 0, 0, 8, 0, 0}},
      {{"\t0;4;c;3x5;c;0;d12."}, {0, 4, WhiteKeyPart, 3, 5, PartModeC, 0, 0, 0, 36, 0, 0}},
      {{"0;4;r;3- 5;x;50;r1."}, {0, 4, RandomNotePart, 3, 5, PartModeX, 50, 0, 0, 4, 0, 0}},
      {{"0;4;h;3-5;r;1;R12."}, {0, 4, ShuffleAlikePart, 3, 5, PartModeR, 1, 0, 0, 50, 0, 0}},
      {{"0;9;f;0-51;a;0;R1."}, {0, 9, KeepPart, 0, 51, PartModeA, 0, 0, 0, 39, 0, 0}},
      {{"0;4;f;3-5;a;1;u0."}, {0, 4, KeepPart, 3, 5, PartModeA, 1, 0, 0, SameNoteTransposition, 0, 0}},
      {{"0;4;f;3-5;a;1;d0."}, {0, 4, KeepPart, 3, 5, PartModeA, 1, 0, 0, SameNoteTransposition, 0, 0}},
      {{"0;4;f;3-5;a;1;r 0."}, {0, 4, KeepPart, 3, 5, PartModeA, 1, 0, 0, SameNoteTransposition, 0, 0}},
      {{"0;4;f;3-5;a;1;R0."}, {0, 4, KeepPart, 3, 5, PartModeA, 1, 0, 0, SameNoteTransposition, 0, 0}},
      {{"0;4;f;3-5;a;1;u1."}, {0, 4, KeepPart, 3, 5, PartModeA, 1, 0, 0, 2, 0, 0}},
      {{"0;4;f;3-5;a;1;r12."}, {0, 4, KeepPart, 3, 5, PartModeA, 1, 0, 0, 37, 0, 0}},
      {{"0;4;f;\\", "3-5;a;27;n."}, {0, 4, KeepPart, 3, 5, PartModeA, 27, 0, 0, NoTransposition, 0, 0}},
      {{"0;4;\\", "f;\\", " 3-5 ; a;27;n."}, {0, 4, KeepPart, 3, 5, PartModeA, 27, 0, 0, NoTransposition, 0, 0}},
      {{"0;2;f;3-5;a; ;n."}, {0, 2, KeepPart, 3, 5, PartModeA, 0, 0, 0, NoTransposition, 0, 0}},  // no digits: 0
      {{"00;0099;f;3-5;a;7;n."}, {0, 99, KeepPart, 3, 5, PartModeA, 7, 0, 0, NoTransposition, 0, 0}},
  };
  for (const Case& c : cases) {
    // A line ending in a backslash joins the next, so each case must still yield exactly one part;
    // ASSERT stops the case before ExerciseParts[0] is read.
    ASSERT_EQ(read(partsText(c.lines)), 1) << c.lines[0];
    const ExercisePart& part = ExerciseParts[0];
    EXPECT_EQ(part.firstNote, c.part.firstNote) << c.lines[0];
    EXPECT_EQ(part.lastNote, c.part.lastNote) << c.lines[0];
    EXPECT_EQ(part.partKind, c.part.partKind) << c.lines[0];
    EXPECT_EQ(part.lowestPitch, c.part.lowestPitch) << c.lines[0];
    EXPECT_EQ(part.highestPitch, c.part.highestPitch) << c.lines[0];
    EXPECT_EQ(part.partMode, c.part.partMode) << c.lines[0];
    EXPECT_EQ(part.referencePitch, c.part.referencePitch) << c.lines[0];
    EXPECT_EQ(part.transposition, c.part.transposition) << c.lines[0];
    // The drawn reference must lie inside the part's own range, 3..5 or 0..51 here.
    EXPECT_GE(part.randomReferencePitch, part.lowestPitch) << c.lines[0];
    EXPECT_LE(part.randomReferencePitch, part.highestPitch) << c.lines[0];
    EXPECT_EQ(speed, 1.5);
  }
}

TEST_F(PartsTest, ExerciseTypeKeywords) {
  struct Case { const char* keyword; int32_t type; };
  const Case cases[] = {
      {"Pitch", 0},         {"Rhythm", 1},          {"Loudness", 2},        {"NoteOk", 3},
      {"Song", 4},          {"IntervalFirst", 5},   {"IntervalLast", 6},    {"NameInterval", 9},
      {"LeftOrRight", 10},  {"HowManyNotes", 11},   {"WhichNote", 12},      {"NoteInChord", 13},
      {"SingleChordNote", 14}, {"EarTraining", 15}, {"Triad", 16},          {"SeventhChord", 17},
      {"MoveNotes", 18},    {"LearningBox", 19},    {"SingleNoteRecognition", 20}, {"IntervalRecognition", 21},
      {"SamePitchExercise", 22}, {"AbsolutePitchTest", 23}, {"PelmoraTest", 24},
  };
  for (const Case& c : cases) {
    // The keyword must match whole and in case; the fault cases show pitch and Pitch with a
    // trailing space refused.
    ASSERT_EQ(read(partsText({"0;4;f;3-5;a;3;n."}, c.keyword)), 1) << c.keyword;
    EXPECT_EQ(ExerciseType, c.type) << c.keyword;
  }
}

TEST_F(PartsTest, TheListOfParts) {
  // Starts 0, 5, 0, 3: each start is at most one past the previous part's last note and may fall
  // back; the % line ends the list, so the part after it is never read.
  const int32_t count = read(partsText({"0;4;f;3-5;b;3;n.", "5;9;s;3-5;a;3;n.", "0;2;f;3-5;c;3;n.", "3;1;f;3-5;x;3;n.",
                                        "% the list ends here", "2;9;f;3-5;a;3;n."},
                                       "Song", "0.25"));
  ASSERT_EQ(count, 4);
  EXPECT_EQ(speed, 0.25);
  EXPECT_EQ(ExerciseType, SongExercise);
  // Every part but the last points on to the next; only part 0 is marked first.
  const int32_t continuations[] = {NextPartFollows, NextPartFollows, NextPartFollows, LastPartOfLesson};
  for (int32_t p = 0; p < count; ++p) {
    EXPECT_EQ(ExerciseParts[p].continuation, continuations[p]) << p;
    EXPECT_EQ(ExerciseParts[p].firstPart, p == 0 ? 1 : 0) << p;
  }
  // A part may end before it starts; the closing record stands behind the last one.
  EXPECT_EQ(ExerciseParts[3].lastNote, 1);
  // The closing record is expected to hold note 2 as both first and last, one past part 3's last
  // note, 1.
  EXPECT_EQ(ExerciseParts[4].firstNote, 2);
  EXPECT_EQ(ExerciseParts[4].lastNote, 2);
  // The current range and mode are taken from part 0: notes 0..4 in mode b.
  EXPECT_EQ(CurrentPartRange.firstNote, 0);
  EXPECT_EQ(CurrentPartRange.lastNote, 4);
  EXPECT_EQ(CurrentPartMode, PartModeB);
}

TEST_F(PartsTest, ListEndsAtTheFirstLineWithoutADigit) {
  // An empty line and a line starting with a non-digit both end the list; spaces before the digit
  // do not.
  EXPECT_EQ(read(partsText({"0;4;f;3-5;a;3;n.", "", "5;9;f;3-5;a;3;n."})), 1);
  EXPECT_EQ(read(partsText({"0;4;f;3-5;a;3;n.", "x5;9;f;3-5;a;3;n."})), 1);
  EXPECT_EQ(read(partsText({"0;4;f;3-5;a;3;n.", "  5;9;f;3-5;a;3;n."})), 2);
  // Bare line feeds serve as line ends, and a last line without one is still read.
  EXPECT_EQ(read("Pitch\n1\n0;4;f;3-5;a;3;n.\n5;9;f;3-5;a;3;n."), 2);  // line feeds alone, no final line end
}

TEST_F(PartsTest, WhiteKeyPartsDrawWhiteReferences) {
  // With the fixed seed, 200 draws from 3-5 give only 3 and 5 for kind c, but all of 3, 4 and 5
  // for kind f.
  std::vector<std::string> lines(200, "0;0;c;3-5;a;3;n.");
  ASSERT_EQ(read(partsText(lines)), 200);
  std::set<int32_t> drawn;
  for (int32_t p = 0; p < 200; ++p) drawn.insert(ExerciseParts[p].randomReferencePitch);
  EXPECT_EQ(drawn, (std::set<int32_t>{3, 5}));
  std::vector<std::string> kept(200, "0;0;f;3-5;a;3;n.");
  ASSERT_EQ(read(partsText(kept)), 200);
  drawn.clear();
  for (int32_t p = 0; p < 200; ++p) drawn.insert(ExerciseParts[p].randomReferencePitch);
  EXPECT_EQ(drawn, (std::set<int32_t>{3, 4, 5}));
}

TEST_F(PartsTest, SameSeedSameDraws) {
  std::vector<std::string> lines(20, "0;0;r;0-51;a;3;n.");
  read(partsText(lines));
  std::vector<int32_t> first;
  for (int32_t p = 0; p < 20; ++p) first.push_back(ExerciseParts[p].randomReferencePitch);
  // Reseeding with the SetUp value must reproduce the first read's 20 draws, one per part, in
  // order.
  RandomGenerator.seed(5489u);
  read(partsText(lines));
  for (int32_t p = 0; p < 20; ++p) EXPECT_EQ(ExerciseParts[p].randomReferencePitch, first[p]) << p;
}

TEST_F(PartsTest, FaultsHaltNamingTheLine) {
  struct Fault { std::string text; int32_t stop; int32_t line; };
  // A valid part padded with 990 spaces must be refused for its length alone.
  const std::string longLine = "0;4;f;3-5;a;3;n." + std::string(990, ' ');
  const Fault faults[] = {
      {partsText({"0;4;f;3-5;a;3;n."}, "pitch"), StopPartsUnknownType, 1},
      {partsText({"0;4;f;3-5;a;3;n."}, "Pitch "), StopPartsUnknownType, 1},
      {"", StopPartsUnknownType, 1},
      {partsText({"0;4;f;3-5;a;3;n."}, "Pitch", "0"), StopPartsSpeedZero, 2},
      {partsText({"0;4;f;3-5;a;3;n."}, "Pitch", "fast"), StopPartsSpeedZero, 2},
      {"Pitch\r\n", StopPartsSpeedZero, 2},
      {partsText({"3;4;f;3-5;a;3;n."}), StopPartsStartOutOfOrder, 3},
      {partsText({"0;4;f;3-5;a;3;n.", "6;9;f;3-5;a;3;n."}), StopPartsStartOutOfOrder, 4},
      {partsText({"0;100;f;3-5;a;3;n."}), StopPartsEndBeyondSong, 3},
      {partsText({"0;4;f;5-3;a;3;n."}), StopPartsRangeReversed, 3},
      {partsText({"0;4;f;3-52;a;3;n."}), StopPartsHighestTooHigh, 3},
      {partsText({"0;4;f;3-5;a;51;n."}), StopPartsReferenceOutOfRange, 3},
      {partsText({"0;4;f;3-5;a;3;u13."}), StopPartsUpStepOutOfRange, 3},
      {partsText({"0;4;f;3-5;a;3;d13."}), StopPartsDownStepOutOfRange, 3},
      {partsText({"0;4;f;3-5;a;3;r13."}), StopPartsRandomStepOutOfRange, 3},
      {partsText({"0;4;f;3-5;a;3;R13."}), StopPartsRandomFixedStepOutOfRange, 3},
      {partsText({"0;4;f;3-5;a;3;n"}), StopPartsFaultyLine, 3},
      {partsText({"0;4;q;3-5;a;3;n."}), StopPartsFaultyLine, 3},
      {partsText({"0;4;f;3-5;y;3;n."}), StopPartsFaultyLine, 3},
      {partsText({"0;4;f;3-5;a;3;z."}), StopPartsFaultyLine, 3},
      {partsText({"0 4;f;3-5;a;3;n."}), StopPartsFaultyLine, 3},
      {partsText({"0;4;f;3-5;a;3;n.", "5;9;f;3-5;a;3;x."}), StopPartsFaultyLine, 4},
      {partsText({}), StopPartsNoPart, 0},
      {partsText({"% no part"}), StopPartsNoPart, 0},
      {partsText({longLine}), StopPartsLineTooLong, 3},
      {partsText({"0;99999999999;f;3-5;a;3;n."}), StopPartsNumberTooLarge, 3},
      {partsText({"0;4;f;3-5;a;3;u4294967296."}), StopPartsNumberTooLarge, 3},
      {partsText({"0;4;c;4-4;a;3;n."}), StopPartsNoWhiteKey, 3},
      {partsText({"0;4;c;1-1;a;3;n."}), StopPartsNoWhiteKey, 3},
  };
  for (const Fault& fault : faults) {
    std::string place =
        fault.line > 0 ? "ExerciseParts.txt line " + std::to_string(fault.line) : "ExerciseParts.txt";
    // A part past the song names the notes file too: the fault may lie in either.
    if (fault.stop == StopPartsEndBeyondSong || fault.stop == StopPartsStartBeyondSong) {
      // The place is matched as a pattern, so the parentheses are escaped to match the note count,
      // such as (100 notes), literally.
      place += " against .* \\([0-9]+ notes\\)";
    }
    EXPECT_HALT(read(fault.text), fault.stop, place) << fault.text.substr(0, 40);
  }
}

TEST_F(PartsTest, TheTableKeepsOnePlaceForTheClosingRecord) {
  // 2000 notes keep every part end inside the song, so only the table size can fail here.
  SongNoteCount = 2000;
  std::vector<std::string> lines;
  for (int32_t p = 0; p < ExercisePartCapacity - 1; ++p) {
    lines.push_back(std::to_string(p) + ";" + std::to_string(p) + ";f;3-5;a;3;n.");
  }
  // ExercisePartCapacity - 1 parts fill every slot but the last, which takes the closing record
  // one past the last part's end, Capacity - 2.
  ASSERT_EQ(read(partsText(lines)), ExercisePartCapacity - 1);
  EXPECT_EQ(ExerciseParts[ExercisePartCapacity - 1].firstNote, ExercisePartCapacity - 1);
  lines.push_back("1023;1023;f;3-5;a;3;n.");
  EXPECT_HALT(read(partsText(lines)), StopPartsNoRoomForClosing, "ExerciseParts.txt line 1026");
}

TEST_F(PartsTest, FilesThatCannotBeRead) {
  int32_t count = 0;
  EXPECT_HALT(readExerciseParts("", count, speed), StopPartsNameUnusable, "");
  // The halt text carries the system's error message for the missing folder.
  EXPECT_HALT(readExerciseParts(folder.file("missing/ExerciseParts.txt"), count, speed), StopPartsOpenFailed,
              "missing/ExerciseParts.txt: No such file or directory");
  // A folder is no file to read.
  std::filesystem::create_directories(folder.file("ExerciseParts.txt"));
  EXPECT_HALT(readExerciseParts(folder.file("ExerciseParts.txt"), count, speed), StopPartsOpenFailed,
              "ExerciseParts.txt: not a regular file");
}
