// The Pelmora Test's per-area answer statistics.
#include "test/answer_statistics.h"

#include "shell/halt.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

namespace {

// The current user's block of a mask 0..15; null when CurrentUser names no user.
GridStatisticsBlock* currentUserBlock(int32_t mask) {
  if (mask < 0 || mask >= OctaveMaskCount) haltWithStop(mask, AnswerStatisticsStop);
  const int32_t index = userIndexOf(CurrentUser);
  if (index == NoUserIndex) return nullptr;
  return &UserRecords[index].gridStatistics[mask];
}

}  // namespace

void clearGridStatistics(int32_t mask) {
  GridStatisticsBlock* block = currentUserBlock(mask);
  if (block == nullptr) return;
  for (AreaStatistic& area : block->areas) area = AreaStatistic{};
}

// Areas compare by number: an answer on 0 (below the grid) or 1 (no area) counts as below, one on 1136
// (above the grid) as above.
void countGridAnswer(int32_t mask, int32_t target, int32_t answer, bool timedOut, int32_t /*sensitivity*/,
                     bool /*blockEnd*/) {
  if (target < FirstStatisticArea || target >= FirstStatisticArea + StatisticAreaCount) {
    haltWithStop(target, AnswerStatisticsStop);
  }
  GridStatisticsBlock* block = currentUserBlock(mask);
  if (block == nullptr) return;
  AreaStatistic& area = block->areas[target - FirstStatisticArea];
  ++area.answers;
  if (timedOut) {
    ++area.timeOuts;
  } else if (target < answer) {
    ++area.above;
  } else if (target > answer) {
    ++area.below;
  }
}
