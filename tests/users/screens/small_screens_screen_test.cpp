// The initialisation, cannot-continue and about screens: the loading schedule and the users-file test,
// "Exit" during loading, the explanations by ErrorKind, and the keys and buttons that leave.
#include <fstream>
#include <string>

#include "main_road_screen_test.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/text_entry.h"
#include "users/screens/about_screen.h"
#include "users/screens/cannot_continue_screen.h"
#include "users/screens/initialisation_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/user_records.h"
#include "users/store/users_file.h"

namespace {
using namespace screens;

// --- initialisation ---------------------------------------------------------------------------------

TEST(LoadingSchedule, WorkAndLinesByFrame) {
  // For each loading frame, the work it does and the number of status lines shown. Single idle
  // frames separate the work blocks, and the line count steps up at frames 1, 86, 186, 319 and
  // 358.
  const struct {
    int32_t frame;
    LoadingWork work;
    int32_t lines;
  } cases[] = {
      {0, LoadingNothing, 0},   {1, StartLoadingSong, 1}, {2, SetUpFirstTimeUse, 1},
      {3, LoadingNothing, 1},   {4, LoadImages6, 1},      {85, LoadImages6, 1},
      {86, LoadingNothing, 2},  {87, ContinueImages6, 2}, {185, ContinueImages6, 2},
      {186, LoadingNothing, 3}, {187, LoadImages7, 3},    {302, LoadImages7, 3},
      {303, LoadingNothing, 4}, {318, LoadingNothing, 4}, {319, LoadingNothing, 5},
      {320, LoadSoundBank, 5},  {357, LoadSoundBank, 5},  {358, LoadingNothing, 6},
      {359, SetUpOtherScreens, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(loadingWorkOf(c.frame), c.work) << "frame " << c.frame;
    EXPECT_EQ(loadingLinesShown(c.frame), c.lines) << "frame " << c.frame;
  }
  // The schedule ends at frame 359. Frame 360 halts with LoadingFrameStop, exiting with 5255
  // modulo 250, which is 5.
  EXPECT_EXIT(loadingWorkOf(360), ::testing::ExitedWithCode(LoadingFrameStop % 250), "stopNumber=5255");
}

TEST(LoadingSchedule, ProgressBarAndSongs) {
  EXPECT_FLOAT_EQ(progressBarLength(0), 0.0f);
  // The bar grows linearly to 250 over 360 frames, so the last frame, 359, stops just short of
  // full at about 249.3.
  EXPECT_FLOAT_EQ(progressBarLength(359), 359.0f / 360.0f * 250.0f);
  EXPECT_STREQ(loadingSongName(0), "MyBonnieTrumpet.ogg");
  EXPECT_STREQ(loadingSongName(4), "MyBonnieViolin.ogg");
}

class InitialisationTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bind({&InitialisationRoutines, runInitialisationAction, &InitialisationVariables});
    InitialisationVariables = {};
    setupInitialisation();
  }
  // The records are zero bytes of the record size, so only the file's length is tested, not its
  // content.
  void writeUsersFileOfRecords(size_t records) {
    std::ofstream out(resource("UsersFile"), std::ios::binary);
    const std::string zeros(layout::UserRecordSize, '\0');
    for (size_t i = 0; i < records; ++i) out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
};

// Only a users file of exactly 20 records is loaded; anything else starts the first-time use.
TEST_F(InitialisationTest, UsersFileTestChoosesTheNextScreen) {
  // With no users file at all, the first-time use is chosen.
  chooseScreenAfterLoading();
  EXPECT_EQ(NextScreenAfterLoading, FirstTimeUseScreen);
  for (size_t records : {0, 19, 21}) {
    writeUsersFileOfRecords(records);
    chooseScreenAfterLoading();
    EXPECT_EQ(NextScreenAfterLoading, FirstTimeUseScreen) << records << " records";
  }
  createUsersFile("Admin", "secret1");
  createScoreFile();
  // Clearing the records in memory shows that the names and the id count below were read back from
  // the file.
  resetUsers();
  chooseScreenAfterLoading();
  EXPECT_EQ(NextScreenAfterLoading, UserManagementScreen);
  EXPECT_EQ(userRecordName(UserRecords[0]), "Admin");
  EXPECT_EQ(UsedUserIds, 2);
}

// "Exit" during loading asks for the end in the next frame; a key clears the waiting line.
TEST_F(InitialisationTest, ExitAndKeysDuringLoading) {
  // Phase 1 is the loading phase, and the second alert line is the waiting message that any key
  // clears.
  InitialisationVariables.ScreenPhase = 1;
  setAlert("", "Please wait while I load pictures and sounds", "");
  key('x');
  EXPECT_EQ(line2(), "");
  click(InitialisationExitButton);
  // The click posts a deferred action rather than a pending one, so leaving waits for the next
  // frame.
  EXPECT_EQ(InitialisationVariables.DeferredAction, ActionLeave);
  // Hovering before the frame posts 0 but does not lose the release.
  hover(centreX(InitialisationExitButton), centreY(InitialisationExitButton));
  EXPECT_EQ(InitialisationVariables.PendingAction, 0);
  // The frame runs the action because the deferred action is nonzero, and that action asks for the
  // end.
  frame();
  EXPECT_EQ(ScreenNumber, ExitRequest);
}

// --- cannot continue --------------------------------------------------------------------------------

class CannotContinueTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bind({&CannotContinueRoutines, runCannotContinueAction, &CannotContinueVariables});
    CannotContinueVariables = {};
    setupCannotContinue();
    ScreenNumber = CannotContinueScreen;
    FirstPicturesLoaded = 1;  // the pictures need a window
    displayCannotContinue();  // the entry step draws nothing
  }
};

// Only kind 1 has a real explanation. Kind 0 gives a placeholder, and kinds outside the table,
// such as 3 or -1, give empty lines.
TEST_F(CannotContinueTest, ExplanationsByErrorKind) {
  EXPECT_STREQ(cannotContinueExplanation(1).second, "Your sound input device is not supported");
  EXPECT_STREQ(cannotContinueExplanation(1).third,
               "Try using a different input source from the System Preferences --> Sound --> Input");
  EXPECT_STREQ(cannotContinueExplanation(0).second, "Should never come here");
  EXPECT_STREQ(cannotContinueExplanation(3).first, "");
  EXPECT_STREQ(cannotContinueExplanation(-1).second, "");
}

// Only "Close" ends the program; Return and Escape do nothing.
TEST_F(CannotContinueTest, OnlyCloseEnds) {
  // Each key is followed by a frame, so any action it posted would have run.
  keyAndRun(KeyReturn);
  keyAndRun(KeyEscape);
  special(SpecialKeyUp);
  EXPECT_EQ(ScreenNumber, CannotContinueScreen);
  hover(centreX(CannotContinueCloseButton), centreY(CannotContinueCloseButton));
  EXPECT_EQ(std::string(textOf(HoverHint)), "Click to terminate program");
  // The hover hint above shows that the pointer reaches the button; the click plus a frame then
  // runs the action that ends the program.
  clickAndRun(CannotContinueCloseButton);
  EXPECT_EQ(ScreenNumber, ExitRequest);
}

// --- about --------------------------------------------------------------------------------------------

class AboutTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bind({&AboutRoutines, runAboutAction, &AboutVariables});
    AboutVariables = {};
    setupAbout();
    ScreenNumber = AboutScreen;
    displayAbout();  // the entry step draws nothing
  }
};

TEST_F(AboutTest, ReturnAtEntryGoesBack) {
  EXPECT_EQ(FocusedWidget, &AboutCloseButton);
  // Return leaves at once because the entry step focused "Close". Leaving resets the phase, so the
  // next display runs the entry step again.
  keyAndRun(KeyReturn);
  EXPECT_EQ(ScreenNumber, UserManagementScreen);
  EXPECT_EQ(AboutVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(FocusedWidget, nullptr);
  displayAbout();
  EXPECT_EQ(FocusedWidget, &AboutCloseButton);  // every visit starts with the focus on "Close"
}

// Any key but Return on "Close" shows how to leave. Once the focus is cleared, Return no longer
// works, so the text drops "<Return>".
TEST_F(AboutTest, KeysWithoutTheFocusExplain) {
  key('a');
  EXPECT_EQ(line1(), "Click \"Quit\" or hit <Return>");
  EXPECT_EQ(line2(), "to return");
  click(10, 700);  // dismisses the alert, which clears the focus
  frame();
  keyAndRun(KeyReturn);
  EXPECT_EQ(line1(), "Click \"Quit\" to return");
  EXPECT_EQ(ScreenNumber, AboutScreen);
  click(10, 700);
  frame();
  // The button still works without the focus.
  clickAndRun(AboutCloseButton);
  EXPECT_EQ(ScreenNumber, UserManagementScreen);
}

}  // namespace
