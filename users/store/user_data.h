// Global state of the user store: the users, timeline and score records held in memory, and the user and
// lesson that the screens work on.
//
// users/store/ holds what the program keeps about its users. These tables and user_records.h (the byte
// layout) are at the bottom; user_files.h alone owns what is on disk and staged: the three files, the
// journal, TimeLine's change ranges, load and save. users_file.h, timeline.h and score_file.h are record
// operations over the tables that call user_files.h to save, never each other; user_changes.h (first use,
// reset, add, delete) spans them. The store calls only the shell's halt and globals, the platform and the
// grid model's tables, never a screen; the screens (users/screens/) and the lessons call it.
#pragma once

#include <cstdint>
#include <string>

#include "users/store/user_records.h"

// --- capacities ------------------------------------------------------------------------------------
inline constexpr int32_t UserRecordCount = 20;       // records of UsersFile, blocks of TimeLine
inline constexpr int32_t UserSlotCount = 6;          // records 0..5 hold the users
inline constexpr int32_t UserSearchCount = 10;       // userIndexOf looks at records 0..9
inline constexpr int32_t AdminPasswordRecord = 10;   // its name field holds the stored admin password
inline constexpr int32_t AdminHashCostByte = 0;      // and the first of its reserved bytes the hash's cost
inline constexpr int32_t TimelineEntryCount = 100;   // training days per user
inline constexpr int32_t LessonCount = 4;            // ScoreFile holds lessons 1..4
inline constexpr int32_t FirstUserKey = 1;
inline constexpr int32_t LastUserKey = 10;
inline constexpr int32_t FreeSlotKey = 0;
inline constexpr int32_t NoUserIndex = -1;
static_assert(UserRecordCount == static_cast<int32_t>(layout::UsersFileRecordCount));
static_assert(UserRecordCount == static_cast<int32_t>(layout::TimelineBlockCount));
static_assert(TimelineEntryCount == static_cast<int32_t>(layout::TimelineEntriesPerBlock));
static_assert(LessonCount == static_cast<int32_t>(layout::ScoreFileRecordCount));
static_assert(LastUserKey == ScoreEntryCount);

// Stop numbers of the user store beyond those of the file operations (3251-3268).
inline constexpr int32_t UnknownUserKeyStop = 3269;    // a users-file operation given a key that no user bears
inline constexpr int32_t RecordIndexStop = 3270;       // a record index or note outside its table
inline constexpr int32_t TimelineArgumentStop = 3271;  // a timeline operation given an unknown key, entry or mask
inline constexpr int32_t ScoreArgumentStop = 3272;     // a score operation given a lesson or key outside its table
inline constexpr int32_t AdminPasswordStop = 3273;     // the admin password's hash cannot be computed
inline constexpr int32_t RecoveryStop = 3274;          // replaying the journal or completing TimeLine at start fails
inline constexpr int32_t TimelineReadStop = 3275;      // reading TimeLine while changing it fails
inline constexpr int32_t KeepDamagedFileStop = 3276;   // a damaged user file cannot be moved aside

// Tessituras by number; 0 is "none set".
inline constexpr int32_t NoTessitura = 0;
inline constexpr int32_t LowTessitura = 1;
inline constexpr int32_t MediumTessitura = 2;
inline constexpr int32_t HighTessitura = 3;
inline constexpr int32_t TessituraCount = 4;
extern const char* const TessituraNames[TessituraCount];  // "", "low", "medium", "high"

// The lesson numbers a record may carry (0..4, index of the lesson names).
inline constexpr int32_t FirstLesson = 1;
inline constexpr int32_t LastStoredLesson = 4;

// Settings of a record after resetUserRecord, and a new user's lesson; a stored value outside its table
// reads as these.
inline constexpr int32_t ResetOctaveMask = 7;
inline constexpr int32_t ResetStartingSensitivity = 1;  // the coarsest grid sensitivity
inline constexpr int32_t NewUserLesson = 1;

// The 20 records as createUsersFile writes them: key and tessitura.
struct CreatedRecord {
  int32_t key;
  int32_t tessitura;
};
extern const CreatedRecord CreatedRecords[UserRecordCount];
inline constexpr int32_t FirstUserRecord = 0;  // the first user, named after the admin

// The empty-day date of the timeline: 5 May 2000 in days since 30 December 1899.
inline constexpr double EmptyDayDate = 36651.0;

// Reference scores of lessons 1..4, copied into ScoreFile when it is created.
extern const int32_t LessonReferenceScores[LessonCount];

// --- kept for the program's life: the files in memory, filled by load or create ------------------
extern UserRecord UserRecords[UserRecordCount];
// The heads of every TimelineEntry of TimeLine, block i belonging to record i. The entries' statistics
// blocks are not held in memory: they stay in the file, which the timeline routines change in place.
extern TimelineEntry UserTimelines[UserRecordCount][TimelineEntryCount];
extern int32_t UsedUserIds;  // bit k set: key k (1..10) belongs to a user
extern LessonScoreRecord LessonScores[LessonCount];  // lesson L at [L - 1]; use lessonScoreRecord

// --- kept for the program's life: the chosen user and lesson, set by the screens -----------------
extern int32_t CurrentUser;       // the chosen user's key
extern int32_t CurrentUserIndex;  // its record index
extern std::string CurrentUserName;
extern int32_t CurrentTessitura;  // 1..3, 0 when none is set
extern int32_t CurrentLesson;     // 0..4

// The first record among 0..9 with this key, NoUserIndex when none.
int32_t userIndexOf(int32_t key);

// The record of lesson 1..4; another lesson halts.
LessonScoreRecord& lessonScoreRecord(int32_t lesson);
// A lesson's record as a new file holds it: no scores, the lesson's reference score.
LessonScoreRecord newLessonScoreRecord(int32_t lesson);
// The statistics of NoteIndex 3..63 in a record; another note halts.
NoteStatistic& noteStatisticOf(UserRecord& record, int32_t noteIndex);
