// Files damaged at random in the fields that index tables: a load and every reader stay inside their
// tables (run under the sanitizers too).
#include <gtest/gtest.h>

#include <random>

#include "tests/users/store/user_files_fixture.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int Rounds = 8;
#else
constexpr int Rounds = 30;
#endif
constexpr size_t RecordSize = 149528;
constexpr size_t RecordSettingsBytes = 128;  // name, key, tessitura, reserved, lesson, settings

void damage(std::mt19937& random, const fixture::fs::path& path, size_t offset, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  fixture::pokeBytes(path, offset, bytes);
}

// Every reader the screens use, on every record and entry that they can reach.
void readEverything() {
  for (int32_t i = 0; i < UserSlotCount; ++i) {
    const UserRecord& record = UserRecords[i];
    ASSERT_LE(userRecordName(record).size(), 40u);
    ASSERT_GE(record.tessitura, 0);
    ASSERT_LT(record.tessitura, TessituraCount);
    (void)TessituraNames[record.tessitura];
    if (record.key < FirstUserKey || record.key > LastUserKey || userIndexOf(record.key) != i) continue;
    int32_t mask = 0, sensitivity = 0;
    uint8_t distance = 0;
    getUserTestSettings(record.key, mask, sensitivity, distance);
    ASSERT_TRUE(mask >= 0 && mask <= 15 && sensitivity >= 1 && sensitivity <= 12);
    ASSERT_TRUE(getUserLesson(record.key) >= 0 && getUserLesson(record.key) <= 4);
    ASSERT_LE(countTrainingDays(record.key), 100);
    for (int32_t e = 0; e < TimelineEntryCount; ++e) {
      double time = 0;
      getTrainingDay(record.key, e, time, mask, sensitivity);
      ASSERT_TRUE(mask >= 0 && mask <= 15 && sensitivity >= 0 && sensitivity <= 13);
      ASSERT_FALSE(formatTrainingDate(record.key, e).empty());
    }
  }
  for (int32_t L = 1; L <= 4; ++L) {
    int32_t leader = 0, tessitura = 0, rating = 0;
    std::string name;
    getHighScore(L, leader, tessitura, name, rating);
    ASSERT_TRUE(leader >= 0 && leader <= 10 && tessitura >= 0 && tessitura <= 3 && rating >= 0 && rating <= 4);
    for (int32_t key = 1; key <= 10; ++key) {
      getPersonalScore(L, key, tessitura);
      ASSERT_TRUE(tessitura >= 0 && tessitura <= 3);
    }
  }
}

}  // namespace

class DamagedFilesTest : public UserFilesTest {};

TEST_F(DamagedFilesTest, ReadersStayInsideTheirTables) {
  createUsersFile("Mia", "ZuLanterns");
  createScoreFile();
  for (int i = 0; i < 3; ++i) addUser("User");
  std::mt19937 random(7);
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    for (size_t record = 0; record < 10; ++record) {
      damage(random, resource("UsersFile"), record * RecordSize, RecordSettingsBytes);
    }
    for (int e = 0; e < 100; e += 7) damage(random, resource("TimeLine"), timelineEntryOffset(random() % 6, e), 32);
    damage(random, resource("ScoreFile"), 0, 544);
    fixture::resetUserTables();
    loadUsersFile();
    loadScoreFile();
    readEverything();
    // Changing users on what was read stays inside the tables as well.
    deleteUser(UserRecords[random() % UserSlotCount].key);
    addUser("Next");
    readEverything();
  }
}
