// The user operations on the records of the users file: the per-user settings, the admin password check
// and the choice of the current user.
#pragma once

#include <cstdint>
#include <string_view>

#include "users/store/user_data.h"

// The setters save; the key-based routines halt with UnknownUserKeyStop for a key that no user bears.
bool setUserTessitura(int32_t key, int32_t tessitura);  // false (nothing changed) when no user has the key
int32_t getUserLesson(int32_t key);
void setUserLesson(int32_t key, int32_t lesson);
void getUserTestSettings(int32_t key, int32_t& octaveMask, int32_t& startingGridSensitivity, uint8_t& distanceTest);
void setUserTestSettings(int32_t key, int32_t octaveMask, int32_t startingGridSensitivity, uint8_t distanceTest);
void setTimelineFull(int32_t key, uint8_t flag);

// The admin password's salted hash, scrambled, in the name field of its record, and the hash's cost beside
// it; saved by the caller.
void storeAdminPassword(std::string_view adminPassword);
// "Authorize": whether the typed text is the admin password. The caller wipes its copy of the text.
bool verifyAdminPassword(std::string_view typedPassword);

// A row of the user management screen chosen: CurrentUserIndex, CurrentUser, CurrentUserName and
// CurrentTessitura from record 0..5.
void chooseUser(int32_t recordIndex);
