// The user management screen (screen 3): the six user rows to choose from, a new user with a tessitura,
// the tessitura of a listed user, and the deletion of users once the admin password has been accepted.
#pragma once

#include <cstdint>

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/short_text.h"
#include "shell/ui/toolkit_state.h"

inline constexpr int32_t UserManagementWorkingPhase = 2;
inline constexpr int32_t UserRowCount = 6;

// Entry numbers of the two fields.
inline constexpr int32_t NewUserNameEntry = 1;
inline constexpr int32_t AdminPasswordFieldEntry = 3;

// Action codes; a row's code is its base plus its row number 1..6.
inline constexpr int32_t RowMenuCodeBase = 9;     // 10..15, on the left press
inline constexpr int32_t NewUserMenuCode = 16;    // on the left press
inline constexpr int32_t RowNameCodeBase = 16;    // 17..22
inline constexpr int32_t RowDeleteCodeBase = 22;  // 23..28
inline constexpr int32_t AddUserCode = 29;
inline constexpr int32_t AuthorizeCode = 38;
inline constexpr int32_t UserManagementExitCode = 40;
inline constexpr int32_t AboutCode = 42;
inline constexpr int32_t OpenNewUserNameCode = 43;
inline constexpr int32_t OpenAdminPasswordFieldCode = 45;

// Owners of the tessitura list: 1..6 a row's menu, 7 the new-user menu.
inline constexpr int32_t NewUserMenuOwner = 7;

// Alert kinds of the screen.
inline constexpr int32_t AlertKindNeedsName = 1;       // dismissal opens the name field
inline constexpr int32_t AlertKindNeedsPassword = 3;   // dismissal opens the password field
inline constexpr int32_t AlertKindWrongPassword = 45;  // dismissal posts nothing

inline constexpr int32_t StopUserManagementEntry = 5762;  // codes 3 or 4 with another field being edited
inline constexpr int32_t StopUserManagementRow = 5763;    // a row, owner or tessitura outside its table

struct UserRowWidgets {
  Widget name;
  Widget menu;
  Widget remove;  // "Del"
};

struct UserManagementWidgetRecords {
  Widget about;
  UserRowWidgets rows[UserRowCount];  // row r (1..6) at [r - 1]
  Widget nameField;
  Widget newUserMenu;
  Widget add;
  Widget passwordField;
  Widget authorize;
  Widget exit;
};

// --- kept for the program's life ------------------------------------------------------------------
extern ScreenVariables UserManagementVariables;
extern UserManagementWidgetRecords UserManagementWidgets;
extern int32_t NewUserTessitura;    // 1 low, 2 medium, 3 high; 3 at start
extern uint8_t UserDeletionAllowed;
// The admin password as typed; wiped as soon as "Authorize" has checked it. Never shown.
extern ShortText TypedAdminPassword;

void setupUserManagement();
// (Re)creates the six rows from records 0..5.
void setupUserRows();
void handleUserManagementSpecialKey(int key, int x, int y);
void handleUserManagementMouse(int button, int state, int x, int y);
void drawUserManagementButtons();
void runUserManagementAction();
void displayUserManagement();
extern const ScreenRoutines UserManagementRoutines;  // bound to UserManagementScreen by the screen table
