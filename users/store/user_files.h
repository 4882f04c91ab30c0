// The user files on disk: UsersFile, TimeLine and ScoreFile, the journal of their saves and the changes
// staged for TimeLine. The one owner of what is on disk; the record operations (users file, timeline,
// score file) change the tables in memory and call this unit to make their changes last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Paths of the three files and of the journal under DataFolder, as this file system spells them.
std::string usersFilePath();
std::string timeLinePath();
std::string scoreFilePath();
std::string userFilesJournalPath();

// The initialisation screen's test: UsersFile is a regular file (never a link) of exactly 20 records, at
// least one of them as the program writes records.
bool usersFileIsUsable();

// The users file is missing or not a users file: whatever stands in the places of the set (users, timeline,
// score file and journal; a link is moved, not what it points to) is kept, and the temporaries of unfinished
// saves removed, so that the first-time use writes new files over nothing. The log calls only the users file
// damaged, the others kept beside it. True when anything was kept.
bool keepUnusableUserFiles();

// --- first use: a new set of files -----------------------------------------------------------------
// Before the tables are built anew: an older installation's journal is removed, the folder made private and
// TimeLine no longer backed, so that the timeline routines change only the heads in memory.
void beginNewUserFiles();
// Writes UserRecords, the heads of UserTimelines and a new LessonScores as UsersFile, TimeLine and ScoreFile,
// replacing any earlier files: all three as temporaries first, then renamed, UsersFile last. TimeLine is then
// backed again.
void writeNewUserFiles();

// --- UsersFile and TimeLine ------------------------------------------------------------------------
// Start-up: finishes a save that a crash interrupted, reads UsersFile and TimeLine, and creates or
// completes a missing or short TimeLine with empty entries (a copy of a short one is kept first). A damaged
// journal, and anything other than a regular file in the place of the journal or of TimeLine, is kept aside
// unread.
void loadUsersFile();
// Writes every change made to UsersFile, TimeLine and ScoreFile since the last save as one commit: the
// changed bytes in place, through the journal. Nothing is written when nothing changed.
void saveUsersFile();

// TimeLine's changes are staged as byte ranges and written, all at once and through the journal, by the
// next saveUsersFile.
// False while a new set of files is built: TimeLine is then written whole from UserTimelines.
bool timelineIsBacked();
// The bytes of TimeLine at offset as they stand with the changes staged so far.
void readStagedTimeline(uint64_t offset, uint8_t* bytes, size_t size);
// Stages TimeLine's bytes at offset becoming newBytes (they were oldBytes).
void stageTimelineChange(uint64_t offset, const uint8_t* oldBytes, const uint8_t* newBytes, size_t size);

// --- ScoreFile -------------------------------------------------------------------------------------
// Fills LessonScores anew and writes ScoreFile.
void createScoreFile();
// Reads ScoreFile; a missing one is created empty, a copy of a short one is kept and its whole records read
// into a new file written whole; anything other than a regular file in its place is kept aside first.
void loadScoreFile();
// The same commit as saveUsersFile: LessonScores are written with every other change made since the last
// save.
void saveScoreFile();
