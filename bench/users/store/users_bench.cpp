// The users files with 6 users of 100 training days each: loading at start-up, a setting change, a
// training day recorded (the same day, and a new day that drops the oldest), a user added, the memory it
// takes, the bytes each save writes, and the admin password's check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_process.h"
#include "shell/globals.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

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


// Bytes the process has handed to write calls so far (the kernel's count, whatever the file).
double bytesWrittenSoFar() {
  std::ifstream io("/proc/self/io");
  std::string word;
  while (io >> word) {
    if (word == "wchar:") {
      double bytes = 0;
      io >> bytes;
      return bytes;
    }
  }
  return 0.0;
}

// Bytes written per iteration, in KB, beside the goal of the saves (64 KB).
struct WrittenBytes {
  double start = bytesWrittenSoFar();
  void report(benchmark::State& state) const {
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["written_KB"] = (bytesWrittenSoFar() - start) / iterations / 1024.0;
  }
};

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
    for (int u = 1; u < UserCount; ++u) addUser("User" + std::to_string(u), MediumTessitura);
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
  state.counters["resident_MB"] = statusMegabytes("VmRSS:");
}
BENCHMARK(BM_LoadUserFiles)->Unit(benchmark::kMillisecond);

static void BM_SaveAfterTessituraChange(benchmark::State& state) {
  benchFolder();
  loadUsersFile();
  int32_t tessitura = LowTessitura;
  const WrittenBytes written;
  for (auto _ : state) {
    tessitura = tessitura == LowTessitura ? HighTessitura : LowTessitura;
    setUserTessitura(3, tessitura);
  }
  written.report(state);
  state.counters["resident_MB"] = statusMegabytes("VmRSS:");
}
BENCHMARK(BM_SaveAfterTessituraChange)->Unit(benchmark::kMillisecond);

// After every block of ten answers: the same day again with a better score and its statistics.
static void BM_RecordTrainingDaySameDay(benchmark::State& state) {
  BenchFolder& folder = benchFolder();
  loadUsersFile();
  const double today = FirstDay + folder.nextDay - 1;
  const WrittenBytes written;
  for (auto _ : state) {
    const int32_t score = ++folder.bestScore;
    recordTrainingDayOn(today, 4, score, 7, 900.0, 6, runStatistics(score));
  }
  written.report(state);
  state.counters["resident_MB"] = statusMegabytes("VmRSS:");
}
BENCHMARK(BM_RecordTrainingDaySameDay)->Unit(benchmark::kMillisecond);

// The first run of a new day on a full timeline: all 100 entries move down by one.
static void BM_RecordTrainingDayNewDay(benchmark::State& state) {
  BenchFolder& folder = benchFolder();
  loadUsersFile();
  const WrittenBytes written;
  for (auto _ : state) {
    const int day = folder.nextDay++;
    recordTrainingDayOn(FirstDay + day, 5, day, day % 16, 900.0, 6, runStatistics(day));
  }
  written.report(state);
  state.counters["resident_MB"] = statusMegabytes("VmRSS:");
}
BENCHMARK(BM_RecordTrainingDayNewDay)->Unit(benchmark::kMillisecond);

// "Add" on the user management screen: the user, then the tessitura chosen for it (goal: under 10 ms). The
// six slots are full, so the last user is deleted first, outside the timing.
static void BM_AddUser(benchmark::State& state) {
  benchFolder();
  loadUsersFile();
  loadScoreFile();
  double writtenBytes = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    deleteUser(UserRecords[UserSlotCount - 1].key);
    const double before = bytesWrittenSoFar();
    state.ResumeTiming();
    addUser("Added", MediumTessitura);
    writtenBytes += bytesWrittenSoFar() - before;
  }
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["written_KB"] = writtenBytes / iterations / 1024.0;
}
BENCHMARK(BM_AddUser)->Unit(benchmark::kMillisecond);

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
