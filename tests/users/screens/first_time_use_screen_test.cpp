// The first-time use screen driven by scripted keys and clicks: the fields' filters, the typing flow from
// the name to the password to "Go", its messages, the default password and the files it creates.
#include <sodium.h>

#include <string>
#include <vector>

#include "main_road_screen_test.h"
#include "settings.h"
#include "shell/ui/text_entry.h"
#include "tests/users/store/user_files_fixture.h"
#include "users/screens/first_time_use_screen.h"
#include "users/screens/initialisation_screen.h"
#include "users/screens/user_management_screen.h"
#include "users/store/kept_files.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {
using namespace screens;

FirstTimeUseWidgetRecords& W = FirstTimeUseWidgets;

class FirstTimeUseTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bind({&FirstTimeUseRoutines, runFirstTimeUseAction, &FirstTimeUseVariables});
    FirstTimeUseVariables = {};
    AdminName = {};
    AdminPassword = {};
    ScreenNumber = FirstTimeUseScreen;
    setupFirstTimeUse();
    enterFirstTimeUse();
    frame();
  }
  // Keys typed into the open field, then Return, each followed by the frame that takes them.
  void enter(const std::string& text) {
    type(text);
    keyAndRun(KeyReturn);
    frame();
  }
};

TEST_F(FirstTimeUseTest, EntryOpensTheNameFieldAndRestartsTheSchedule) {
  EXPECT_EQ(FirstTimeUseVariables.ScreenPhase, FirstTimeUseWorkingPhase);
  EXPECT_EQ(TextEntry.entryNumber, AdminNameEntry);
  EXPECT_EQ(FocusedWidget, &W.nameField);
  EXPECT_EQ(prompt(), "Please type your Name and press <Return>");
  EXPECT_EQ(TickCount, 0);
  EXPECT_EQ(ScheduleOrigin, FixedNowMs);
}

// The name field drops a leading blank and "+"; the password field takes both.
TEST_F(FirstTimeUseTest, FieldFiltersKeepTheirCharacters) {
  type(" a+b c-_9");
  EXPECT_EQ(caption(W.nameField), "ab c-_9");
  keyAndRun(KeyReturn);
  frame();
  ASSERT_EQ(TextEntry.entryNumber, AdminPasswordEntry);
  type(" a+b!");
  EXPECT_EQ(caption(W.passwordField), "****");
  EXPECT_EQ(std::string(enteredText()), " a+b");
}

TEST_F(FirstTimeUseTest, ReturnMovesFromNameToPasswordToGo) {
  enter("Teacher");
  EXPECT_EQ(std::string(textOf(AdminName)), "Teacher");
  EXPECT_EQ(line2(), "AdminName set to: ");
  EXPECT_EQ(line3(), "Teacher");
  EXPECT_EQ(TextEntry.entryNumber, AdminPasswordEntry);
  EXPECT_EQ(FocusedWidget, &W.passwordField);
  EXPECT_EQ(prompt(), "Type a password and press <Return> or hit <Escape>");

  type("secret1");
  keyAndRun(KeyReturn);
  EXPECT_EQ(FocusedWidget, &W.go);
  EXPECT_EQ(prompt(), "Click Go to Finish or hit <Return>");
  frame();
  EXPECT_EQ(prompt(), "");
  EXPECT_EQ(line2(), "Click \"Go\" to finish the Installation");
  EXPECT_EQ(FirstTimeUseVariables.PendingAction, 0);

  keyAndRun(KeyReturn);
  EXPECT_EQ(ScreenNumber, UserManagementScreen);
  EXPECT_TRUE(usersFileIsUsable());
  EXPECT_EQ(userRecordName(UserRecords[0]), "Teacher");
  EXPECT_TRUE(verifyAdminPassword("secret1"));
  // The user management was set up again and lists the admin.
  EXPECT_EQ(caption(UserManagementWidgets.rows[0].name), "Teacher");
  // The password does not stay in memory in clear.
  EXPECT_TRUE(sodium_is_zero(reinterpret_cast<const unsigned char*>(&AdminPassword), sizeof(AdminPassword)));
}

TEST_F(FirstTimeUseTest, EmptyPasswordTakesTheDefault) {
  enter("Teacher");
  keyAndRun(KeyReturn);
  frame();
  keyAndRun(KeyReturn);
  ASSERT_EQ(ScreenNumber, UserManagementScreen);
  EXPECT_TRUE(verifyAdminPassword(settings::DefaultAdminPassword));
  EXPECT_TRUE(fs::exists(resource("ScoreFile")));
}

// An empty name typed needs two dismissals; the field must then be clicked to type again.
TEST_F(FirstTimeUseTest, EmptyNameTypedNeedsTwoDismissals) {
  keyAndRun(KeyReturn);
  EXPECT_EQ(line1(), "AdminName must have at least 1 character");
  EXPECT_EQ(TextEntry.editing, 0);
  keyAndRun(KeyReturn);
  EXPECT_EQ(line1(), "AdminName must have at least 1 character");
  click(400, 600);
  frame();
  EXPECT_EQ(line1(), "");
  EXPECT_EQ(TextEntry.editing, 0);
  clickAndRun(W.nameField);
  EXPECT_EQ(TextEntry.entryNumber, AdminNameEntry);
}

// "Go" with messages: no name opens the name field on dismissal; a short password the password field.
TEST_F(FirstTimeUseTest, GoReportsWhatIsMissing) {
  keyAndRun(KeyEscape);
  clickAndRun(W.go);
  EXPECT_EQ(line1(), "AdminName must have at least 1 Character");
  EXPECT_EQ(AlertKind, AlertKindNameMissing);
  click(10, 10);
  frame();
  EXPECT_EQ(TextEntry.entryNumber, AdminNameEntry);

  enter("Teacher");
  type("abcd");
  keyAndRun(KeyReturn);
  EXPECT_EQ(line1(), "AdminPassword must have at least 5 characters");
  EXPECT_EQ(AlertKind, AlertKindTypedTooShort);
  keyAndRun(KeyReturn);
  keyAndRun(KeyReturn);
  ASSERT_EQ(line1(), "");
  clickAndRun(W.go);
  EXPECT_EQ(line1(), "AdminPassword must have at least 5 characters");
  EXPECT_EQ(AlertKind, AlertKindPasswordShort);
  EXPECT_FALSE(fs::exists(resource("UsersFile")));
  keyAndRun(KeyReturn);
  EXPECT_EQ(TextEntry.entryNumber, AdminPasswordEntry);
  EXPECT_EQ(caption(W.passwordField), "");
}

TEST_F(FirstTimeUseTest, EscapeRestoresTheCaption) {
  enter("Teacher");
  type("abc");
  keyAndRun(KeyEscape);
  frame();
  EXPECT_EQ(caption(W.passwordField), "");
  EXPECT_EQ(TextEntry.editing, 0);
  EXPECT_EQ(line2(), "Click \"Go\" to finish the Installation");
  EXPECT_EQ(line3(), "or click \"Exit\" to quit the program unchanged");
}

// A password typed again replaces the earlier one and never carries its asterisks.
TEST_F(FirstTimeUseTest, PasswordTypedAgainReplacesTheEarlierOne) {
  enter("Teacher");
  enter("first1");
  clickAndRun(W.passwordField);
  EXPECT_EQ(caption(W.passwordField), "");
  enter("second2");
  EXPECT_EQ(std::string(textOf(AdminPassword)), "second2");
  keyAndRun(KeyReturn);
  ASSERT_EQ(ScreenNumber, UserManagementScreen);
  EXPECT_TRUE(verifyAdminPassword("second2"));
  EXPECT_FALSE(verifyAdminPassword("first1"));
}

TEST_F(FirstTimeUseTest, AnyKeyAwayFromTheFieldsExplains) {
  keyAndRun(KeyEscape);
  frame();
  key('x');
  EXPECT_EQ(line1(), "Click a field to change it");
  EXPECT_EQ(line3(), "or \"Exit\" to quit the program without changes");
}

TEST_F(FirstTimeUseTest, ExitCreatesNothing) {
  keyAndRun(KeyEscape);
  frame();
  clickAndRun(W.exit);
  EXPECT_EQ(ScreenNumber, ExitRequest);
  EXPECT_FALSE(fs::exists(resource("UsersFile")));
}

// The name field takes no more than the 40 characters that the users file keeps, so it shows what is stored.
TEST_F(FirstTimeUseTest, TheNameFieldTakesAtMostWhatTheFileKeeps) {
  const std::string name(60, 'n');
  enter(name);
  EXPECT_EQ(caption(W.nameField), name.substr(0, 40));
  EXPECT_EQ(std::string(textOf(AdminName)), name.substr(0, 40));
  enter("secret1");
  keyAndRun(KeyReturn);
  ASSERT_EQ(ScreenNumber, UserManagementScreen);
  EXPECT_EQ(userRecordName(UserRecords[0]), name.substr(0, 40));
}

// A users file cut by one byte is not a users file: the start leads here, but nothing of the old files is
// written over. They are kept aside before "Go", the alert says where, and "Go" makes a new set beside them.
TEST_F(FirstTimeUseTest, DamagedFilesAreKeptAsideAndNamed) {
  createUsersFile("Old", "ZuLanterns");
  ASSERT_EQ(addUser("Bo", MediumTessitura), 2);
  submitScore(1, 2, 1, 300);
  GridStatisticsBlock statistics{};
  statistics.areas[5] = {1, 0, 0, 0};
  recordTrainingDayOn(46000.0, 2, 70, 3, 800.0, 2, statistics);
  fs::resize_file(resource("UsersFile"), fs::file_size(resource("UsersFile")) - 1);
  std::vector<std::vector<uint8_t>> old;
  for (const char* name : {"UsersFile", "TimeLine", "ScoreFile"}) old.push_back(fixture::fileBytes(resource(name)));
  resetUsers();

  chooseScreenAfterLoading();
  ASSERT_EQ(NextScreenAfterLoading, FirstTimeUseScreen);
  ASSERT_FALSE(KeptFilesFolder.empty());
  FirstTimeUseVariables = {};
  setupFirstTimeUse();
  enterFirstTimeUse();
  frame();
  EXPECT_EQ(line1(), "Damaged user files were found; nothing of them was deleted.");
  EXPECT_EQ(line2(), "They were kept in " + KeptFilesFolder);
  keyAndRun(KeyReturn);  // dismisses the alert
  EXPECT_EQ(line1(), "");
  clickAndRun(W.nameField);
  ASSERT_EQ(TextEntry.entryNumber, AdminNameEntry);

  enter("Teacher");
  enter("secret1");
  keyAndRun(KeyReturn);
  ASSERT_EQ(ScreenNumber, UserManagementScreen);
  const fs::path kept = folder / KeptFilesFolder;
  int i = 0;
  for (const char* name : {"UsersFile", "TimeLine", "ScoreFile"}) {
    EXPECT_TRUE(fixture::fileBytes(kept / name) == old[static_cast<size_t>(i++)]) << name;
  }
  // The new set is whole and inherits nothing.
  EXPECT_TRUE(usersFileIsUsable());
  int32_t leader = 0, tessitura = 0, rating = 0;
  std::string name;
  EXPECT_EQ(getHighScore(1, leader, tessitura, name, rating), 0);
  EXPECT_EQ(fs::file_size(resource("ScoreFile")), 544u);
}

// A first start finds nothing to keep and says nothing about it.
TEST_F(FirstTimeUseTest, AFirstStartKeepsNothing) {
  chooseScreenAfterLoading();
  EXPECT_EQ(NextScreenAfterLoading, FirstTimeUseScreen);
  EXPECT_TRUE(KeptFilesFolder.empty());
  EXPECT_EQ(line1(), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "ResourceFiles"), fs::directory_iterator()), 0);
}

}  // namespace
