// The user operations on the records of the users file: per-user settings, the admin password check and
// the choice of the current user. The file itself is saved by the user files unit.
#include "users/store/users_file.h"

#include <sodium.h>

#include "shell/halt.h"
#include "users/store/admin_password.h"
#include "users/store/password_scrambler.h"
#include "users/store/user_files.h"

namespace {

UserRecord& recordOfKey(int32_t key) {
  const int32_t index = userIndexOf(key);
  if (index == NoUserIndex) haltWithStop(key, UnknownUserKeyStop);
  return UserRecords[index];
}

}  // namespace

bool setUserTessitura(int32_t key, int32_t tessitura) {
  const int32_t index = userIndexOf(key);
  if (index == NoUserIndex) return false;
  UserRecords[index].tessitura = tessitura;
  saveUsersFile();
  return true;
}

int32_t getUserLesson(int32_t key) { return recordOfKey(key).currentLesson; }

void setUserLesson(int32_t key, int32_t lesson) {
  recordOfKey(key).currentLesson = lesson;
  saveUsersFile();
}

void getUserTestSettings(int32_t key, int32_t& octaveMask, int32_t& startingGridSensitivity, uint8_t& distanceTest) {
  const UserRecord& record = recordOfKey(key);
  octaveMask = record.octaveMask;
  startingGridSensitivity = record.startingGridSensitivity;
  distanceTest = record.distanceTest;
}

void setUserTestSettings(int32_t key, int32_t octaveMask, int32_t startingGridSensitivity, uint8_t distanceTest) {
  UserRecord& record = recordOfKey(key);
  record.octaveMask = octaveMask;
  record.startingGridSensitivity = startingGridSensitivity;
  record.distanceTest = distanceTest;
  saveUsersFile();
}

void setTimelineFull(int32_t key, uint8_t flag) {
  recordOfKey(key).timelineFull = flag;
  saveUsersFile();
}

void storeAdminPassword(std::string_view adminPassword) {
  UserRecord& record = UserRecords[AdminPasswordRecord];
  std::string stored = scramblePassword(hashAdminPassword(adminPassword));
  setUserRecordName(record, stored);
  record.reserved[AdminHashCostByte] = CurrentHashCost;
  sodium_memzero(stored.data(), stored.size());
}

// A hash of an older cost is made anew at the current one once the password is known to be right, so that
// only the first check of an older file takes that cost's time.
bool verifyAdminPassword(std::string_view typedPassword) {
  const UserRecord& record = UserRecords[AdminPasswordRecord];
  if (record.nameLength != StoredAdminPasswordSize) return false;
  const uint8_t cost = record.reserved[AdminHashCostByte];
  std::string stored = scramblePassword(std::string_view(record.name, StoredAdminPasswordSize));
  const bool matches = adminPasswordMatches(stored, typedPassword, cost);
  sodium_memzero(stored.data(), stored.size());
  if (matches && cost != CurrentHashCost) {
    storeAdminPassword(typedPassword);
    saveUsersFile();
  }
  return matches;
}

void chooseUser(int32_t recordIndex) {
  if (recordIndex < 0 || recordIndex >= UserSlotCount) haltWithStop(recordIndex, RecordIndexStop);
  const UserRecord& record = UserRecords[recordIndex];
  CurrentUserIndex = recordIndex;
  CurrentUser = record.key;
  CurrentUserName = userRecordName(record);
  CurrentTessitura = record.tessitura;
}
