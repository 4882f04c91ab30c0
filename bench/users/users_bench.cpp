// The users files with 6 users of 100 training days each: loading at start-up, a setting change, a
// training day recorded (the same day, and a new day that drops the oldest), the memory it takes, and the
// admin password's check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/globals.h"
#include "users/score_file.h"
#include "users/timeline.h"
#include "users/user_changes.h"
#include "users/users_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int UserCount = 6;
constexpr int DayCount = 100;
constexpr double FirstDay = 46000.0;

GridStatisticsBlock runStatistics(int seed) {
  GridStatisticsBlock block{};
  for (int a = 0; a < 120; ++a) block.areas[(seed * 31 + a * 7) % 1135] = {3, 1, 1, 0};
  return block;
}

// Resident memory of the process in MB.
double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  }
  return 0.0;
}

// One data folder for the whole run, built once: 6 users, each with 100 training days.
struct BenchFolder {
  fs::path root;
  int nextDay = DayCount;
  int32_t bestScore = 1000;  // every same-day run beats the one before it
  BenchFolder() {
    root = fs::temp_directory_path() / ("pelmora-users-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "ResourceFiles");
    DataFolder = root.string() + "/";
    createUsersFile("Mia", "ZuLanterns");
    createScoreFile();
    for (int u = 1; u < UserCount; ++u) addUser("User" + std::to_string(u));
    for (int u = 1; u <= UserCount; ++u) {
      for (int d = 0; d < DayCount; ++d) recordTrainingDayOn(FirstDay + d, u, d, d % 16, 1000.0, 5, runStatistics(u * d));
    }
  }
  ~BenchFolder() { fs::remove_all(root); }
};

BenchFolder& benchFolder() {
  static BenchFolder folder;
  return folder;
}

}  // namespace

static void BM_LoadUserFiles(benchmark::State& state) {
  benchFolder();
  for (auto _ : state) {
    loadUsersFile();
    loadScoreFile();
  }
  state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(BM_LoadUserFiles)->Unit(benchmark::kMillisecond);

static void BM_SaveAfterTessituraChange(benchmark::State& state) {
  benchFolder();
  loadUsersFile();
  int32_t tessitura = LowTessitura;
  for (auto _ : state) {
    tessitura = tessitura == LowTessitura ? HighTessitura : LowTessitura;
    setUserTessitura(3, tessitura);
  }
  state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(BM_SaveAfterTessituraChange)->Unit(benchmark::kMillisecond);

// After every block of ten answers: the same day again with a better score and its statistics.
static void BM_RecordTrainingDaySameDay(benchmark::State& state) {
  BenchFolder& folder = benchFolder();
  loadUsersFile();
  const double today = FirstDay + folder.nextDay - 1;
  for (auto _ : state) {
    const int32_t score = ++folder.bestScore;
    recordTrainingDayOn(today, 4, score, 7, 900.0, 6, runStatistics(score));
  }
  state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(BM_RecordTrainingDaySameDay)->Unit(benchmark::kMillisecond);

// The first run of a new day on a full timeline: all 100 entries move down by one.
static void BM_RecordTrainingDayNewDay(benchmark::State& state) {
  BenchFolder& folder = benchFolder();
  loadUsersFile();
  for (auto _ : state) {
    const int day = folder.nextDay++;
    recordTrainingDayOn(FirstDay + day, 5, day, day % 16, 900.0, 6, runStatistics(day));
  }
  state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(BM_RecordTrainingDayNewDay)->Unit(benchmark::kMillisecond);

// "Authorize" with the right password: the window waits for the Argon2id check (goal: under 0.25 s, also
// with the machine loaded). The admin password of the bench folder is "ZuLanterns".
static void BM_AdminPasswordCheck(benchmark::State& state) {
  benchFolder();
  loadUsersFile();
  for (auto _ : state) {
    if (!verifyAdminPassword("ZuLanterns")) state.SkipWithError("the admin password was not accepted");
  }
}
BENCHMARK(BM_AdminPasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
