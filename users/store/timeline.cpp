// The timeline of training days: its entries in memory (heads) and their changes staged for TimeLine.
#include "users/store/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/clock.h"
#include "shell/halt.h"
#include "users/store/user_files.h"

namespace {

constexpr int32_t NoEntry = TimelineEntryCount;  // the timeline is full
constexpr int32_t LastEntry = TimelineEntryCount - 1;

// Month texts of formatTrainingDate, months 1..12.
constexpr const char* MonthTexts[] = {
    "-Jan-", "-Feb-", "-Mar-", "-Apr-", "-May-", "-Jun-",  // 1..6
    "-Jul-", "-Aug-", "-Sep-", "-Oct-", "-Nov-", "-Dec-",  // 7..12
};
static_assert(std::size(MonthTexts) == 12);
// Dates that can be split into a calendar day: 1 January 100 to 31 December 9999.
constexpr double EarliestFormattedDate = -657434.0;
constexpr double LatestFormattedDate = 2958465.0;
constexpr long long SerialDaysBefore1970 = 25569;  // 1 January 1970 as days since 30 December 1899
constexpr size_t YearDigitsShown = 2;

// Two whole entries: the one being built and the one it replaces.
struct TimelineWork {
  uint8_t entry[layout::TimelineEntrySize];
  uint8_t previous[layout::TimelineEntrySize];
};
TimelineWork Work;

int32_t blockOfKey(int32_t key) {
  const int32_t block = userIndexOf(key);
  if (block == NoUserIndex) haltWithStop(key, TimelineArgumentStop);
  return block;
}

void checkEntryIndex(int32_t entry) {
  if (entry < 0 || entry >= TimelineEntryCount) haltWithStop(entry, TimelineArgumentStop);
}

// Emptying keeps the entry's pad bytes, in its head and in every statistics block.
void emptyTimelineEntry(int32_t block, int32_t entry) {
  TimelineEntry& head = UserTimelines[block][entry];
  head.date = EmptyDayDate;
  head.bestScore = 0;
  head.maximumResponsTime = 0.0;
  head.octaveMask = 0;
  head.gridSensitivity = 0;
  if (!timelineIsBacked()) return;

  const uint64_t offset = timelineEntryOffset(block, entry);
  readStagedTimeline(offset, Work.previous, layout::TimelineEntrySize);
  std::memcpy(Work.entry, Work.previous, layout::TimelineEntrySize);
  encodeTimelineEntryHead(head, Work.entry);
  for (int32_t m = 0; m < OctaveMaskCount; ++m) {
    uint8_t* statistics = Work.entry + layout::EntryGridStatisticsOffset + m * layout::GridStatisticsBlockSize;
    std::memset(statistics, 0, layout::GridStatisticsFlagOffset + 1);  // the counters and the flag byte
  }
  stageTimelineChange(offset, Work.previous, Work.entry, layout::TimelineEntrySize);
}

void copyTimelineEntry(int32_t toBlock, int32_t toEntry, int32_t fromBlock, int32_t fromEntry) {
  UserTimelines[toBlock][toEntry] = UserTimelines[fromBlock][fromEntry];
  if (!timelineIsBacked()) return;
  readStagedTimeline(timelineEntryOffset(fromBlock, fromEntry), Work.entry, layout::TimelineEntrySize);
  const uint64_t offset = timelineEntryOffset(toBlock, toEntry);
  readStagedTimeline(offset, Work.previous, layout::TimelineEntrySize);
  stageTimelineChange(offset, Work.previous, Work.entry, layout::TimelineEntrySize);
}

// The entry's head as it stands in memory, and optionally one statistics block, into the file.
void stageEntryWrite(int32_t block, int32_t entry, int32_t octaveMask, const GridStatisticsBlock* statistics) {
  if (!timelineIsBacked()) return;
  const uint64_t offset = timelineEntryOffset(block, entry);
  readStagedTimeline(offset, Work.previous, layout::EntryHeadSize);
  encodeTimelineEntryHead(UserTimelines[block][entry], Work.entry);
  stageTimelineChange(offset, Work.previous, Work.entry, layout::EntryHeadSize);
  if (statistics == nullptr) return;

  const uint64_t blockOffset = offset + layout::EntryGridStatisticsOffset + octaveMask * layout::GridStatisticsBlockSize;
  readStagedTimeline(blockOffset, Work.previous, layout::GridStatisticsBlockSize);
  encodeGridStatisticsBlock(*statistics, Work.entry);
  stageTimelineChange(blockOffset, Work.previous, Work.entry, layout::GridStatisticsBlockSize);
}

int32_t findEntryDated(int32_t block, double date) {
  for (int32_t e = 0; e < TimelineEntryCount; ++e) {
    if (UserTimelines[block][e].date == date) return e;
  }
  return NoEntry;
}

// Entries 1..99 move down by one, dropping the oldest day; the last entry is emptied. Each entry is read
// once: it is the new content of the entry below it and the old content of its own.
void dropOldestDay(int32_t block) {
  for (int32_t e = 0; e < LastEntry; ++e) UserTimelines[block][e] = UserTimelines[block][e + 1];
  if (timelineIsBacked()) {
    uint8_t* below = Work.previous;
    uint8_t* above = Work.entry;
    readStagedTimeline(timelineEntryOffset(block, 0), below, layout::TimelineEntrySize);
    for (int32_t e = 0; e < LastEntry; ++e) {
      readStagedTimeline(timelineEntryOffset(block, e + 1), above, layout::TimelineEntrySize);
      stageTimelineChange(timelineEntryOffset(block, e), below, above, layout::TimelineEntrySize);
      std::swap(below, above);
    }
  }
  emptyTimelineEntry(block, LastEntry);
}

struct CalendarDay {
  long long year;
  int32_t month;
  int32_t day;
};

// Howard Hinnant's civil_from_days on days since 1 January 1970.
CalendarDay calendarDayOf(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  const int32_t day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int32_t month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

void clearTimeline(int32_t recordIndex) {
  if (recordIndex < 0 || recordIndex >= UserRecordCount) haltWithStop(recordIndex, RecordIndexStop);
  UserRecords[recordIndex].timelineFull = 0;
  for (int32_t e = 0; e < TimelineEntryCount; ++e) emptyTimelineEntry(recordIndex, e);
}

void moveTimelineBlock(int32_t from, int32_t to) {
  if (from < 0 || from >= UserRecordCount) haltWithStop(from, RecordIndexStop);
  if (to < 0 || to >= UserRecordCount) haltWithStop(to, RecordIndexStop);
  for (int32_t e = 0; e < TimelineEntryCount; ++e) copyTimelineEntry(to, e, from, e);
}

bool recordTrainingDay(int32_t key, int32_t score, int32_t octaveMask, double maximumResponsTime,
                       int32_t gridSensitivity, const GridStatisticsBlock& statistics) {
  return recordTrainingDayOn(platform::localDateSerial(), key, score, octaveMask, maximumResponsTime, gridSensitivity,
                             statistics);
}

// The flag of the hundredth day and the day itself are saved together, so that a crash cannot keep one
// without the other.
bool recordTrainingDayOn(double today, int32_t key, int32_t score, int32_t octaveMask, double maximumResponsTime,
                         int32_t gridSensitivity, const GridStatisticsBlock& statistics) {
  if (octaveMask < 0 || octaveMask >= OctaveMaskCount) haltWithStop(octaveMask, TimelineArgumentStop);
  const int32_t block = blockOfKey(key);
  bool result = false;
  int32_t entry = findEntryDated(block, today);
  if (entry == NoEntry) entry = findEntryDated(block, EmptyDayDate);
  if (entry == LastEntry && UserRecords[block].timelineFull == 0) {
    result = true;
    UserRecords[block].timelineFull = 1;
  }
  if (entry == NoEntry) {
    dropOldestDay(block);
    entry = LastEntry;
  }

  TimelineEntry& head = UserTimelines[block][entry];
  head.date = today;
  // An equal score replaces the stored run: the later run of the day wins the tie.
  const bool better = head.bestScore <= score;
  if (better) {
    head.bestScore = score;
    head.maximumResponsTime = maximumResponsTime;
    head.octaveMask = octaveMask;
    head.gridSensitivity = gridSensitivity;
  }
  stageEntryWrite(block, entry, octaveMask, better ? &statistics : nullptr);
  saveUsersFile();
  return result;
}

int32_t countTrainingDays(int32_t key) {
  const int32_t block = blockOfKey(key);
  int32_t count = 0;
  for (const TimelineEntry& entry : UserTimelines[block]) {
    if (entry.date != EmptyDayDate) ++count;
  }
  return count;
}

int32_t getTrainingDay(int32_t key, int32_t entry, double& maximumResponsTime, int32_t& octaveMask,
                       int32_t& gridSensitivity) {
  const int32_t block = blockOfKey(key);
  checkEntryIndex(entry);
  const TimelineEntry& day = UserTimelines[block][entry];
  maximumResponsTime = day.maximumResponsTime;
  octaveMask = day.octaveMask;
  gridSensitivity = day.gridSensitivity;
  return day.bestScore;
}

// A date that is no calendar day (damaged in the file) shows as the empty-day date.
std::string formatTrainingDate(int32_t key, int32_t entry) {
  const int32_t block = blockOfKey(key);
  checkEntryIndex(entry);
  double date = UserTimelines[block][entry].date;
  if (!(date >= EarliestFormattedDate && date <= LatestFormattedDate)) date = EmptyDayDate;
  const CalendarDay day = calendarDayOf(static_cast<long long>(std::floor(date)) - SerialDaysBefore1970);
  const std::string year = std::to_string(day.year);
  const size_t shown = std::min(year.size(), YearDigitsShown);
  return std::to_string(day.day) + MonthTexts[day.month - 1] + year.substr(year.size() - shown);
}
