// The users file: the files a first use creates byte for byte, load and save round trips, the settings
// operations, the admin password and what a load makes of damaged or missing files.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/resource.h>

#include <csignal>

#include <bit>
#include <cstring>

#include "tests/users/store/user_files_fixture.h"
#include "users/store/admin_password.h"
#include "users/store/durable_files.h"
#include "users/store/password_scrambler.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

constexpr size_t RecordSize = 149528;
constexpr size_t AdminNameField = 10 * RecordSize;

void putLe32(std::vector<uint8_t>& image, size_t offset, int32_t value) {
  const std::vector<uint8_t> bytes = fixture::int32Bytes(value);
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<ptrdiff_t>(offset));
}

// The note name of NoteIndex k, spelled out here by the naming rule.
std::string noteName(int k) {
  static const char* const classes[] = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};
  return std::string(classes[k % 12]) + std::to_string(1 + (k + 9) / 12);
}

// UsersFile as a first use with the admin "Mia" writes it, built byte by byte (record 10's name aside).
std::vector<uint8_t> expectedNewUsersFile() {
  struct Row { int32_t key, tessitura, lesson; };
  const Row rows[20] = {{1, 3, 1},  {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {20, 0, 0},
                        {20, 0, 0}, {20, 0, 0}, {20, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0}, {14, 0, 0},
                        {15, 0, 0}, {16, 3, 0}, {17, 3, 0}, {18, 3, 0}, {19, 3, 0}, {20, 3, 0}};
  std::vector<uint8_t> image(20 * RecordSize, 0);
  for (size_t i = 0; i < 20; ++i) {
    const size_t base = i * RecordSize;
    putLe32(image, base + 44, rows[i].key);
    putLe32(image, base + 48, rows[i].tessitura);
    putLe32(image, base + 112, rows[i].lesson);
    putLe32(image, base + 116, 7);
    putLe32(image, base + 120, 1);
    for (int n = 3; n <= 51; ++n) {
      const std::string label = noteName(n);
      const size_t at = base + 128 + static_cast<size_t>(n - 3) * 48;
      image[at] = static_cast<uint8_t>(label.size());
      std::memcpy(image.data() + at + 1, label.data(), label.size());
    }
    for (int r = 0; r < 16; ++r) putLe32(image, base + 3056 + static_cast<size_t>(r) * 72, r);
  }
  image[0] = 3;
  std::memcpy(image.data() + 1, "Mia", 3);
  image[10 * RecordSize + 52] = 1;  // the admin password's hash cost
  return image;
}

std::vector<uint8_t> emptyEntryHead() {
  std::vector<uint8_t> head(32, 0);
  const auto bits = std::bit_cast<uint64_t>(36651.0);
  for (int i = 0; i < 8; ++i) head[static_cast<size_t>(i)] = static_cast<uint8_t>(bits >> (8 * i));
  return head;
}

}  // namespace

class UsersFileTest : public UserFilesTest {};

TEST_F(UsersFileTest, FirstUseWritesTheThreeFilesByteForByte) {
  createUsersFile("Mia", "ZuLanterns");
  createScoreFile();

  std::vector<uint8_t> users = fixture::fileBytes(resource("UsersFile"));
  ASSERT_EQ(users.size(), 2990560u);
  EXPECT_EQ(users[AdminNameField], 40);  // the salt and hash fill the name field
  std::vector<uint8_t> expected = expectedNewUsersFile();
  std::copy_n(users.begin() + AdminNameField, 41, expected.begin() + AdminNameField);
  EXPECT_TRUE(users == expected);
  for (size_t i = 0; i < users.size() && i < expected.size(); ++i) {
    if (users[i] != expected[i]) {
      ADD_FAILURE() << "first difference at record " << i / RecordSize << " offset " << i % RecordSize;
      break;
    }
  }

  // TimeLine: 2000 empty entries, the date then zeros.
  ASSERT_EQ(fixture::fs::file_size(resource("TimeLine")), 290688000u);
  std::vector<uint8_t> emptyEntry(145344, 0);
  const std::vector<uint8_t> head = emptyEntryHead();
  std::copy(head.begin(), head.end(), emptyEntry.begin());
  for (int b = 0; b < 20; ++b) {
    for (int e = 0; e < 100; e += (b == 0 || b == 19) ? 1 : 33) {
      ASSERT_TRUE(fixture::fileBytes(resource("TimeLine"), timelineEntryOffset(b, e), 145344) == emptyEntry)
          << "block " << b << " entry " << e;
    }
  }

  std::vector<uint8_t> scores(544, 0);
  const int32_t references[4] = {400, 680, 680, 1220};
  for (size_t L = 0; L < 4; ++L) putLe32(scores, L * 136 + 120, references[L]);
  EXPECT_EQ(fixture::fileBytes(resource("ScoreFile")), scores);

  EXPECT_EQ(UsedUserIds, 2);
  EXPECT_EQ(userRecordName(UserRecords[0]), "Mia");
  EXPECT_EQ(countTrainingDays(1), 0);
}

TEST_F(UsersFileTest, LoadGivesBackWhatWasSaved) {
  createUsersFile("Mia", "ZuLanterns");
  ASSERT_TRUE(setUserTessitura(1, 2));
  setUserLesson(1, 3);
  setUserTestSettings(1, 12, 5, 1);
  UserRecords[0].gridStatistics[12].areas[300] = {4, 1, 2, 0};
  UserRecords[0].noteStatistics[33].frequencySum = 440.5;
  saveUsersFile();
  const std::vector<uint8_t> saved = fixture::fileBytes(resource("UsersFile"));

  fixture::resetUserTables();
  loadUsersFile();
  EXPECT_EQ(UserRecords[0].tessitura, 2);
  EXPECT_EQ(getUserLesson(1), 3);
  int32_t mask = 0, sensitivity = 0;
  uint8_t distance = 0;
  getUserTestSettings(1, mask, sensitivity, distance);
  EXPECT_EQ(mask, 12);
  EXPECT_EQ(sensitivity, 5);
  EXPECT_EQ(distance, 1);
  EXPECT_EQ(UserRecords[0].gridStatistics[12].areas[300].below, 2);
  EXPECT_EQ(UserRecords[0].noteStatistics[33].frequencySum, 440.5);
  EXPECT_EQ(UsedUserIds, 2);
  // Saving what was loaded rewrites nothing.
  const ino_t before = fixture::inodeOf(resource("UsersFile"));
  saveUsersFile();
  EXPECT_EQ(fixture::inodeOf(resource("UsersFile")), before);
  EXPECT_EQ(fixture::fileBytes(resource("UsersFile")), saved);
}

// A save writes the changed bytes in place: neither file is ever rewritten whole.
TEST_F(UsersFileTest, OnlyTheChangedBytesAreWritten) {
  createUsersFile("Mia", "ZuLanterns");
  const ino_t created = fixture::inodeOf(resource("UsersFile"));
  const ino_t timeline = fixture::inodeOf(resource("TimeLine"));
  std::vector<uint8_t> expected = fixture::fileBytes(resource("UsersFile"));
  setUserLesson(1, 1);  // the lesson it already has
  setUserLesson(1, 2);
  putLe32(expected, 112, 2);
  EXPECT_EQ(fixture::fileBytes(resource("UsersFile")), expected);
  EXPECT_EQ(fixture::inodeOf(resource("UsersFile")), created);
  EXPECT_EQ(fixture::inodeOf(resource("TimeLine")), timeline);
  EXPECT_FALSE(fixture::fs::exists(resource("UsersFile.tmp")));
  EXPECT_FALSE(fixture::fs::exists(resource("UsersJournal")));
  fixture::resetUserTables();
  loadUsersFile();
  EXPECT_EQ(getUserLesson(1), 2);
}

TEST_F(UsersFileTest, KeysAreLookedUpInTheFirstTenRecordsOnly) {
  createUsersFile("Mia", "ZuLanterns");
  struct Case { int32_t key; int32_t index; };
  const Case cases[] = {{1, 0}, {0, 1}, {20, 6}, {11, NoUserIndex}, {12, NoUserIndex}, {2, NoUserIndex}};
  for (const Case& c : cases) EXPECT_EQ(userIndexOf(c.key), c.index) << c.key;
  EXPECT_FALSE(setUserTessitura(5, 1));
  EXPECT_EQ(UserRecords[0].tessitura, 3);
}

TEST_F(UsersFileTest, NamesKeepFortyCharacters) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  createUsersFile(forty, "ZuLanterns");
  EXPECT_EQ(userRecordName(UserRecords[0]), forty);
  createUsersFile(forty + "op", "ZuLanterns");
  EXPECT_EQ(userRecordName(UserRecords[0]), forty);
}

TEST_F(UsersFileTest, AdminPasswordIsCheckedAgainstASaltedHash) {
  const std::string longPassword = "correct horse battery staple and a few more words";  // 50 characters
  createUsersFile("Mia", longPassword);
  fixture::resetUserTables();
  loadUsersFile();
  struct Case { std::string typed; bool accepted; };
  const Case cases[] = {
      {longPassword, true},
      {longPassword.substr(0, 40), false},  // no longer cut to the field's 40 characters
      {"ZuLanterns", false},
  };
  for (const Case& c : cases) EXPECT_EQ(verifyAdminPassword(c.typed), c.accepted) << c.typed;

  // The field holds neither the password nor its scrambled form, and differs between two creations.
  const std::vector<uint8_t> field = fixture::fileBytes(resource("UsersFile"), AdminNameField + 1, 40);
  const std::string stored(field.begin(), field.end());
  EXPECT_EQ(stored.find("correct"), std::string::npos);
  EXPECT_EQ(stored.find(scramblePassword("correct")), std::string::npos);
  EXPECT_TRUE(adminPasswordMatches(scramblePassword(stored), longPassword, CurrentHashCost));
  createUsersFile("Mia", longPassword);
  EXPECT_NE(fixture::fileBytes(resource("UsersFile"), AdminNameField + 1, 40), field);
}

// The hash, computed here on its own: Argon2id over the salt at the cost that the mark names.
std::string argon2idField(const std::string& password, const uint8_t (&salt)[16], unsigned long long passes,
                          size_t mebibytes) {
  uint8_t hash[24];
  EXPECT_EQ(crypto_pwhash(hash, sizeof hash, password.data(), password.size(), salt, passes, mebibytes << 20,
                          crypto_pwhash_ALG_ARGON2ID13),
            0);
  std::string field(reinterpret_cast<const char*>(salt), sizeof salt);
  field.append(reinterpret_cast<const char*>(hash), sizeof hash);
  return field;
}

// A users file of today holds Argon2id at 3 passes over 12 MiB, marked 1 beside it.
TEST_F(UsersFileTest, TheAdminPasswordsHashAndItsCost) {
  createUsersFile("Mia", "Lantern7");
  const std::vector<uint8_t> record = fixture::fileBytes(resource("UsersFile"), AdminNameField, 53);
  EXPECT_EQ(record[52], 1);
  const std::string field = scramblePassword(std::string(record.begin() + 1, record.begin() + 41));
  uint8_t salt[16];
  std::copy_n(field.begin(), 16, salt);
  EXPECT_EQ(field, argon2idField("Lantern7", salt, 3, 12));
}

// A users file written before the cost was lowered (2 passes over 64 MiB, no mark) still lets its admin in;
// the first right password stores the hash anew at today's cost, and a wrong one changes nothing.
TEST_F(UsersFileTest, AFileOfTheFirstCostIsStillChecked) {
  createUsersFile("Mia", "ZuLanterns");
  const uint8_t salt[16] = {7, 1, 7, 1, 7, 1, 7, 1, 9, 9, 9, 9, 3, 3, 3, 3};
  const std::string old = scramblePassword(argon2idField("Lantern7", salt, 2, 64));
  std::vector<uint8_t> name = {40};
  name.insert(name.end(), old.begin(), old.end());
  fixture::pokeBytes(resource("UsersFile"), AdminNameField, name);
  fixture::pokeBytes(resource("UsersFile"), AdminNameField + 52, {0});
  fixture::resetUserTables();
  loadUsersFile();

  EXPECT_FALSE(verifyAdminPassword("ZuLanterns"));
  EXPECT_EQ(fixture::fileBytes(resource("UsersFile"), AdminNameField + 52, 1)[0], 0);
  EXPECT_TRUE(verifyAdminPassword("Lantern7"));
  EXPECT_EQ(fixture::fileBytes(resource("UsersFile"), AdminNameField + 52, 1)[0], 1);
  EXPECT_NE(fixture::fileBytes(resource("UsersFile"), AdminNameField + 1, 40),
            std::vector<uint8_t>(old.begin(), old.end()));
  fixture::resetUserTables();
  loadUsersFile();
  EXPECT_TRUE(verifyAdminPassword("Lantern7"));
  EXPECT_FALSE(verifyAdminPassword("ZuLanterns"));
  // A mark that names no cost lets no password in.
  UserRecords[AdminPasswordRecord].reserved[AdminHashCostByte] = 2;
  EXPECT_FALSE(verifyAdminPassword("Lantern7"));
}

TEST_F(UsersFileTest, ChoosingAUserSetsTheCurrentUser) {
  createUsersFile("Mia", "ZuLanterns");
  chooseUser(0);
  EXPECT_EQ(CurrentUser, 1);
  EXPECT_EQ(CurrentUserIndex, 0);
  EXPECT_EQ(CurrentUserName, "Mia");
  EXPECT_EQ(CurrentTessitura, 3);
  EXPECT_STREQ(TessituraNames[CurrentTessitura], "high");
}

TEST_F(UsersFileTest, ValuesOutsideTheirTablesReadAsThoseOfANewRecord) {
  createUsersFile("Mia", "ZuLanterns");
  createScoreFile();
  const auto users = resource("UsersFile");
  const size_t record2 = 2 * RecordSize;
  fixture::pokeBytes(users, 48, fixture::int32Bytes(9));            // record 0 tessitura
  fixture::pokeBytes(users, 112, fixture::int32Bytes(-3));          // lesson
  fixture::pokeBytes(users, 116, fixture::int32Bytes(16));          // octave mask
  fixture::pokeBytes(users, 120, fixture::int32Bytes(13));          // starting sensitivity
  fixture::pokeBytes(users, record2 + 44, fixture::int32Bytes(99)); // key of a free slot
  fixture::pokeBytes(users, 0, {255});                              // name length
  fixture::pokeBytes(users, 4, {0x07, 0xC3, 0x7F});                 // name characters no field takes
  const size_t entry5 = timelineEntryOffset(0, 5);
  fixture::pokeBytes(resource("TimeLine"), entry5, std::vector<uint8_t>(8, 0));       // dated 0.0
  fixture::pokeBytes(resource("TimeLine"), entry5 + 8, fixture::int32Bytes(900));     // with a score
  const size_t entry6 = timelineEntryOffset(0, 6);
  fixture::pokeBytes(resource("TimeLine"), entry6, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F});   // dated NaN
  const size_t entry7 = timelineEntryOffset(0, 7);
  fixture::pokeBytes(resource("TimeLine"), entry7, {0, 0, 0, 0, 0, 0x76, 0xE6, 0x40});  // 46000.0, a day of 2025
  fixture::pokeBytes(resource("TimeLine"), entry7 + 8, fixture::int32Bytes(-5));      // a negative score
  fixture::pokeBytes(resource("TimeLine"), entry7 + 16, {0, 0, 0, 0, 0, 0, 0xF0, 0xFF});  // time -infinity
  const size_t entry3 = timelineEntryOffset(0, 3);
  fixture::pokeBytes(resource("TimeLine"), entry3 + 24, fixture::int32Bytes(-1));   // entry's mask
  fixture::pokeBytes(resource("TimeLine"), entry3 + 28, fixture::int32Bytes(400));  // its sensitivity
  fixture::pokeBytes(resource("ScoreFile"), 8, fixture::int32Bytes(7));             // key 1's tessitura
  fixture::pokeBytes(resource("ScoreFile"), 128, fixture::int32Bytes(44));          // leader key

  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  EXPECT_EQ(UserRecords[0].tessitura, 0);
  EXPECT_EQ(UserRecords[0].currentLesson, 1);
  EXPECT_EQ(UserRecords[0].octaveMask, 7);
  EXPECT_EQ(UserRecords[0].startingGridSensitivity, 1);
  EXPECT_EQ(UserRecords[2].key, 0);
  // The name is cut at 40 and every character draws as text.
  const std::string name = userRecordName(UserRecords[0]);
  EXPECT_EQ(name.size(), 40u);
  EXPECT_EQ(name.substr(0, 7), "Mia????");
  for (const char c : name) EXPECT_TRUE(c >= ' ' && c <= '~') << static_cast<int>(c);
  EXPECT_EQ(UserRecords[0].nameLength, 40);
  // Entries dated no day are empty entries; a real day keeps its date with its other values mended.
  EXPECT_EQ(UserTimelines[0][5].date, EmptyDayDate);
  EXPECT_EQ(UserTimelines[0][5].bestScore, 0);
  EXPECT_EQ(UserTimelines[0][6].date, EmptyDayDate);
  EXPECT_NE(UserTimelines[0][7].date, EmptyDayDate);
  EXPECT_EQ(UserTimelines[0][7].bestScore, 0);
  EXPECT_EQ(UserTimelines[0][7].maximumResponsTime, 0.0);
  EXPECT_EQ(formatTrainingDate(1, 5), "5-May-00");
  double time = 0;
  int32_t mask = 0, sensitivity = 0;
  getTrainingDay(1, 3, time, mask, sensitivity);
  EXPECT_EQ(mask, 0);
  EXPECT_EQ(sensitivity, 0);
  int32_t tessitura = -1;
  getPersonalScore(1, 1, tessitura);
  EXPECT_EQ(tessitura, 0);
  EXPECT_EQ(LessonScores[0].leaderKey, 0);

  // The mended values reach the files with the next save.
  saveUsersFile();
  EXPECT_EQ(fixture::fileBytes(users, 48, 4), fixture::int32Bytes(0));
  EXPECT_EQ(fixture::fileBytes(resource("TimeLine"), entry3 + 24, 8),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UsersFileTest, MissingTimeLineAndScoreFileAreCreatedEmpty) {
  createUsersFile("Mia", "ZuLanterns");
  fixture::fs::remove(resource("TimeLine"));
  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  EXPECT_EQ(fixture::fs::file_size(resource("TimeLine")), 290688000u);
  EXPECT_EQ(fixture::fileBytes(resource("TimeLine"), timelineEntryOffset(19, 99), 32), emptyEntryHead());
  EXPECT_EQ(countTrainingDays(1), 0);
  EXPECT_EQ(fixture::fs::file_size(resource("ScoreFile")), 544u);
  EXPECT_EQ(LessonScores[3].referenceScore, 1220);
}

TEST_F(UsersFileTest, ShortTimeLineKeepsItsWholeEntriesAndEmptiesTheRest) {
  createUsersFile("Mia", "ZuLanterns");
  GridStatisticsBlock statistics{};
  statistics.areas[10] = {3, 1, 1, 1};
  recordTrainingDayOn(46000.0, 1, 50, 4, 900.0, 3, statistics);
  recordTrainingDayOn(46001.0, 1, 60, 4, 800.0, 4, statistics);
  // Cut inside entry 1 of block 0: entry 0 is whole, entry 1 is not.
  fixture::fs::resize_file(resource("TimeLine"), timelineEntryOffset(0, 1) + 100);
  const std::vector<uint8_t> cut = fixture::fileBytes(resource("TimeLine"));
  fixture::resetUserTables();
  loadUsersFile();
  // The short file is kept aside as it was.
  ASSERT_FALSE(KeptFilesFolder.empty());
  EXPECT_TRUE(fixture::fileBytes(folder / KeptFilesFolder / "TimeLine") == cut);
  EXPECT_EQ(fixture::fs::file_size(resource("TimeLine")), 290688000u);
  EXPECT_EQ(countTrainingDays(1), 1);
  EXPECT_EQ(UserTimelines[0][0].bestScore, 50);
  EXPECT_EQ(UserTimelines[0][1].date, EmptyDayDate);
  EXPECT_EQ(UserTimelines[7][50].date, EmptyDayDate);
  EXPECT_EQ(fixture::fileBytes(resource("TimeLine"), timelineEntryOffset(0, 0) + 32 + 4 * 9082 + 80, 2),
            (std::vector<uint8_t>{3, 0}));
}

TEST_F(UsersFileTest, AFinishedJournalIsReplayedAndADamagedOneKeptAside) {
  createUsersFile("Mia", "ZuLanterns");
  const std::vector<uint8_t> before = fixture::fileBytes(resource("UsersFile"));
  std::vector<FileRange> ranges = {
      {JournalUsersFile, 112, fixture::int32Bytes(4)},                      // record 0's lesson
      {JournalTimeLine, timelineEntryOffset(0, 0) + 8, fixture::int32Bytes(77)},  // entry 0's score
  };
  ASSERT_EQ(writeJournal(resource("UsersJournal").string(), ranges, 1 << 20), FileFault::None);
  fixture::resetUserTables();
  loadUsersFile();
  EXPECT_EQ(UserRecords[0].currentLesson, 4);
  EXPECT_EQ(UserTimelines[0][0].bestScore, 77);
  EXPECT_FALSE(fixture::fs::exists(resource("UsersJournal")));

  // A journal is written through a rename, so one cut short was damaged afterwards: the files stay as they
  // are, and the journal is kept aside as it was.
  ranges[0].bytes = fixture::int32Bytes(2);
  ASSERT_EQ(writeJournal(resource("UsersJournal").string(), ranges, 1 << 20), FileFault::None);
  fixture::fs::resize_file(resource("UsersJournal"), fixture::fs::file_size(resource("UsersJournal")) - 1);
  const std::vector<uint8_t> damaged = fixture::fileBytes(resource("UsersJournal"));
  const std::vector<uint8_t> replayed = fixture::fileBytes(resource("UsersFile"));
  EXPECT_NE(replayed, before);
  loadUsersFile();
  EXPECT_EQ(fixture::fileBytes(resource("UsersFile")), replayed);
  EXPECT_EQ(UserRecords[0].currentLesson, 4);
  EXPECT_FALSE(fixture::fs::exists(resource("UsersJournal")));
  ASSERT_FALSE(KeptFilesFolder.empty());
  EXPECT_EQ(fixture::fileBytes(folder / KeptFilesFolder / "UsersJournal"), damaged);

  // One past the largest journal a save writes is not even read: a 64 GB file (sparse) starts as quickly.
  fixture::resetUserTables();
  {
    std::ofstream planted(resource("UsersJournal"), std::ios::binary);
    planted << "PelmJrn1";
  }
  fixture::fs::resize_file(resource("UsersJournal"), 64ull << 30);
  loadUsersFile();
  EXPECT_EQ(UserRecords[0].currentLesson, 4);
  EXPECT_FALSE(fixture::fs::exists(resource("UsersJournal")));
  EXPECT_EQ(fixture::fs::file_size(folder / KeptFilesFolder / "UsersJournal"), 64ull << 30);
}

using UsersFileDeathTest = UsersFileTest;

// Each halt names its file and the system's reason.
TEST_F(UsersFileDeathTest, FileFaultsEndWithTheirStopNumbers) {
  EXPECT_EXIT(loadUsersFile(), ::testing::ExitedWithCode(3255 % 250),
              "stopNumber=3255 errorHint=0 .*ResourceFiles/UsersFile: No such file or directory");
  createUsersFile("Mia", "ZuLanterns");
  fixture::fs::resize_file(resource("UsersFile"), 19 * RecordSize);
  EXPECT_EXIT(loadUsersFile(), ::testing::ExitedWithCode(3256 % 250),
              "stopNumber=3256 errorHint=0 .*ResourceFiles/UsersFile: the file ends early");
  // A save into a folder that is gone keeps nothing half-written and names its step.
  createUsersFile("Mia", "ZuLanterns");
  fixture::fs::remove_all(folder / "ResourceFiles");
  EXPECT_EXIT(setUserLesson(1, 4), ::testing::ExitedWithCode(3258 % 250),
              "stopNumber=3258 errorHint=0 .*ResourceFiles/UsersJournal: No such file or directory");
}

// A link put in place of the users file while the program runs is not followed: the save halts naming it.
TEST_F(UsersFileDeathTest, ASaveDoesNotFollowALink) {
  createUsersFile("Mia", "ZuLanterns");
  const fixture::fs::path outside = folder / "outside";
  fixture::fs::copy_file(resource("UsersFile"), outside);
  fixture::fs::remove(resource("UsersFile"));
  fixture::fs::create_symlink(outside, resource("UsersFile"));
  const std::vector<uint8_t> outsideBytes = fixture::fileBytes(outside);
  EXPECT_EXIT(setUserLesson(1, 4), ::testing::ExitedWithCode(3258 % 250),
              "stopNumber=3258 errorHint=0 .*ResourceFiles/UsersFile: Too many levels of symbolic links");
  EXPECT_EQ(fixture::fileBytes(outside), outsideBytes);
}

// A disk that takes no more while a cut TimeLine is repaired: the start halts naming the file and the
// system's reason, and the cut file stays where it was, with nothing half-written beside it.
TEST_F(UsersFileDeathTest, ARepairOnAFullDiskHaltsAndKeepsTheCutFile) {
  createUsersFile("Mia", "ZuLanterns");
  recordTrainingDayOn(46000.0, 1, 50, 4, 900.0, 3, GridStatisticsBlock{});
  fixture::fs::resize_file(resource("TimeLine"), timelineEntryOffset(0, 1) + 100);
  const std::vector<uint8_t> cut = fixture::fileBytes(resource("TimeLine"));
  const auto loadOnAFullDisk = [] {
    // Past a megabyte every write fails as on a full disk, with the system's own reason.
    constexpr rlim_t Megabyte = 1 << 20;
    const struct rlimit limit = {Megabyte, Megabyte};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
    loadUsersFile();
  };
  EXPECT_EXIT(loadOnAFullDisk(), ::testing::ExitedWithCode(3274 % 250),
              "stopNumber=3274 errorHint=0 .*ResourceFiles/TimeLine: File too large");
  EXPECT_EQ(fixture::fileBytes(resource("TimeLine")), cut);
  EXPECT_FALSE(fixture::fs::exists(resource("TimeLine.tmp")));
}

TEST_F(UsersFileDeathTest, AKeyThatNoUserBearsHalts) {
  createUsersFile("Mia", "ZuLanterns");
  EXPECT_EXIT(getUserLesson(4), ::testing::ExitedWithCode(3269 % 250), "stopNumber=3269 errorHint=4");
  EXPECT_EXIT(setUserTestSettings(11, 7, 1, 0), ::testing::ExitedWithCode(3269 % 250), "stopNumber=3269");
  EXPECT_EXIT(resetUserRecord(20), ::testing::ExitedWithCode(3270 % 250), "stopNumber=3270");
}
