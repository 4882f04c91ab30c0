// The Pelmora Test's answer statistics: counting by table, separate blocks per OctaveMask, clearing,
// and no writes without a current user.
#include <gtest/gtest.h>

#include "test/answer_statistics.h"
#include "users/store/user_data.h"

namespace {

// Records 0 and 1 hold users 1 and 4; the current user is key 4.
void twoUsers() {
  for (UserRecord& record : UserRecords) record = UserRecord{};
  UserRecords[0].key = 1;
  UserRecords[1].key = 4;
  CurrentUser = 4;
}

const AreaStatistic& areaOf(int32_t record, int32_t mask, int32_t area) {
  return UserRecords[record].gridStatistics[mask].areas[area - 1];
}

}  // namespace

TEST(AnswerStatistics, CountsByTable) {
  twoUsers();
  struct Answer { int32_t target, answer; bool timedOut; };
  const Answer answers[] = {
      {60, 60, false},    // correct
      {60, 61, false},    // above
      {60, 58, false},    // below
      {60, 1, true},      // a time-out counts only as a time-out
      {60, 1136, true},
      {70, 0, false},     // below the grid counts as below
      {70, 1, false},     // no area counts as below
      {70, 1136, false},  // above the grid counts as above
  };
  for (const Answer& a : answers) countGridAnswer(7, a.target, a.answer, a.timedOut, 5, false);
  const AreaStatistic expected60{5, 1, 1, 2};
  const AreaStatistic expected70{3, 1, 2, 0};
  const AreaStatistic& got60 = areaOf(1, 7, 60);
  const AreaStatistic& got70 = areaOf(1, 7, 70);
  EXPECT_EQ(std::make_tuple(got60.answers, got60.above, got60.below, got60.timeOuts),
            std::make_tuple(expected60.answers, expected60.above, expected60.below, expected60.timeOuts));
  EXPECT_EQ(std::make_tuple(got70.answers, got70.above, got70.below, got70.timeOuts),
            std::make_tuple(expected70.answers, expected70.above, expected70.below, expected70.timeOuts));
  EXPECT_EQ(areaOf(0, 7, 60).answers, 0);  // the other user's block is untouched
  EXPECT_EQ(areaOf(1, 6, 60).answers, 0);  // and so is another mask's
}

TEST(AnswerStatistics, ClearingAMaskLeavesTheOthersAndTheFlag) {
  twoUsers();
  countGridAnswer(3, 1135, 1135, false, 12, true);
  countGridAnswer(15, 2, 3, false, 1, false);
  UserRecords[1].gridStatistics[3].flag = 9;
  clearGridStatistics(3);
  EXPECT_EQ(areaOf(1, 3, 1135).answers, 0);
  EXPECT_EQ(UserRecords[1].gridStatistics[3].flag, 9);
  EXPECT_EQ(areaOf(1, 15, 2).above, 1);
  // A new run with the same mask starts from zero.
  countGridAnswer(3, 1135, 1134, false, 12, false);
  EXPECT_EQ(areaOf(1, 3, 1135).answers, 1);
  EXPECT_EQ(areaOf(1, 3, 1135).below, 1);
}

TEST(AnswerStatistics, NoCurrentUserNoCount) {
  twoUsers();
  CurrentUser = 9;
  countGridAnswer(7, 60, 60, false, 5, false);
  clearGridStatistics(7);
  for (const UserRecord& record : UserRecords) EXPECT_EQ(record.gridStatistics[7].areas[59].answers, 0);
}

TEST(AnswerStatisticsDeathTest, MasksAndTargetsOutsideTheirTablesHalt) {
  twoUsers();
  EXPECT_EXIT(countGridAnswer(16, 60, 60, false, 5, false), ::testing::ExitedWithCode(18747 % 250),
              "stopNumber=18747 errorHint=16");
  EXPECT_EXIT(countGridAnswer(7, 1136, 60, false, 5, false), ::testing::ExitedWithCode(18747 % 250),
              "stopNumber=18747 errorHint=1136");
  EXPECT_EXIT(clearGridStatistics(-1), ::testing::ExitedWithCode(18747 % 250), "stopNumber=18747");
}
