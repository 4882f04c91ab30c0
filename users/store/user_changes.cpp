// The operations that change a user in more than one file: the first use, resetting, adding, deleting and
// booking a run.
#include "users/store/user_changes.h"

#include <algorithm>
#include <cstring>

#include "grid/model/grid_tables.h"
#include "shell/halt.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_data.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

constexpr int32_t NoFreeSlot = 0;
constexpr int32_t FirstUserInitialLesson = 1;
static_assert(ResetStartingSensitivity == CoarsestGridSensitivity);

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

void buildCreatedRecords(std::string_view adminName, std::string_view adminPassword) {
  for (UserRecord& record : UserRecords) record = UserRecord{};
  for (auto& block : UserTimelines) {
    for (TimelineEntry& entry : block) entry = TimelineEntry{};
  }
  storeAdminPassword(adminPassword);

  UserRecord& first = UserRecords[FirstUserRecord];
  setUserRecordName(first, adminName);
  first.key = CreatedRecords[FirstUserRecord].key;
  first.tessitura = CreatedRecords[FirstUserRecord].tessitura;
  first.currentLesson = FirstUserInitialLesson;
  resetUserRecord(FirstUserRecord);
  for (int32_t i = FirstUserRecord + 1; i < UserRecordCount; ++i) {
    UserRecord& record = UserRecords[i];
    record.key = CreatedRecords[i].key;
    record.tessitura = CreatedRecords[i].tessitura;
    resetUserRecord(i);
  }
}

}  // namespace

// The tables are built while TimeLine is not backed, so that emptying the timelines changes only the heads
// in memory; the new files are then written whole from them.
void createUsersFile(std::string_view adminName, std::string_view adminPassword) {
  beginNewUserFiles();
  buildCreatedRecords(adminName, adminPassword);
  writeNewUserFiles();
  UsedUserIds = 1 << CreatedRecords[FirstUserRecord].key;
}

void resetUserRecord(int32_t recordIndex) {
  if (recordIndex < 0 || recordIndex >= UserRecordCount) haltWithStop(recordIndex, RecordIndexStop);
  UserRecord& record = UserRecords[recordIndex];
  for (int32_t n = FirstStatisticNote; n <= LastLabelledNote; ++n) {
    NoteStatistic& note = noteStatisticOf(record, n);
    const std::string_view label = NoteNameTable[n];
    note.labelLength = static_cast<uint8_t>(std::min<size_t>(label.size(), NoteLabelCapacity));
    std::memcpy(note.label, label.data(), note.labelLength);
    note.notes = note.blocks = note.hits = note.band = 0;
    note.squaredLogSum = note.frequencySum = note.logSum = 0.0;
  }
  for (int32_t r = 0; r < RhythmStatisticCount; ++r) {
    RhythmStatistic& rhythm = record.rhythmStatistics[r];
    uint8_t pad[sizeof rhythm.pad];
    std::memcpy(pad, rhythm.pad, sizeof pad);
    rhythm = RhythmStatistic{};
    rhythm.index = r;
    std::memcpy(rhythm.pad, pad, sizeof pad);
  }
  record.octaveMask = ResetOctaveMask;
  record.startingGridSensitivity = ResetStartingSensitivity;
  record.distanceTest = 0;
  clearTimeline(recordIndex);
}

// Only the six user slots are searched: a free key in a fixed record would give a user that
// userIndexOf cannot find. The user, its tessitura and its cleared scores are saved as one change.
int32_t addUser(std::string_view name, int32_t tessitura) {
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
  record.tessitura = tessitura;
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
  if (isUserKey(key)) clearScoreEntries(key);
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) {
    LessonScoreRecord& record = lessonScoreRecord(L);
    if (record.leaderKey == key) electLeader(record);
  }
  // One change: the record, the timelines and the scores last together.
  saveUsersFile();
  return true;
}

void bookRun(int32_t lesson, int32_t key, int32_t tessitura, int32_t score) {
  keepScore(lesson, key, tessitura, score);
  saveUsersFile();
}
