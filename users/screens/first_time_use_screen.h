// The first-time use screen (screen 2): the admin's name and the teacher admin password; "Go" creates the
// users, timeline and score files and leads to the user management, "Exit" ends without creating anything.
#pragma once

#include <cstdint>

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/short_text.h"
#include "shell/ui/toolkit_state.h"

inline constexpr int32_t FirstTimeUseWorkingPhase = 2;
inline constexpr int32_t FirstTimeUseImportPhase = 5;  // an import page that nothing selects

// Entry numbers of the two fields.
inline constexpr int32_t AdminNameEntry = 2;
inline constexpr int32_t AdminPasswordEntry = 4;
// The shortest admin password taken.
inline constexpr int32_t ShortestAdminPassword = 5;

// Action codes of the screen.
inline constexpr int32_t FirstTimeGoCode = 31;
inline constexpr int32_t FirstTimeExitCode = 32;
inline constexpr int32_t FirstTimeImportCode = 33;
inline constexpr int32_t FirstTimeCancelImportCode = 34;
inline constexpr int32_t OpenAdminNameCode = 35;
inline constexpr int32_t OpenAdminPasswordCode = 36;

// Alert kinds of the screen.
inline constexpr int32_t AlertKindTypedTooShort = 1;  // the first dismissal only resets the kind
inline constexpr int32_t AlertKindNameMissing = 2;    // dismissal opens the name field
inline constexpr int32_t AlertKindPasswordShort = 4;  // dismissal opens the password field

inline constexpr int32_t StopFirstTimeUseEntry = 510;  // codes 3 or 4 with another field being edited

struct FirstTimeUseWidgetRecords {
  Widget nameField;
  Widget passwordField;
  Widget go;
  Widget exit;
  Widget importLetStats;
  Widget cancelImport;
};

// --- kept for the program's life ------------------------------------------------------------------
extern ScreenVariables FirstTimeUseVariables;
extern FirstTimeUseWidgetRecords FirstTimeUseWidgets;
extern ShortText AdminName;      // the admin's name as it will be stored (at most 40 characters)
extern ShortText AdminPassword;  // in clear only until "Go" has created the files

void setupFirstTimeUse();
// The entry step without its frame: the name field opened for typing, the schedule restarted, phase 2.
void enterFirstTimeUse();
void handleFirstTimeUseKey(unsigned char key, int x, int y);
void handleFirstTimeUseMouse(int button, int state, int x, int y);
void drawFirstTimeUseButtons();
void drawFirstTimeUseImportButtons();
void runFirstTimeUseAction();
void displayFirstTimeUse();
extern const ScreenRoutines FirstTimeUseRoutines;  // bound to FirstTimeUseScreen by the screen table
