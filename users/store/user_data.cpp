// Global state of the user store.
#include "users/store/user_data.h"

#include <iterator>

#include "shell/halt.h"

// Indexed by tessitura number, so TessituraNames[HighTessitura] is "high" and NoTessitura (0)
// shows as the empty string.
const char* const TessituraNames[TessituraCount] = {
    "",        // none set
    "low",     // 1
    "medium",  // 2
    "high",    // 3
};
static_assert(std::size(TessituraNames) == TessituraCount);

// Lesson L is at index L - 1; newLessonScoreRecord copies these, so a new lesson 4 record starts
// with reference score 1220.
const int32_t LessonReferenceScores[LessonCount] = {
    400,   // lesson 1
    680,   // lesson 2
    680,   // lesson 3
    1220,  // lesson 4
};
static_assert(std::size(LessonReferenceScores) == LessonCount);

// Record index to key and tessitura for createUsersFile: key 0 marks slots 1..5 free for addUser,
// and record 0's key 1 becomes UsedUserIds' only set bit.
const CreatedRecord CreatedRecords[UserRecordCount] = {
    {1, HighTessitura},  // 0: the first user, named after the admin
    {0, 0},              // 1: free
    {0, 0},              // 2: free
    {0, 0},              // 3: free
    {0, 0},              // 4: free
    {0, 0},              // 5: free
    {20, 0},             // 6: reserved
    {20, 0},             // 7: reserved
    {20, 0},             // 8: reserved
    {20, 0},             // 9: reserved
    {11, 0},             // 10: the admin password
    {12, 0},             // 11: reserved
    {13, 0},             // 12: reserved
    {14, 0},             // 13: reserved
    {15, 0},             // 14: reserved
    {16, HighTessitura}, // 15: reserved
    {17, HighTessitura}, // 16: reserved
    {18, HighTessitura}, // 17: reserved
    {19, HighTessitura}, // 18: reserved
    {20, HighTessitura}, // 19: reserved
};
static_assert(std::size(CreatedRecords) == UserRecordCount);

UserRecord UserRecords[UserRecordCount];
TimelineEntry UserTimelines[UserRecordCount][TimelineEntryCount];
int32_t UsedUserIds = 0;
LessonScoreRecord LessonScores[LessonCount];

int32_t CurrentUser = 0;
int32_t CurrentUserIndex = 0;
std::string CurrentUserName;
int32_t CurrentTessitura = NoTessitura;
int32_t CurrentLesson = 0;

// Only records 0..9 are searched, so userIndexOf(12) returns NoUserIndex although record 11 bears
// key 12; key 0 finds the first free slot.
int32_t userIndexOf(int32_t key) {
  for (int32_t i = 0; i < UserSearchCount; ++i) {
    if (UserRecords[i].key == key) return i;
  }
  return NoUserIndex;
}

// Lesson L maps to LessonScores[L - 1]; any lesson outside 1..4 halts with ScoreArgumentStop.
LessonScoreRecord& lessonScoreRecord(int32_t lesson) {
  if (lesson < FirstLesson || lesson > LessonCount) haltWithStop(lesson, ScoreArgumentStop);
  return LessonScores[lesson - FirstLesson];
}

LessonScoreRecord newLessonScoreRecord(int32_t lesson) {
  LessonScoreRecord record = {};
  record.referenceScore = LessonReferenceScores[lesson - FirstLesson];
  return record;
}

// Note noteIndex is stored at noteStatistics[noteIndex - FirstStatisticNote]; an index outside
// FirstStatisticNote..LastStatisticNote halts with RecordIndexStop.
NoteStatistic& noteStatisticOf(UserRecord& record, int32_t noteIndex) {
  if (noteIndex < FirstStatisticNote || noteIndex > LastStatisticNote) haltWithStop(noteIndex, RecordIndexStop);
  return record.noteStatistics[noteIndex - FirstStatisticNote];
}
