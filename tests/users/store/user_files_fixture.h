// A fresh data folder per test for the users, timeline and score files, and the tables back at zero.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/globals.h"
#include "users/store/durable_files.h"
#include "users/store/kept_files.h"
#include "users/store/user_data.h"

namespace fixture {

namespace fs = std::filesystem;

inline fs::path diskRoot() {
  const char* root = std::getenv("PELMORA_TEST_TMP");
  return root != nullptr ? fs::path(root) : fs::temp_directory_path();
}

// Every test writes a TimeLine of 290,688,000 bytes with an empty entry every 145,344 bytes: a sparse file
// of 2000 small extents (8 MB), which a disk mounted with online discard takes seconds to free. The tests
// keep them in memory when there is room for many at once; the crash test, which is about the disk, asks
// for the disk.
inline fs::path testRoot(bool onDisk) {
  constexpr unsigned long long MemoryRoomBytes = 1ull << 30;
  const fs::path memory = "/dev/shm";
  struct statvfs room;
  if (!onDisk && access(memory.c_str(), W_OK) == 0 && statvfs(memory.c_str(), &room) == 0 &&
      static_cast<unsigned long long>(room.f_bavail) * room.f_frsize >= MemoryRoomBytes) {
    return memory;
  }
  return diskRoot();
}

// The program's state at start: every table and chosen user zero.
inline void resetUserTables() {
  for (UserRecord& record : UserRecords) record = UserRecord{};
  for (auto& block : UserTimelines) {
    for (TimelineEntry& entry : block) entry = TimelineEntry{};
  }
  for (LessonScoreRecord& record : LessonScores) record = LessonScoreRecord{};
  UsedUserIds = 0;
  CurrentUser = CurrentUserIndex = CurrentTessitura = CurrentLesson = 0;
  CurrentUserName.clear();
  resetKeptFiles();
}

inline std::vector<uint8_t> fileBytes(const fs::path& path, size_t offset = 0, size_t size = SIZE_MAX) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const size_t length = static_cast<size_t>(in.tellg());
  if (offset >= length) return {};
  const size_t count = std::min(size, length - offset);
  std::vector<uint8_t> bytes(count);
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  return bytes;
}

inline void pokeBytes(const fs::path& path, size_t offset, const std::vector<uint8_t>& bytes) {
  std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp(static_cast<std::streamoff>(offset));
  io.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> int32Bytes(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
          static_cast<uint8_t>(bits >> 24)};
}

// Counts the steps that make a file change last (journal, ranges, renames, removals) while it lives.
class CountedSteps {
 public:
  CountedSteps() {
    steps() = 0;
    DurableStepHook = [](const char*) { ++steps(); };
  }
  ~CountedSteps() { DurableStepHook = nullptr; }
  int count() const { return steps(); }

 private:
  static int& steps() {
    static int count = 0;
    return count;
  }
};

inline ino_t inodeOf(const fs::path& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

}  // namespace fixture

class UserFilesTest : public ::testing::Test {
 protected:
  explicit UserFilesTest(bool onDisk = false) : onDisk(onDisk) {}
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fixture::testRoot(onDisk) / ("users-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fixture::fs::remove_all(folder);
    fixture::fs::create_directories(folder / "ResourceFiles");
    DataFolder = folder.string() + "/";
    fixture::resetUserTables();
  }
  void TearDown() override { fixture::fs::remove_all(folder); }

  fixture::fs::path resource(const char* name) const { return folder / "ResourceFiles" / name; }

  const bool onDisk;
  fixture::fs::path folder;
};
