// A lesson's three text files are read only when each is a regular file: a FIFO, a device or a folder in its
// place ends the program at once with the opening's stop, naming the file and why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "notation/abc_reader.h"
#include "notation/exercise_parts.h"
#include "notation/notation_stops.h"
#include "notation/song_model.h"
#include "notation_fixtures.h"

using notation_fixtures::TempFolder;

namespace {

// A reader that waits for a writer instead of refusing is ended by this alarm, and the case fails.
constexpr unsigned HangAlarmSeconds = 20;

struct LessonFileReader {
  const char* name;
  int32_t openStop;
  std::function<void(const std::string&)> read;
};

const LessonFileReader Readers[] = {
    {"ABC-Notes.txt", StopAbcOpenFailed,
     [](const std::string& path) {
       notation_fixtures::resetSongHeader();
       readAbcFile(path, AbcNotes, SongTableHighestIndex, AbcNoteCount, CountMarks, CountMarkHighestIndex,
                   CountMarkCount, SongKey, SongKeyMinor, BeatsPerBar, BeatUnit, SongTempo, PickupTicks, SongTitle,
                   SongComposer, SongSource, HighTessitura);
     }},
    {"ABC-Chords.txt", StopAbcOpenFailed,
     [](const std::string& path) {
       int32_t count = 0;
       readAbcChordFile(path, AbcChords, SongTableHighestIndex, count, HighTessitura);
     }},
    {"ExerciseParts.txt", StopPartsOpenFailed,
     [](const std::string& path) {
       int32_t count = 0;
       double speed = 0.0;
       readExerciseParts(path, count, speed);
     }},
};

TEST(LessonTextDeathTest, OnlyARegularFileIsRead) {
  struct NotAFile {
    const char* name;
    std::function<std::string(const TempFolder&, const std::string&)> make;  // the path in the file's place
    const char* fault;
  };
  const NotAFile notFiles[] = {
      {"FIFO",
       [](const TempFolder& folder, const std::string& name) {
         mkfifo(folder.file(name).c_str(), 0600);
         return folder.file(name);
       },
       "not a regular file"},
      {"folder",
       [](const TempFolder& folder, const std::string& name) {
         mkdir(folder.file(name).c_str(), 0700);
         return folder.file(name);
       },
       "not a regular file"},
      {"device", [](const TempFolder&, const std::string&) { return std::string("/dev/zero"); }, "not a regular file"},
      {"missing file", [](const TempFolder& folder, const std::string& name) { return folder.file(name); },
       "No such file or directory"},
  };
  for (const NotAFile& notFile : notFiles) {
    for (const LessonFileReader& reader : Readers) {
      TempFolder folder;
      const std::string path = notFile.make(folder, reader.name);
      EXPECT_EXIT(
          {
            alarm(HangAlarmSeconds);
            reader.read(path);
          },
          ::testing::ExitedWithCode(haltExitCode(reader.openStop)),
          "stopNumber=" + std::to_string(reader.openStop) + " errorHint=0 " + path + ": " + notFile.fault + "\n")
          << reader.name << " as a " << notFile.name;
    }
  }
}

}  // namespace
