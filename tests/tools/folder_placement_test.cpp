// The data folder is written beside its place and moved in when complete: a folder already there keeps
// its users' files, a half-made or older folder is known as such and repaired, and an interrupted run
// leaves the folder as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/tools_fixtures.h"
#include "tools/folder_placement.h"

namespace fs = std::filesystem;
using tools_fixtures::TempFolder;

namespace {

constexpr const char* Heading = "pelmora-data 7";
constexpr const char* Kept = "ResourceFiles";

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small stand-in for the generator: the users' folder (empty), a sound and a lesson.
void writeContents(const std::string& work, const std::string& sound) {
  fs::create_directories(work + Kept);
  writeText(work + "sounds/fluteC2.ogg", sound);
  writeText(work + "Lesson1/ABC-Notes.txt", "X:1\r\n");
}

FolderWriter contentsWith(const std::string& sound) {
  return [sound](const std::string& work) { writeContents(work, sound); };
}

bool complete(const fs::path& folder) {
  std::string reason;
  return isFolderComplete(folder.string(), Heading, reason);
}

std::string whyIncomplete(const fs::path& folder) {
  std::string reason;
  return isFolderComplete(folder.string(), Heading, reason) ? "" : reason;
}

// Only the folder itself beside it: no work folder is left over.
int32_t entriesBeside(const fs::path& folder) {
  int32_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.parent_path())) count += entry.exists();
  return count;
}

TEST(FolderPlacement, ANewFolderArrivesWholeAndStamped) {
  TempFolder temp("new");
  const fs::path folder = temp.file("Hexbrook/PelmoraTest");
  writeFolderInPlace(folder.string() + "/", Heading, Kept, contentsWith("one"));
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "one");
  EXPECT_TRUE(fs::is_directory(folder / Kept));
  // Each file with its size and CRC-32.
  EXPECT_EQ(readText(folder / FolderStampName),
            std::string(Heading) + "\n5 21057326 Lesson1/ABC-Notes.txt\n3 7a6c86f1 sounds/fluteC2.ogg\n");
  EXPECT_TRUE(complete(folder));
  EXPECT_EQ(entriesBeside(folder), 1);
}

TEST(FolderPlacement, ARegenerationKeepsTheUsersFilesAndWhatItDoesNotWrite) {
  TempFolder temp("regenerate");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("old"));
  writeText(folder / Kept / "UsersFile", "the users");
  writeText(folder / Kept / "debug.txt", "");
  writeText(folder / "notes of my own.txt", "mine");
  writeText(folder / "sounds/stale.ogg", "left by an older generator");

  writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("new!"));
  EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
  EXPECT_TRUE(fs::exists(folder / Kept / "debug.txt"));
  EXPECT_EQ(readText(folder / "notes of my own.txt"), "mine");
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "new!");
  EXPECT_FALSE(fs::exists(folder / "sounds/stale.ogg")) << "the sounds folder is the generator's, whole";
  EXPECT_TRUE(complete(folder));
  EXPECT_EQ(entriesBeside(folder), 1);
}

TEST(FolderPlacement, AHalfMadeOrForeignFolderIsKnownAndRepaired) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& folder);
    const char* reason;
  };
  const Case cases[] = {
      {"no folder", [](const fs::path& folder) { fs::remove_all(folder); }, "there is no data folder"},
      {"no stamp", [](const fs::path& folder) { fs::remove(folder / FolderStampName); }, "it has no stamp"},
      {"a file missing", [](const fs::path& folder) { fs::remove(folder / "sounds/fluteC2.ogg"); },
       "sounds/fluteC2.ogg is missing or damaged"},
      {"a file cut short", [](const fs::path& folder) { fs::resize_file(folder / "Lesson1/ABC-Notes.txt", 2); },
       "Lesson1/ABC-Notes.txt is missing or damaged"},
      {"an older generator",
       [](const fs::path& folder) { writeText(folder / FolderStampName, "pelmora-data 6\n3 sounds/fluteC2.ogg\n"); },
       "another generator (pelmora-data 6)"},
      {"a stamp that leads outside",
       [](const fs::path& folder) { writeText(folder / FolderStampName, std::string(Heading) + "\n0 ../../etc/passwd\n"); },
       "stamp is damaged"},
      {"a stamp without sizes",
       [](const fs::path& folder) { writeText(folder / FolderStampName, std::string(Heading) + "\nsounds/fluteC2.ogg\n"); },
       "stamp is damaged"},
      {"a stamp without checksums, as older generators wrote it",
       [](const fs::path& folder) { writeText(folder / FolderStampName, std::string(Heading) + "\n3 sounds/fluteC2.ogg\n"); },
       "stamp is damaged"},
      {"a byte changed, the size kept", [](const fs::path& folder) { writeText(folder / "sounds/fluteC2.ogg", "onf"); },
       "damaged (sounds/fluteC2.ogg is not as the generator wrote it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("repair");
    const fs::path folder = temp.file("PelmoraTest");
    writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("one"));
    if (fs::exists(folder)) writeText(folder / Kept / "UsersFile", "the users");
    c.spoil(folder);
    EXPECT_NE(whyIncomplete(folder).find(c.reason), std::string::npos) << whyIncomplete(folder);

    writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("one"));
    EXPECT_EQ(whyIncomplete(folder), "");
    if (fs::exists(folder / Kept / "UsersFile")) {
      EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
    }
  }
}

// The generator killed half way: the folder in place is untouched, and the next run clears the work
// folder that the killed one left behind.
TEST(FolderPlacement, AnInterruptedRunLeavesTheFolderAsItWas) {
  TempFolder temp("interrupted");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("whole"));
  writeText(folder / Kept / "UsersFile", "the users");
  const std::string stamp = readText(folder / FolderStampName);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    writeFolderInPlace(folder.string(), Heading, Kept, [](const std::string& work) {
      writeContents(work, "half");
      raise(SIGKILL);
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "whole");
  EXPECT_EQ(readText(folder / FolderStampName), stamp);
  EXPECT_TRUE(complete(folder));
  EXPECT_EQ(entriesBeside(folder), 2) << "the killed run's work folder";

  writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("again"));
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "again");
  EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
  EXPECT_EQ(entriesBeside(folder), 1);
}

// A run still at work beside the folder (another process) is left alone.
TEST(FolderPlacement, AWorkFolderOfARunningProcessStays) {
  TempFolder temp("running");
  const fs::path folder = temp.file("PelmoraTest");
  const fs::path running = temp.file(".PelmoraTest.partial-" + std::to_string(getppid()));
  writeText(running / "sounds/fluteC2.ogg", "busy");
  writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("one"));
  EXPECT_TRUE(fs::exists(running / "sounds/fluteC2.ogg"));
}

}  // namespace
