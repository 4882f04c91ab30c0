// The timeline of training days: up to 100 entries per user, each the best run of one day.
#pragma once

#include <cstdint>
#include <string>

#include "users/store/user_data.h"

// Empties the 100 entries of block 0..19 and clears the record's timelineFull. Saved by the caller.
void clearTimeline(int32_t recordIndex);

// Records today's run of the user (after every block of ten answers) and saves. True only on the call
// that first takes the hundredth entry. octaveMask 0..15 selects the entry's statistics block.
bool recordTrainingDay(int32_t key, int32_t score, int32_t octaveMask, double maximumResponsTime,
                       int32_t gridSensitivity, const GridStatisticsBlock& statistics);
// The same on a given day (days since 30 December 1899).
bool recordTrainingDayOn(double today, int32_t key, int32_t score, int32_t octaveMask, double maximumResponsTime,
                         int32_t gridSensitivity, const GridStatisticsBlock& statistics);

// Entries whose date is not the empty-day date.
int32_t countTrainingDays(int32_t key);
// Entry 0..99: its best score, and its MaximumResponsTime, OctaveMask and grid sensitivity.
int32_t getTrainingDay(int32_t key, int32_t entry, double& maximumResponsTime, int32_t& octaveMask,
                       int32_t& gridSensitivity);
// Entry 0..99's date as "13-Dec-26".
std::string formatTrainingDate(int32_t key, int32_t entry);

// Block `to` becomes block `from` as it stands, entry by entry (deleting a user closes the gap).
void moveTimelineBlock(int32_t from, int32_t to);
