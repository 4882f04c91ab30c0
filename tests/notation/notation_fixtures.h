// Small lesson files built in the tests, a temporary folder to hold them, and the halt expectation.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "notation/abc_reader.h"
#include "notation/song_model.h"
#include "shell/halt.h"

namespace notation_fixtures {

// A folder of its own below PELMORA_TEST_TMP (or the system's temporary folder), removed at the end.
class TempFolder {
 public:
  TempFolder() {
    const char* root = std::getenv("PELMORA_TEST_TMP");
    path_ = std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path().string()) /
            ("notation-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes text as it stands (line ends included) and returns the file's path.
  std::string write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out << text;
    return file(name);
  }
  // The folder's path with a trailing "/", as DataFolder holds it.
  std::string folder() const { return path_.string() + "/"; }

 private:
  static int& counter() {
    static int next = 0;
    return next;
  }
  std::filesystem::path path_;
};

// The lines as a lesson file holds them: each ended by CR LF.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The header values a first load finds: nothing read before.
inline void resetSongHeader() {
  SongKey = 0;
  SongKeyMinor = 0;
  BeatsPerBar = 0;
  BeatUnit = 0;
  SongTempo = 0;
  PickupTicks = 0;
  SongTitle.clear();
  SongComposer.clear();
  SongSource.clear();
}

// Reads text as "ABC-Notes.txt" into AbcNotes, CountMarks and the song's header values; returns the count.
inline int32_t readMelody(const std::string& text, int32_t tessitura = HighTessitura) {
  TempFolder folder;
  const std::string path = folder.write("ABC-Notes.txt", text);
  readAbcFile(path, AbcNotes, SongTableHighestIndex, AbcNoteCount, CountMarks, CountMarkHighestIndex, CountMarkCount,
              SongKey, SongKeyMinor, BeatsPerBar, BeatUnit, SongTempo, PickupTicks, SongTitle, SongComposer,
              SongSource, tessitura);
  return AbcNoteCount;
}

// The log line of a halt at stop, ending in the place (file and line) it names.
inline std::string haltPattern(int32_t stop, const std::string& place) {
  return "stopNumber=" + std::to_string(stop) + " errorHint=[-0-9]+ .*" + place + "\n";
}

}  // namespace notation_fixtures

// The statement ends the program with the stop's exit code and a log line naming place (a regex).
#define EXPECT_HALT(statement, stop, place)                                                   \
  EXPECT_EXIT(statement, ::testing::ExitedWithCode(haltExitCode(stop)), \
              ::notation_fixtures::haltPattern(stop, place))
