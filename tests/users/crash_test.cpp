// A child process that saves in a loop is killed at random moments; whatever it leaves must load as the
// state before or after one of its saves, never as a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>

#include "tests/users/user_files_fixture.h"
#include "users/timeline.h"
#include "users/user_changes.h"
#include "users/users_file.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int KillRounds = 6;
#else
constexpr int KillRounds = 20;
#endif
constexpr double FirstDay = 46000.0;
constexpr int32_t Key = 2;
constexpr int32_t Block = 1;
constexpr size_t EntrySize = 145344;
constexpr size_t StatisticsSize = 9082;

GridStatisticsBlock statisticsOfDay(int day) {
  GridStatisticsBlock block{};
  for (int a = 0; a < 40; ++a) block.areas[(day * 13 + a * 29) % 1135] = {static_cast<int16_t>(day), 1, 2, static_cast<int16_t>(a)};
  return block;
}

// The step number is kept in a counter of the user's singing statistics.
int32_t& stepCounter() { return UserRecords[Block].noteStatistics[0].notes; }

// One step of the loop: a statistics counter (UsersFile alone), then a new training day on a full
// timeline, which moves all 100 entries (TimeLine through the journal).
void saveStep(int n) {
  stepCounter() = n;
  saveUsersFile();
  recordTrainingDayOn(FirstDay + n, Key, n, n % 16, n, n % 12 + 1, statisticsOfDay(n));
}

// The files hold the state after step `counter` or after its first half: entry j holds day last - 99 + j,
// each exactly as a whole rewrite would have written it.
void expectAWholeState(const fixture::fs::path& timeline) {
  const int counter = stepCounter();
  const int last = static_cast<int>(UserTimelines[Block][99].date - FirstDay);
  ASSERT_TRUE(last == counter || last == counter - 1) << "step " << counter << " last day " << last;
  const std::vector<uint8_t> block = fixture::fileBytes(timeline, timelineEntryOffset(Block, 0), 100 * EntrySize);
  ASSERT_EQ(block.size(), 100 * EntrySize);
  for (int e = 0; e < 100; ++e) {
    const int day = last - 99 + e;
    std::vector<uint8_t> expected(EntrySize, 0);
    TimelineEntry head{};
    head.date = FirstDay + day;
    head.bestScore = day;
    head.maximumResponsTime = day;
    head.octaveMask = day % 16;
    head.gridSensitivity = day % 12 + 1;
    encodeTimelineEntryHead(head, expected.data());
    encodeGridStatisticsBlock(statisticsOfDay(day), expected.data() + 32 + (day % 16) * StatisticsSize);
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), block.begin() + static_cast<ptrdiff_t>(e) * EntrySize))
        << "entry " << e << " of a state ending on day " << last;
  }
}

}  // namespace

class CrashTest : public UserFilesTest {
 protected:
  CrashTest() : UserFilesTest(true) {}
};

TEST_F(CrashTest, EveryKillLeavesTheOldOrTheNewContent) {
  createUsersFile("Mia", "ZuLanterns");
  ASSERT_EQ(addUser("Bo"), Key);
  for (int n = 1; n <= 100; ++n) recordTrainingDayOn(FirstDay + n, Key, n, n % 16, n, n % 12 + 1, statisticsOfDay(n));

  // The length of one step sets the range of the kill moments.
  const auto start = std::chrono::steady_clock::now();
  for (int n = 101; n <= 103; ++n) saveStep(n);
  const auto step = (std::chrono::steady_clock::now() - start) / 3;
  const int stepMicroseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(step).count());

  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> moment(0, 2 * stepMicroseconds + 1000);
  int lastStep = stepCounter();
  for (int round = 0; round < KillRounds; ++round) {
    // A step cut in half is done again whole.
    const int from = static_cast<int>(UserTimelines[Block][99].date - FirstDay) + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = from;; ++n) saveStep(n);
    }
    usleep(static_cast<useconds_t>(moment(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    fixture::resetUserTables();
    loadUsersFile();
    SCOPED_TRACE(round);
    ASSERT_GE(stepCounter(), lastStep);
    expectAWholeState(resource("TimeLine"));
    EXPECT_FALSE(fixture::fs::exists(resource("UsersJournal")));
    EXPECT_FALSE(fixture::fs::exists(resource("UsersFile.tmp")));
    lastStep = stepCounter();
  }
  // The kills landed between and inside the steps: the loop went on past its starting point.
  EXPECT_GT(lastStep, 103);
}
