// The start of the program's own folder ResourceFiles/: made when it is missing, every early end saying why on
// standard error, the log of the last start kept, and one running program per folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/resource_folder.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

constexpr mode_t PrivateMode = 0700;
constexpr mode_t PrivateFileMode = 0600;
// A user id without an entry: mode bits bind it, where they bind no privileged process.
constexpr uid_t UnprivilegedUser = 64999;

std::string textOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

mode_t modeOf(const fs::path& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

class ResourceFolderDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("PELMORA_TEST_TMP");
    root = fs::path(tmp != nullptr ? tmp : fs::temp_directory_path().string()) /
           ("resource-folder-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    data = root / "Hexbrook" / "PelmoraTest";
    fs::create_directories(data);
    // An unprivileged start must be able to reach the folder.
    for (fs::path p = data; p != root.parent_path(); p = p.parent_path()) fs::permissions(p, fs::perms(0755));
    resources = data / "ResourceFiles";
    log = resources / "debug.txt";
    previousLog = resources / "debug.previous.txt";
  }
  void TearDown() override {
    std::error_code ignored;
    if (fs::exists(resources)) fs::permissions(resources, fs::perms(0700), ignored);
    fs::remove_all(root, ignored);
  }

  // What start-up does up to its log, with the data folder under root; then the process ends with 0.
  void startUp(const std::string& dataHome = "") const {
    setenv("XDG_DATA_HOME", dataHome.empty() ? root.c_str() : dataHome.c_str(), 1);
    buildFolderPaths();
    openResourceFolder();
    std::exit(0);
  }
  // The same start under the umask, as a user whom the mode bits bind: under root, a user without privileges, who
  // owns the data folder.
  void startUpBoundByModes(mode_t mask, const std::string& dataHome = "") const {
    if (geteuid() == 0 && (setgid(UnprivilegedUser) != 0 || setuid(UnprivilegedUser) != 0)) std::exit(99);
    umask(mask);
    startUp(dataHome);
  }
  void giveToTheUnprivilegedUser(const fs::path& path) const {
    if (geteuid() == 0) {
      ASSERT_EQ(lchown(path.c_str(), UnprivilegedUser, UnprivilegedUser), 0) << path;
    }
  }
  // The same start in a process of its own; its exit status.
  int startInChild() const {
    const pid_t child = fork();
    if (child == 0) startUp();
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  static inline int counter = 0;

 public:
  fs::path root, data, resources, log, previousLog;
};

// A missing folder is made, private to the user, and the start goes on; every other early end gives its own exit
// code and names the path and the system's reason.
TEST_F(ResourceFolderDeathTest, EachFolderFaultEndsSayingWhy) {
  struct Case {
    const char* name;
    std::function<std::string(ResourceFolderDeathTest&)> prepare;  // the data home to start with
    bool unprivileged;
    int exitCode;
    const char* message;  // after the folder's path
  };
  const Case cases[] = {
      {"a missing folder", [](ResourceFolderDeathTest&) { return std::string(); }, false, 0, ""},
      {"a plain file",
       [](ResourceFolderDeathTest& t) {
         std::ofstream(t.resources) << "not a folder";
         return std::string();
       },
       false, LogCreateFailedExitCode, "ResourceFiles: Not a directory"},
      {"a folder that cannot be written in",
       [](ResourceFolderDeathTest& t) {
         fs::create_directories(t.resources);
         fs::permissions(t.resources, fs::perms(0555));
         return std::string();
       },
       true, LogCreateFailedExitCode, "ResourceFiles: Permission denied"},
      {"a name too long",
       [](ResourceFolderDeathTest& t) { return (t.root / std::string(300, 'n')).string(); }, false,
       LogNameFailedExitCode, "ResourceFiles: File name too long"},
      {"a path too long",
       [](ResourceFolderDeathTest& t) {
         std::string deep = t.root.string();
         while (deep.size() < 4200) deep += "/deep";
         return deep;
       },
       false, LogNameFailedExitCode, "ResourceFiles: File name too long"},
      {"a previous log that cannot be replaced",
       [](ResourceFolderDeathTest& t) {
         fs::create_directories(t.previousLog / "inside");
         std::ofstream(t.log) << "the last start's log";
         return std::string();
       },
       false, LogCreateFailedExitCode, "debug.previous.txt: Is a directory"},
  };
  for (const Case& c : cases) {
    fs::remove_all(resources);
    const std::string dataHome = c.prepare(*this);
    if (c.unprivileged && geteuid() == 0) {
      EXPECT_EXIT(
          {
            if (setgid(UnprivilegedUser) != 0 || setuid(UnprivilegedUser) != 0) std::exit(99);
            startUp(dataHome);
          },
          ::testing::ExitedWithCode(c.exitCode), c.message)
          << c.name;
    } else {
      EXPECT_EXIT(startUp(dataHome), ::testing::ExitedWithCode(c.exitCode), c.message) << c.name;
    }
  }
  // After the missing folder's start (the first case) the folder and its log are there, private to the user.
  fs::remove_all(resources);
  ASSERT_EQ(startInChild(), 0);
  EXPECT_EQ(modeOf(resources), S_IFDIR | PrivateMode) << "the folder is made private to the user";
  EXPECT_TRUE(fs::is_regular_file(log));
}

// Each start keeps the log of the one before as debug.previous.txt and makes debug.txt anew, readable and writable
// by the user alone whatever the umask.
TEST_F(ResourceFolderDeathTest, TheLastStartsLogIsKept) {
  for (const mode_t umaskValue : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
    fs::create_directories(resources);
    std::ofstream(log) << "the last start's halt\r\n";
    EXPECT_EXIT(
        {
          umask(umaskValue);
          startUp();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(textOf(previousLog), "the last start's halt\r\n") << std::oct << umaskValue;
    EXPECT_EQ(textOf(log), "") << std::oct << umaskValue;
    EXPECT_EQ(modeOf(log), S_IFREG | PrivateFileMode) << std::oct << umaskValue;
  }
}

// Whatever the umask, a start makes the folder the user's alone and leaves the lock file and the log readable and
// writable by the user, so that every later start, under any umask, goes on.
TEST_F(ResourceFolderDeathTest, NoUmaskLocksTheUserOut) {
  giveToTheUnprivilegedUser(data);
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}, mode_t{0777}}) {
    fs::remove_all(resources);
    EXPECT_EXIT(startUpBoundByModes(mask), ::testing::ExitedWithCode(0), "") << std::oct << mask;
    EXPECT_EQ(modeOf(resources), S_IFDIR | PrivateMode) << std::oct << mask;
    EXPECT_EQ(modeOf(resources / FolderLockName), S_IFREG | PrivateFileMode) << std::oct << mask;
    EXPECT_EQ(modeOf(log), S_IFREG | PrivateFileMode) << std::oct << mask;
    for (const mode_t later : {mode_t{022}, mask}) {
      EXPECT_EXIT(startUpBoundByModes(later), ::testing::ExitedWithCode(0), "") << std::oct << mask << " then " << later;
    }
  }
}

// A lock file that a umask left without the user's own bits (an earlier build made it so) never blocks a start;
// nor is it replaced: a program that holds its lock still keeps the folder.
TEST_F(ResourceFolderDeathTest, ALockFileWithoutTheUsersBitsNeverBlocks) {
  fs::create_directories(resources);
  const fs::path lock = resources / FolderLockName;
  const int held = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, PrivateFileMode);
  ASSERT_GE(held, 0);
  for (const fs::path& path : {data, resources, lock}) giveToTheUnprivilegedUser(path);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(fchmod(held, 0), 0);
  EXPECT_EXIT(startUpBoundByModes(022), ::testing::ExitedWithCode(AlreadyRunningExitCode),
              "already running with the folder " + resources.string());
  close(held);
  ASSERT_EQ(chmod(lock.c_str(), 0), 0);
  EXPECT_EXIT(startUpBoundByModes(022), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(modeOf(lock), S_IFREG | PrivateFileMode);
}

// A symbolic link named debug.txt is kept as the previous log, a link as it was: the file it leads to keeps every
// byte, and the new log is a file of its own.
TEST_F(ResourceFolderDeathTest, ALinkNamedDebugTxtEmptiesNothing) {
  fs::create_directories(resources);
  const fs::path elsewhere = root / "precious.txt";
  std::ofstream(elsewhere) << "not the program's";
  fs::create_symlink(elsewhere, log);
  EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(textOf(elsewhere), "not the program's");
  EXPECT_TRUE(fs::is_symlink(previousLog));
  EXPECT_EQ(modeOf(log), S_IFREG | PrivateFileMode);
  EXPECT_EQ(textOf(log), "");
}

// While one program holds the folder a second start says so, naming the folder, changes nothing and ends with its
// own code; once the first has gone the lock file left behind does not block.
TEST_F(ResourceFolderDeathTest, OneRunningProgramPerFolder) {
  fs::create_directories(resources);
  std::ofstream(log) << "the running program's log\r\n";
  const int held = open((resources / FolderLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, PrivateFileMode);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(AlreadyRunningExitCode),
              "already running with the folder " + resources.string());
  EXPECT_EQ(textOf(log), "the running program's log\r\n");
  EXPECT_FALSE(fs::exists(previousLog));
  close(held);
  EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(textOf(previousLog), "the running program's log\r\n");
}

TEST_F(ResourceFolderDeathTest, ALockLeftByAKilledProgramNeverBlocks) {
  const pid_t killed = fork();
  if (killed == 0) {
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    buildFolderPaths();
    openResourceFolder();
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_TRUE(fs::exists(resources / FolderLockName));
  EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(0), "");
}

// No exit code a halt gives (its stop number modulo 250: 1 to 249) nor any other early end is the already-running
// code.
TEST(AlreadyRunningExitCode, IsNoOtherEndsCode) {
  for (int32_t stop = 1; stop < 1000; ++stop) EXPECT_NE(haltExitCode(stop), AlreadyRunningExitCode) << stop;
  EXPECT_NE(AlreadyRunningExitCode, LogNameFailedExitCode);
  EXPECT_NE(AlreadyRunningExitCode, LogCreateFailedExitCode);
  EXPECT_NE(AlreadyRunningExitCode, LogWriteFailedExitCode);
}

}  // namespace
