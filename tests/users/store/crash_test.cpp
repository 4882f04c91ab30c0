// A fresh saver process is killed inside its saves at random moments; whatever it leaves must load as the
// state before or after one of its saves, never as a mix. The same for the first use's three files: a kill
// leaves the old set or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "tests/users/store/crash_steps.h"
#include "tests/users/store/user_files_fixture.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int KillRounds = 6;
constexpr int CreationKillRounds = 3;
#else
constexpr int KillRounds = 20;
constexpr int CreationKillRounds = 6;  // each round frees a whole TimeLine of 2000 extents first
#endif
// Rounds go on past KillRounds until a kill has landed inside a write: on a loaded machine the saver's
// report reaches the test late and the kills land after the save more often.
constexpr int MostKillRounds = 4 * KillRounds;
constexpr size_t EntrySize = 145344;
constexpr size_t StatisticsSize = 9082;
constexpr int32_t OldHighScore = 377;

using Clock = std::chrono::steady_clock;

// The saver, started as a new program (nothing of this process's memory to copy), its reports read line by line.
class Saver {
 public:
  Saver(const fixture::fs::path& folder, const char* mode) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    pid = fork();
    if (pid == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
      const std::string data = folder.string();
      execl(PELMORA_CRASH_SAVER, PELMORA_CRASH_SAVER, data.c_str(), mode, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    reports = fdopen(pipeEnds[0], "r");
  }
  ~Saver() {
    if (pid > 0) kill(pid, SIGKILL);
    if (pid > 0) waitpid(pid, nullptr, 0);
    if (reports != nullptr) fclose(reports);
  }
  // The next report; empty when the saver ended.
  std::string nextReport() {
    char line[64];
    if (fgets(line, sizeof line, reports) == nullptr) return {};
    return line;
  }
  void killNow() {
    kill(pid, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";
    pid = -1;
  }

 private:
  pid_t pid = -1;
  FILE* reports = nullptr;
};

// The time from one report to the next.
Clock::duration timeToNextReport(Saver& saver) {
  const Clock::time_point from = Clock::now();
  EXPECT_FALSE(saver.nextReport().empty());
  return Clock::now() - from;
}

long long microsecondsOf(Clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
}

// The files hold the state after step `counter` or after its first half: entry j holds day last - 99 + j,
// each exactly as a whole rewrite would have written it.
void expectAWholeState(const fixture::fs::path& timeline) {
  const int counter = crash::stepCounter();
  const int last = static_cast<int>(UserTimelines[crash::Block][99].date - crash::FirstDay);
  ASSERT_TRUE(last == counter || last == counter - 1) << "step " << counter << " last day " << last;
  const std::vector<uint8_t> block = fixture::fileBytes(timeline, timelineEntryOffset(crash::Block, 0), 100 * EntrySize);
  ASSERT_EQ(block.size(), 100 * EntrySize);
  for (int e = 0; e < 100; ++e) {
    const int day = last - 99 + e;
    std::vector<uint8_t> expected(EntrySize, 0);
    TimelineEntry head{};
    head.date = crash::FirstDay + day;
    head.bestScore = day;
    head.maximumResponsTime = day;
    head.octaveMask = day % 16;
    head.gridSensitivity = day % 12 + 1;
    encodeTimelineEntryHead(head, expected.data());
    encodeGridStatisticsBlock(crash::statisticsOfDay(day), expected.data() + 32 + (day % 16) * StatisticsSize);
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), block.begin() + static_cast<ptrdiff_t>(e) * EntrySize))
        << "entry " << e << " of a state ending on day " << last;
  }
}

bool anyUnfinishedSave(const fixture::fs::path& resources) {
  for (const char* name : {"UsersJournal", "UsersJournal.tmp", "UsersFile.tmp", "TimeLine.tmp", "ScoreFile.tmp"}) {
    if (fixture::fs::exists(resources / name)) return true;
  }
  return false;
}

}  // namespace

class CrashTest : public UserFilesTest {
 protected:
  CrashTest() : UserFilesTest(true) {}
};

TEST_F(CrashTest, EveryKillLeavesTheOldOrTheNewContent) {
  createUsersFile("Mia", "ZuLanterns");
  ASSERT_EQ(addUser("Bo"), crash::Key);
  for (int n = 1; n <= 100; ++n) {
    recordTrainingDayOn(crash::FirstDay + n, crash::Key, n, n % 16, n, n % 12 + 1, crash::statisticsOfDay(n));
  }
  std::mt19937 random(20261214);
  int lastStep = crash::stepCounter();
  int insideAWrite = 0;
  int rounds = 0;
  for (; rounds < KillRounds || (insideAWrite == 0 && rounds < MostKillRounds); ++rounds) {
    SCOPED_TRACE(rounds);
    {
      Saver saver(folder, "steps");
      ASSERT_EQ(saver.nextReport(), "ready\n");
      // The training day's save, timed from the counter's report to the step's; the kill lands at a random
      // moment of the next one.
      ASSERT_FALSE(saver.nextReport().empty());
      const auto day = timeToNextReport(saver);
      ASSERT_FALSE(saver.nextReport().empty());
      std::uniform_int_distribution<long long> moment(0, microsecondsOf(day));
      usleep(static_cast<useconds_t>(moment(random)));
      saver.killNow();
    }
    if (anyUnfinishedSave(folder / "ResourceFiles")) ++insideAWrite;

    fixture::resetUserTables();
    loadUsersFile();
    ASSERT_GE(crash::stepCounter(), lastStep);
    expectAWholeState(resource("TimeLine"));
    EXPECT_FALSE(fixture::fs::exists(resource("UsersJournal")));
    EXPECT_FALSE(fixture::fs::exists(resource("UsersFile.tmp")));
    EXPECT_TRUE(KeptFilesFolder.empty()) << "a save left a file that reads as damaged";
    lastStep = crash::stepCounter();
  }
  std::printf("kills inside a write: %d of %d\n", insideAWrite, rounds);
  RecordProperty("kills_inside_a_write", insideAWrite);
  // The kills reach inside the saves' writes (about half of them on a quiet machine, fewer on a loaded one,
  // where the report reaches the test late).
  EXPECT_GE(insideAWrite, 1);
}

// An older installation's score file with a high score and a users file cut short: the first use makes the
// three files again while it is killed. Whenever the users file is whole, the other two are the new ones.
TEST_F(CrashTest, AKilledFirstUseLeavesTheOldSetOrTheNewOne) {
  auto plantOldInstallation = [&] {
    createUsersFile("Old", "ZuLanterns");
    ASSERT_EQ(addUser("Bo"), 2);
    submitScore(1, 2, 1, OldHighScore);
    fixture::fs::resize_file(resource("UsersFile"), fixture::fs::file_size(resource("UsersFile")) - 1);
  };
  plantOldInstallation();
  Clock::duration creation{};
  {
    Saver saver(folder, "creations");
    ASSERT_FALSE(saver.nextReport().empty());
    creation = timeToNextReport(saver);
    saver.killNow();
  }
  std::mt19937 random(20261215);
  std::uniform_int_distribution<long long> moment(0, microsecondsOf(creation));
  int oldSets = 0, newSets = 0, insideAWrite = 0;
  for (int round = 0; round < CreationKillRounds; ++round) {
    SCOPED_TRACE(round);
    plantOldInstallation();
    {
      Saver saver(folder, "creations");
      usleep(static_cast<useconds_t>(moment(random)));
      saver.killNow();
    }
    if (anyUnfinishedSave(folder / "ResourceFiles")) ++insideAWrite;
    fixture::resetUserTables();
    if (!usersFileIsUsable()) {
      ++oldSets;
      continue;
    }
    ++newSets;
    loadUsersFile();
    loadScoreFile();
    EXPECT_EQ(userRecordName(UserRecords[0]), "New");
    EXPECT_EQ(userIndexOf(2), NoUserIndex);
    int32_t leader = 0, tessitura = 0, rating = 0;
    std::string name;
    EXPECT_EQ(getHighScore(1, leader, tessitura, name, rating), 0) << "the new admin inherited an old high score";
    EXPECT_EQ(fixture::fs::file_size(resource("TimeLine")), 290688000u);
    EXPECT_TRUE(KeptFilesFolder.empty());
  }
  std::printf("old sets %d, new sets %d, kills inside a write %d of %d\n", oldSets, newSets, insideAWrite,
              CreationKillRounds);
  RecordProperty("kills_inside_a_write", insideAWrite);
}
