// The Pelmora Test's per-area answer statistics of the current user, one block per OctaveMask, kept in
// the user's record of the users file (saved with it).
#pragma once

#include <cstdint>

// A new check of the answer statistics: an OctaveMask or target area outside its table.
inline constexpr int32_t AnswerStatisticsStop = 18747;

// Sets the four counts of every area of the current user's block `mask` to 0 (flag and pad stay).
// Nothing happens when CurrentUser belongs to no user.
void clearGridStatistics(int32_t mask);
// Counts one answer in the target's AreaStatistic of the current user's block `mask`: an answer, then a
// time-out, or above/below by area number. sensitivity and blockEnd are not used.
void countGridAnswer(int32_t mask, int32_t target, int32_t answer, bool timedOut, int32_t sensitivity, bool blockEnd);
