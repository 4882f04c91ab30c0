// Global state of the users unit.
#include "users/store/user_data.h"

#include <iterator>

#include "shell/halt.h"

const char* const TessituraNames[TessituraCount] = {
    "",        // none set
    "low",     // 1
    "medium",  // 2
    "high",    // 3
};
static_assert(std::size(TessituraNames) == TessituraCount);

const int32_t LessonReferenceScores[LessonCount] = {
    400,   // lesson 1
    680,   // lesson 2
    680,   // lesson 3
    1220,  // lesson 4
};
static_assert(std::size(LessonReferenceScores) == LessonCount);

UserRecord UserRecords[UserRecordCount];
TimelineEntry UserTimelines[UserRecordCount][TimelineEntryCount];
int32_t UsedUserIds = 0;
LessonScoreRecord LessonScores[LessonCount];

int32_t CurrentUser = 0;
int32_t CurrentUserIndex = 0;
std::string CurrentUserName;
int32_t CurrentTessitura = NoTessitura;
int32_t CurrentLesson = 0;

LessonScoreRecord& lessonScoreRecord(int32_t lesson) {
  if (lesson < FirstLesson || lesson > LessonCount) haltWithStop(lesson, ScoreArgumentStop);
  return LessonScores[lesson - FirstLesson];
}

NoteStatistic& noteStatisticOf(UserRecord& record, int32_t noteIndex) {
  if (noteIndex < FirstStatisticNote || noteIndex > LastStatisticNote) haltWithStop(noteIndex, RecordIndexStop);
  return record.noteStatistics[noteIndex - FirstStatisticNote];
}
