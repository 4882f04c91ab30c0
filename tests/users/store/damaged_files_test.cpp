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
  for (int i = 0; i < 3; ++i) addUser("User", HighTessitura);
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
    addUser("Next", MediumTessitura);
    readEverything();
  }
}

// A users file of the right size whose every record is beyond what the program writes (all 0xFF bytes,
// all zeros, a slice of the timeline) is no users file: the start keeps it aside with its set, unchanged,
// before the first use writes anything.
TEST_F(DamagedFilesTest, AUsersFileOfTheRightSizeButNoPlausibleRecordIsKeptAside) {
  constexpr size_t UsersFileSize = 20 * RecordSize;
  createUsersFile("Mia", "ZuLanterns");
  addUser("Bo", MediumTessitura);
  for (int d = 0; d < 30; ++d) recordTrainingDayOn(46000.0 + d, 1, 100 + d, d % 16, 900.0, d % 12 + 1, GridStatisticsBlock{});
  const std::vector<uint8_t> timeline = fixture::fileBytes(resource("TimeLine"), 0, UsersFileSize);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"all 0xFF", std::vector<uint8_t>(UsersFileSize, 0xFF)},
      {"all zeros", std::vector<uint8_t>(UsersFileSize, 0)},
      {"the start of the timeline", timeline},
      {"a slice of the timeline", fixture::fileBytes(resource("TimeLine"), 1234567, UsersFileSize)},
  };
  const std::vector<uint8_t> users = fixture::fileBytes(resource("UsersFile"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.bytes.size(), UsersFileSize);
    fixture::resetUserTables();
    std::ofstream(resource("UsersFile"), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_FALSE(usersFileIsUsable());
    EXPECT_TRUE(keepUnusableUserFiles());
    EXPECT_FALSE(fixture::fs::exists(resource("UsersFile")));
    EXPECT_EQ(fixture::fileBytes(folder / KeptFilesFolder / "UsersFile"), c.bytes);
    // Back to the whole set for the next case.
    for (const char* name : {"UsersFile", "TimeLine", "ScoreFile"}) {
      fixture::fs::rename(folder / KeptFilesFolder / name, resource(name));
    }
    std::ofstream(resource("UsersFile"), std::ios::binary)
        .write(reinterpret_cast<const char*>(users.data()), static_cast<std::streamsize>(users.size()));
  }
}

// Every users file the program writes is taken for one: a new one, one with every slot filled or freed
// again, and one whose names hold blanks and the longest names.
TEST_F(DamagedFilesTest, EveryUsersFileTheProgramWritesIsUsable) {
  struct Case {
    const char* what;
    void (*change)();
  };
  const Case cases[] = {
      {"new", [] {}},
      {"every slot filled", [] {
         for (int i = 0; i < 5; ++i) addUser("User " + std::to_string(i), LowTessitura);
       }},
      {"every user deleted", [] {
         for (int i = 0; i < 5; ++i) addUser("User", HighTessitura);
         for (int32_t key = 1; key <= 6; ++key) deleteUser(key);
       }},
      {"long names", [] {
         addUser(std::string(40, 'x'), HighTessitura);
         addUser("A b-c_9", MediumTessitura);
         deleteUser(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::resetUserTables();
    createUsersFile(c.what == std::string("long names") ? std::string(40, 'M') : "Mia", "ZuLanterns");
    c.change();
    EXPECT_TRUE(usersFileIsUsable());
  }
}
