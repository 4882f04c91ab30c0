// A fresh saver process is killed inside its saves at random moments; whatever it leaves must load as the
// state before or after one of its saves, never as a mix. The same for the first use's three files: a kill
// leaves the old set or the new one. Then each change (the start's repairs, adding and deleting a user, the
// first use, the booking of a run) is cut short at every step that makes a file change last, one step further
// each run: the next start finds all of the change or none of it; a journal that the next start cannot read
// ends it before it changes anything.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "shell/halt.h"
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
  Saver(const fixture::fs::path& folder, const char* mode, const std::string& argument = "") {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    pid = fork();
    if (pid == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
      const std::string data = folder.string();
      if (argument.empty()) {
        execl(PELMORA_CRASH_SAVER, PELMORA_CRASH_SAVER, data.c_str(), mode, static_cast<char*>(nullptr));
      } else {
        execl(PELMORA_CRASH_SAVER, PELMORA_CRASH_SAVER, data.c_str(), mode, argument.c_str(), static_cast<char*>(nullptr));
      }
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
  // True when the saver ended by itself with status 0, false when a signal ended it.
  bool endedByItself() {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    pid = -1;
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  ASSERT_EQ(addUser("Bo", MediumTessitura), crash::Key);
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
    ASSERT_EQ(addUser("Bo", MediumTessitura), 2);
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

// --- every step of a change ------------------------------------------------------------------------------
namespace {

constexpr int MostChangeSteps = 80;  // far more than any change takes: a change that never ends fails
constexpr double DayOne = 46001.0;
constexpr int32_t AdminKey = 1;
constexpr int32_t LeaderScore = 500;
constexpr int32_t AdminScore = 300;
constexpr int32_t StaleScore = 77;  // a score entry of a key that no user bears, as older builds left it
constexpr uid_t UnprivilegedUser = 64999;

// The installation that each change starts from: the admin (key 1) and Bo (key 2, crash::Key) with two
// training days each; Bo leads lesson 1, the admin lesson 2; key 3 has a stale score entry.
void plantTwoUsers() {
  fixture::resetUserTables();
  createUsersFile("Mia", "ZuLanterns");
  ASSERT_EQ(crash::addUserAsTheScreenDoes("Bo", MediumTessitura), crash::Key);
  for (int32_t key : {AdminKey, crash::Key}) {
    for (int d = 0; d < 2; ++d) {
      recordTrainingDayOn(DayOne + d, key, key * 100 + d, 7, 900.0, 3, crash::statisticsOfDay(key * 10 + d));
    }
  }
  submitScore(1, crash::Key, MediumTessitura, LeaderScore);
  submitScore(1, AdminKey, HighTessitura, AdminScore);
  submitScore(2, AdminKey, HighTessitura, AdminScore);
  lessonScoreRecord(3).entries[2].bestScore = StaleScore;
  saveScoreFile();
  saveUsersFile();
}

int32_t highScoreOf(int32_t lesson, int32_t& leader) {
  int32_t tessitura = 0, rating = 0;
  std::string name;
  return getHighScore(lesson, leader, tessitura, name, rating);
}

// Every file of that name in the folders of kept files.
std::vector<fixture::fs::path> keptCopiesOf(const fixture::fs::path& resources, const std::string& name) {
  std::vector<fixture::fs::path> copies;
  for (const auto& folder : fixture::fs::directory_iterator(resources)) {
    if (folder.path().filename().string().rfind("Kept-", 0) != 0) continue;
    for (const auto& file : fixture::fs::directory_iterator(folder.path())) {
      if (file.path().filename().string().rfind(name, 0) == 0) copies.push_back(file.path());
    }
  }
  return copies;
}

// After a normal start: true when it finds Bo's booked run whole, false when it finds none of it.
bool startFindsTheBooking() {
  EXPECT_TRUE(crash::startProgram());
  const int16_t answers = crash::bookedAreaStatistic().answers;
  int32_t tessitura = 0, leader = 0;
  const int32_t personal = getPersonalScore(crash::BookedLesson, crash::Key, tessitura);
  const int32_t high = highScoreOf(crash::BookedLesson, leader);
  if (answers == 0) {
    EXPECT_EQ(personal, 0) << "the run's score without its answers";
    EXPECT_EQ(high, AdminScore);
    EXPECT_EQ(leader, AdminKey);
    return false;
  }
  EXPECT_EQ(answers, crash::BookedAnswers);
  EXPECT_EQ(personal, crash::BookedScore) << "the run's answers without its score";
  EXPECT_EQ(tessitura, MediumTessitura);
  EXPECT_EQ(high, crash::BookedScore);
  EXPECT_EQ(leader, crash::Key);
  return true;
}

// One entry of a folder as a start could change it: its name, its bytes (TimeLine's size and time of change,
// which any write moves, for its 290 MB) and its mode.
struct FileState {
  std::string name;
  std::vector<uint8_t> bytes;
  int64_t size = 0;
  int64_t changedNs = 0;
  mode_t mode = 0;
  bool operator==(const FileState& other) const {
    return name == other.name && bytes == other.bytes && size == other.size && changedNs == other.changedNs &&
           mode == other.mode;
  }
};

std::vector<FileState> statesIn(const fixture::fs::path& resources) {
  std::vector<FileState> states;
  for (const auto& entry : fixture::fs::directory_iterator(resources)) {
    struct stat status;
    if (lstat(entry.path().c_str(), &status) != 0) continue;
    FileState state;
    state.name = entry.path().filename().string();
    state.size = status.st_size;
    state.changedNs = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    state.mode = status.st_mode;
    if (state.name != "TimeLine" && S_ISREG(status.st_mode)) state.bytes = fixture::fileBytes(entry.path());
    states.push_back(std::move(state));
  }
  std::sort(states.begin(), states.end(), [](const FileState& a, const FileState& b) { return a.name < b.name; });
  return states;
}

struct ChangeCase {
  const char* change;                   // the saver's change
  std::function<void()> plant;          // the files before it
  std::function<bool()> checkNextStart; // after a normal start: true for all of the change, false for none
};

// A way to make the journal unreadable to a start, the start run in a death test's child (it must end the
// process), and the system's reason that the start names.
struct UnreadableJournal {
  const char* name;
  const char* reason;
  void (*makeUnreadable)(const fixture::fs::path& folder);
  void (*runStart)(const fixture::fs::path& folder);
  void (*makeReadable)(const fixture::fs::path& folder);
};

fixture::fs::path journalIn(const fixture::fs::path& folder) { return folder / "ResourceFiles" / "UsersJournal"; }

// No right to read it: as root, whom modes do not stop, the start runs as another user.
void denyTheJournal(const fixture::fs::path& folder) {
  ASSERT_EQ(chmod(journalIn(folder).c_str(), 0), 0);
  if (geteuid() != 0) return;
  for (const auto& entry : fixture::fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(lchown(entry.path().c_str(), UnprivilegedUser, UnprivilegedUser), 0) << entry.path();
  }
  ASSERT_EQ(chown(folder.c_str(), UnprivilegedUser, UnprivilegedUser), 0);
}

void startAsTheUser(const fixture::fs::path&) {
  if (geteuid() == 0 && (setgid(UnprivilegedUser) != 0 || setuid(UnprivilegedUser) != 0)) std::exit(99);
  fixture::resetUserTables();
  crash::startProgram();
  std::exit(0);
}

void allowTheJournal(const fixture::fs::path& folder) {
  ASSERT_EQ(chmod(journalIn(folder).c_str(), PrivateFileMode), 0);
}

// Every read of it failing, as on a failing disk: the saver's start, with a library preloaded that fails them.
// That library comes before the sanitizer's runtime, whose check of that order would end the saver.
void startWithTheJournalFailingToRead(const fixture::fs::path& folder) {
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string options = std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
  if (setenv("LD_PRELOAD", PELMORA_JOURNAL_READ_FAULT, 1) != 0 || setenv("ASAN_OPTIONS", options.c_str(), 1) != 0) {
    std::exit(98);
  }
  const std::string data = folder.string();
  execl(PELMORA_CRASH_SAVER, PELMORA_CRASH_SAVER, data.c_str(), "start", "0", static_cast<char*>(nullptr));
  std::exit(97);
}

void leaveTheJournal(const fixture::fs::path&) {}

const UnreadableJournal UnreadableJournals[] = {
    {"no right to read it", "Permission denied", denyTheJournal, startAsTheUser, allowTheJournal},
    {"its reads failing", "Input/output error", leaveTheJournal, startWithTheJournalFailingToRead, leaveTheJournal},
};

}  // namespace

class ChangeStepsTest : public UserFilesTest {
 protected:
  // The change killed at step 1, 2, .. until it runs to its end; after each run a normal start finds all of
  // it or none of it, and all of it once it ran to its end.
  void killAtEveryStep(const ChangeCase& c) {
    int none = 0, all = 0;
    bool ended = false;
    for (int step = 1; step <= MostChangeSteps && !ended; ++step) {
      SCOPED_TRACE(std::string(c.change) + " killed at step " + std::to_string(step));
      fixture::fs::remove_all(folder / "ResourceFiles");
      fixture::fs::create_directories(folder / "ResourceFiles");
      c.plant();
      {
        Saver saver(folder, c.change, std::to_string(step));
        const std::string report = saver.nextReport();
        ended = saver.endedByItself();
        EXPECT_EQ(ended, report.rfind("done", 0) == 0) << report;
      }
      fixture::resetUserTables();
      const bool whole = c.checkNextStart();
      if (::testing::Test::HasFatalFailure()) return;
      whole ? ++all : ++none;
      if (ended) {
        EXPECT_TRUE(whole) << "the change ran to its end";
      }
    }
    EXPECT_TRUE(ended) << c.change << " did not end within " << MostChangeSteps << " steps";
    std::printf("%s: %d steps; a start found none of it %d times, all of it %d times\n", c.change, none + all - 1,
                none, all);
  }
};

// A start repairs a TimeLine cut inside block 1 and a ScoreFile cut inside lesson 4: whatever step a kill
// ends it at, the next start shows every whole training day and every high score, and the cut files are
// kept as they were.
TEST_F(ChangeStepsTest, AKilledRepairHidesNoTrainingDayAndNoScore) {
  const size_t timelineCut = timelineEntryOffset(1, 2) + 100;
  const size_t scoreCut = 3 * 136 + 50;
  std::vector<uint8_t> cutTimeline, cutScores;
  const ChangeCase repair = {
      "start",
      [&] {
        plantTwoUsers();
        fixture::fs::resize_file(resource("TimeLine"), timelineCut);
        fixture::fs::resize_file(resource("ScoreFile"), scoreCut);
        if (cutTimeline.empty()) cutTimeline = fixture::fileBytes(resource("TimeLine"));
        if (cutScores.empty()) cutScores = fixture::fileBytes(resource("ScoreFile"));
      },
      [&] {
        EXPECT_TRUE(crash::startProgram());
        for (int32_t key : {AdminKey, crash::Key}) {
          EXPECT_EQ(countTrainingDays(key), 2) << "key " << key;
          EXPECT_EQ(UserTimelines[key - 1][1].bestScore, key * 100 + 1) << "key " << key;
        }
        int32_t leader = 0;
        EXPECT_EQ(highScoreOf(1, leader), LeaderScore);
        EXPECT_EQ(leader, crash::Key);
        EXPECT_EQ(highScoreOf(2, leader), AdminScore);
        EXPECT_EQ(leader, AdminKey);
        EXPECT_EQ(fixture::fs::file_size(resource("TimeLine")), 290688000u);
        EXPECT_EQ(fixture::fs::file_size(resource("ScoreFile")), 544u);
        // The start has repaired both by now: the cut files are kept.
        bool timelineKept = false, scoresKept = false;
        for (const auto& copy : keptCopiesOf(folder / "ResourceFiles", "TimeLine")) {
          timelineKept = timelineKept || fixture::fileBytes(copy) == cutTimeline;
        }
        for (const auto& copy : keptCopiesOf(folder / "ResourceFiles", "ScoreFile")) {
          scoresKept = scoresKept || fixture::fileBytes(copy) == cutScores;
        }
        EXPECT_TRUE(timelineKept);
        EXPECT_TRUE(scoresKept);
        return true;
      },
  };
  killAtEveryStep(repair);
}

// Deleting Bo, the leader of lesson 1: the next start shows Bo with his scores, days and lead, or no Bo, no
// score of key 2 anywhere and the admin leading lesson 1.
TEST_F(ChangeStepsTest, AKilledDeletionLeavesTheUserOrNothingOfIt) {
  const ChangeCase deletion = {
      "delete",
      plantTwoUsers,
      [] {
        EXPECT_TRUE(crash::startProgram());
        int32_t leader = 0;
        const int32_t high = highScoreOf(1, leader);
        int32_t tessitura = 0;
        const int32_t personal = getPersonalScore(1, crash::Key, tessitura);
        if (userIndexOf(crash::Key) == 1) {
          EXPECT_EQ(countTrainingDays(crash::Key), 2);
          EXPECT_EQ(personal, LeaderScore);
          EXPECT_EQ(high, LeaderScore);
          EXPECT_EQ(leader, crash::Key);
          return false;
        }
        EXPECT_EQ(userIndexOf(crash::Key), NoUserIndex);
        EXPECT_EQ(UserRecords[1].key, FreeSlotKey);
        EXPECT_EQ(UserTimelines[1][0].date, EmptyDayDate);
        EXPECT_EQ(countTrainingDays(AdminKey), 2);
        EXPECT_EQ(personal, 0) << "the deleted user's best score stayed";
        EXPECT_EQ(high, AdminScore);
        EXPECT_EQ(leader, AdminKey) << "the deleted user still leads";
        return true;
      },
  };
  killAtEveryStep(deletion);
}

// Booking the end of Bo's run, his last answers with a score that takes the lead of lesson 2: the next start
// shows both or neither, never the answers without the score or the score without the answers.
TEST_F(ChangeStepsTest, AKilledBookingLeavesTheWholeRunOrNoneOfIt) {
  const ChangeCase booking = {"book", plantTwoUsers, startFindsTheBooking};
  killAtEveryStep(booking);
}

// A booking killed once its journal was decided, the journal then unreadable to the start in each way: the
// start ends naming the journal with the system's reason and moves or writes nothing. Readable again, the next
// start finishes the booking.
TEST_F(ChangeStepsTest, AnUnreadableJournalEndsTheStartAndTheNextFinishesTheBooking) {
  const fixture::fs::path resources = folder / "ResourceFiles";
  const fixture::fs::path journal = resource("UsersJournal");
  int journalled = 0;
  bool ended = false;
  for (int step = 1; step <= MostChangeSteps && !ended; ++step) {
    SCOPED_TRACE("book killed at step " + std::to_string(step));
    fixture::fs::remove_all(resources);
    fixture::fs::create_directories(resources);
    plantTwoUsers();
    {
      Saver saver(folder, "book", std::to_string(step));
      ended = saver.nextReport().rfind("done", 0) == 0;
      saver.endedByItself();
    }
    if (!fixture::fs::exists(journal)) continue;
    ++journalled;
    for (const UnreadableJournal& way : UnreadableJournals) {
      SCOPED_TRACE(way.name);
      const std::vector<FileState> before = statesIn(resources);
      way.makeUnreadable(folder);
      if (::testing::Test::HasFatalFailure()) return;
      EXPECT_EXIT(way.runStart(folder), ::testing::ExitedWithCode(haltExitCode(RecoveryStop)),
                  std::string("stopNumber=3274 errorHint=0 .*/ResourceFiles/UsersJournal: ") + way.reason);
      way.makeReadable(folder);
      if (::testing::Test::HasFatalFailure()) return;
      EXPECT_TRUE(statesIn(resources) == before) << "the start that ended changed the user files";
    }
    fixture::resetUserTables();
    EXPECT_TRUE(startFindsTheBooking()) << "the decided booking was not finished";
    EXPECT_FALSE(fixture::fs::exists(journal));
  }
  EXPECT_TRUE(ended) << "the booking did not end within " << MostChangeSteps << " steps";
  EXPECT_GT(journalled, 0) << "no kill left a journal";
  std::printf("book: %d kills left a journal\n", journalled);
}

// Adding Zed with a low tessitura: the next start shows no key 3, or Zed with that tessitura and no score of
// the key's earlier owner.
TEST_F(ChangeStepsTest, AKilledAddLeavesTheUserWithItsTessituraOrNothing) {
  constexpr int32_t AddedKey = 3;
  const ChangeCase add = {
      "add",
      plantTwoUsers,
      [] {
        EXPECT_TRUE(crash::startProgram());
        const int32_t index = userIndexOf(AddedKey);
        if (index == NoUserIndex) {
          EXPECT_EQ(UserRecords[2].key, FreeSlotKey);
          return false;
        }
        EXPECT_EQ(index, 2);
        EXPECT_EQ(userRecordName(UserRecords[index]), crash::AddedName);
        EXPECT_EQ(UserRecords[index].tessitura, crash::AddedTessitura) << "the user came back without its tessitura";
        int32_t tessitura = 0;
        EXPECT_EQ(getPersonalScore(3, AddedKey, tessitura), 0) << "the new user has an earlier user's score";
        return true;
      },
  };
  killAtEveryStep(add);
}

// The first use over an older installation whose users file is cut: the next start finds the old set kept
// aside for a first use again, or the new set whole.
TEST_F(ChangeStepsTest, AKilledFirstUseLeavesTheOldSetOrTheNewOne) {
  const ChangeCase firstUse = {
      "firstuse",
      [] {
        plantTwoUsers();
        fixture::fs::resize_file(fixture::fs::path(usersFilePath()), 2990560u - 1);
      },
      [] {
        if (!crash::startProgram()) return false;
        EXPECT_EQ(userRecordName(UserRecords[0]), "New");
        EXPECT_EQ(userIndexOf(crash::Key), NoUserIndex);
        EXPECT_EQ(countTrainingDays(AdminKey), 0);
        int32_t leader = 0;
        EXPECT_EQ(highScoreOf(1, leader), 0) << "the new admin inherited an old high score";
        return true;
      },
  };
  killAtEveryStep(firstUse);
}
