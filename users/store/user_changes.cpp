// Adding and deleting users.
#include "users/store/user_changes.h"

#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

namespace {

constexpr int32_t NewUserLesson = 1;
constexpr int32_t NoFreeSlot = 0;

// The key's score entries in all four lessons back to those of a new file (the pad bytes stay).
void clearScoreEntries(int32_t key) {
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) {
    ScoreEntry& entry = lessonScoreRecord(L).entries[key - FirstUserKey];
    entry.skipIntro = 0;
    entry.bestScore = 0;
    entry.tessitura = NoTessitura;
  }
}

// A slot freed by a deleted user still holds that user's answer statistics.
void clearGridStatistics(UserRecord& record) {
  for (GridStatisticsBlock& block : record.gridStatistics) {
    for (AreaStatistic& area : block.areas) area = AreaStatistic{};
    block.flag = 0;
  }
}

void emptyUserRecord(int32_t index) {
  setUserRecordName(UserRecords[index], "");
  UserRecords[index].key = FreeSlotKey;
  resetUserRecord(index);
}

// The remaining user with the highest best score leads, the lowest key on a tie; nobody when no best
// score is above 0.
void electLeader(LessonScoreRecord& record) {
  int32_t best = 0;
  for (int32_t id = FirstUserKey; id <= LastUserKey; ++id) {
    const ScoreEntry& entry = record.entries[id - FirstUserKey];
    if (entry.bestScore > best) {
      best = entry.bestScore;
      record.highScore = best;
      record.leaderKey = id;
      record.leaderTessitura = entry.tessitura;
    }
  }
  if (best == 0) {
    record.highScore = 0;
    record.leaderKey = 0;
    record.leaderTessitura = NoTessitura;
  }
}

bool isUserKey(int32_t key) { return key >= FirstUserKey && key <= LastUserKey; }

}  // namespace

// Only the six user slots are searched: a free key in a fixed record would give a user that
// userIndexOf cannot find.
int32_t addUser(std::string_view name) {
  int32_t slot = NoUserIndex;
  for (int32_t i = 0; i < UserSlotCount && slot == NoUserIndex; ++i) {
    if (UserRecords[i].key == FreeSlotKey) slot = i;
  }
  if (slot == NoUserIndex) return NoFreeSlot;

  int32_t key = LastUserKey;
  for (int32_t k = FirstUserKey; k <= LastUserKey; ++k) {
    if ((UsedUserIds & (1 << k)) == 0) {
      key = k;
      break;
    }
  }
  UserRecord& record = UserRecords[slot];
  setUserRecordName(record, name);
  record.key = key;
  record.currentLesson = NewUserLesson;
  clearScoreEntries(key);
  resetUserRecord(slot);
  clearGridStatistics(record);
  UsedUserIds |= 1 << key;
  saveUsersFile();
  return key;
}

bool deleteUser(int32_t key) {
  const int32_t index = userIndexOf(key);
  if (index == NoUserIndex || index >= UserSlotCount) return false;

  emptyUserRecord(index);
  if (isUserKey(key)) UsedUserIds &= ~(1 << key);
  constexpr int32_t LastSlot = UserSlotCount - 1;
  if (index < LastSlot) {
    // The last step copies the first reserved record into the last slot, which is then emptied.
    for (int32_t j = index; j <= LastSlot; ++j) UserRecords[j] = UserRecords[j + 1];
    for (int32_t j = index; j < LastSlot; ++j) moveTimelineBlock(j + 1, j);
    emptyUserRecord(LastSlot);
  }
  saveUsersFile();

  if (isUserKey(key)) clearScoreEntries(key);
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) {
    LessonScoreRecord& record = lessonScoreRecord(L);
    if (record.leaderKey == key) electLeader(record);
  }
  saveScoreFile();
  return true;
}
