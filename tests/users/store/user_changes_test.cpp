// Adding and deleting users: keys and slots, packing with each user's own timeline, cleared statistics
// and scores, and the election of new leaders.
#include <gtest/gtest.h>

#include "tests/users/store/user_files_fixture.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

constexpr double FirstDay = 46000.0;

std::vector<int32_t> keysOfSlots() {
  std::vector<int32_t> keys;
  for (int32_t i = 0; i < UserSlotCount; ++i) keys.push_back(UserRecords[i].key);
  return keys;
}

// A user's timeline told apart by its scores: `days` days scored key x 100 + day.
void recordDays(int32_t key, int days) {
  GridStatisticsBlock statistics{};
  statistics.areas[key].answers = static_cast<int16_t>(key);
  for (int d = 0; d < days; ++d) recordTrainingDayOn(FirstDay + d, key, key * 100 + d, key, 0.0, 1, statistics);
}

}  // namespace

class UserChangesTest : public UserFilesTest {
 protected:
  void SetUp() override {
    UserFilesTest::SetUp();
    createUsersFile("Mia", "ZuLanterns");
    createScoreFile();
  }
};

TEST_F(UserChangesTest, FiveAddsFillTheSlotsAndASixthFindsNone) {
  for (int32_t expected = 2; expected <= 6; ++expected) {
    EXPECT_EQ(addUser("User" + std::to_string(expected), LowTessitura), expected);
    EXPECT_EQ(UserRecords[expected - 1].tessitura, LowTessitura);
  }
  EXPECT_EQ(keysOfSlots(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(UsedUserIds, 0b1111110);
  EXPECT_EQ(UserRecords[5].currentLesson, 1);
  const fixture::CountedSteps steps;
  EXPECT_EQ(addUser("Seventh", LowTessitura), 0);
  EXPECT_EQ(steps.count(), 0) << "a refused add wrote";
  EXPECT_EQ(keysOfSlots(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(UserChangesTest, DeletingClosesTheGapAndEachUserKeepsItsTimeline) {
  for (int i = 0; i < 3; ++i) addUser("User", HighTessitura);
  recordDays(1, 1);
  recordDays(2, 2);
  recordDays(3, 3);
  recordDays(4, 4);
  UserRecords[2].gridStatistics[3].areas[50].answers = 9;  // key 3's answer statistics move with it
  EXPECT_TRUE(deleteUser(2));
  EXPECT_EQ(keysOfSlots(), (std::vector<int32_t>{1, 3, 4, 0, 0, 0}));
  EXPECT_EQ(countTrainingDays(3), 3);
  EXPECT_EQ(countTrainingDays(4), 4);
  EXPECT_EQ(UserTimelines[1][2].bestScore, 302);
  EXPECT_EQ(UserTimelines[2][3].bestScore, 403);
  EXPECT_EQ(UserTimelines[3][0].date, EmptyDayDate);
  EXPECT_EQ(UserRecords[1].gridStatistics[3].areas[50].answers, 9);
  EXPECT_EQ(UserRecords[3].timelineFull, 0);

  // The files say the same after a load, the statistics blocks of the entries moved along.
  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  EXPECT_EQ(keysOfSlots(), (std::vector<int32_t>{1, 3, 4, 0, 0, 0}));
  EXPECT_EQ(UserTimelines[2][3].bestScore, 403);
  const size_t key4Block = timelineEntryOffset(2, 0) + 32 + 4 * 9082 + 4 * 8;
  EXPECT_EQ(fixture::fileBytes(resource("TimeLine"), key4Block, 2), (std::vector<uint8_t>{4, 0}));
  const size_t freedBlock = timelineEntryOffset(3, 0) + 32 + 4 * 9082 + 4 * 8;
  EXPECT_EQ(fixture::fileBytes(resource("TimeLine"), freedBlock, 2), (std::vector<uint8_t>{0, 0}));

  EXPECT_EQ(addUser("New", MediumTessitura), 2);
  EXPECT_EQ(userIndexOf(2), 3);
  EXPECT_EQ(countTrainingDays(2), 0);
}

TEST_F(UserChangesTest, DeletingTheLastSlotEmptiesItInPlace) {
  for (int i = 0; i < 5; ++i) addUser("User", HighTessitura);
  recordDays(6, 2);
  UserRecords[5].gridStatistics[7].areas[3] = {5, 1, 1, 1};
  EXPECT_TRUE(deleteUser(6));
  EXPECT_EQ(keysOfSlots(), (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(userRecordName(UserRecords[5]), "");
  EXPECT_EQ(UserTimelines[5][0].date, EmptyDayDate);
  // The next user in that slot starts with no statistics of the deleted one.
  EXPECT_EQ(addUser("Next", MediumTessitura), 6);
  EXPECT_EQ(UserRecords[5].gridStatistics[7].areas[3].answers, 0);
  EXPECT_EQ(countTrainingDays(6), 0);
}

TEST_F(UserChangesTest, KeyZeroEmptiesTheFirstFreeSlotAndAnUnknownKeyNothing) {
  addUser("Two", MediumTessitura);
  recordDays(2, 2);
  const std::vector<uint8_t> users = fixture::fileBytes(resource("UsersFile"));
  EXPECT_TRUE(deleteUser(0));
  EXPECT_EQ(keysOfSlots(), (std::vector<int32_t>{1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(countTrainingDays(2), 2);
  EXPECT_EQ(fixture::fileBytes(resource("UsersFile")), users);

  EXPECT_FALSE(deleteUser(7));
  EXPECT_FALSE(deleteUser(20));  // a reserved record's key is no user's
  EXPECT_EQ(UserRecords[6].key, 20);
  EXPECT_EQ(fixture::fileBytes(resource("UsersFile")), users);
}

TEST_F(UserChangesTest, DeletingALeaderElectsTheNextBest) {
  for (int i = 0; i < 3; ++i) addUser("User", HighTessitura);  // keys 2, 3, 4
  struct Submission { int32_t lesson, key, tessitura, score; };
  const Submission submissions[] = {
      {1, 2, 1, 300}, {1, 3, 2, 250}, {1, 4, 3, 250},  // lesson 1: key 2 leads, 3 and 4 tie behind
      {2, 3, 2, 400}, {2, 1, 1, 100},                  // lesson 2: key 3 leads
      {3, 2, 3, 50},                                   // lesson 3: key 2 alone
      {4, 4, 1, 700},                                  // lesson 4: someone else leads
  };
  for (const Submission& s : submissions) submitScore(s.lesson, s.key, s.tessitura, s.score);
  setSkipIntro(1, 2, 1);
  EXPECT_TRUE(deleteUser(2));

  struct Expected { int32_t highScore, leaderKey, leaderTessitura; };
  const Expected expected[4] = {
      {250, 3, 2},  // the tie goes to the lower key
      {400, 3, 2},  // not led by the deleted user: untouched
      {0, 0, 0},    // nobody left with a score above 0
      {700, 4, 1},
  };
  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  for (int32_t L = 1; L <= 4; ++L) {
    int32_t key = -1, tessitura = -1, rating = -1;
    std::string name;
    EXPECT_EQ(getHighScore(L, key, tessitura, name, rating), expected[L - 1].highScore) << L;
    EXPECT_EQ(key, expected[L - 1].leaderKey) << L;
    EXPECT_EQ(tessitura, expected[L - 1].leaderTessitura) << L;
    int32_t personal = -1;
    EXPECT_EQ(getPersonalScore(L, 2, personal), 0) << L;
  }
  EXPECT_EQ(getSkipIntro(1, 2), 0);
  // A new user with the freed key starts with empty scores.
  EXPECT_EQ(addUser("Again", MediumTessitura), 2);
  int32_t tessitura = -1;
  EXPECT_EQ(getPersonalScore(1, 2, tessitura), 0);
}
