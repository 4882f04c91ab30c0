// The lesson choice screen driven by scripted keys and clicks: what "Start Test" hands the test and stores
// for the user, the sensitivity list, EasyTest, and the undrawn lesson rows reached by Up, Down and Return.
#include <string>

#include "main_road_screen_test.h"
#include "notation/lesson_loading_screen.h"
#include "shell/dispatcher.h"
#include "shell/screen_table.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "test/note_pictures.h"
#include "test/test_state.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {
using namespace screens;

LessonChoiceWidgetRecords& W = LessonChoiceWidgets;

class LessonChoiceTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bind({&LessonChoiceRoutines, runLessonChoiceAction, &LessonChoiceVariables});
    LessonChoiceVariables = {};
    bindScreenTable();  // a lesson start sets the exercise screens up by their numbers
    // The pictures need a window; the entry step and the exercise screens' set-ups then leave them alone.
    LessonChoicePicturesLoaded = 1;
    NoteImagesLoaded = 1;
    OctaveMask = 7;
    StartingGridSensitivity = 1;
    TestResult.passed = {4, 2.5};
    createUsersFile("Admin", "secret1");
    createScoreFile();
  }
  // The user of record 0 chosen with these stored settings, and the screen entered.
  void enterWith(int32_t storedMask, int32_t storedSensitivity, int32_t storedLesson = 1) {
    setUserTestSettings(1, storedMask, storedSensitivity, 0);
    setUserLesson(1, storedLesson);
    chooseUser(0);
    enterLessonChoice();
    ScreenNumber = LessonChoiceScreen;
    displayLessonChoice();  // the entry step draws nothing
  }
  void openSensitivityListAndChoose(int32_t item) {
    press(centreX(W.sensitivityMenu), centreY(W.sensitivityMenu));
    frame();
    release(centreX(W.sensitivityMenu), centreY(W.sensitivityMenu));
    frame();
    ASSERT_TRUE(ChoiceList.open);
    ASSERT_EQ(ChoiceList.count, 12);
    clickAndRun(choiceRow(item));
  }
  void expectTestStarted(int32_t mask, int32_t sensitivity) {
    EXPECT_EQ(ScreenNumber, LessonLoadingScreen);
    EXPECT_EQ(CurrentLesson, 3);
    EXPECT_EQ(OctaveMask, mask);
    EXPECT_EQ(StartingGridSensitivity, sensitivity);
    int32_t storedMask = -1, storedSensitivity = -1;
    uint8_t distance = 9;
    getUserTestSettings(1, storedMask, storedSensitivity, distance);
    EXPECT_EQ(storedMask, mask);
    EXPECT_EQ(storedSensitivity, sensitivity);
    EXPECT_EQ(distance, 0);
  }
};

TEST_F(LessonChoiceTest, EntryPreparesTheChosenUser) {
  enterWith(7, 4);
  EXPECT_EQ(LessonChoiceVariables.ScreenPhase, LessonChoiceWorkingPhase);
  EXPECT_EQ(FocusedWidget, &W.startTest);
  EXPECT_EQ(CurrentLesson, 0);
  EXPECT_EQ(TestResult.passed.gridSensitivity, 0);
  EXPECT_EQ(TestResult.passed.maximumResponsTime, 0.0);
  EXPECT_EQ(caption(W.sensitivityMenu), "Grid200");
  EXPECT_EQ(W.easyTest.value, 0);
  EXPECT_EQ(ScheduleOrigin, FixedNowMs);
  const char* const captions[] = {"Introducing the QRN", "Select Notes", "Pitch Ability Test", "Pitch Ability Test",
                                  "Pitch Ability Test", "Pitch Ability Test", "Pitch Ability Test", "Pitch Ability Test"};
  for (int32_t r = 0; r < LessonRowCount; ++r) EXPECT_EQ(caption(W.lessonRows[r]), captions[r]) << "row " << r + 1;
  EXPECT_EQ(caption(W.introToggles[0]), "Intro");
}

// Return at entry starts the test with the user's stored octave rows and starting sensitivity.
TEST_F(LessonChoiceTest, StartTestHandsOnTheStoredSettings) {
  const struct {
    int32_t mask;
    int32_t sensitivity;
  } cases[] = {{7, 1}, {15, 12}, {1, 5}, {8, 3}, {10, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    enterWith(c.mask, c.sensitivity);
    keyAndRun(KeyReturn);
    expectTestStarted(c.mask, c.sensitivity);
    EXPECT_EQ(LessonChoiceVariables.ScreenPhase, EntryPhase);
    EXPECT_EQ(IdentifyGridDistance + DistanceTest + ShowGridPosition + EqualTemperedCenter, 0);
    EXPECT_EQ(FixedNote, 0);
  }
}

// No octave row selected: the test does not start until EasyTest selects rows.
TEST_F(LessonChoiceTest, NoOctaveKeepsTheScreen) {
  enterWith(0, 2);
  keyAndRun(KeyReturn);
  EXPECT_EQ(line1(), "At least one octave must be selected");
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(LessonChoiceVariables.PendingAction, StartTestCode);
  frame();
  EXPECT_EQ(LessonChoiceVariables.PendingAction, StartTestCode);
  keyAndRun(KeyReturn);  // dismisses the alert
  EXPECT_EQ(LessonChoiceVariables.PendingAction, 0);
  clickAndRun(W.easyTest);  // its value was 1 (no highest row): the three upper rows
  clickAndRun(W.startTest);
  expectTestStarted(7, 2);
}

// EasyTest switches between all four rows and the three upper ones.
TEST_F(LessonChoiceTest, EasyTestTogglesTheLowestRow) {
  enterWith(7, 1);
  clickAndRun(W.easyTest);
  EXPECT_EQ(octaveMaskOf(OctaveFlags), 15);
  clickAndRun(W.easyTest);
  EXPECT_EQ(octaveMaskOf(OctaveFlags), 7);

  enterWith(15, 1);
  EXPECT_EQ(W.easyTest.value, 0);
  clickAndRun(W.easyTest);
  clickAndRun(W.startTest);
  expectTestStarted(15, 1);
}

TEST_F(LessonChoiceTest, SensitivityListSetsTheStartingSensitivity) {
  enterWith(7, 1);
  openSensitivityListAndChoose(4);
  EXPECT_EQ(ChosenStartingSensitivity, 5);
  EXPECT_EQ(caption(W.sensitivityMenu), "Grid100");
  EXPECT_FALSE(ChoiceList.open);
  EXPECT_EQ(prompt(), "Choose your Starting Grid Sensitivity from the menu");
  hover(10, 700);
  EXPECT_EQ(prompt(), "");
  clickAndRun(W.startTest);
  expectTestStarted(7, 5);
}

// A release on a row followed by motion off the list before the next frame chooses nothing.
TEST_F(LessonChoiceTest, PointerLeavingTheListBeforeTheFrameChoosesNothing) {
  enterWith(7, 1);
  press(centreX(W.sensitivityMenu), centreY(W.sensitivityMenu));
  frame();
  release(centreX(W.sensitivityMenu), centreY(W.sensitivityMenu));
  frame();
  ASSERT_TRUE(ChoiceList.open);
  Widget& row = choiceRow(4);
  press(centreX(row), centreY(row));
  release(centreX(row), centreY(row));
  hover(10, 700);
  frame();
  EXPECT_EQ(ChosenStartingSensitivity, 1);
  EXPECT_EQ(caption(W.sensitivityMenu), "Grid1200");
}

// Rows 1 to 3 start their lessons (the introduction, the note selection, the test) and leave the user's
// lesson as it was; rows 4..8 name lessons without screens and do nothing.
TEST_F(LessonChoiceTest, LessonRowsReachedByDownAndReturn) {
  for (int32_t row = 1; row <= LessonRowCount; ++row) {
    SCOPED_TRACE(row);
    enterWith(7, 1, 3);
    for (int32_t i = 0; i < row; ++i) special(SpecialKeyDown);
    ASSERT_EQ(FocusedWidget, &W.lessonRows[row - 1]);
    keyAndRun(KeyReturn);
    if (row <= 3) {
      EXPECT_EQ(ScreenNumber, LessonLoadingScreen);
      EXPECT_EQ(CurrentLesson, row);
      EXPECT_EQ(UserLesson, 3);
    } else {
      EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
      EXPECT_EQ(CurrentLesson, 0);
      EXPECT_EQ(LessonChoiceVariables.PendingAction, 0);
      EXPECT_EQ(caption(W.lessonRows[row - 1]), "Pitch Ability Test");
      frame();
      EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
    }
  }
}

TEST_F(LessonChoiceTest, UpFromRowOneReachesNextPageWhichRebuilds) {
  enterWith(7, 1);
  special(SpecialKeyUp);
  EXPECT_EQ(FocusedWidget, &W.lessonRows[0]);
  special(SpecialKeyUp);
  EXPECT_EQ(FocusedWidget, &W.nextPage);
  keyAndRun(KeyReturn);
  EXPECT_EQ(LessonChoiceVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(LessonPage, 1);
  displayLessonChoice();
  EXPECT_EQ(FocusedWidget, &W.startTest);
  for (int i = 0; i < LessonRowCount + 1; ++i) special(SpecialKeyDown);
  EXPECT_EQ(FocusedWidget, &W.previousPage);
}

// Every drawn button leads to a screen that draws: the lesson choice itself, the lesson loading and the screen
// it hands the lesson to (the introduction for "Introduction", which also makes it the user's lesson), the
// user management, or the end.
TEST_F(LessonChoiceTest, EveryButtonLeadsToAScreenThatDraws) {
  bindScreenTable();
  struct Case {
    const char* name;
    Widget* button;
    int32_t screen;
    int32_t lesson;      // CurrentLesson afterwards
    int32_t userLesson;  // UserLesson afterwards
  };
  const Case cases[] = {
      {"EasyTest", &W.easyTest, LessonChoiceScreen, 0, 3},
      {"the sensitivity menu", &W.sensitivityMenu, LessonChoiceScreen, 0, 3},
      {"Introduction", &W.introduction, LessonLoadingScreen, 1, 1},
      {"Start Test", &W.startTest, LessonLoadingScreen, 3, 3},
      {"Change User", &W.changeUser, UserManagementScreen, 0, 3},
      {"Exit", &W.exit, ExitRequest, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetToolkit();
    enterWith(7, 1, 3);
    clickAndRun(*c.button);
    frame();
    EXPECT_EQ(ScreenNumber, c.screen);
    EXPECT_EQ(CurrentLesson, c.lesson);
    EXPECT_EQ(UserLesson, c.userLesson);
    const int32_t next = ScreenNumber == LessonLoadingScreen ? firstScreenOfLesson(CurrentLesson) : ScreenNumber;
    if (next != ExitRequest) {
      EXPECT_NE(ScreenTable[next].display, nullptr) << "screen " << next << " draws nothing";
    }
  }
}

TEST_F(LessonChoiceTest, OtherKeysExplain) {
  enterWith(7, 1);
  special(SpecialKeyUp);
  clickAndRun(W.easyTest);  // the focus is cleared
  keyAndRun(KeyReturn);
  EXPECT_EQ(line1(), "Click a leeson");
  keyAndRun(KeyReturn);
  key('q');
  EXPECT_EQ(line1(), "Click a lesson or hit <Return>");
  EXPECT_EQ(line3(), "or \"Quit\" to return");
}

// A stored lesson of a later page names lessons beyond the tables: no titles, and the rows do nothing.
TEST_F(LessonChoiceTest, LaterPagesAndTheirLimit) {
  enterWith(7, 1, 20);
  EXPECT_EQ(LessonPage, 3);
  EXPECT_EQ(FirstLessonOfPage, 17);
  EXPECT_EQ(caption(W.lessonRows[0]), "");
  special(SpecialKeyDown);
  keyAndRun(KeyReturn);
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);

  setUserLesson(1, 121);
  enterLessonChoice();
  EXPECT_EQ(LessonPage, 16);
  EXPECT_EXIT(displayLessonChoice(), ::testing::ExitedWithCode(StopLessonPage % 250), "stopNumber=6517");
}

// The picture darkens exactly the rows whose flag is 0: with mask 7 the band of the lowest row.
TEST(LessonChoiceGeometry, OctaveShadesFollowTheFlags) {
  const uint8_t lowestOff[OctaveRowCount] = {0, 1, 1, 1};
  const ShapeList shades = octaveShadeShapes(lowestOff);
  ASSERT_EQ(shades.count, 1);
  const Shape& band = shades.shapes[0];
  EXPECT_EQ(band.points[0].x + 110, 119);
  EXPECT_EQ(band.points[0].y + 180, 186);
  EXPECT_EQ(band.points[2].x + 110, 900);
  EXPECT_EQ(band.points[2].y + 180, 303);
  EXPECT_FLOAT_EQ(band.colour.a, 0.4f);

  const uint8_t none[OctaveRowCount] = {0, 0, 0, 0};
  EXPECT_EQ(octaveShadeShapes(none).count, 4);
  EXPECT_EQ(octaveMaskOf(none), 0);
  const uint8_t upper[OctaveRowCount] = {0, 2, 0, 1};
  EXPECT_EQ(octaveMaskOf(upper), 5);
}

TEST(LessonChoiceGeometry, RowCaptionsStopGrowingAtTheTest) {
  const int32_t expected[] = {1, 2, 3, 3, 3, 3, 3, 3};
  for (int32_t r = 1; r <= LessonRowCount; ++r) EXPECT_EQ(lessonOfRowCaption(1, r), expected[r - 1]);
  EXPECT_EQ(lessonOfRowCaption(9, 5), 9);
  EXPECT_STREQ(lessonTitle(4), "dummy");
  EXPECT_STREQ(lessonTitle(5), "");
}

// The header's name, drawn from x 90, stops a blank before "Tessitura:" at x 300: 22 characters of the 9-pixel font.
TEST(LessonChoiceGeometry, TheHeadersNameStopsBeforeTheNextLabel) {
  struct Case { std::string name; std::string shown; };
  const Case cases[] = {
      {"Anna", "Anna"},
      {std::string(22, 'a'), std::string(22, 'a')},
      {std::string(23, 'b'), std::string(22, 'b')},
      {"Maximilian-Alexander_von_Hohenzollern-Si", "Maximilian-Alexander_v"},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string_view shown = headerUserName(c.name);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_LE(90 + 9 * static_cast<int32_t>(shown.size()), 300 - 9) << c.name;
  }
}

}  // namespace
