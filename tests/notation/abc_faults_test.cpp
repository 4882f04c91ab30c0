// Faulty ABC files: each ends the program with its own stop, naming the file and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notation/abc_reader.h"
#include "notation/notation_stops.h"
#include "notation/song_model.h"
#include "notation_fixtures.h"

using notation_fixtures::crlf;
using notation_fixtures::TempFolder;

namespace {

// Every line, the last included, ends with CR LF, so each fault file ends with a line end, as the
// files of the other tests do.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Reads path as a melody into tables cut to the given highest indices.
void readNotes(const std::string& path, int32_t highestIndex = SongTableHighestIndex,
               int32_t highestMarkIndex = CountMarkHighestIndex) {
  notation_fixtures::resetSongHeader();
  // The header and table globals are handed over for readAbcFile to fill. The two highest indices
  // default to the full table sizes; smaller values let a short file reach the table-full stops.
  readAbcFile(path, AbcNotes, highestIndex, AbcNoteCount, CountMarks, highestMarkIndex, CountMarkCount, SongKey,
              SongKeyMinor, BeatsPerBar, BeatUnit, SongTempo, PickupTicks, SongTitle, SongComposer, SongSource,
              HighTessitura);
}

std::string at(int32_t line) { return "ABC-Notes.txt line " + std::to_string(line); }

struct Fault {
  std::vector<std::string> lines;
  int32_t stop;
  int32_t line;  // where the log says the fault stands
};

}  // namespace

TEST(AbcFaultsDeathTest, EachFaultHaltsNamingItsLine) {
  const std::string longLength = "C" + std::string(32, '/');
  const Fault faults[] = {
      {{"L:1/4", "C20000"}, StopAbcTooManyCountMarks, 2},
      {{std::string(1001, 'z')}, StopAbcLineTooLong, 1},
      {{"C", std::string(1001, 'z')}, StopAbcLineTooLong, 2},
      {{"C D \\", std::string(999, 'z')}, StopAbcLineTooLong, 1},  // joined lines count together
      {{"C", "w: " + std::string(256, 'a')}, StopAbcLyricTooLong, 2},
      {{"\"" + std::string(256, 'A') + "\"C"}, StopAbcChordTooLong, 1},
      {{"C D", "w: a\\b"}, StopAbcLyricBackslash, 2},
      {{"L:1/0", "C"}, StopAbcUnitLengthZero, 1},
      {{"C", "L:"}, StopAbcUnitLengthZero, 2},
      {{"L:1 / 8", "C"}, StopAbcUnitLengthZero, 1},
      {{"M:0/4", "C"}, StopAbcMetreZero, 1},
      {{"M:4/0", "C"}, StopAbcMetreZero, 1},
      {{"M:", "C"}, StopAbcMetreZero, 1},
      {{"X:1", "Q:1/0=120", "C"}, StopAbcTempoZero, 2},
      {{"C99999999999"}, StopAbcNumberTooLarge, 1},
      {{"L:1/8", "C2147483647"}, StopAbcNumberTooLarge, 2},
      {{"M:99999999/4"}, StopAbcNumberTooLarge, 1},
      {{"Q:1/1=2000000000"}, StopAbcNumberTooLarge, 1},
      {{longLength}, StopAbcNumberTooLarge, 1},
      {{"L:1/1", "C33554431>"}, StopAbcNumberTooLarge, 2},
      {{"K:C", "M:4/32", "C"}, StopAbcBeatTooShort, 2},
      {{"C/0"}, StopAbcLengthDivisorZero, 1},
  };
  // Each case gets a fresh TempFolder, so no earlier case's file is left in place. The first 20
  // characters of its first line are printed to tell which case failed.
  for (const Fault& fault : faults) {
    TempFolder folder;
    const std::string path = folder.write("ABC-Notes.txt", joinLines(fault.lines));
    EXPECT_HALT(readNotes(path), fault.stop, at(fault.line)) << fault.lines[0].substr(0, 20);
  }
}

TEST(AbcFaultsDeathTest, FilesThatCannotBeReadOrHoldNoNote) {
  TempFolder folder;
  EXPECT_HALT(readNotes(""), StopAbcNameUnusable, "");
  // The folder "missing" is never made, and the halt text carries the system's reason after the
  // name.
  EXPECT_HALT(readNotes(folder.file("missing/ABC-Notes.txt")), StopAbcOpenFailed,
              "missing/ABC-Notes.txt: No such file or directory");
  // A title line and a % line hold no note, because the notes after % are not read. The stop then
  // names only the file, with no line.
  const std::string empty = folder.write("ABC-Notes.txt", crlf({"T:Only a title", "% C D E"}));
  EXPECT_HALT(readNotes(empty), StopAbcNoNote, "ABC-Notes.txt");
}

TEST(AbcFaultsDeathTest, TablesFullToTheirLastRecord) {
  TempFolder folder;
  // The 5011th note would take the closing rest's place.
  std::string text = "L:1/16\r\n";
  std::string fiveHundred;
  for (int i = 0; i < 500; ++i) fiveHundred += "C ";
  for (int line = 0; line < 10; ++line) text += fiveHundred + "\r\n";
  text += "C C C C C C C C C C C\r\n";
  const std::string full = folder.write("ABC-Notes.txt", text);
  EXPECT_HALT(readNotes(full), StopAbcTooManyNotes, at(12));

  // The same checks against smaller tables: records, syllables and count marks.
  const std::string four = folder.write("four/ABC-Notes.txt", crlf({"L:1/4", "C D", "E F"}));
  EXPECT_HALT(readNotes(four, 3), StopAbcTooManyNotes, at(3));
  const std::string lyrics = folder.write("lyrics/ABC-Notes.txt", crlf({"C D", "w: a b c d e"}));
  // Two notes but five syllables: the run-on syllables reach past index 3.
  EXPECT_HALT(readNotes(lyrics, 3), StopAbcLyricsBeyondTable, at(2));
  const std::string marks = folder.write("marks/ABC-Notes.txt", crlf({"L:1/4", "C", "D"}));
  EXPECT_HALT(readNotes(marks, SongTableHighestIndex, 5), StopAbcTooManyCountMarks, at(3));
}

TEST(AbcFaults, LimitsThemselvesAreRead) {
  TempFolder folder;
  const std::string path = folder.write(
      "ABC-Notes.txt", crlf({"L:1/4", "C", "w: " + std::string(255, 'a'), "\"" + std::string(255, 'A') + "\"D",
                             std::string(1000, 'z'), "E2147483647/2147483647"}));
  readNotes(path);
  EXPECT_EQ(AbcNotes[0].lyric.size(), 255u);
  EXPECT_EQ(AbcNotes[1].chordText.size(), 255u);
  // The 1003 records are C and D, then the 1000 rests of the z line, then E. The index is 1002 for
  // E and 1001 for the last rest, a quarter of 16 ticks.
  EXPECT_EQ(AbcNoteCount, 1003);
  EXPECT_EQ(AbcNotes[1001].durationTicks, 16);
  // Four notes against a table whose last record takes the closing rest.
  const std::string four = folder.write("four/ABC-Notes.txt", crlf({"L:1/4", "C D", "E"}));
  // Three notes fill records 0 to 2, and the closing rest takes record 3, the last.
  readNotes(four, 3);
  EXPECT_EQ(AbcNoteCount, 3);
}

TEST(AbcFaultsDeathTest, ChordFileFaultsNameTheChordFile) {
  TempFolder folder;
  // The halt names the chord file and its line, 2, where the zero unit length stands.
  const std::string path = folder.write("ABC-Chords.txt", crlf({"\"C\"z", "L:1/0"}));
  int32_t count = 0;
  EXPECT_HALT(readAbcChordFile(path, AbcChords, SongTableHighestIndex, count, HighTessitura),
              StopAbcUnitLengthZero, "ABC-Chords.txt line 2");
  // A chord track builds no count marks: a beat unit too short to count on is no fault there.
  const std::string thirtySeconds = folder.write("short/ABC-Chords.txt", crlf({"M:4/32", "\"C\"z"}));
  // M:4/32 halts a melody file with StopAbcBeatTooShort, but the chord file reads its one chord
  // record.
  readAbcChordFile(thirtySeconds, AbcChords, SongTableHighestIndex, count, HighTessitura);
  EXPECT_EQ(count, 1);
}
