// The timeline: training days recorded by table, the hundredth and the 101st day, the bytes of the
// changed entries in TimeLine, and the day texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/clock.h"
#include "tests/users/store/user_files_fixture.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

constexpr double FirstDay = 46000.0;
constexpr size_t EntrySize = 145344;
constexpr size_t BlockSize = 9082;

// Statistics told apart by a seed.
GridStatisticsBlock statisticsOf(int seed) {
  GridStatisticsBlock block{};
  block.areas[seed % 1135] = {static_cast<int16_t>(seed), 1, 2, 3};
  block.areas[(seed * 7 + 3) % 1135].answers = static_cast<int16_t>(seed + 1);
  return block;
}

std::vector<uint8_t> encoded(const GridStatisticsBlock& block) {
  std::vector<uint8_t> bytes(BlockSize);
  encodeGridStatisticsBlock(block, bytes.data());
  return bytes;
}

// A used entry as a whole rewrite would write it: the head, one statistics block, zeros elsewhere.
std::vector<uint8_t> entryBytes(double date, int32_t score, double time, int32_t mask, int32_t sensitivity,
                                const GridStatisticsBlock& statistics) {
  std::vector<uint8_t> bytes(EntrySize, 0);
  TimelineEntry head{};
  head.date = date;
  head.bestScore = score;
  head.maximumResponsTime = time;
  head.octaveMask = mask;
  head.gridSensitivity = sensitivity;
  encodeTimelineEntryHead(head, bytes.data());
  const std::vector<uint8_t> block = encoded(statistics);
  std::copy(block.begin(), block.end(), bytes.begin() + 32 + static_cast<ptrdiff_t>(mask) * BlockSize);
  return bytes;
}

}  // namespace

class TimelineTest : public UserFilesTest {
 protected:
  void SetUp() override {
    UserFilesTest::SetUp();
    createUsersFile("Mia", "ZuLanterns");
  }
  std::vector<uint8_t> fileBlock(int32_t entry, int32_t mask) const {
    return fixture::fileBytes(resource("TimeLine"), timelineEntryOffset(0, entry) + 32 + static_cast<size_t>(mask) * BlockSize,
                              BlockSize);
  }
};

TEST_F(TimelineTest, RecordTrainingDayByTable) {
  struct Step {
    double day;
    int32_t score, mask;
    double time;
    int32_t sensitivity;
    int32_t entry;  // where the day lands
    int32_t keptScore, keptMask;
    double keptTime;
    int32_t days;
  };
  const Step steps[] = {
      {FirstDay, 100, 7, 3000.0, 4, 0, 100, 7, 3000.0, 1},          // the first day goes to entry 0
      {FirstDay, 80, 3, 2000.0, 6, 0, 100, 7, 3000.0, 1},           // lower the same day: kept as it was
      {FirstDay, 100, 5, 2500.0, 5, 0, 100, 5, 2500.0, 1},          // equal: the later run wins
      {FirstDay, 140, 7, 1800.0, 8, 0, 140, 7, 1800.0, 1},          // higher
      {FirstDay + 1, 10, 1, 500.0, 1, 1, 10, 1, 500.0, 2},          // a new day takes the next entry
      {FirstDay + 1, 0, 2, 400.0, 1, 1, 10, 1, 500.0, 2},           // lower again
  };
  int seed = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(seed);
    EXPECT_FALSE(recordTrainingDayOn(s.day, 1, s.score, s.mask, s.time, s.sensitivity, statisticsOf(seed)));
    double time = 0;
    int32_t mask = 0, sensitivity = 0;
    EXPECT_EQ(getTrainingDay(1, s.entry, time, mask, sensitivity), s.keptScore);
    EXPECT_EQ(mask, s.keptMask);
    EXPECT_EQ(time, s.keptTime);
    EXPECT_EQ(UserTimelines[0][s.entry].date, s.day);
    EXPECT_EQ(countTrainingDays(1), s.days);
    ++seed;
  }
  // Each better run wrote its own mask's block; the block of the earlier best run's mask stays.
  EXPECT_EQ(fileBlock(0, 7), encoded(statisticsOf(4)));
  EXPECT_EQ(fileBlock(0, 5), encoded(statisticsOf(3)));
  EXPECT_EQ(fileBlock(0, 3), encoded(GridStatisticsBlock{}));
  EXPECT_EQ(fileBlock(1, 1), encoded(statisticsOf(5)));
  EXPECT_EQ(fileBlock(1, 2), encoded(GridStatisticsBlock{}));

  // What is in memory is what a load reads back.
  TimelineEntry before[TimelineEntryCount];
  std::memcpy(before, UserTimelines[0], sizeof before);
  fixture::resetUserTables();
  loadUsersFile();
  EXPECT_EQ(std::memcmp(before, UserTimelines[0], sizeof before), 0);
}

TEST_F(TimelineTest, HundredthDayOnceAndThe101stDropsTheOldest) {
  for (int d = 1; d <= 99; ++d) {
    ASSERT_FALSE(recordTrainingDayOn(FirstDay + d, 1, d, d % 16, 10.0 * d, d % 12 + 1, statisticsOf(d))) << d;
  }
  EXPECT_TRUE(recordTrainingDayOn(FirstDay + 100, 1, 100, 100 % 16, 1000.0, 5, statisticsOf(100)));
  EXPECT_EQ(UserRecords[0].timelineFull, 1);
  EXPECT_FALSE(recordTrainingDayOn(FirstDay + 100, 1, 100, 100 % 16, 1000.0, 5, statisticsOf(100)));
  EXPECT_EQ(countTrainingDays(1), 100);
  EXPECT_FALSE(recordTrainingDayOn(FirstDay + 101, 1, 101, 101 % 16, 1010.0, 6, statisticsOf(101)));
  EXPECT_EQ(countTrainingDays(1), 100);
  EXPECT_EQ(UserRecords[0].timelineFull, 1);

  // Block 0 holds days 2..101, each entry exactly as a whole rewrite would have written it.
  const std::vector<uint8_t> block =
      fixture::fileBytes(resource("TimeLine"), timelineEntryOffset(0, 0), 100 * EntrySize);
  for (int e = 0; e < 100; ++e) {
    const int d = e + 2;
    const std::vector<uint8_t> expected =
        entryBytes(FirstDay + d, d, 10.0 * d, d % 16, d == 101 ? 6 : (d == 100 ? 5 : d % 12 + 1), statisticsOf(d));
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), block.begin() + static_cast<ptrdiff_t>(e) * EntrySize))
        << "entry " << e;
  }
  EXPECT_FALSE(fixture::fs::exists(resource("UsersJournal")));
}

TEST_F(TimelineTest, AClockOnTheEmptyDayDateKeepsTheEntryEmpty) {
  recordTrainingDayOn(EmptyDayDate, 1, 30, 7, 100.0, 2, statisticsOf(1));
  EXPECT_EQ(countTrainingDays(1), 0);
  recordTrainingDayOn(FirstDay, 1, 20, 7, 100.0, 2, statisticsOf(2));
  EXPECT_EQ(UserTimelines[0][0].date, FirstDay);
  EXPECT_EQ(UserTimelines[0][0].bestScore, 30);  // the lower score of the new day kept the entry's run
}

TEST_F(TimelineTest, TodayIsTheLocalDate) {
  recordTrainingDay(1, 5, 7, 100.0, 1, statisticsOf(1));
  EXPECT_EQ(UserTimelines[0][0].date, platform::localDateSerial());
}

TEST_F(TimelineTest, DayTexts) {
  struct Case { double date; const char* text; };
  const Case cases[] = {
      {36651.0, "5-May-00"},
      {platform::dateSerial(2026, 12, 13), "13-Dec-26"},
      {platform::dateSerial(2024, 2, 29), "29-Feb-24"},
      {platform::dateSerial(2019, 1, 1), "1-Jan-19"},
      {1.0, "31-Dec-99"},
      {std::numeric_limits<double>::quiet_NaN(), "5-May-00"},  // damaged dates read as the empty day
      {1e300, "5-May-00"},
  };
  int e = 0;
  for (const Case& c : cases) {
    UserTimelines[0][e].date = c.date;
    EXPECT_EQ(formatTrainingDate(1, e), c.text) << c.date;
    ++e;
  }
}

using TimelineDeathTest = TimelineTest;

TEST_F(TimelineDeathTest, ArgumentsOutsideTheirTablesHalt) {
  const GridStatisticsBlock none{};
  EXPECT_EXIT(recordTrainingDayOn(FirstDay, 1, 1, 16, 0.0, 1, none), ::testing::ExitedWithCode(3271 % 250),
              "stopNumber=3271 errorHint=16");
  EXPECT_EXIT(recordTrainingDayOn(FirstDay, 3, 1, 7, 0.0, 1, none), ::testing::ExitedWithCode(3271 % 250),
              "stopNumber=3271 errorHint=3");
  double time;
  int32_t mask, sensitivity;
  EXPECT_EXIT(getTrainingDay(1, 100, time, mask, sensitivity), ::testing::ExitedWithCode(3271 % 250),
              "stopNumber=3271 errorHint=100");
}
