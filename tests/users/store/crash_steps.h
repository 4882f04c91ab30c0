// The steps that the crash test's saver process runs and that the test checks: shared by both sides.
#pragma once

#include <cstdint>
#include <string_view>

#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_data.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace crash {

inline constexpr double FirstDay = 46000.0;
inline constexpr int32_t Key = 2;
inline constexpr int32_t Block = 1;

inline GridStatisticsBlock statisticsOfDay(int day) {
  GridStatisticsBlock block{};
  for (int a = 0; a < 40; ++a) {
    block.areas[(day * 13 + a * 29) % 1135] = {static_cast<int16_t>(day), 1, 2, static_cast<int16_t>(a)};
  }
  return block;
}

// The step number is kept in a counter of the user's singing statistics.
inline int32_t& stepCounter() { return UserRecords[Block].noteStatistics[0].notes; }

// The second half of step n, after its statistics counter was saved (UsersFile alone): a new training day
// on a full timeline, which moves all 100 entries (both files through the journal).
inline void recordDay(int n) { recordTrainingDayOn(FirstDay + n, Key, n, n % 16, n, n % 12 + 1, statisticsOfDay(n)); }

// The start as the initialisation screen runs it: a users file that is no users file is kept aside with its
// set for a first use; otherwise the files are loaded (and repaired). True when they were loaded.
inline bool startProgram() {
  if (!usersFileIsUsable()) {
    keepUnusableUserFiles();
    return false;
  }
  loadUsersFile();
  loadScoreFile();
  return true;
}

// "Add" on the user management screen: the name with the new-user menu's tessitura.
inline constexpr char AddedName[] = "Zed";
inline constexpr int32_t AddedTessitura = LowTessitura;
inline int32_t addUserAsTheScreenDoes(std::string_view name, int32_t tessitura) { return addUser(name, tessitura); }

// The end of Bo's run as the score overview books it: his last answers counted into his statistics, not yet
// saved, then his score of lesson 2, above the admin's lead there.
inline constexpr int32_t BookedLesson = 2;
inline constexpr int32_t BookedScore = 600;
inline constexpr int32_t BookedMask = 15;
inline constexpr int32_t BookedArea = 77;
inline constexpr int16_t BookedAnswers = 3;
inline AreaStatistic& bookedAreaStatistic() { return UserRecords[Block].gridStatistics[BookedMask].areas[BookedArea]; }
inline void bookRunAsTheScoreOverviewDoes() {
  bookedAreaStatistic().answers += BookedAnswers;
  bookRun(BookedLesson, Key, MediumTessitura, BookedScore);
}

}  // namespace crash
