// Every reader of a picture pack or a sound clip takes a regular file only: a FIFO, a device or a folder in its
// place ends the program at once with the opening's stop number, naming the file and why; a missing file names
// the system's reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "shell/media/image_pack.h"
#include "shell/media/sound_engine.h"
#include "shell/media/wav_reader.h"

using namespace media_fixtures;

namespace {

// A reader that waits for a writer instead of refusing is ended by this alarm, and the case fails.
constexpr unsigned HangAlarmSeconds = 20;

struct Reader {
  const char* name;
  int32_t openStop;
  std::function<void(const std::string&)> read;
};

const Reader Readers[] = {
    {"picture pack", 4253, [](const std::string& path) { openImagePack(path.c_str()); }},
    {"WAV clip", 4005, [](const std::string& path) { readWavFile(path.c_str()); }},
    {"Ogg clip", 4023,
     [](const std::string& path) {
       std::vector<uint8_t> destination(1024);
       int32_t byteCount = 0, sampleRate = 0;
       ALenum format = 0;
       decodeOggFile(path.c_str(), destination.data(), static_cast<int32_t>(destination.size()), byteCount,
                     sampleRate, format);
     }},
    // Decoded ahead on a worker, which halts nothing: the loader halts with what the worker found.
    {"Ogg clip decoded ahead", 4023,
     [](const std::string& path) {
       std::vector<uint8_t> samples;
       int32_t sampleRate = 0;
       ALenum format = 0;
       const int32_t stop = decodeOggClip(path.c_str(), samples, sampleRate, format);
       if (stop != 0) haltOnOggFault(stop, path.c_str());
     }},
};

struct NotAFile {
  const char* name;
  std::function<std::string(const TempFolder&)> make;  // the path in place of the file
  const char* fault;
};

const NotAFile NotFiles[] = {
    {"FIFO",
     [](const TempFolder& folder) {
       const std::string path = folder.file("fifo");
       mkfifo(path.c_str(), 0600);
       return path;
     },
     "not a regular file"},
    {"folder",
     [](const TempFolder& folder) {
       const std::string path = folder.file("folder");
       mkdir(path.c_str(), 0700);
       return path;
     },
     "not a regular file"},
    {"device", [](const TempFolder&) { return std::string("/dev/zero"); }, "not a regular file"},
    {"missing file", [](const TempFolder& folder) { return folder.file("missing"); }, "No such file or directory"},
};

TEST(MediaOutsideFilesDeathTest, OnlyARegularFileIsRead) {
  for (const NotAFile& notFile : NotFiles) {
    TempFolder folder;
    const std::string path = notFile.make(folder);
    for (const Reader& reader : Readers) {
      const std::string line = "stopNumber=" + std::to_string(reader.openStop) + " errorHint=0 " + path + ": " +
                               notFile.fault;
      EXPECT_EXIT(
          {
            alarm(HangAlarmSeconds);
            reader.read(path);
          },
          ::testing::ExitedWithCode(reader.openStop % 250), line)
          << reader.name << " on a " << notFile.name;
    }
  }
}

// A file the process may not read: the system's "Permission denied" stands in the line. Mode bits bind no
// privileged process: a privileged test reads as a user id without an entry.
TEST(MediaOutsideFilesDeathTest, AnUnreadableFileSaysSo) {
  constexpr uid_t UnprivilegedUser = 64999;
  TempFolder folder;
  const std::string path = folder.write("locked", Bytes(64, 0));
  chmod(path.c_str(), 0);
  for (const Reader& reader : Readers) {
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(UnprivilegedUser) != 0 || setuid(UnprivilegedUser) != 0)) std::exit(99);
          reader.read(path);
        },
        ::testing::ExitedWithCode(reader.openStop % 250), path + ": Permission denied")
        << reader.name;
  }
}

}  // namespace
