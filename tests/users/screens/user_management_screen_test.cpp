// The user management screen driven by scripted clicks and keys: choosing, adding with a tessitura, the
// tessitura of a listed user, authorising and deleting, and the messages of each.
#include <sodium.h>

#include <fstream>
#include <string>
#include <vector>

#include "main_road_screen_test.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/user_management_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/user_records.h"
#include "users/store/users_file.h"

namespace {
using namespace screens;

UserManagementWidgetRecords& W = UserManagementWidgets;
constexpr char AdminPasswordText[] = "secret1";

class UserManagementTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bind({&UserManagementRoutines, runUserManagementAction, &UserManagementVariables});
    UserManagementVariables = {};
    NewUserTessitura = HighTessitura;
    UserDeletionAllowed = 0;
    TypedAdminPassword = {};
    createUsersFile("Admin", AdminPasswordText);
    createScoreFile();
    setupUserManagement();
    ScreenNumber = UserManagementScreen;
    displayUserManagement();  // the entry step draws nothing
  }

  // The name field keeps what was typed before: it is emptied before the new name.
  void typeNewUserName(const std::string& name) {
    clickAndRun(W.nameField);
    for (int i = 0; i < 130; ++i) key(KeyBackspace);
    type(name);
    keyAndRun(KeyReturn);
    frame();
  }
  void addUserNamed(const std::string& name) {
    typeNewUserName(name);
    keyAndRun(KeyReturn);  // "Add" holds the focus after Return
  }
  // Opens a menu with a press and picks item i of its list.
  void chooseFromMenu(const Widget& menu, int32_t item) {
    press(centreX(menu), centreY(menu));
    frame();
    release(centreX(menu), centreY(menu));
    frame();
    ASSERT_TRUE(ChoiceList.open);
    clickAndRun(choiceRow(item));
  }
  void authorizeWith(const std::string& password) {
    clickAndRun(W.passwordField);
    type(password);
    keyAndRun(KeyReturn);
    frame();
    keyAndRun(KeyReturn);  // "Authorize" holds the focus after Return
  }
  static bool typedPasswordWiped() {
    return sodium_is_zero(reinterpret_cast<const unsigned char*>(&TypedAdminPassword), sizeof(TypedAdminPassword));
  }
  std::vector<uint8_t> usersFileRecord(int32_t index) const {
    std::ifstream in(resource("UsersFile"), std::ios::binary);
    std::vector<uint8_t> bytes(layout::UserRecordSize);
    in.seekg(static_cast<std::streamoff>(index * layout::UserRecordSize));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
  static int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                static_cast<uint32_t>(bytes[offset + 3]) << 24);
  }
};

TEST_F(UserManagementTest, EntryFocusesRowOneAndReturnChoosesIt) {
  EXPECT_EQ(UserManagementVariables.ScreenPhase, UserManagementWorkingPhase);
  EXPECT_EQ(FocusedWidget, &W.rows[0].name);
  EXPECT_EQ(line1(), "");
  EXPECT_EQ(line2(), "Select a user by clicking on its name");
  EXPECT_EQ(ScheduleOrigin, FixedNowMs);
  EXPECT_EQ(caption(W.rows[0].name), "Admin");
  EXPECT_EQ(caption(W.rows[0].menu), "high");

  keyAndRun(KeyReturn);
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(CurrentUser, 1);
  EXPECT_EQ(CurrentUserName, "Admin");
  EXPECT_EQ(CurrentTessitura, HighTessitura);
  EXPECT_EQ(UserManagementVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(LessonChoiceVariables.ScreenPhase, EntryPhase);
}

// An empty row asks for a user first; the dismissal opens the name field.
TEST_F(UserManagementTest, EmptyRowAsksForAUser) {
  special(SpecialKeyDown);
  EXPECT_EQ(FocusedWidget, &W.rows[1].name);
  keyAndRun(KeyReturn);
  EXPECT_EQ(ScreenNumber, UserManagementScreen);
  EXPECT_EQ(line1(), "Please add a user first.");
  keyAndRun(KeyReturn);
  EXPECT_EQ(line1(), "");
  EXPECT_EQ(TextEntry.entryNumber, NewUserNameEntry);
  EXPECT_EQ(prompt(), "Type a new Username and press <Return> or hit <Escape>");
}

// A user added with the tessitura of the new-user menu takes the first free row and the file.
TEST_F(UserManagementTest, AddsAUserWithATessitura) {
  chooseFromMenu(W.newUserMenu, 1);
  EXPECT_EQ(NewUserTessitura, MediumTessitura);
  EXPECT_EQ(caption(W.newUserMenu), "medium");
  EXPECT_FALSE(ChoiceList.open);

  addUserNamed("Bob");
  EXPECT_EQ(caption(W.rows[1].name), "Bob");
  EXPECT_EQ(caption(W.rows[1].menu), "medium");
  EXPECT_EQ(FocusedWidget, &W.rows[1].name);
  EXPECT_EQ(caption(W.nameField), "Bob");
  const std::vector<uint8_t> record = usersFileRecord(1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[1]), record[0]), "Bob");
  EXPECT_EQ(int32At(record, layout::UserKeyOffset), 2);
  EXPECT_EQ(int32At(record, layout::UserTessituraOffset), MediumTessitura);

  clickAndRun(W.rows[1].name);
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(CurrentUserName, "Bob");
  EXPECT_EQ(CurrentTessitura, MediumTessitura);
}

TEST_F(UserManagementTest, AddRefusesAnEmptyNameAndAFullList) {
  clickAndRun(W.add);
  EXPECT_EQ(line1(), "UserName must have at least one Character");
  keyAndRun(KeyReturn);
  EXPECT_EQ(TextEntry.entryNumber, NewUserNameEntry);  // its dismissal opens the name field
  keyAndRun(KeyEscape);
  frame();

  for (const char* name : {"B", "C", "D", "E", "F"}) addUserNamed(name);
  EXPECT_EQ(caption(W.rows[5].name), "F");
  addUserNamed("G");
  EXPECT_EQ(line1(), "No more Users possible");
  EXPECT_EQ(userIndexOf(7), NoUserIndex);
}

// A tessitura chosen for a listed user is stored at once; for a free row nothing is stored.
TEST_F(UserManagementTest, RowMenuStoresTheTessituraOfAListedUser) {
  chooseFromMenu(W.rows[0].menu, 2);
  EXPECT_EQ(UserRecords[0].tessitura, LowTessitura);
  EXPECT_EQ(caption(W.rows[0].menu), "low");
  EXPECT_EQ(int32At(usersFileRecord(0), layout::UserTessituraOffset), LowTessitura);

  chooseFromMenu(W.rows[2].menu, 0);
  EXPECT_EQ(UserRecords[2].tessitura, NoTessitura);
  EXPECT_EQ(caption(W.rows[2].menu), "");
}

// A release on a row followed by motion off the list before the next frame chooses nothing, for a row's
// menu and for the new user's.
TEST_F(UserManagementTest, PointerLeavingTheListBeforeTheFrameChoosesNothing) {
  for (Widget* menu : {&W.rows[0].menu, &W.newUserMenu}) {
    SCOPED_TRACE(caption(*menu));
    press(centreX(*menu), centreY(*menu));
    frame();
    release(centreX(*menu), centreY(*menu));
    frame();
    ASSERT_TRUE(ChoiceList.open);
    Widget& row = choiceRow(2);
    press(centreX(row), centreY(row));
    release(centreX(row), centreY(row));
    hover(10, 700);
    frame();
    EXPECT_EQ(caption(*menu), "high");
    EXPECT_EQ(UserRecords[0].tessitura, HighTessitura);
    EXPECT_EQ(NewUserTessitura, HighTessitura);
    click(10, 700);  // outside the list: it closes
    frame();
    EXPECT_FALSE(ChoiceList.open);
  }
}

// A press and a release before the next frame open the list just as a slow click does.
TEST_F(UserManagementTest, QuickTapOnAMenuOpensItsList) {
  click(W.rows[0].menu);
  hover(10, 10);
  frame();
  EXPECT_TRUE(ChoiceList.open);
  EXPECT_EQ(ChoiceList.owner, 1);
  EXPECT_EQ(prompt(), "Choose your tesitura from the menu");
  click(10, 700);  // outside the list: it closes
  frame();
  EXPECT_FALSE(ChoiceList.open);
  EXPECT_EQ(W.rows[0].menu.value, 1);
}

// Deleting needs the admin password; the typed password is wiped once "Authorize" has checked it.
TEST_F(UserManagementTest, AuthorizeThenDelete) {
  addUserNamed("Bob");
  addUserNamed("Cid");

  clickAndRun(W.rows[0].remove);
  EXPECT_EQ(line1(), "Please set AdminPassword to Activate User Deletion");
  keyAndRun(KeyReturn);
  EXPECT_EQ(TextEntry.entryNumber, AdminPasswordFieldEntry);  // its dismissal opens the password field
  keyAndRun(KeyEscape);
  frame();

  authorizeWith("wrong1");
  EXPECT_EQ(line1(), "wrong PassWord");
  EXPECT_EQ(AlertKind, AlertKindWrongPassword);
  EXPECT_EQ(UserDeletionAllowed, 0);
  EXPECT_TRUE(typedPasswordWiped());
  keyAndRun(KeyReturn);
  EXPECT_EQ(TextEntry.editing, 0);  // this dismissal opens nothing

  authorizeWith(AdminPasswordText);
  EXPECT_EQ(line1(), "User deletion allowed");
  EXPECT_EQ(caption(W.authorize), "Authorized");
  EXPECT_EQ(caption(W.passwordField), "");
  EXPECT_EQ(UserDeletionAllowed, 1);
  EXPECT_TRUE(typedPasswordWiped());
  keyAndRun(KeyReturn);

  clickAndRun(W.rows[1].remove);
  EXPECT_EQ(caption(W.rows[0].name), "Admin");
  EXPECT_EQ(caption(W.rows[1].name), "Cid");
  EXPECT_EQ(caption(W.rows[2].name), "");
  EXPECT_EQ(userIndexOf(2), NoUserIndex);
  EXPECT_EQ(FocusedWidget, &W.rows[0].name);

  clickAndRun(W.authorize);
  EXPECT_EQ(line1(), "User deletion prohibited");
  EXPECT_EQ(caption(W.authorize), "Authorize");
  EXPECT_EQ(UserDeletionAllowed, 0);
}

// The name field takes no more than the 40 characters that the users file keeps; at 40, editing keys still
// work and a character fits again once one is gone.
TEST_F(UserManagementTest, TheNameFieldTakesAtMostWhatTheFileKeeps) {
  const std::string name = std::string(38, 'a') + "bcdefg";
  clickAndRun(W.nameField);
  type(name);
  EXPECT_EQ(caption(W.nameField), name.substr(0, 40));
  key(KeyBackspace);
  type("xy");
  EXPECT_EQ(caption(W.nameField), name.substr(0, 39) + "x");
  keyAndRun(KeyReturn);
  frame();
  keyAndRun(KeyReturn);  // "Add"
  EXPECT_EQ(caption(W.rows[1].name), name.substr(0, 39) + "x");
  EXPECT_EQ(userRecordName(UserRecords[1]), name.substr(0, 39) + "x");
}

// A 40-character name stops inside the name field (130..390) and the row's name button, before the
// tessitura column at 500; the rows made anew after a deletion keep it so. The name itself stays whole.
TEST_F(UserManagementTest, ALongNameStaysInsideTheFieldAndTheColumn) {
  const std::string name = "Maximilian-Alexander_von_Hohenzollern-Si";
  ASSERT_EQ(name.size(), 40u);
  const auto insideOf = [](const Widget& w) { return w.x0 + 4 + 9 * static_cast<int32_t>(shownCaption(w).size()) <= w.x1 - 4; };
  addUserNamed(name);
  EXPECT_EQ(caption(W.rows[1].name), name);
  EXPECT_EQ(shownCaption(W.rows[1].name), name.substr(0, 28));
  EXPECT_TRUE(insideOf(W.rows[1].name));
  EXPECT_TRUE(insideOf(W.nameField));
  setupUserRows();
  EXPECT_TRUE(insideOf(W.rows[1].name)) << "rows made anew";
  EXPECT_EQ(shownCaption(W.rows[0].name), "Admin");
}

TEST_F(UserManagementTest, FieldFiltersAndTab) {
  clickAndRun(W.nameField);
  type(" Al +x");
  EXPECT_EQ(caption(W.nameField), "Al x");
  // Tab goes on along the ring to the password field.
  keyAndRun(KeyTab);
  EXPECT_EQ(TextEntry.entryNumber, AdminPasswordFieldEntry);
  EXPECT_EQ(caption(W.nameField), "Al x");
  type(" a+");
  EXPECT_EQ(caption(W.passwordField), "***");
  // A click elsewhere keeps the field masked and takes the password.
  click(700, 500);
  frame();
  frame();
  EXPECT_EQ(caption(W.passwordField), "***");
  EXPECT_EQ(std::string(textOf(TypedAdminPassword)), " a+");
  EXPECT_EQ(TextEntry.editing, 0);
}

// Tab from the name field opens the password field empty, never on an earlier password's asterisks.
TEST_F(UserManagementTest, TabIntoThePasswordFieldStartsEmpty) {
  clickAndRun(W.passwordField);
  type("old12");
  click(700, 500);
  frame();
  frame();
  ASSERT_EQ(caption(W.passwordField), "*****");
  clickAndRun(W.nameField);
  keyAndRun(KeyTab);
  ASSERT_EQ(TextEntry.entryNumber, AdminPasswordFieldEntry);
  EXPECT_EQ(caption(W.passwordField), "");
  type("new12");
  keyAndRun(KeyReturn);
  EXPECT_EQ(std::string(textOf(TypedAdminPassword)), "new12");
}

// Up and Down walk the rows, then the name field, then the password field.
TEST_F(UserManagementTest, CursorKeysWalkRowsAndFields) {
  special(SpecialKeyUp);
  EXPECT_EQ(FocusedWidget, &W.rows[0].name);
  for (int i = 0; i < 5; ++i) special(SpecialKeyDown);
  EXPECT_EQ(FocusedWidget, &W.rows[5].name);
  special(SpecialKeyDown);
  EXPECT_EQ(TextEntry.entryNumber, NewUserNameEntry);
  EXPECT_EQ(prompt(), "Type a User Name");
  frame();
  type("Zed");
  special(SpecialKeyUp);
  EXPECT_EQ(TextEntry.editing, 0);
  EXPECT_EQ(FocusedWidget, &W.rows[5].name);
  EXPECT_EQ(caption(W.nameField), "Zed");

  special(SpecialKeyDown);
  ASSERT_EQ(TextEntry.entryNumber, NewUserNameEntry);
  EXPECT_EQ(TextEntry.cursor, 3);  // a cursor key opens the field with the cursor at its end
  special(SpecialKeyDown);
  EXPECT_EQ(TextEntry.entryNumber, AdminPasswordFieldEntry);
  EXPECT_EQ(prompt(), "Type the CorvellanAdmin Password");
  type("pw");
  special(SpecialKeyUp);
  EXPECT_EQ(TextEntry.entryNumber, NewUserNameEntry);
  EXPECT_EQ(TextEntry.length, 3);
}

// Escape followed by a click before the next frame finishes the entry quietly.
TEST_F(UserManagementTest, EscapeThenClickBeforeTheFrame) {
  clickAndRun(W.passwordField);
  type("abc");
  key(KeyEscape);
  click(700, 500);
  frame();
  frame();
  EXPECT_EQ(TextEntry.editing, 0);
  EXPECT_EQ(ScreenNumber, UserManagementScreen);
}

TEST_F(UserManagementTest, AboutAndExitLeaveTheScreen) {
  clickAndRun(W.about);
  EXPECT_EQ(ScreenNumber, AboutScreen);
  EXPECT_EQ(UserManagementVariables.ScreenPhase, EntryPhase);
  displayUserManagement();
  clickAndRun(W.exit);
  EXPECT_EQ(ScreenNumber, ExitRequest);
}

}  // namespace
