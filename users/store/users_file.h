// The users file and the user operations on it: create, load and save, the per-user settings, the
// admin password check and the choice of the current user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "users/store/user_data.h"

// Paths of the three files and of the journal under DataFolder, as this file system spells them.
std::string usersFilePath();
std::string timeLinePath();
std::string scoreFilePath();
std::string userFilesJournalPath();

// The initialisation screen's test: UsersFile exists and holds exactly 20 records.
bool usersFileIsUsable();

// First use: builds the 20 records (the admin as user 1, the admin password as a salted hash) and writes
// UsersFile, an empty TimeLine and a new ScoreFile anew, replacing any earlier files: all three as
// temporaries first, then renamed, UsersFile last. Names longer than 40 are cut.
void createUsersFile(std::string_view adminName, std::string_view adminPassword);
// Start-up: finishes a save that a crash interrupted, reads UsersFile and TimeLine, and creates or
// completes a missing or short TimeLine with empty entries (a short one is kept aside first). A damaged
// journal is kept aside unread.
void loadUsersFile();
// Writes what changed since the last save: the changed bytes of UsersFile and TimeLine in place, through
// the journal. Nothing is written when nothing changed.
void saveUsersFile();

// Statistics and settings of record 0..19 back to their initial values; its timeline emptied.
void resetUserRecord(int32_t recordIndex);
// The first record among 0..9 with this key, NoUserIndex when none.
int32_t userIndexOf(int32_t key);

// The setters save; the key-based routines halt with UnknownUserKeyStop for a key that no user bears.
bool setUserTessitura(int32_t key, int32_t tessitura);  // false (nothing changed) when no user has the key
int32_t getUserLesson(int32_t key);
void setUserLesson(int32_t key, int32_t lesson);
void getUserTestSettings(int32_t key, int32_t& octaveMask, int32_t& startingGridSensitivity, uint8_t& distanceTest);
void setUserTestSettings(int32_t key, int32_t octaveMask, int32_t startingGridSensitivity, uint8_t distanceTest);
void setTimelineFull(int32_t key, uint8_t flag);

// "Authorize": whether the typed text is the admin password. The caller wipes its copy of the text.
bool verifyAdminPassword(std::string_view typedPassword);

// A row of the user management screen chosen: CurrentUserIndex, CurrentUser, CurrentUserName and
// CurrentTessitura from record 0..5.
void chooseUser(int32_t recordIndex);
