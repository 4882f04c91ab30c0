// The score overview: its texts and scores by exercise type, the result line, and the booking of its first
// frame (users file, score file, the hundredth day's message) and its actions.
#include <gtest/gtest.h>

#include "grid/model/grid_tables.h"
#include "notation/exercise_parts.h"
#include "shell/dispatcher.h"
#include "shell/globals.h"
#include "shell/ui/toolkit.h"
#include "singing/sung_take.h"
#include "test/exercise_options_screen.h"
#include "test/test_state.h"
#include "tests/users/store/user_files_fixture.h"
#include "users/screens/score_overview_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

// The take's fields all differ, so each expected score shows which field a type reads: pitch 11,
// rhythm 22 and loudness 44 come from scores, NoteOk gets 33 times ten, and a type expecting 100
// plus n reads exerciseScores[n]. Song and the last interval type read like pitch; types 7, 8 and
// 25 get an empty caption and 0.
TEST(ScoreOverviewTexts, TypeTextsAndScoresByExerciseType) {
  SungTake take = {};
  take.scores = {11, 22, 33, 44};
  // Slot t holds 100 + t, so 109 means slot 9 was read and 123 means slot 23.
  for (int32_t t = 0; t < ExerciseTypeCount; ++t) take.exerciseScores[t] = 100 + t;
  struct Row {
    int32_t type;
    const char* text;
    int32_t score;
  };
  const Row rows[] = {
      {PitchExercise, "Exercise Type: Pitch", 11},   {RhythmExercise, "Exercise Type: Rhythm", 22},
      {LoudnessExercise, "Exercise Type: Loudness", 44}, {NoteOkExercise, "Exercise Type: NoteOk", 330},
      {SongExercise, "Exercise Type: Pitch", 11},    {IntervalLastExercise, "Exercise Type: Pitch", 11},
      {7, "", 0},                                    {8, "", 0},
      {NameIntervalExercise, "Exercise Type: Interval", 109},
      {SeventhChordExercise, "Exercise Type: Seventh", 117},
      {MoveNotesExercise, "Exercise Type: Move Notes", 118},
      {AbsolutePitchTestExercise, "Exercise Type: Absolute Pitch Test", 123},
      {PelmoraTestExercise, "Exercise Type: Pelmora Test", 26400},
      {25, "", 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(exerciseTypeText(row.type), row.text) << row.type;
    // 26400 is the run score passed in; only the Pelmora test returns it unchanged.
    EXPECT_EQ(runScoreOf(row.type, 26400, &take), row.score) << row.type;
  }
  // Without a take, a singing type has nothing to read and scores 0, but the Pelmora test still
  // returns its run score.
  EXPECT_EQ(runScoreOf(PitchExercise, 26400, nullptr), 0);
  EXPECT_EQ(runScoreOf(PelmoraTestExercise, 26400, nullptr), 26400);
}

// Types 7 and 8 never submit. When the second argument is true, types 19 to 21 don't submit
// either. Anything outside 0 to 24 never submits.
TEST(ScoreOverviewTexts, WhichRunsSubmitAScore) {
  for (int32_t t = 0; t <= 24; ++t) {
    const bool singingOrOther = t != 7 && t != 8;
    EXPECT_EQ(submitsScore(t, false), singingOrOther) << t;
    EXPECT_EQ(submitsScore(t, true), singingOrOther && (t < 19 || t > 21)) << t;
  }
  EXPECT_FALSE(submitsScore(25, false));
  EXPECT_FALSE(submitsScore(-1, false));
}

TEST(ScoreOverviewTexts, TheResultLine) {
  EXPECT_EQ(formatResultSeconds(3.0, '.'), "3.0");
  // The second argument is the decimal separator, and the value is rounded to one decimal: 1.46
  // gives "1,5".
  EXPECT_EQ(formatResultSeconds(1.46, ','), "1,5");
  struct Row {
    int32_t passed;
    double passedSeconds;
    int32_t failed;
    double failedSeconds;
    bool green;
    const char* text;
  };
  // The grid named is the one of the passed count when it is nonzero, else that of the failed
  // count: 12 names Grid7 and 5 names Grid100. 13 has no name, and 0 on both sides names
  // NoGridSensitivity. The line is green exactly when the passed count is nonzero, even for the
  // unnamed 13.
  const Row rows[] = {
      {0, 0.0, 5, 6.0, false, "You failed the Pelmora Test for a grid sensitivite of Grid100 Your Maximum Time used: 6.0 sec;"},
      {12, 1.5, 0, 0.0, true, "You passed the Pelmora Test for a grid sensitivite of Grid7 Your Maximum Time used: 1.5 sec;"},
      {13, 3.0, 0, 0.0, true, "Unknown Grid Sensitivity Your Maximum Time used: 3.0 sec;"},
      {0, 0.0, 0, 0.0, false,
       "You failed the Pelmora Test for a grid sensitivite of NoGridSensitivity Your Maximum Time used: 0.0 sec;"},
  };
  for (const Row& row : rows) {
    const ResultLine line = resultLineOf(row.passed, row.passedSeconds, row.failed, row.failedSeconds, '.');
    EXPECT_EQ(line.text, row.text);
    EXPECT_EQ(line.passed, row.green);
  }
}

// The process exits with the stop number modulo 250, so 8761 exits with 11 and 8762 with 12, and
// the stop number is printed.
TEST(ScoreOverviewTextsDeathTest, ASensitivityOutsideTheNamesHalts) {
  EXPECT_EXIT(resultLineOf(14, 1.0, 0, 0.0, '.'), ::testing::ExitedWithCode(8761 % 250), "stopNumber=8761");
  EXPECT_EXIT(resultLineOf(0, 0.0, -2, 0.0, '.'), ::testing::ExitedWithCode(8762 % 250), "stopNumber=8762");
}

TEST(ScoreOverviewTexts, LeadersByRating) {
  // Only one channel per rating is checked, which is enough to tell the five colours apart.
  EXPECT_EQ(ratingColour(0).b, 1.0f);
  EXPECT_EQ(ratingColour(1).b, 1.0f);
  EXPECT_EQ(ratingColour(2).g, 0.7529412f);
  EXPECT_EQ(ratingColour(3).r, 0.65f);
  EXPECT_EQ(ratingColour(4).r, 1.0f);
}

// --- the booking of the first frame and the actions -------------------------------------------------------------------

class ScoreOverviewBooking : public UserFilesTest {
 protected:
  void SetUp() override {
    UserFilesTest::SetUp();
    createUsersFile("Teacher", "Lantern7");
    createScoreFile();
    chooseUser(0);
    CurrentTessitura = HighTessitura;
    CurrentLesson = 3;
    ExerciseType = PelmoraTestExercise;
    bindScreen(ExerciseOptionsScreen, ExerciseOptionsRoutines);  // "New Test" sets it up by number
    setupScoreOverview();
    // The alert is cleared so each test starts with none showing, and a test can set its own alert
    // before the first frame.
    setAlert("", "", "");
  }
};

// The first display books TestRunScore as lesson 3's personal score under the current tessitura.
// It shows the hundredth-day message and clears its flag, puts the focus on "New Test" and enters
// the working phase.
TEST_F(ScoreOverviewBooking, TheRunIsBookedOnceWithTheHundredthDaysMessage) {
  TestRunScore = 26400;
  HundredthTrainingDayReached = 1;
  displayScoreOverview();
  int32_t tessitura = 0;
  EXPECT_EQ(getPersonalScore(3, CurrentUser, tessitura), 26400);
  EXPECT_EQ(tessitura, HighTessitura);
  EXPECT_EQ(textOf(AlertLines.line1), HundredthDayLines[0]);
  EXPECT_EQ(textOf(AlertLines.line3), HundredthDayLines[2]);
  EXPECT_EQ(HundredthTrainingDayReached, 0);
  EXPECT_EQ(FocusedWidget, &ScoreOverviewWidgets.newTest);
  EXPECT_EQ(ScoreOverviewVariables.ScreenPhase, ScoreOverviewWorkingPhase);
  // Dismissing the message clears the focus; Return then only shows how to leave.
  routeMouse(ScoreOverviewRoutines, LeftButton, ButtonUp, 10, 10);
  EXPECT_FALSE(alertShowing());
  EXPECT_EQ(FocusedWidget, nullptr);
  routeKey(ScoreOverviewRoutines, 13, 0, 0);
  EXPECT_EQ(textOf(AlertLines.line1), "Click \"Quit\"");
}

// An alert already showing at the first frame is not replaced. Type 7 submits nothing, so the
// personal score stays 0.
TEST_F(ScoreOverviewBooking, AnAlertLeftShowingStaysAndTypesWithoutScoresSubmitNothing) {
  setAlert("left by the test", "", "");
  ExerciseType = 7;
  TestRunScore = 500;
  displayScoreOverview();
  EXPECT_EQ(textOf(AlertLines.line1), "left by the test");
  int32_t tessitura = 0;
  EXPECT_EQ(getPersonalScore(3, CurrentUser, tessitura), 0);
}

TEST_F(ScoreOverviewBooking, ReturnOnNewTestLeavesForTheLessonChoice) {
  displayScoreOverview();
  // With the focus on "New Test", Return only posts NewTestCode; the screen changes when the
  // action runs.
  routeKey(ScoreOverviewRoutines, 13, 0, 0);
  EXPECT_EQ(ScoreOverviewVariables.PendingAction, NewTestCode);
  ScreenNumber = ScoreOverviewScreen;
  runScoreOverviewAction();
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(ScoreOverviewVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(FocusedWidget, nullptr);
  // "Repeat Test" loads the lesson again; "Exit" asks for the end.
  ScoreOverviewVariables.PendingAction = RepeatTestCode;
  runScoreOverviewAction();
  EXPECT_EQ(ScreenNumber, LessonLoadingScreen);
  ScoreOverviewVariables.PendingAction = ScoreExitCode;
  runScoreOverviewAction();
  EXPECT_EQ(ScreenNumber, ExitRequest);
  // Running the action consumes the code, so the next frame does not repeat it.
  EXPECT_EQ(ScoreOverviewVariables.PendingAction, ActionNone);
}

}  // namespace
