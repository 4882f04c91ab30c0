// The data folder is written beside its place and moved in when complete: a folder already there keeps
// its users' files, a half-made, damaged or older folder (or stamp) is known as such and repaired, an
// interrupted run leaves the folder as it was, and a failed one takes its work folder away.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/tools_fixtures.h"
#include "tools/folder_layout.h"
#include "tools/folder_placement.h"
#include "tools/generation_failure.h"

namespace fs = std::filesystem;
using tools_fixtures::TempFolder;

namespace {

constexpr const char* Heading = "pelmora-data 7";
constexpr const char* Kept = "ResourceFiles";
// Modes do not stop root: a child that must meet them runs as this user.
constexpr uid_t UnprivilegedUser = 64999;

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

// A stamp's lines with the end line the generator writes after them, vouching for them.
std::string sealed(const std::string& lines) {
  const size_t files = static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n')) - 1;
  char end[64];
  std::snprintf(end, sizeof end, "end %zu %08lx\n", files,
                crc32(0L, reinterpret_cast<const Bytef*>(lines.data()), static_cast<uInt>(lines.size())));
  return lines + end;
}

// The stamp's lines but the last, cut at a line's end after `kept` of them.
std::string linesOfStamp(const fs::path& folder, size_t kept) {
  std::istringstream stamp(readText(folder / FolderStampName));
  std::string text, line;
  for (size_t n = 0; n < kept && std::getline(stamp, line); ++n) text += line + "\n";
  return text;
}

// Hands the folder and everything in it to the unprivileged user, for a child that drops root.
void handToUnprivilegedUser(const fs::path& folder) {
  if (geteuid() != 0) return;
  ASSERT_EQ(chown(folder.c_str(), UnprivilegedUser, UnprivilegedUser), 0);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(lchown(entry.path().c_str(), UnprivilegedUser, UnprivilegedUser), 0) << entry.path();
  }
}

void dropRoot() {
  if (geteuid() == 0 && (setgid(UnprivilegedUser) != 0 || setuid(UnprivilegedUser) != 0)) std::_Exit(99);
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
  // Each file with its size and CRC-32, then the count of files and the CRC-32 of the lines before.
  EXPECT_EQ(readText(folder / FolderStampName),
            std::string(Heading) + "\n5 21057326 Lesson1/ABC-Notes.txt\n3 7a6c86f1 sounds/fluteC2.ogg\nend 2 da8b7850\n");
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
       [](const fs::path& folder) { writeText(folder / FolderStampName, sealed(std::string(Heading) + "\n0 00000000 ../../etc/passwd\n")); },
       "stamp is damaged"},
      {"a stamp without sizes",
       [](const fs::path& folder) { writeText(folder / FolderStampName, sealed(std::string(Heading) + "\nsounds/fluteC2.ogg\n")); },
       "stamp is damaged"},
      {"a stamp without checksums, as older generators wrote it",
       [](const fs::path& folder) { writeText(folder / FolderStampName, sealed(std::string(Heading) + "\n3 sounds/fluteC2.ogg\n")); },
       "stamp is damaged"},
      {"a byte changed, the size kept", [](const fs::path& folder) { writeText(folder / "sounds/fluteC2.ogg", "onf"); },
       "damaged (sounds/fluteC2.ogg is not as the generator wrote it)"},
      // The stamp itself may be anything: read without waiting on it, to a bound, and checked whole.
      {"a FIFO for a stamp",
       [](const fs::path& folder) {
         fs::remove(folder / FolderStampName);
         ASSERT_EQ(mkfifo((folder / FolderStampName).c_str(), 0600), 0);
       },
       "stamp is damaged (not a regular file)"},
      {"a stamp linked to an endless device",
       [](const fs::path& folder) {
         fs::remove(folder / FolderStampName);
         fs::create_symlink("/dev/zero", folder / FolderStampName);
       },
       "stamp is damaged (not a regular file)"},
      {"a stamp larger than any",
       [](const fs::path& folder) { writeText(folder / FolderStampName, std::string(Heading) + "\n" + std::string(2 << 20, '0')); },
       "stamp is damaged (larger than any stamp)"},
      {"a stamp cut after its heading",
       [](const fs::path& folder) { writeText(folder / FolderStampName, linesOfStamp(folder, 1)); }, "stamp is damaged (cut short"},
      {"a stamp cut after half its lines",
       [](const fs::path& folder) { writeText(folder / FolderStampName, linesOfStamp(folder, 2)); }, "stamp is damaged (cut short"},
      {"a stamp with a damaged file's line taken out",
       [](const fs::path& folder) {
         const std::string stamp = readText(folder / FolderStampName);
         const size_t line = stamp.find("3 7a6c86f1 sounds/fluteC2.ogg\n");
         writeText(folder / FolderStampName, stamp.substr(0, line) + stamp.substr(stamp.find('\n', line) + 1));
         writeText(folder / "sounds/fluteC2.ogg", "onf");
       },
       "stamp is damaged (cut short, or its lines are not as the generator wrote them)"},
      {"a stamp with CRLF line ends",
       [](const fs::path& folder) {
         std::string stamp = readText(folder / FolderStampName);
         for (size_t at = stamp.find('\n'); at != std::string::npos; at = stamp.find('\n', at + 2)) stamp.insert(at, "\r");
         writeText(folder / FolderStampName, stamp);
       },
       "stamp is damaged (its first line names no generator: \"pelmora-data 7\\x0d\")"},
      {"a stamp of garbage, shown escaped",
       [](const fs::path& folder) { writeText(folder / FolderStampName, "\x1b]0;gone\x07\xff\n"); },
       "stamp is damaged (its first line names no generator: \"\\x1b]0;gone\\x07\\xff\")"},
      {"an empty stamp", [](const fs::path& folder) { writeText(folder / FolderStampName, ""); },
       "stamp is damaged (its first line names no generator: \"\")"},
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

// A file that cannot be read is named with the system's reason, not taken for one that differs.
TEST(FolderPlacementDeathTest, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
  TempFolder temp("unreadable");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("one"));
  ASSERT_EQ(chmod((folder / "sounds/fluteC2.ogg").c_str(), 0), 0);
  handToUnprivilegedUser(temp.folder());
  EXPECT_EXIT(
      {
        dropRoot();
        std::fprintf(stderr, "%s\n", whyIncomplete(folder).c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "the data folder is damaged \\(sounds/fluteC2.ogg cannot be read: Permission denied\\)");
}

// A failed generation says the system's reason and takes its work folder (megabytes, in a real run) away.
TEST(FolderPlacementDeathTest, AFailedRunSaysWhyAndLeavesNoWorkFolder) {
  struct Case {
    const char* what;
    void (*write)(const std::string& work);
    const char* message;
  };
  const Case cases[] = {
      {"a full device",
       [](const std::string& work) {
         writeContents(work, "half");
         writeFileBytes("/dev/full", std::vector<uint8_t>(64, 1));
       },
       "cannot write /dev/full: No space left on device"},
      {"a file in no folder",
       [](const std::string& work) {
         writeContents(work, "half");
         writeFileText(work + "no such folder/x", "x");
       },
       "no such folder/x: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("failed");
    const fs::path folder = temp.file("PelmoraTest");
    EXPECT_EXIT(writeFolderInPlace(folder.string(), Heading, Kept, c.write), ::testing::ExitedWithCode(GenerationFailedExitCode),
                c.message);
    EXPECT_EQ(entriesBeside(folder), 0) << "a work folder was left beside the folder";
  }
}

// A folder already there that cannot take new entries is found out before the work, which takes a minute.
TEST(FolderPlacementDeathTest, AFolderThatCannotBeWrittenInEndsTheRunBeforeTheWork) {
  TempFolder temp("readonly");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Kept, contentsWith("one"));
  const std::string stamp = readText(folder / FolderStampName);
  handToUnprivilegedUser(temp.folder());
  ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
  EXPECT_EXIT(
      {
        dropRoot();
        writeFolderInPlace(folder.string(), Heading, Kept, [](const std::string&) { failGeneration("writer", "ran first"); });
      },
      ::testing::ExitedWithCode(GenerationFailedExitCode), "cannot write in .*/PelmoraTest: Permission denied");
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
  EXPECT_EQ(readText(folder / FolderStampName), stamp);
  EXPECT_EQ(entriesBeside(folder), 1);
}

}  // namespace
