// The fatal halt: its log line, its standard-error line and its exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/halt.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

TEST(HaltLine, FieldsInOrder) {
  EXPECT_EQ(haltLine(0, 4253), "Corvellan: strange situation detected stopNumber=4253 errorHint=0");
  EXPECT_EQ(haltLine(-3, 18741), "Corvellan: strange situation detected stopNumber=18741 errorHint=-3");
  EXPECT_EQ(haltLine(0, 4253, "Images8"), "Corvellan: strange situation detected stopNumber=4253 errorHint=0 Images8");
  // An empty text still leaves its blank.
  EXPECT_EQ(haltLine(7, 1, ""), "Corvellan: strange situation detected stopNumber=1 errorHint=7 ");
}

TEST(HaltExitCode, StopModulo250NeverZeroButForStopZero) {
  struct Case { int32_t stop; int code; };
  const Case cases[] = {{0, 0}, {263, 13}, {5016, 16}, {7014, 14}, {18736, 236}, {250, 1}, {500, 1}, {1, 1}, {249, 249}};
  for (const Case& c : cases) EXPECT_EQ(haltExitCode(c.stop), c.code) << c.stop;
}

class HaltDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("pelmora-halt-" + std::to_string(getpid()));
    fs::create_directories(folder);
    log = (folder / "debug.txt").string();
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string logText() const {
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder;
  std::string log;
};

TEST_F(HaltDeathTest, WritesOneLineToTheLogAndStandardErrorAndExitsWithTheCode) {
  EXPECT_EXIT(
      {
        openDebugLog(log);
        haltWithStop(2, 4253);
      },
      ::testing::ExitedWithCode(3), "stopNumber=4253 errorHint=2");
  EXPECT_EQ(logText(), "Corvellan: strange situation detected stopNumber=4253 errorHint=2\r\n");
}

TEST_F(HaltDeathTest, TextVariantNamesTheFile) {
  EXPECT_EXIT(
      {
        openDebugLog(log);
        haltWithStopText(0, 500, "sounds/Flute C4.ogg");
      },
      ::testing::ExitedWithCode(1), "Flute C4.ogg");
  EXPECT_EQ(logText(), "Corvellan: strange situation detected stopNumber=500 errorHint=0 sounds/Flute C4.ogg\r\n");
}

TEST_F(HaltDeathTest, StopZeroIsTheNormalEndAndWritesNothing) {
  EXPECT_EXIT(
      {
        openDebugLog(log);
        closeDebugLog();
        haltWithStop(0, 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(logText(), "");
}

TEST_F(HaltDeathTest, ANewLogReplacesTheOldOne) {
  std::ofstream(log) << "old line\r\n";
  openDebugLog(log);
  closeDebugLog();
  EXPECT_EQ(logText(), "");
}

TEST_F(HaltDeathTest, LogThatCannotBeCreatedExitsWith8) {
  EXPECT_EXIT(openDebugLog((folder / "missing" / "debug.txt").string()), ::testing::ExitedWithCode(8), "");
}

// A log that cannot be named: no path, or one longer than any the system takes.
TEST_F(HaltDeathTest, LogThatCannotBeNamedExitsWith7) {
  EXPECT_EXIT(openDebugLog(""), ::testing::ExitedWithCode(7), "");
  EXPECT_EXIT(openDebugLog((folder / std::string(5000, 'd')).string()), ::testing::ExitedWithCode(7), "");
}

// Without HOME, an absolute XDG_DATA_HOME (a relative one counts as none) and a home folder in the user database
// there is no data folder, so no log either: the program says what is wrong with each and ends with 7. The user
// database is left behind by a user id without an entry.
TEST_F(HaltDeathTest, NoDataFolderExitsWith7AndSaysWhy) {
  if (geteuid() != 0) GTEST_SKIP() << "only a privileged test can take a user id without a home folder";
  EXPECT_EXIT(
      {
        unsetenv("HOME");
        setenv("XDG_DATA_HOME", "data", 1);
        constexpr uid_t NoSuchUser = 64999;
        if (setgid(NoSuchUser) != 0 || setuid(NoSuchUser) != 0) std::exit(99);
        buildFolderPaths();
        std::exit(98);
      },
      ::testing::ExitedWithCode(7),
      "no folder for the program's data: XDG_DATA_HOME is relative \\(\"data\"\\), HOME is not set and the user "
      "database names no home folder for user 64999");
}

// The log's descriptor, found by the path it was opened at.
static int descriptorOf(const std::string& path) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (fs::read_symlink(entry.path(), error) == path) return std::stoi(entry.path().filename().string());
  }
  return -1;
}

// A log line that cannot be written ends the program with the code of a failed disk write, and standard error
// says why. The log's descriptor is made to lead to a full device.
TEST_F(HaltDeathTest, ALogThatCannotBeWrittenExitsWith101) {
  EXPECT_EXIT(
      {
        openDebugLog(log);
        dup2(open("/dev/full", O_WRONLY), descriptorOf(log));
        haltWithStop(0, 4253);
      },
      ::testing::ExitedWithCode(LogWriteFailedExitCode),
      "stopNumber=4253 errorHint=0\nPelmora-Test: cannot write the log .*debug.txt: No space left on device");
  EXPECT_EQ(LogWriteFailedExitCode, 101);
}
