// The data folder is written beside its place and moved in when complete: a folder already there keeps
// its users' files, a half-made, damaged or older folder (or stamp) is known as such and repaired, an
// interrupted run leaves the folder as it was, and a failed or stopped one takes its work folder away. Only an
// empty folder or the generator's own is written into, a folder on another file system too, and what would keep
// the run from finishing is found before the work.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/system_call_faults.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/folder_layout.h"
#include "tools/folder_placement.h"
#include "tools/generation_failure.h"
#include "tools/progress_report.h"
#include "tools/work_folder.h"

namespace fs = std::filesystem;
using tools_fixtures::TempFolder;

namespace {

constexpr const char* Heading = "pelmora-data 7";
constexpr const char* Kept = "ResourceFiles";
const FolderEntries Entries = {Kept, {"sounds", "Lesson1"}};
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

// Every entry below the folder: a file with its bytes, a folder, a link with where it leads; and, unless left
// out, the time the folder itself last changed.
std::map<std::string, std::string> snapshot(const fs::path& folder, bool withTime = true) {
  std::map<std::string, std::string> entries;
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return entries;
  if (withTime) entries["."] = std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "(folder)";
    } else {
      entries[name] = readText(entry.path());
    }
  }
  return entries;
}

// A work folder of the folder's own left anywhere in `where`.
bool holdsWorkFolderOf(const fs::path& where, const fs::path& folder) {
  const std::string prefix = "." + folder.filename().string() + ".partial-";
  for (const fs::directory_entry& entry : fs::directory_iterator(where))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
  return false;
}

// Runs `run` in a child process, which ends with 0 unless `run` ends it; its wait status goes to `status`.
void runInChild(const std::function<void()>& run, int& status) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    run();
    _exit(0);
  }
  ASSERT_EQ(waitpid(child, &status, 0), child);
}

// The id of a process that has ended: the name of a work folder that no run will finish.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

std::string workFolderName(const fs::path& folder, pid_t process) {
  return "." + folder.filename().string() + ".partial-" + std::to_string(process);
}

// A run at work elsewhere: another process holds the lock of the work folder, as a run does for its whole life,
// whatever process id it has here (in another process namespace or on another machine, none).
class RunAtWork {
 public:
  explicit RunAtWork(const fs::path& work) {
    fs::create_directories(work);
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    holder_ = fork();
    if (holder_ == 0) {
      const int lock = open((work / WorkFolderLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (lock < 0 || flock(lock, LOCK_EX) != 0 || write(ready[1], "!", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    if (read(ready[0], &held, 1) != 1) std::abort();
    close(ready[0]);
  }
  ~RunAtWork() {
    kill(holder_, SIGKILL);
    waitpid(holder_, nullptr, 0);
  }
  RunAtWork(const RunAtWork&) = delete;
  RunAtWork& operator=(const RunAtWork&) = delete;

 private:
  pid_t holder_ = -1;
};

// Runs the placement in a child process that is killed at the nth rename of its move.
void killAtRename(const fs::path& folder, int nth) {
  int status = 0;
  runInChild(
      [&]() {
        system_call_faults::faultRename(nth, 0);
        writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
      },
      status);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed during its move";
}

// A writer that must never run: the placement refuses before the work.
void writerThatMustNotRun(const std::string&) { failGeneration("writer", "ran before the folder was found fit"); }

// Whether the condition comes to hold, asked every 10 ms for at most a minute: a failure, not a pace.
bool eventually(const std::function<bool()>& holds) {
  for (int tries = 0; tries < 6000; ++tries) {
    if (holds()) return true;
    usleep(10000);
  }
  return holds();
}

// The work folders of the folder's own beside it and inside it.
int32_t workFoldersOf(const fs::path& folder) {
  int32_t count = 0;
  for (const fs::path& where : {folder.parent_path(), folder}) {
    if (!fs::is_directory(where)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(where))
      count += isWorkFolderName(entry.path().filename().string(), folder);
  }
  return count;
}

// A writer that says through the pipe that it is at work, then goes on once the file `go` is there.
FolderWriter writerThatWaitsFor(const fs::path& go, int atWork, const std::string& sound) {
  return [=](const std::string& work) {
    writeContents(work, sound);
    if (write(atWork, "!", 1) != 1) std::_Exit(98);
    while (!fs::exists(go)) usleep(10000);
  };
}

TEST(FolderPlacement, ANewFolderArrivesWholeAndStamped) {
  TempFolder temp("new");
  const fs::path folder = temp.file("Hexbrook/PelmoraTest");
  const int flushes = system_call_faults::stampedFileSystemFlushes();
  writeFolderInPlace(folder.string() + "/", Heading, Entries, contentsWith("one"));
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "one");
  EXPECT_TRUE(fs::is_directory(folder / Kept));
  // Each file with its size and CRC-32, then the count of files and the CRC-32 of the lines before.
  EXPECT_EQ(readText(folder / FolderStampName),
            std::string(Heading) + "\n5 21057326 Lesson1/ABC-Notes.txt\n3 7a6c86f1 sounds/fluteC2.ogg\nend 2 da8b7850\n");
  EXPECT_TRUE(complete(folder));
  EXPECT_EQ(entriesBeside(folder), 1);
  EXPECT_EQ(system_call_faults::stampedFileSystemFlushes(), flushes + 1) << "the stamped work folder is not on the disk before the move";
}

TEST(FolderPlacement, ARegenerationKeepsTheUsersFilesAndWhatItDoesNotWrite) {
  TempFolder temp("regenerate");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("old"));
  writeText(folder / Kept / "UsersFile", "the users");
  writeText(folder / Kept / "debug.txt", "");
  writeText(folder / "notes of my own.txt", "mine");
  writeText(folder / "sounds/stale.ogg", "left by an older generator");

  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("new!"));
  EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
  EXPECT_TRUE(fs::exists(folder / Kept / "debug.txt"));
  EXPECT_EQ(readText(folder / "notes of my own.txt"), "mine");
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "new!");
  EXPECT_FALSE(fs::exists(folder / "sounds/stale.ogg")) << "the sounds folder is the generator's, whole";
  EXPECT_TRUE(complete(folder));
  EXPECT_EQ(entriesBeside(folder), 1);
  EXPECT_FALSE(fs::exists(folder / UnfinishedMarkName));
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
       "incomplete (sounds/fluteC2.ogg is missing)"},
      {"a file cut short", [](const fs::path& folder) { fs::resize_file(folder / "Lesson1/ABC-Notes.txt", 2); },
       "changed (Lesson1/ABC-Notes.txt is not as the generator wrote it)"},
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
       "changed (sounds/fluteC2.ogg is not as the generator wrote it)"},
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
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    if (fs::exists(folder)) writeText(folder / Kept / "UsersFile", "the users");
    c.spoil(folder);
    EXPECT_NE(whyIncomplete(folder).find(c.reason), std::string::npos) << whyIncomplete(folder);

    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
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
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("whole"));
  writeText(folder / Kept / "UsersFile", "the users");
  const std::string stamp = readText(folder / FolderStampName);

  int status = 0;
  runInChild(
      [&]() {
        writeFolderInPlace(folder.string(), Heading, Entries, [](const std::string& work) {
          writeContents(work, "half");
          raise(SIGKILL);
        });
      },
      status);
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "whole");
  EXPECT_EQ(readText(folder / FolderStampName), stamp);
  EXPECT_TRUE(complete(folder));
  EXPECT_EQ(entriesBeside(folder), 2) << "the killed run's work folder";

  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("again"));
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "again");
  EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
  EXPECT_EQ(entriesBeside(folder), 1);
}

// A run still at work beside the folder (another process, which holds its work folder's lock) is left alone,
// whatever process id its work folder is named by.
TEST(FolderPlacement, AWorkFolderARunHoldsStays) {
  TempFolder temp("running");
  const fs::path folder = temp.file("PelmoraTest");
  const fs::path running = temp.file(workFolderName(folder, endedProcess()));
  RunAtWork run(running);
  writeText(running / "sounds/fluteC2.ogg", "busy");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  EXPECT_TRUE(fs::exists(running / "sounds/fluteC2.ogg"));
}

// A file that cannot be read is named with the system's reason, not taken for one that differs.
TEST(FolderPlacementDeathTest, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
  TempFolder temp("unreadable");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  ASSERT_EQ(chmod((folder / "sounds/fluteC2.ogg").c_str(), 0), 0);
  handToUnprivilegedUser(temp.folder());
  EXPECT_EXIT(
      {
        dropRoot();
        std::fprintf(stderr, "%s\n", whyIncomplete(folder).c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "the data folder cannot be read \\(sounds/fluteC2.ogg: Permission denied\\)");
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
      {"an entry that was not declared", [](const std::string& work) {
         writeContents(work, "half");
         writeFileText(work + "stray", "x");
       },
       "the writer made stray, which it did not declare"},
      // Each line of the stamp names a file: 6,000 files with long names make a stamp of 1.3 MB.
      {"a stamp larger than the check reads",
       [](const std::string& work) {
         writeContents(work, "half");
         for (int file = 0; file < 6000; ++file)
           writeFileText(work + "sounds/" + std::string(200, 'n') + std::to_string(file), "");
       },
       "the stamp of 6002 files would take [0-9]+ bytes, more than the 1048576 that the check reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("failed");
    const fs::path folder = temp.file("PelmoraTest");
    EXPECT_EXIT(writeFolderInPlace(folder.string(), Heading, Entries, c.write), ::testing::ExitedWithCode(GenerationFailedExitCode),
                c.message);
    EXPECT_EQ(entriesBeside(folder), 0) << "a work folder was left beside the folder";
  }
}

// A folder already there that cannot take new entries, or let go of an old one it would replace, is found out
// before the work, which takes a minute, and left as it was: at the end of the work it would fail at every run.
TEST(FolderPlacementDeathTest, AFolderThatCannotBeWrittenInEndsTheRunBeforeTheWork) {
  struct Case {
    const char* what;
    const char* below;  // the folder whose mode is changed, below the data folder
    mode_t mode;
    const char* message;
  };
  const Case cases[] = {
      {"the data folder at mode 500", "", 0500, "cannot write in .*/PelmoraTest: Permission denied"},
      {"sounds/ at mode 555", "sounds", 0555,
       "cannot replace .*/PelmoraTest/sounds: Permission denied; nothing in .*/PelmoraTest was changed"},
      {"a folder within Lesson1/ at mode 555", "Lesson1/old", 0555,
       "cannot replace .*/PelmoraTest/Lesson1 \\(.*/PelmoraTest/Lesson1/old\\): Permission denied"},
      {"a folder within Lesson1/ that cannot be listed", "Lesson1/old", 0300,
       "cannot replace .*/PelmoraTest/Lesson1 \\(.*/PelmoraTest/Lesson1/old\\): Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("readonly");
    const fs::path folder = temp.file("PelmoraTest");
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    writeText(folder / "Lesson1/old/notes.txt", "of an older generator");
    writeText(folder / Kept / "UsersFile", "the users");
    const std::map<std::string, std::string> before = snapshot(folder);
    handToUnprivilegedUser(temp.folder());
    ASSERT_EQ(chmod((folder / c.below).c_str(), c.mode), 0);
    EXPECT_EXIT(
        {
          dropRoot();
          writeFolderInPlace(folder.string(), Heading, Entries, writerThatMustNotRun);
        },
        ::testing::ExitedWithCode(GenerationFailedExitCode), c.message);
    ASSERT_EQ(chmod((folder / c.below).c_str(), 0700), 0);
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_EQ(entriesBeside(folder), 1);
  }
}

// A mistyped path must not cost the user's files: only an empty folder or the generator's own is written into.
// One a run left half-made is its own, by the mark it put there before it removed anything.
TEST(FolderPlacementDeathTest, OnlyAnEmptyFolderOrTheGeneratorsOwnIsWrittenInto) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& folder);
    const char* refusal;  // nullptr: the folder is made, its ResourceFiles as they were
  };
  const Case cases[] = {
      {"a folder of the user's own",
       [](const fs::path& folder) {
         writeText(folder / "sounds/my-song.ogg", "la la");
         writeText(folder / "Lesson1/notes.txt", "mine");
         writeText(folder / "cover.png", "png");
       },
       "/PelmoraTest is not a data folder: it holds Lesson1/, which the generator would replace, and neither "
       "generator.stamp nor ResourceFiles/; nothing in it was changed"},
      {"a folder of the user's own without a name the generator writes",
       [](const fs::path& folder) { writeText(folder / "notes.txt", "mine"); },
       "/PelmoraTest is not a data folder: it holds notes.txt and neither"},
      {"a folder holding a file named ResourceFiles",
       [](const fs::path& folder) { writeText(folder / Kept, "mine"); }, "it holds ResourceFiles and neither"},
      {"an empty folder", [](const fs::path& folder) { fs::create_directories(folder); }, nullptr},
      {"a folder holding only ResourceFiles/",
       [](const fs::path& folder) {
         writeText(folder / Kept / "UsersFile", "the users");
         writeText(folder / Kept / "TimeLine", std::string("\0\1\2", 3));
       },
       nullptr},
      {"a folder whose stamp is damaged",
       [](const fs::path& folder) {
         writeText(folder / FolderStampName, "\xff\xfe");
         writeText(folder / "sounds/stale.ogg", "of an older generator");
       },
       nullptr},
      {"a folder left by a first run killed during its move",
       [](const fs::path& folder) {
         fs::create_directories(folder);
         killAtRename(folder, 3);
         ASSERT_TRUE(fs::exists(folder / UnfinishedMarkName));
         ASSERT_FALSE(fs::exists(folder / FolderStampName));
         ASSERT_FALSE(fs::exists(folder / Kept)) << "the users' folder alone would make it the generator's";
       },
       nullptr},
      {"a folder without a stamp whose ResourceFiles is a link to a disk not mounted now",
       [](const fs::path& folder) {
         writeText(folder / "sounds/stale.ogg", "of an older generator");
         fs::create_symlink("/media/pelmora-no-such-disk/PelmoraUsers", folder / Kept);
       },
       nullptr},
      {"a folder holding only the work folder of a run stopped before its move",
       [](const fs::path& folder) { writeText(folder / workFolderName(folder, endedProcess()) / "sounds/x.ogg", "half"); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("owner");
    const fs::path folder = temp.file("PelmoraTest");
    c.prepare(folder);
    const std::map<std::string, std::string> before = snapshot(folder);
    if (c.refusal != nullptr) {
      EXPECT_EXIT(writeFolderInPlace(folder.string(), Heading, Entries, writerThatMustNotRun),
                  ::testing::ExitedWithCode(GenerationFailedExitCode), c.refusal);
      EXPECT_EQ(snapshot(folder), before) << "a byte of the user's folder changed";
      EXPECT_EQ(entriesBeside(folder), 1);
      continue;
    }
    const std::map<std::string, std::string> users = snapshot(folder / Kept);
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    EXPECT_EQ(whyIncomplete(folder), "");
    EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "one");
    if (!users.empty()) {
      EXPECT_EQ(snapshot(folder / Kept), users);
    }
    EXPECT_FALSE(fs::exists(folder / UnfinishedMarkName));
    EXPECT_EQ(entriesBeside(folder), 1);
    EXPECT_FALSE(holdsWorkFolderOf(folder, folder));
  }
}

// A move that fails half way (an I/O error, a full disk) leaves the mark: the next run finishes the folder.
TEST(FolderPlacementDeathTest, AMoveThatFailsHalfWayIsFinishedByTheNextRun) {
  struct Case {
    const char* what;
    int rename;  // the rename that fails: the first is the one before the work, which proves the way
    int error;
    const char* message;
  };
  const Case cases[] = {
      {"an I/O error after the first entry", 4, EIO, "cannot move .*/ResourceFiles to .*: Input/output error"},
      {"a full disk at the stamp", 6, ENOSPC, "cannot move .*/generator.stamp to .*: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("move");
    const fs::path folder = temp.file("PelmoraTest");
    fs::create_directories(folder);
    EXPECT_EXIT(
        {
          system_call_faults::faultRename(c.rename, c.error);
          writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
        },
        ::testing::ExitedWithCode(GenerationFailedExitCode), c.message);
    EXPECT_NE(whyIncomplete(folder).find("it has no stamp"), std::string::npos) << whyIncomplete(folder);
    EXPECT_EQ(entriesBeside(folder), 1) << "the failed run left its work folder";

    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
    EXPECT_EQ(whyIncomplete(folder), "");
    EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "two");
    EXPECT_FALSE(fs::exists(folder / UnfinishedMarkName));
  }
}

// A writable folder on a file system other than the one of `here`; empty when the machine has none.
fs::path folderOnAnotherFileSystem(const fs::path& here) {
  struct stat mine {};
  if (stat(here.c_str(), &mine) != 0) return {};
  for (const char* candidate : {"/dev/shm", "/tmp", "/var/tmp", "/run/lock"}) {
    struct stat other {};
    if (stat(candidate, &other) == 0 && other.st_dev != mine.st_dev && access(candidate, W_OK | X_OK) == 0)
      return candidate;
  }
  return {};
}

// A data folder moved to another disk and linked from its place: the work folder lies beside the folder the
// link leads to, so that its entries move in by a rename; the link stays a link.
TEST(FolderPlacement, AFolderLinkedFromAnotherFileSystemIsMadeAgain) {
  TempFolder temp("linked");
  const fs::path other = folderOnAnotherFileSystem(temp.folder());
  if (other.empty()) GTEST_SKIP() << "no writable folder on another file system than " << temp.folder() << " here";
  const fs::path real = other / ("pelmora-placement-" + std::to_string(getpid()));
  struct Removal {
    fs::path path;
    ~Removal() { fs::remove_all(path); }
  } removal{real};
  const fs::path link = temp.file("Hexbrook/PelmoraTest");
  fs::create_directories(link.parent_path());
  fs::create_symlink(real, link);

  // A link that leads nowhere yet: the folder is made where it leads.
  writeFolderInPlace(link.string(), Heading, Entries, contentsWith("one"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readText(real / "sounds/fluteC2.ogg"), "one");

  writeText(real / Kept / "UsersFile", "the users");
  writeText(real / FolderStampName, "damaged");
  writeFolderInPlace(link.string(), Heading, Entries, contentsWith("two"));
  EXPECT_EQ(whyIncomplete(link), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readText(real / "sounds/fluteC2.ogg"), "two");
  EXPECT_EQ(readText(real / Kept / "UsersFile"), "the users");
  EXPECT_EQ(entriesBeside(link), 1);
  EXPECT_FALSE(holdsWorkFolderOf(other, real));
}

// A folder whose parent cannot be written in (as a mount point's often cannot, and lies on another file system)
// gets its work folder inside it, and takes it away again.
TEST(FolderPlacementDeathTest, AFolderWhoseParentCannotBeWrittenInIsMadeFromWithin) {
  TempFolder temp("parent");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  writeText(folder / Kept / "UsersFile", "the users");
  handToUnprivilegedUser(folder);
  ASSERT_EQ(chmod(temp.folder().c_str(), 0555), 0);
  EXPECT_EXIT(
      {
        dropRoot();
        writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
        std::fprintf(stderr, "made: %s\n", whyIncomplete(folder).c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::HasSubstr("made: \n"));
  ASSERT_EQ(chmod(temp.folder().c_str(), 0755), 0);
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "two");
  EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
  EXPECT_FALSE(holdsWorkFolderOf(folder, folder));
  EXPECT_FALSE(fs::exists(folder / UnfinishedMarkName));
}

// A path the system cannot follow ends the check and the run with the folder and the system's reason, never
// with an uncaught error.
TEST(FolderPlacementDeathTest, AFolderThatCannotBeReachedIsNamedWithTheSystemsReason) {
  struct Case {
    const char* what;
    std::string below;  // the data folder, below the temporary folder
    const char* reason;
  };
  std::string tooLong;
  for (int part = 0; part < 25; ++part) tooLong += std::string(200, 'a') + "/";
  const Case cases[] = {
      {"a path too long for the system", tooLong + "PelmoraTest", "File name too long"},
      {"a name too long for the system", std::string(300, 'b'), "File name too long"},
      {"a parent that cannot be searched", "locked/PelmoraTest", "Permission denied"},
      {"a link loop", "loop", "Too many levels of symbolic links"},
      {"a path through a link loop", "loop/PelmoraTest", "Too many levels of symbolic links"},
  };
  TempFolder temp("unreachable");
  fs::create_directories(temp.file("locked"));
  fs::create_symlink("loop", temp.file("loop"));
  handToUnprivilegedUser(temp.folder());
  ASSERT_EQ(chmod(temp.file("locked").c_str(), 0), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = temp.folder() + c.below;
    EXPECT_EXIT(
        {
          dropRoot();
          std::fprintf(stderr, "%s\n", whyIncomplete(folder).c_str());
          writeFolderInPlace(folder, Heading, Entries, writerThatMustNotRun);
        },
        ::testing::ExitedWithCode(GenerationFailedExitCode),
        ::testing::AllOf(::testing::HasSubstr("the data folder cannot be examined (" + folder),
                         ::testing::HasSubstr(std::string(c.reason) + ")\n"),
                         ::testing::HasSubstr("pelmora-data: cannot reach the data folder " + folder + ": "),
                         ::testing::EndsWith(std::string(": ") + c.reason + "\n")));
  }
  ASSERT_EQ(chmod(temp.file("locked").c_str(), 0700), 0);
}

// A file system that cannot flush a folder (EINVAL) still gets its folder.
TEST(FolderPlacement, AFileSystemThatCannotFlushAFolderStillGetsItsFolder) {
  TempFolder temp("flush");
  const fs::path folder = temp.file("PelmoraTest");
  system_call_faults::refuseFolderFlushes(true);
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
  system_call_faults::refuseFolderFlushes(false);
  EXPECT_EQ(whyIncomplete(folder), "");
  EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "two");
}

// Ctrl-C, SIGTERM, SIGHUP or SIGQUIT during a run take its work folder away, as a failure does, and end the run
// by that signal; the folder's entries stay as they were (its time does not: the run's first move into it, which
// proves the way, comes before the work).
TEST(FolderPlacement, ARunStoppedByASignalTakesItsWorkFolderAway) {
  for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(stop));
    TempFolder temp("signal");
    const fs::path folder = temp.file("PelmoraTest");
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("whole"));
    const std::map<std::string, std::string> before = snapshot(folder, false);
    int status = 0;
    runInChild(
        [&]() {
          const rlimit noCore{0, 0};  // SIGQUIT's core, of no use here
          setrlimit(RLIMIT_CORE, &noCore);
          handleGenerationSignals();
          writeFolderInPlace(folder.string(), Heading, Entries, [stop](const std::string& work) {
            writeContents(work, "half");
            kill(getpid(), stop);
            for (;;) pause();
          });
        },
        status);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << "status " << status;
    EXPECT_EQ(entriesBeside(folder), 1) << "the stopped run left its work folder";
    EXPECT_EQ(snapshot(folder, false), before);
  }
}

// The folder is made where the system's walk of the path leads, as the program and the check reach it: a ".."
// after a link leads to the parent of the link's target. Nothing is made where the path would lead as text.
TEST(FolderPlacementDeathTest, AFolderIsMadeWhereTheSystemsWalkOfItsPathLeads) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& root);
    const char* given;     // below the root
    const char* real;      // where the folder is, below the root; nullptr: the walk leads nowhere
    const char* asText;    // where ".." taken as text leads, below the root: nothing is made there
  };
  const Case cases[] = {
      {"a relative link with .. in a folder met through a link",
       [](const fs::path& root) {
         fs::create_directories(root / "x/deep/share/Hexbrook");
         fs::create_directories(root / "home");
         fs::create_symlink(root / "x/deep/share", root / "home/share");
         fs::create_symlink("../../pelmora", root / "x/deep/share/Hexbrook/PelmoraTest");
       },
       "home/share/Hexbrook/PelmoraTest", "x/deep/pelmora", "home/pelmora"},
      {"a .. after a link, as in XDG_DATA_HOME=/x/link/../share",
       [](const fs::path& root) {
         fs::create_directories(root / "x/deep/inner");
         fs::create_symlink(root / "x/deep/inner", root / "x/link");
       },
       "x/link/../share/Hexbrook/PelmoraTest", "x/deep/share/Hexbrook/PelmoraTest", "x/share"},
      {"a .. after a folder that is not there", [](const fs::path& root) { fs::create_directories(root / "x"); },
       "x/new/../made/PelmoraTest", nullptr, "x/made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("walk");
    const fs::path root = fs::canonical(temp.folder());
    c.prepare(root);
    const std::string given = (root / c.given).string();
    if (c.real == nullptr) {
      EXPECT_EQ(whyIncomplete(given), "there is no data folder (" + given + ": No such file or directory)");
      EXPECT_EXIT(writeFolderInPlace(given, Heading, Entries, writerThatMustNotRun),
                  ::testing::ExitedWithCode(GenerationFailedExitCode),
                  ::testing::HasSubstr("cannot reach the data folder " + given + ": No such file or directory"));
    } else {
      // Made new where the link leads, then made again there with its stamp damaged.
      for (const char* sound : {"one", "two"}) {
        writeFolderInPlace(given, Heading, Entries, contentsWith(sound));
        EXPECT_EQ(readText(root / c.real / "sounds/fluteC2.ogg"), sound);
        EXPECT_EQ(whyIncomplete(given), "");
        writeText(root / c.real / FolderStampName, "damaged");
      }
      EXPECT_EQ(fs::canonical(given), root / c.real) << "the system's walk of the path leads elsewhere";
      EXPECT_FALSE(holdsWorkFolderOf(root / c.real, root / c.real));
      EXPECT_FALSE(holdsWorkFolderOf((root / c.real).parent_path(), root / c.real));
    }
    EXPECT_FALSE(fs::exists(root / c.asText)) << "a folder was made where the path leads as text";
  }
}

// A mark already there is the generator's own entry: whatever it is, it is replaced, never written into, and
// what a link leads to stays as it was.
TEST(FolderPlacement, AMarkAlreadyThereIsReplacedNeverWrittenInto) {
  struct Case {
    const char* what;
    void (*plant)(const fs::path& mark, const fs::path& outside);
  };
  const Case cases[] = {
      {"a link to a file outside", [](const fs::path& mark, const fs::path& outside) { fs::create_symlink(outside / "precious.txt", mark); }},
      {"a relative link to a file outside",
       [](const fs::path& mark, const fs::path&) { fs::create_symlink("../outside/precious.txt", mark); }},
      {"a link to a folder outside", [](const fs::path& mark, const fs::path& outside) { fs::create_symlink(outside, mark); }},
      {"a folder", [](const fs::path& mark, const fs::path&) { writeText(mark / "inside.txt", "in the mark"); }},
      {"a FIFO", [](const fs::path& mark, const fs::path&) { ASSERT_EQ(mkfifo(mark.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("mark");
    const fs::path folder = temp.file("PelmoraTest"), outside = temp.file("outside");
    writeText(outside / "precious.txt", "precious");
    const std::map<std::string, std::string> kept = snapshot(outside);
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    writeText(folder / FolderStampName, "damaged");
    c.plant(folder / UnfinishedMarkName, outside);

    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
    EXPECT_EQ(whyIncomplete(folder), "");
    EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "two");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / UnfinishedMarkName)));
    EXPECT_EQ(snapshot(outside), kept);
  }
}

// What stopped runs left: work folders no run holds, beside the folder or inside it, go with the next run, and
// with the check of a complete folder, which also takes away the mark of a run stopped after its stamp was back,
// but never while a run is at work on the folder. A run is known by the lock it holds, not by the process id in
// its work folder's name: one in another process namespace has an id that names no process here, and an older
// generator's work folder may be named by the id of a process now running something else.
TEST(FolderPlacement, WhatStoppedRunsLeftIsTakenAway) {
  struct Case {
    const char* what;
    bool beside;     // the stopped run's work folder lies beside the folder, not inside it
    bool namedLive;  // it is named by the id of a process running here
    bool runAtWork;  // another run, at work, holds a work folder beside the folder
  };
  const Case cases[] = {
      {"a work folder beside", true, false, false},
      {"a work folder inside, and a mark", false, false, false},
      {"a work folder named by a running process, which holds no lock", true, true, false},
      {"a run at work in another process namespace, whose id names no process here", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("leftovers");
    const fs::path folder = temp.file("PelmoraTest");
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    const fs::path stopped =
        (c.beside ? folder.parent_path() : folder) / workFolderName(folder, c.namedLive ? getppid() : endedProcess());
    const fs::path running = folder.parent_path() / workFolderName(folder, endedProcess());
    std::optional<RunAtWork> run;
    if (c.runAtWork) run.emplace(running);
    const auto leave = [&]() {
      writeText(stopped / "sounds/fluteC2.ogg", "half");
      writeText(folder / UnfinishedMarkName, "left");
      if (c.runAtWork) writeText(running / "sounds/fluteC2.ogg", "busy");
    };
    leave();
    EXPECT_EQ(whyIncomplete(folder), "") << "a leftover makes a complete folder incomplete";
    removeLeftoversOfFinishedRuns(folder.string(), Entries);
    EXPECT_FALSE(fs::exists(stopped));
    EXPECT_EQ(fs::exists(folder / UnfinishedMarkName), c.runAtWork);
    EXPECT_EQ(fs::exists(running / "sounds/fluteC2.ogg"), c.runAtWork);

    leave();
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
    EXPECT_FALSE(fs::exists(stopped));
    EXPECT_FALSE(fs::exists(folder / UnfinishedMarkName));
    EXPECT_EQ(fs::exists(running / "sounds/fluteC2.ogg"), c.runAtWork);
  }
}

// Two runs of one folder take turns: the second says that it waits for the first, makes no work folder while the
// first works, then does its own work. Both end whole, and the folder is the second's.
TEST(FolderPlacement, TwoRunsOfOneFolderTakeTurns) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "a folder already there" : "a new folder below a new folder");
    TempFolder temp("turns");
    const fs::path folder = temp.file("share/PelmoraTest");
    if (existed) {
      writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("zero"));
      writeText(folder / Kept / "UsersFile", "the users");
    }
    const fs::path go = temp.file("go"), said = temp.file("second.txt");
    int atWork[2];
    ASSERT_EQ(pipe(atWork), 0);
    const pid_t first = fork();
    if (first == 0) {
      writeFolderInPlace(folder.string(), Heading, Entries, writerThatWaitsFor(go, atWork[1], "one"));
      _exit(0);
    }
    char word = 0;
    ASSERT_EQ(read(atWork[0], &word, 1), 1);
    const pid_t second = fork();
    if (second == 0) {
      reportProgressTo(std::fopen(said.c_str(), "w"), false);
      writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
      _exit(0);
    }
    const std::string waiting = "waiting for the generation already at work on " + fs::weakly_canonical(folder).string();
    EXPECT_TRUE(eventually([&]() { return readText(said).find(waiting) != std::string::npos; })) << readText(said);
    EXPECT_EQ(workFoldersOf(folder), 1) << "two runs at work at once";
    writeText(go, "");
    for (const pid_t run : {first, second}) {
      int status = 0;
      ASSERT_EQ(waitpid(run, &status, 0), run);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (run == first ? "the first" : "the second");
    }
    close(atWork[0]);
    close(atWork[1]);
    EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "two");
    EXPECT_EQ(whyIncomplete(folder), "");
    if (existed) {
      EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
    }
    EXPECT_EQ(workFoldersOf(folder), 0);
  }
}

// A process the run forks (as it forks its speech workers) keeps none of the run's locks: the run killed, the
// check takes its work folder away at once, though the forked process lives on.
TEST(FolderPlacement, AProcessARunForksKeepsNoneOfItsLocks) {
  TempFolder temp("forked");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  int told[2];
  ASSERT_EQ(pipe(told), 0);
  int status = 0;
  runInChild(
      [&]() {
        writeFolderInPlace(folder.string(), Heading, Entries, [&](const std::string& work) {
          writeContents(work, "half");
          // The forked process says its id once it runs, after the fork is done.
          if (fork() == 0) {
            const pid_t helper = getpid();
            if (write(told[1], &helper, sizeof helper) != sizeof helper) std::_Exit(98);
            for (;;) pause();
          }
          raise(SIGKILL);
        });
      },
      status);
  pid_t helper = 0;
  ASSERT_EQ(read(told[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(workFoldersOf(folder), 1);
  removeLeftoversOfFinishedRuns(folder.string(), Entries);
  EXPECT_EQ(workFoldersOf(folder), 0) << "the forked process holds a lock of the killed run";
  kill(helper, SIGKILL);
  close(told[0]);
  close(told[1]);
}

// A folder of the user's own named like a work folder, beside the folder or inside it, is never taken for one: a
// run left only folders holding nothing but the generator's own entries, its users' folder empty. The user's
// stay byte for byte through a check and a run, while a stopped run's work folder goes with each.
TEST(FolderPlacement, AFolderOfTheUsersByAWorkFoldersNameStays) {
  TempFolder temp("namesake");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  const fs::path mine = temp.file(".PelmoraTest.partial-mine");
  const fs::path backup = folder / ".PelmoraTest.partial-Backup2024";
  const fs::path users = temp.file(".PelmoraTest.partial-users");
  writeText(mine / "notes.txt", "mine");
  writeText(backup / "sounds/my-song.ogg", "la la");
  writeText(backup / "cover.png", "png");
  writeText(users / Kept / "UsersFile", "the users");
  writeText(users / FolderStampName, "a stamp of their copy");
  const fs::path stopped = temp.file(workFolderName(folder, endedProcess()));
  const auto leaveStoppedRun = [&]() {
    writeText(stopped / "sounds/fluteC2.ogg", "half");
    fs::create_directories(stopped / Kept);
    writeText(stopped / WorkFolderLockName, "");
  };
  const auto theUsers = [&]() {
    return std::vector<std::map<std::string, std::string>>{snapshot(mine), snapshot(backup), snapshot(users)};
  };
  const auto before = theUsers();

  leaveStoppedRun();
  removeLeftoversOfFinishedRuns(folder.string(), Entries);
  EXPECT_EQ(theUsers(), before) << "through a check";
  EXPECT_FALSE(fs::exists(stopped)) << "through a check";

  leaveStoppedRun();
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
  EXPECT_EQ(theUsers(), before) << "through a run";
  EXPECT_FALSE(fs::exists(stopped)) << "through a run";
  EXPECT_EQ(whyIncomplete(folder), "");
}

// A run whose progress no one reads any more (`pelmora-data … | head -n 3`) goes on to the end.
TEST(FolderPlacement, ProgressNoOneReadsDoesNotEndTheRun) {
  TempFolder temp("pipe");
  const fs::path folder = temp.file("PelmoraTest");
  int status = 0;
  runInChild(
      [&]() {
        handleGenerationSignals();
        int ends[2];
        if (pipe(ends) != 0) _exit(98);
        close(ends[0]);
        reportProgressTo(fdopen(ends[1], "w"), false);
        writeFolderInPlace(folder.string(), Heading, Entries, [](const std::string& work) {
          for (int line = 0; line < 10; ++line) reportLine("a line of progress");
          writeContents(work, "one");
        });
      },
      status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(whyIncomplete(folder), "");
  EXPECT_EQ(entriesBeside(folder), 1);
}

// Mounts and file flags need root, and mounts a mount namespace of the child's own, which vanishes with it.
bool inMountsOfItsOwn() {
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Whether a child may mount here: not in every container.
bool canMount(const fs::path& where) {
  int status = 0;
  runInChild(
      [&]() {
        if (!inMountsOfItsOwn() || mount("none", where.c_str(), "tmpfs", 0, nullptr) != 0) _exit(1);
      },
      status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets or clears a file flag (FS_IMMUTABLE_FL, FS_APPEND_FL); false where the file system or the user cannot.
bool setFileFlag(const fs::path& path, int flag, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | flag : flags & ~flag;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

// A data folder bind-mounted from elsewhere on the same disk (as fstab entries and containers do) has its
// parent's device, yet no rename crosses into it: it is made again from within, its users' files kept.
TEST(FolderPlacementDeathTest, ABindMountedFolderIsMadeAgain) {
  TempFolder temp("bind");
  if (!canMount(temp.folder())) GTEST_SKIP() << "no mounts here (they need root and a mount namespace)";
  const fs::path stored = temp.file("store/PelmoraTest"), folder = temp.file("home/PelmoraTest");
  writeFolderInPlace(stored.string(), Heading, Entries, contentsWith("one"));
  writeText(stored / Kept / "UsersFile", "the users");
  writeText(stored / FolderStampName, "damaged");
  fs::create_directories(folder);
  EXPECT_EXIT(
      {
        if (!inMountsOfItsOwn() || mount(stored.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) std::_Exit(2);
        writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
        std::fprintf(stderr, "made: %s\n", whyIncomplete(folder).c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::HasSubstr("made: \n"));
  EXPECT_EQ(whyIncomplete(stored), "");
  EXPECT_EQ(readText(stored / "sounds/fluteC2.ogg"), "two");
  EXPECT_EQ(readText(stored / Kept / "UsersFile"), "the users");
  EXPECT_FALSE(fs::exists(stored / UnfinishedMarkName));
  EXPECT_FALSE(holdsWorkFolderOf(stored, stored));
  EXPECT_FALSE(holdsWorkFolderOf(folder.parent_path(), folder));
  EXPECT_TRUE(fs::is_empty(folder)) << "the bind mount's own folder was written into";
}

// An entry the run would replace that the system keeps (a file system mounted on it, the immutable or
// append-only flag) is named before the work with the system's reason, and nothing is changed: after the work it
// would fail at every run, its folder half emptied.
TEST(FolderPlacementDeathTest, AnEntryTheSystemKeepsIsNamedBeforeTheWork) {
  struct Case {
    const char* what;
    const char* entry;  // below the data folder
    const char* mountFrom;  // below the temporary folder: bind-mounted on the entry; "tmpfs": a new file system
    int flag;               // else a file flag set on the entry
    const char* message;
  };
  const Case cases[] = {
      {"a file system mounted on sounds/", "sounds", "tmpfs", 0,
       "cannot replace .*/PelmoraTest/sounds: a file system is mounted on it \\(Device or resource busy\\); "
       "nothing in .*/PelmoraTest was changed"},
      {"a folder bind-mounted within Lesson1/", "Lesson1/old", "elsewhere", 0,
       "cannot replace .*/PelmoraTest/Lesson1 \\(.*/PelmoraTest/Lesson1/old\\): a file system is mounted on it"},
      {"an immutable file in sounds/", "sounds/fluteC2.ogg", nullptr, FS_IMMUTABLE_FL,
       "cannot replace .*/PelmoraTest/sounds \\(.*/fluteC2.ogg\\): it is immutable \\(Operation not permitted\\)"},
      {"an append-only Lesson1/", "Lesson1", nullptr, FS_APPEND_FL,
       "cannot replace .*/PelmoraTest/Lesson1: it is append-only \\(Operation not permitted\\)"},
      {"an immutable stamp", FolderStampName, nullptr, FS_IMMUTABLE_FL,
       "cannot replace .*/PelmoraTest/generator.stamp: it is immutable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("kept");
    const fs::path folder = temp.file("PelmoraTest"), entry = folder / c.entry;
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    writeText(folder / "Lesson1/old/notes.txt", "of an older generator");
    writeText(temp.file("elsewhere/mine.txt"), "mine");
    const std::map<std::string, std::string> before = snapshot(folder);
    if (c.mountFrom != nullptr && !canMount(temp.folder())) {
      std::printf("skipped: no mounts here (they need root and a mount namespace)\n");
      continue;
    }
    if (c.flag != 0 && !setFileFlag(entry, c.flag, true)) {
      std::printf("skipped: the file flags cannot be set here (they need root and a file system that has them)\n");
      continue;
    }
    const std::string from = c.mountFrom == nullptr ? "" : temp.file(c.mountFrom);
    EXPECT_EXIT(
        {
          if (c.mountFrom != nullptr &&
              (!inMountsOfItsOwn() || (c.mountFrom == std::string("tmpfs")
                                           ? mount("none", entry.c_str(), "tmpfs", 0, nullptr)
                                           : mount(from.c_str(), entry.c_str(), nullptr, MS_BIND, nullptr)) != 0))
            std::_Exit(2);
          writeFolderInPlace(folder.string(), Heading, Entries, writerThatMustNotRun);
        },
        ::testing::ExitedWithCode(GenerationFailedExitCode), c.message);
    if (c.flag != 0) {
      ASSERT_TRUE(setFileFlag(entry, c.flag, false));
    }
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_EQ(entriesBeside(folder), 2) << "beside the folder only itself and elsewhere/";
  }
}

// A data folder that is a file system of its own on its parent's mount (a btrfs subvolume: the parent's mount,
// a device of its own) refuses every move from beside it. The run's first move into it, made before the work,
// tells: the folder is made from within, its users' files kept, and at every start after too.
TEST(FolderPlacement, AFolderNoMoveFromBesideReachesIsMadeFromWithin) {
  TempFolder temp("subvolume");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  writeText(folder / Kept / "UsersFile", "the users");
  for (const char* sound : {"two", "three"}) {
    SCOPED_TRACE(sound);
    writeText(folder / FolderStampName, "damaged");
    int status = 0;
    runInChild(
        [&]() {
          system_call_faults::crossDeviceInto(folder.string());
          writeFolderInPlace(folder.string(), Heading, Entries, contentsWith(sound));
        },
        status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(whyIncomplete(folder), "");
    EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), sound);
    EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
    EXPECT_FALSE(fs::exists(folder / UnfinishedMarkName));
    EXPECT_FALSE(holdsWorkFolderOf(folder, folder));
    EXPECT_EQ(entriesBeside(folder), 1);
  }
}

// Where statx is refused (a sandbox's filter of system calls), a folder already there is examined with lstat and
// made again, not refused as one that cannot be examined.
TEST(FolderPlacement, AFolderIsMadeAgainWhereStatxIsRefused) {
  for (const int refusal : {EPERM, ENOSYS}) {
    SCOPED_TRACE(strerror(refusal));
    TempFolder temp("statx");
    const fs::path folder = temp.file("PelmoraTest");
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    writeText(folder / Kept / "UsersFile", "the users");
    writeText(folder / FolderStampName, "damaged");
    int status = 0;
    runInChild(
        [&]() {
          system_call_faults::refuseStatx(refusal);
          writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
        },
        status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(whyIncomplete(folder), "");
    EXPECT_EQ(readText(folder / "sounds/fluteC2.ogg"), "two");
    EXPECT_EQ(readText(folder / Kept / "UsersFile"), "the users");
  }
}

// A disk without room for the work is named before it, with the room needed and the room free, and nothing is
// made or changed: found at the end of the work, it cost the whole work, at every start.
TEST(FolderPlacementDeathTest, ADiskWithoutRoomIsNamedBeforeTheWork) {
  const FolderEntries roomy = {Kept, {"sounds", "Lesson1"}, 24 << 20};  // 27 MiB with the margin
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "a folder already there" : "a new folder");
    TempFolder temp("room");
    const fs::path folder = temp.file("share/PelmoraTest");
    if (existed) {
      writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
      writeText(folder / Kept / "UsersFile", "the users");
      writeText(folder / FolderStampName, "damaged");
    }
    const std::map<std::string, std::string> before = snapshot(temp.folder());
    EXPECT_EXIT(
        {
          system_call_faults::tellFreeRoom(13 << 20);
          writeFolderInPlace(folder.string(), Heading, roomy, writerThatMustNotRun);
        },
        ::testing::ExitedWithCode(GenerationFailedExitCode),
        "^pelmora-data: cannot make .*/share/PelmoraTest: the generation needs 27 MiB of room on the disk of "
        "/[^,]*, which has 13 MiB free \\(No space left on device\\); nothing was changed\n$");
    EXPECT_EQ(snapshot(temp.folder()), before);

    writeFolderInPlace(folder.string(), Heading, roomy, contentsWith("two"));
    EXPECT_EQ(whyIncomplete(folder), "");
  }
}

// A disk that tells no size at all (ramfs, a tmpfs without a limit, a FUSE file system without statfs) is no full
// one: the run does its work. And each file and folder takes whole blocks of the disk: on one of 64 KiB blocks, a
// hundred of them need 6.25 MiB more than the bytes they hold, and a disk without that room is named before the
// work, with its blocks.
TEST(FolderPlacementDeathTest, TheRoomIsCountedInTheDisksBlocks) {
  struct Case {
    const char* what;
    bool noSize;
    long long freeRoom;
    long long block;
    FolderEntries entries;
    const char* refusal;  // nullptr: the folder is made
  };
  const Case cases[] = {
      {"a disk that tells no size", true, -1, 1, {Kept, {"sounds", "Lesson1"}, 24 << 20, 0}, nullptr},
      {"a hundred files in 64 KiB blocks, 7 MiB free", false, 7 << 20, 64 << 10, {Kept, {"sounds", "Lesson1"}, 1 << 20, 100},
       "^pelmora-data: cannot make .*/PelmoraTest: the generation needs 8 MiB of room on the disk of /[^,]*, its files "
       "taking whole blocks of 64 KiB, which has 7 MiB free \\(No space left on device\\); nothing was changed\n$"},
      {"a hundred files in 64 KiB blocks, 9 MiB free", false, 9 << 20, 64 << 10, {Kept, {"sounds", "Lesson1"}, 1 << 20, 100},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("blocks");
    const fs::path folder = temp.file("PelmoraTest");
    const auto tell = [&]() {
      system_call_faults::tellNoSize(c.noSize);
      system_call_faults::tellFreeRoom(c.freeRoom, c.block);
    };
    if (c.refusal != nullptr) {
      EXPECT_EXIT(
          {
            tell();
            writeFolderInPlace(folder.string(), Heading, c.entries, writerThatMustNotRun);
          },
          ::testing::ExitedWithCode(GenerationFailedExitCode), c.refusal);
      EXPECT_FALSE(fs::exists(folder));
      continue;
    }
    tell();
    writeFolderInPlace(folder.string(), Heading, c.entries, contentsWith("one"));
    system_call_faults::tellNoSize(false);
    system_call_faults::tellFreeRoom(-1);
    EXPECT_EQ(whyIncomplete(folder), "");
  }
}

// A folder that cannot be listed is said to be one that cannot be read, with the system's reason: it is no one's
// that can be told.
TEST(FolderPlacementDeathTest, AFolderThatCannotBeListedIsSaidToBeUnreadable) {
  TempFolder temp("unlisted");
  const fs::path folder = temp.file("PelmoraTest");
  writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
  ASSERT_EQ(chmod(folder.c_str(), 0), 0);
  EXPECT_EXIT(
      {
        dropRoot();
        std::string why;
        const bool unreadable = ownerOfFolder(folder.string(), Entries, why) == FolderOwner::Unreadable;
        std::fprintf(stderr, "%s %s\n", unreadable ? "unreadable:" : "told:", why.c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^unreadable: the data folder cannot be read \\(Permission denied\\)\n$");
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
}

// The users' folder is the user's whatever it is: a link to a disk not mounted now, a link to a file, a file. It
// stays exactly as it is; the program says what is wrong with it.
TEST(FolderPlacement, TheUsersFolderStaysWhateverItIs) {
  struct Case {
    const char* what;
    void (*plant)(const fs::path& users);
  };
  const Case cases[] = {
      {"a link to a disk not mounted now",
       [](const fs::path& users) { fs::create_symlink("/media/pelmora-no-such-disk/PelmoraUsers", users); }},
      {"a link to a file", [](const fs::path& users) { fs::create_symlink("../notes.txt", users); }},
      {"a file", [](const fs::path& users) { writeText(users, "mine"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp("users");
    const fs::path folder = temp.file("PelmoraTest");
    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("one"));
    fs::remove_all(folder / Kept);
    c.plant(folder / Kept);
    writeText(folder / FolderStampName, "damaged");
    const auto kept = [&]() {
      const fs::path users = folder / Kept;
      return fs::is_symlink(users) ? "-> " + fs::read_symlink(users).string() : readText(users);
    };
    const std::string before = kept();

    writeFolderInPlace(folder.string(), Heading, Entries, contentsWith("two"));
    EXPECT_EQ(whyIncomplete(folder), "");
    EXPECT_EQ(kept(), before);
  }
}

// A name the system takes for the folder, yet too long for the work folder named after it, is said of the folder
// as given, before anything is made.
TEST(FolderPlacementDeathTest, ANameTooLongForTheWorkFolderIsSaidOfTheFolderGiven) {
  TempFolder temp("long");
  const std::string folder = temp.file(std::string(250, 'p'));
  EXPECT_EXIT(writeFolderInPlace(folder, Heading, Entries, writerThatMustNotRun),
              ::testing::ExitedWithCode(GenerationFailedExitCode),
              ::testing::EndsWith("pelmora-data: cannot make the data folder " + folder +
                                  ": File name too long for the generator's work folder, which is named after it with "
                                  "16 characters more\n"));
  EXPECT_TRUE(fs::is_empty(temp.folder()));
}

// The layout is the program's own names: a data folder in other letter cases under the data home, which the
// program's lookup finds when its own is missing, changes nothing of where the generator writes.
TEST(FolderLayoutDeathTest, IsTheProgramsNamesWhateverLiesOnTheDisk) {
  TempFolder temp("layout");
  writeText(temp.file("hexbrook/pelmoratest/ResourceFiles/debug.txt"), "");
  writeText(temp.file("hexbrook/pelmoratest/Sounds/x.ogg"), "");
  EXPECT_EXIT(
      {
        setenv("XDG_DATA_HOME", temp.folder().c_str(), 1);
        const DataFolderLayout layout = programFolderLayout();
        std::fprintf(stderr, "[%s|%s|%s]\n", layout.resourceFolder.c_str(), layout.soundsFolder.c_str(),
                     layout.imagesFolder.c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::HasSubstr("[ResourceFiles/|sounds/|images.prod/]\n"));
}

}  // namespace
