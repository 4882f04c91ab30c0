// Platform layer: rounding, calendar days, the data folder, case-insensitive path lookup, the allocator's heap
// and the CPUs the process may run on.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/clock.h"
#include "platform/cpus.h"
#include "platform/locale.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/rounding.h"

namespace fs = std::filesystem;

TEST(Rounding, HalvesGoToEven) {
  struct Case { long double value; int64_t expected; };
  const Case cases[] = {
      {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
      {2.4999L, 2}, {2.5001L, 3}, {47.4399L, 47}, {1.0L, 1}, {-20000.0L, -20000},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::roundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(Rounding, SaturatesInsteadOfOverflowing) {
  EXPECT_EQ(platform::roundHalfEven(1e30L), INT64_MAX);
  EXPECT_EQ(platform::roundHalfEven(-1e30L), INT64_MIN);
  EXPECT_EQ(platform::roundHalfEven(std::nanl("")), 0);
}

TEST(Calendar, DaysSinceThe1899Epoch) {
  struct Case { int year, month, day; double expected; };
  const Case cases[] = {
      {1899, 12, 30, 0.0}, {1899, 12, 31, 1.0}, {1900, 1, 1, 2.0}, {1900, 3, 1, 61.0},
      {2000, 5, 5, 36651.0}, {2026, 12, 14, 46370.0}, {2024, 2, 29, 45351.0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::dateSerial(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

TEST(Calendar, TodayIsAWholeDayAfter2020) {
  const double today = platform::localDateSerial();
  EXPECT_EQ(today, static_cast<double>(static_cast<long long>(today)));
  EXPECT_GT(today, platform::dateSerial(2020, 1, 1));
}

TEST(Locale, SeparatorIsAPointOrAComma) {
  const char separator = platform::localeDecimalSeparator();
  EXPECT_TRUE(separator == '.' || separator == ',') << separator;
}

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("pelmora-paths-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "sounds");
    fs::create_directories(root / "data" / "Lesson1");
    std::ofstream(root / "data" / "sounds" / "Flute.ogg") << "x";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(PathTest, OneFolderSpelledTwoWaysIsTheFolderThatExists) {
  const std::string base = root.string() + "/data/";
  struct Case { std::string written; std::string expected; };
  const Case cases[] = {
      {base + "sounds/Flute.ogg", base + "sounds/Flute.ogg"},
      {base + "Sounds/Flute.ogg", base + "sounds/Flute.ogg"},
      {base + "SOUNDS\\flute.OGG", base + "sounds/Flute.ogg"},
      {base + "lesson1\\ABC-Notes.txt", base + "Lesson1/ABC-Notes.txt"},
      {base + "Missing/New.txt", base + "Missing/New.txt"},
      {base + "sounds/", base + "sounds/"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::resolvePath(c.written), c.expected) << c.written;
}

// The sources of the data folder in the order they count; relative folders count as none.
TEST(DataFolder, FromTheFirstSourceThatNamesAFolder) {
  struct Case { const char* xdg; const char* home; const char* database; std::string expected; };
  const Case cases[] = {
      {"/srv/data", "/home/a", "/home/b", "/srv/data/"},
      {"/srv/data/", nullptr, nullptr, "/srv/data/"},
      {"relative", "/home/a", "/home/b", "/home/a/.local/share/"},
      {nullptr, "/home/a/", "/home/b", "/home/a/.local/share/"},
      {nullptr, "", "/home/b", "/home/b/.local/share/"},
      {"", "relative", "/", "/.local/share/"},
      {nullptr, nullptr, "/root", "/root/.local/share/"},
      {nullptr, nullptr, "", ""},
      {nullptr, nullptr, nullptr, ""},
      {"x", "y", "z", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::appDataFolderOf(c.xdg, c.home, c.database), c.expected)
        << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null") << " " << (c.database ? c.database : "null");
  }
}

// Without a folder the program says what is wrong with each source, not only that none is set.
TEST(DataFolder, WithoutOneEachSourceSaysWhy) {
  struct Case { const char* xdg; const char* home; const char* database; std::string expected; };
  const Case cases[] = {
      {nullptr, nullptr, nullptr,
       "XDG_DATA_HOME is not set, HOME is not set and the user database names no home folder for user 1000"},
      {"data", "", "",
       "XDG_DATA_HOME is relative (\"data\"), HOME is empty and the user database names no home folder for user 1000"},
      {"", "home/a", "home/db",
       "XDG_DATA_HOME is empty, HOME is relative (\"home/a\") and the user database names a relative home folder "
       "(\"home/db\") for user 1000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::noAppDataFolderReasonOf(c.xdg, c.home, c.database, 1000), c.expected);
  }
}

// Without HOME and XDG_DATA_HOME the user database names the home folder.
TEST(DataFolder, WithoutTheEnvironmentTheUserDatabaseNamesTheHome) {
  EXPECT_EXIT(
      {
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
        const passwd* entry = getpwuid(getuid());
        if (entry == nullptr || entry->pw_dir[0] != '/') std::exit(2);
        std::string expected = entry->pw_dir;
        if (expected.back() != '/') expected += '/';
        std::exit(platform::commonAppDataFolder() == expected + ".local/share/" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(DataFolder, FollowsTheXdgConvention) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string saved = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(platform::commonAppDataFolder(), "/srv/data/");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(platform::commonAppDataFolder(), "/home/someone/.local/share/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(platform::commonAppDataFolder(), "/home/someone/.local/share/");
  if (savedXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// Blocks below the mapped size freed at the top of the heap stay there for the next frame's drawing, which takes
// them again; a large release is still given back. (Under the sanitizers the heap is theirs and stays put.)
TEST(Memory, TheHeapsTopIsKeptUntilALargeReleaseIsGivenBack) {
  EXPECT_EXIT(
      {
        platform::mapLargeBlocksApart();
        constexpr size_t DrawingBlock = 64 * 1024 - 64;  // below the mapped size, as the drawing's blocks
        std::vector<void*> blocks;
        for (int i = 0; i < 32; ++i) blocks.push_back(std::calloc(1, DrawingBlock));
        const void* top = sbrk(0);
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
        if (sbrk(0) != top) std::exit(1);
        platform::giveFreedMemoryBack();
#if !defined(__SANITIZE_ADDRESS__)
        if (sbrk(0) >= top) std::exit(2);
#endif
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The worker pools are sized by the CPUs that taskset leaves the process (here the test thread's own affinity,
// which taskset sets the same way), not by the machine's count.
TEST(Cpus, AsManyAsTheAffinityAllows) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
  EXPECT_EQ(platform::usableCpus(), static_cast<int32_t>(allowed.size()));

  // Positions in the list of allowed CPUs: one, two side by side, two with a gap (taskset -c 0,2).
  const std::vector<std::vector<size_t>> cases = {{0}, {0, 1}, {0, 2}};
  for (const std::vector<size_t>& positions : cases) {
    if (positions.back() >= allowed.size()) continue;
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (size_t position : positions) CPU_SET(allowed[position], &narrowed);
    ASSERT_EQ(sched_setaffinity(0, sizeof(narrowed), &narrowed), 0);
    EXPECT_EQ(platform::usableCpus(), static_cast<int32_t>(positions.size())) << positions.size() << " CPUs allowed";
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
}
