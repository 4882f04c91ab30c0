// Whole runs of the Pelmora Test in process, frame by frame, with a window and sound under the rig: answers
// are clicked at the centre of the right or a wrong area through the screen's own handlers, and the
// statistics, the score, the training day, the user's settings and the score file end as they must.
#include <AL/al.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

#include "grid/model/area_frequency.h"
#include "grid/model/grid_areas.h"
#include "grid/model/grid_layout.h"
#include "notation/exercise_parts.h"
#include "notation/voice_notes.h"
#include "platform/clock.h"
#include "shell/frame_report.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/media/sound_bank.h"
#include "shell/startup.h"
#include "shell/ui/toolkit.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/pelmora_test_frames.h"
#include "test/pelmora_test_logic.h"
#include "test/pelmora_test_screen.h"
#include "test/test_state.h"
#include "tests/test/pelmora_test_fixture.h"
#include "users/screens/score_overview_screen.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

namespace fs = std::filesystem;
using namespace run_fixture;

namespace {

// A clock that runs 46 ms per frame, so that every response time is known.
constexpr int32_t MsPerFrame = 46;
int32_t FakeClock = 100000;
int32_t fakeNow() { return FakeClock; }

constexpr int32_t ReleaseFrame = 20;  // frame of the answer window after which the release comes
constexpr int32_t ResponseMs = (ReleaseFrame + 1 - 11) * MsPerFrame;  // the tone starts at frame 11

void displayFrame() {
  LastDisplayTime = FakeClock;
  displayPelmoraTest();
  FakeClock += MsPerFrame;
}

// The highest row (bottom-up window pixels) in x0..x1, y0..y1 of the frame just drawn that differs from the
// clear colour; y0 - 1 when none does.
int32_t topOfDrawingIn(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  const int32_t width = x1 - x0 + 1, height = y1 - y0 + 1;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  const int clear = static_cast<int>(std::lround(ClearGrey * 255.0f));
  for (int32_t row = height - 1; row >= 0; --row) {
    for (int32_t column = 0; column < width; ++column) {
      const uint8_t* p = &pixels[static_cast<size_t>((row * width + column) * 4)];
      if (std::abs(p[0] - clear) > 8 || std::abs(p[1] - clear) > 8 || std::abs(p[2] - clear) > 8) return y0 + row;
    }
  }
  return y0 - 1;
}

// The frame timer on the fake clock: a display costs TimedDisplayMs, then the clock runs on by the wait the
// timer armed; the clock of every frame drawn is kept.
constexpr int32_t TimedDisplayMs = 4;
int32_t ArmedWait = 0;
std::vector<int32_t> DrawnAt;
void timedDisplay() {
  const int32_t shown = FramesShown;
  displayPelmoraTest();
  if (FramesShown > shown) DrawnAt.push_back(FakeClock);
  FakeClock += TimedDisplayMs;
}
int32_t noSamples() { return 0; }
bool windowStays() { return false; }
void noteArming(int32_t milliseconds, int32_t /*value*/) { ArmedWait = milliseconds; }
void timedFrame() {
  onFrameTimer(FrameTimerValue);
  FakeClock += ArmedWait;
}

// The same for a run's end, with the screen the dispatcher would choose: when the test's last frame and the
// score overview's first were drawn.
int32_t LastTestFrameAt = -1;
int32_t FirstOverviewFrameAt = -1;
void timedRunEndDisplay() {
  const int32_t shown = FramesShown;
  const bool overview = ScreenNumber == ScoreOverviewScreen;
  if (overview) {
    displayScoreOverview();
  } else {
    displayPelmoraTest();
  }
  if (FramesShown > shown && !overview) LastTestFrameAt = FakeClock;
  if (FramesShown > shown && overview && FirstOverviewFrameAt < 0) FirstOverviewFrameAt = FakeClock;
  FakeClock += TimedDisplayMs;
}

// The longest time between two drawn frames.
int32_t longestGap(const std::vector<int32_t>& drawnAt) {
  int32_t longest = 0;
  for (size_t i = 1; i < drawnAt.size(); ++i) longest = std::max(longest, drawnAt[i] - drawnAt[i - 1]);
  return longest;
}

// What a question's answer is.
enum Reply { Right, Wrong, NoReply };

class PelmoraTestRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = makeDataFolder("pelmora-run");
    ASSERT_FALSE(root.empty()) << "PELMORA_GENERATED_DATA names no data folder";
    openWindowAndSound(WindowTitle);
    TimerPorts.now = fakeNow;
    chooseTestUser();
  }

  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  void startRun(int32_t sensitivity, int32_t mask) {
    StartingGridSensitivity = sensitivity;
    OctaveMask = mask;
    ScreenNumber = PelmoraTestScreen;
    ASSERT_EQ(lessonprogress, Preparation);
    ASSERT_EQ(TestFrameClock.value, 0);
  }

  // Frames until the question's answer window reaches the answer frame; false when the run has ended.
  bool runToAnswerFrame() {
    for (int32_t i = 0; i < 2000; ++i) {
      if (ScreenNumber != PelmoraTestScreen) return false;
      if (lessonprogress == GetExerciseAnswer && TestFrameClock.value == ReleaseFrame + 1) return true;
      displayFrame();
    }
    ADD_FAILURE() << "the question did not come";
    return false;
  }

  // Return on the focused "Quit" during a question before any complete block: back to the lesson choice, the
  // screen ready for the next run.
  static void quitToTheLessonChoice() {
    handlePelmoraTestKey(KeyReturn, 0, 0);
    displayFrame();
    EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
    EXPECT_EQ(lessonprogress, Preparation);
  }

  // Frames until the state is left or the screen changes.
  void runWhile(int32_t progress) {
    for (int32_t i = 0; i < 2000 && ScreenNumber == PelmoraTestScreen && lessonprogress == progress; ++i) displayFrame();
  }

  void answer(Reply reply) {
    const int32_t target = CurrentTarget;
    asked.push_back(target);
    ASSERT_NE(centreOf(TestGridSensitivity, target).x, 0) << "no cell of area " << target;
    if (reply == Right) clickAt(centreOf(TestGridSensitivity, target));
    if (reply == Wrong) clickAt(centreOf(TestGridSensitivity, wrongAreaFor(TestGridSensitivity, target)));
  }

  // The rest of the run, every question answered the same way.
  void answerAll(Reply reply) {
    while (runToAnswerFrame()) {
      answer(reply);
      displayFrame();
    }
  }

  const AreaStatistic& statisticOf(int32_t area) {
    return UserRecords[CurrentUserIndex].gridStatistics[OctaveMask].areas[area - 1];
  }

  static fs::path root;
  std::vector<int32_t> asked;
};
fs::path PelmoraTestRun::root;

// Two blocks from sensitivity 11, every answer right: a level step, the run ends when the questions run out, and
// the hundredth training day's message waits for the score overview.
TEST_F(PelmoraTestRun, TwoRightBlocksFromSensitivity11) {
  const double today = platform::localDateSerial();
  GridStatisticsBlock empty = {};
  for (int32_t day = 99; day >= 1; --day) recordTrainingDayOn(today - day, CurrentUser, 100, 15, 2000.0, 3, empty);
  ASSERT_EQ(countTrainingDays(CurrentUser), 99);
  TimerInterval = 46;

  startRun(11, 15);
  runWhile(Preparation);
  // Both picture sets were read under the loading hint, none in a frame of a question.
  EXPECT_TRUE(GridIconsLoaded);
  EXPECT_TRUE(TestPicturesLoaded);
  answerAll(Right);
  runWhile(ExerciseFeedback);
  runWhile(TestStatistics);

  EXPECT_EQ(ScreenNumber, ScoreOverviewScreen);
  EXPECT_EQ(asked.size(), 20u);
  EXPECT_EQ(TestGridSensitivity, 12);
  EXPECT_EQ(NoOfExercisesToDo, 0);
  EXPECT_EQ(MaximumResponsTime, ResponseMs);
  EXPECT_EQ(TestResult.passed.gridSensitivity, 12);
  EXPECT_DOUBLE_EQ(TestResult.passed.maximumResponsTime, ResponseMs / 1000.0);
  EXPECT_EQ(TestRunScore, scoreOfRun(ResponseMs, 0, 15, 1));
  EXPECT_EQ(TestRunScore, 31392);  // (7 - 0.46) x 120 x 4 x 10

  // Every answer counted at its target, all right.
  int32_t answers = 0;
  for (int32_t area : asked) {
    const AreaStatistic& s = statisticOf(area);
    EXPECT_EQ(s.above + s.below + s.timeOuts, 0) << area;
    EXPECT_GE(s.answers, 1) << area;
  }
  for (int32_t a = 1; a <= StatisticAreaCount; ++a) answers += statisticOf(a).answers;
  EXPECT_EQ(answers, 20);

  // The user's lesson, next starting sensitivity and the day's best result.
  int32_t mask = 0, sensitivity = 0;
  uint8_t distance = 1;
  getUserTestSettings(CurrentUser, mask, sensitivity, distance);
  EXPECT_EQ(mask, 15);
  EXPECT_EQ(sensitivity, 12);
  EXPECT_EQ(getUserLesson(CurrentUser), 3);
  ASSERT_EQ(countTrainingDays(CurrentUser), 100);
  double time = 0;
  int32_t dayMask = 0, daySensitivity = 0;
  EXPECT_EQ(getTrainingDay(CurrentUser, 99, time, dayMask, daySensitivity), TestRunScore);
  EXPECT_EQ(daySensitivity, 12);
  EXPECT_DOUBLE_EQ(time, ResponseMs);
  EXPECT_EQ(HundredthTrainingDayReached, 1);
  EXPECT_FALSE(alertShowing());  // the test itself shows nothing

  // The score overview books the run and shows the message.
  displayScoreOverview();
  EXPECT_EQ(textOf(AlertLines.line1), HundredthDayLines[0]);
  EXPECT_EQ(HundredthTrainingDayReached, 0);
  int32_t tessitura = 0;
  EXPECT_EQ(getPersonalScore(3, CurrentUser, tessitura), TestRunScore);
  EXPECT_EQ(tessitura, MediumTessitura);
  displayScoreOverview();
  EXPECT_EQ(ScoreOverviewVariables.ScreenPhase, ScoreOverviewWorkingPhase);
  setAlert("", "", "");
  ScoreOverviewVariables.ScreenPhase = EntryPhase;
}

// Paced by the frame timer, no drawn frame waits longer than a period for the next, from the test's entry through
// its loading, the reference and three questions to the fourth's count-in: the entry's loading leaves no
// waits behind, and a question's "Get Ready" follows the feedback at the next tick.
TEST_F(PelmoraTestRun, FramesFollowAPeriodApartFromTheEntryToTheFourthQuestion) {
  const FrameTimerPorts kept = TimerPorts;
  TimerPorts = {fakeNow, noSamples, windowStays, timedDisplay, noteArming};
  TickCount = 0;
  ScheduleOrigin = FakeClock;
  DrawnAt.clear();
  startRun(1, 15);
  int32_t answered = 0;
  for (int32_t i = 0; i < 3000 && !(answered == 3 && lessonprogress == PrepareExercise); ++i) {
    if (lessonprogress == GetExerciseAnswer && TestFrameClock.value == ReleaseFrame + 1) {
      answer(Right);
      ++answered;
    }
    timedFrame();
  }
  TimerPorts = kept;
  ASSERT_EQ(answered, 3);
  ASSERT_EQ(lessonprogress, PrepareExercise);
  EXPECT_LE(longestGap(DrawnAt), static_cast<int32_t>(FramePeriod) + TimedDisplayMs + 1);
  quitToTheLessonChoice();
}

// A second run in the same program: a stale release, a release too early, a wrong answer and a time-out.
TEST_F(PelmoraTestRun, ErrorsEndARunThatPassedNoBlock) {
  const ALuint chime = TestClipBuffers[0];
  ASSERT_TRUE(TestClipsLoaded);
  const int32_t days = countTrainingDays(CurrentUser);
  // A machine whose timer never catches up: waitInitialisation still goes on.
  TimerInterval = 0;
  startRun(12, 8);
  runWhile(Preparation);
  int32_t waited = 0;
  while (lessonprogress == WaitInitialisation && waited < 100) {
    displayFrame();
    ++waited;
  }
  EXPECT_EQ(waited, InitialisationWaitLimit);
  EXPECT_EQ(TestResult.passed.gridSensitivity, 0);  // the first run's result is not this run's
  EXPECT_EQ(TestClipBuffers[0], chime);              // the clips were loaded once

  // Question 1: released over the target, the pointer moves on before the next frame: still the target.
  ASSERT_TRUE(runToAnswerFrame());
  const int32_t first = CurrentTarget;
  EXPECT_EQ(PreviousTarget, referenceAreasOf(12).standard);  // a block starts from the reference
  asked.push_back(first);
  clickAt(centreOf(12, first), MiddleButton);
  moveTo(centreOf(12, wrongAreaFor(12, first)));
  displayFrame();
  ASSERT_EQ(lessonprogress, ExerciseFeedback);
  EXPECT_EQ(AnswerArea, first);
  runWhile(ExerciseFeedback);
  EXPECT_EQ(NoOfAllowedErrors, 1);

  // Question 2: a click in the first half second is dropped; then a wrong answer.
  runWhile(SoundReferenceA4);
  runWhile(PrepareExercise);
  for (int32_t i = 0; i < 5; ++i) displayFrame();
  const int32_t second = CurrentTarget;
  clickAt(centreOf(12, second));
  displayFrame();
  EXPECT_EQ(lessonprogress, GetExerciseAnswer);
  ASSERT_TRUE(runToAnswerFrame());
  const int32_t wrong = wrongAreaFor(12, second);
  asked.push_back(second);
  clickAt(centreOf(12, wrong));
  displayFrame();
  ASSERT_EQ(lessonprogress, ExerciseFeedback);
  while (TestFrameClock.value < FeedbackTonesFrame) displayFrame();
  displayFrame();  // 143: the chosen tone
  EXPECT_DOUBLE_EQ(voiceNote(1).frequency, getAreaFrequency(ExerciseGrid, static_cast<GridArea>(wrong)));
  EXPECT_EQ(voiceNote(1).lengthMs, ChosenToneMs);
  EXPECT_EQ(NoOfAllowedErrors, 0);
  while (TestFrameClock.value < 203) displayFrame();
  // A pitch shift left in the instance must not move the target's tone.
  PitchShiftMode = ShiftDownStep;
  displayFrame();
  EXPECT_DOUBLE_EQ(voiceNote(1).frequency,
                   getAreaFrequencyInMode(ExerciseGrid, static_cast<GridArea>(second), NoPitchShift));
  EXPECT_EQ(voiceNote(1).lengthMs, TargetToneMs);
  PitchShiftMode = NoPitchShift;
  runWhile(ExerciseFeedback);

  // Question 3: no answer; the time-out is the second error and ends the run.
  ASSERT_TRUE(runToAnswerFrame());
  const int32_t third = CurrentTarget;
  runWhile(GetExerciseAnswer);
  EXPECT_EQ(AnswerFrame, 140);
  runWhile(ExerciseFeedback);
  runWhile(TestStatistics);
  EXPECT_EQ(ScreenNumber, ScoreOverviewScreen);

  EXPECT_EQ(TestResult.passed.gridSensitivity, 0);
  EXPECT_EQ(TestResult.failed.gridSensitivity, 12);
  EXPECT_DOUBLE_EQ(TestResult.failed.maximumResponsTime, 6.0);
  EXPECT_EQ(TestRunScore, 0);
  EXPECT_EQ(NoOfAllowedErrors, 1);
  EXPECT_EQ(countTrainingDays(CurrentUser), days);  // no block, no training day
  EXPECT_EQ(statisticOf(first).answers, 1);
  EXPECT_EQ(statisticOf(first).above + statisticOf(first).below, 0);
  EXPECT_EQ(statisticOf(second).answers, 1);
  EXPECT_EQ(statisticOf(second).below, wrong < second ? 1 : 0);
  EXPECT_EQ(statisticOf(second).above, wrong > second ? 1 : 0);
  EXPECT_EQ(statisticOf(third).timeOuts, 1);

  displayScoreOverview();
  const ResultLine line = resultLineOf(TestResult.passed.gridSensitivity, TestResult.passed.maximumResponsTime,
                                       TestResult.failed.gridSensitivity, TestResult.failed.maximumResponsTime, '.');
  EXPECT_EQ(line.text, "You failed the Pelmora Test for a grid sensitivite of Grid7 Your Maximum Time used: 6.0 sec;");
  EXPECT_FALSE(alertShowing());
  ScoreOverviewVariables.ScreenPhase = EntryPhase;
}

// A key during a question raises no alert (the answer page draws none), and the next click is the answer; so is
// a click while alert lines are left over from elsewhere.
TEST_F(PelmoraTestRun, AKeyLeavesTheNextClickTheAnswer) {
  TimerInterval = 46;
  startRun(12, 8);
  for (const bool leftOver : {false, true}) {
    SCOPED_TRACE(leftOver);
    ASSERT_TRUE(runToAnswerFrame());
    handlePelmoraTestKey('x', 0, 0);
    handlePelmoraTestKey(KeyEscape, 0, 0);
    EXPECT_FALSE(alertShowing());
    if (leftOver) setAlert("left over", "", "");
    const int32_t target = CurrentTarget;
    clickAt(centreOf(12, target));
    displayFrame();
    ASSERT_EQ(lessonprogress, ExerciseFeedback);
    EXPECT_EQ(AnswerArea, target);
    EXPECT_FALSE(alertShowing());
    runWhile(ExerciseFeedback);
  }
  // Return on the focused "Quit" still leaves.
  ASSERT_TRUE(runToAnswerFrame());
  quitToTheLessonChoice();
}

// "Max" and "Time gone=" stand on the answer page in the large font: their letters reach well above the
// 12 pixels of the small one over their base line at y 17.
TEST_F(PelmoraTestRun, TheAnswerPagesTimesAreLarge) {
  TimerInterval = 46;
  startRun(12, 8);
  ASSERT_TRUE(runToAnswerFrame());
  glClear(GL_DEPTH_BUFFER_BIT);  // as the display dispatcher does
  beginTestFrame();
  drawAnswerPage(TestFrameClock.value);
  glFinish();
  constexpr int32_t BaseLine = 17, SmallFontTop = BaseLine + 12, Above = BaseLine + 30;
  EXPECT_GT(topOfDrawingIn(710, 735, BaseLine, Above), SmallFontTop) << "Max";
  EXPECT_GT(topOfDrawingIn(470, 500, BaseLine, Above), SmallFontTop) << "Time gone=";
  quitToTheLessonChoice();
}

// The pointer left the grid straight onto "Quit": the next run shows no hovered area of the last one.
TEST_F(PelmoraTestRun, TheLastRunsHoverIsGoneInTheNext) {
  TimerInterval = 46;
  startRun(12, 8);
  ASSERT_TRUE(runToAnswerFrame());
  moveTo(centreOf(12, CurrentTarget));
  displayFrame();
  ASSERT_TRUE(GridPointer.inside);
  const Point quit = {994, 37};
  moveTo(quit);
  handlePelmoraTestMouse(LeftButton, ButtonDown, quit.x, topDownY(quit.y));
  handlePelmoraTestMouse(LeftButton, ButtonUp, quit.x, topDownY(quit.y));
  runWhile(GetExerciseAnswer);
  runWhile(ExerciseFeedback);
  runWhile(TestStatistics);
  ASSERT_EQ(ScreenNumber, ScoreOverviewScreen);

  startRun(12, 8);
  ASSERT_TRUE(runToAnswerFrame());
  EXPECT_FALSE(GridPointer.inside);
  EXPECT_EQ(GridPointerState, PointerNone);
  EXPECT_EQ(AnswerArea, NoArea);
  quitToTheLessonChoice();
}

// The pointer's band is the run before's until the wait's end: the grid's reaches a quarter tone beyond the outer
// Cs at sensitivity 8. A pointer resting there since the preparation lies on the grid when the first question
// shows only after a run at 8.
TEST_F(PelmoraTestRun, APointerRestingSinceThePreparationIsInTheBandOfTheRunBefore) {
  TimerInterval = 46;
  struct Case {
    int32_t before, sensitivity;
    bool onGrid;
  };
  const Case cases[] = {
      {8, 12, true},   // the wide band of the run before
      {12, 8, false},  // the narrow band of the run before
  };
  const Point edge = {(QuarterGridLeft + GridLeft) / 2, (GridBottom + GridTop) / 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.sensitivity));
    startRun(c.before, 8);
    ASSERT_TRUE(runToAnswerFrame());
    quitToTheLessonChoice();
    startRun(c.sensitivity, 8);
    // The preparation's first frame forgets the pointer of the run before.
    for (int32_t i = 0; i < 10 && TestFrameClock.value == 0; ++i) displayFrame();
    ASSERT_EQ(lessonprogress, Preparation);
    moveTo(edge);
    ASSERT_TRUE(runToAnswerFrame());
    EXPECT_EQ(GridPointer.inside != 0, c.onGrid);
    EXPECT_EQ(GridPointerState, c.onGrid ? PointerResting : PointerNone);
    quitToTheLessonChoice();
  }
}

// Quit by a click during a question after no block: the stop request ends the run through the feedback's end.
TEST_F(PelmoraTestRun, QuitDuringAQuestionEndsAfterTheFeedback) {
  TimerInterval = 46;
  startRun(12, 8);
  ASSERT_TRUE(runToAnswerFrame());
  const Point quit = {994, 37};
  moveTo(quit);
  handlePelmoraTestMouse(LeftButton, ButtonDown, quit.x, topDownY(quit.y));
  handlePelmoraTestMouse(LeftButton, ButtonUp, quit.x, topDownY(quit.y));
  displayFrame();  // the action: the stop request, and the question ends at once
  EXPECT_EQ(StopRequest, 1);
  EXPECT_EQ(lessonprogress, ExerciseFeedback);
  EXPECT_EQ(TestFrameClock.value, FeedbackEndFrame);
  runWhile(ExerciseFeedback);
  runWhile(TestStatistics);
  EXPECT_EQ(ScreenNumber, ScoreOverviewScreen);
  EXPECT_EQ(NoOfExercisesToDo, 10);  // nothing was counted
  EXPECT_EQ(lessonprogress, Preparation);
}

// Return on the focused "Quit" in the frame between the feedback's end and the statistics state asks to leave a
// run that is already over: the next run is not left for it.
TEST_F(PelmoraTestRun, AQuitAsARunEndsIsNotTheNextRuns) {
  TimerInterval = 46;
  startRun(12, 8);
  // Two time-outs end the run.
  for (int32_t i = 0; i < 2000 && lessonprogress != TestStatistics; ++i) displayFrame();
  ASSERT_EQ(lessonprogress, TestStatistics);
  ASSERT_EQ(FocusedWidget, &TestQuitButton);
  handlePelmoraTestKey(KeyReturn, 0, 0);
  displayFrame();
  ASSERT_EQ(ScreenNumber, ScoreOverviewScreen);

  startRun(12, 8);
  EXPECT_TRUE(runToAnswerFrame());
  EXPECT_EQ(ScreenNumber, PelmoraTestScreen);
  if (ScreenNumber == PelmoraTestScreen) quitToTheLessonChoice();
}

// Paced by the frame timer, a run that its errors end: the score overview's entry frame books the run and draws
// nothing, on the running schedule, so its page shows on the second tick after the test's last frame.
TEST_F(PelmoraTestRun, TheScoreOverviewShowsOnTheSecondTickAfterTheRunsLastFrame) {
  const FrameTimerPorts kept = TimerPorts;
  TimerPorts = {fakeNow, noSamples, windowStays, timedRunEndDisplay, noteArming};
  TickCount = 0;
  ScheduleOrigin = FakeClock;
  LastTestFrameAt = FirstOverviewFrameAt = -1;
  startRun(12, 4);
  for (int32_t i = 0; i < 5000 && FirstOverviewFrameAt < 0; ++i) {
    if (ScreenNumber == PelmoraTestScreen && lessonprogress == GetExerciseAnswer &&
        TestFrameClock.value == ReleaseFrame + 1) {
      answer(Wrong);
    }
    timedFrame();
  }
  TimerPorts = kept;
  ASSERT_GE(FirstOverviewFrameAt, 0) << "no score overview";
  const int32_t step = FirstOverviewFrameAt - LastTestFrameAt;
  EXPECT_GT(step, 1.5L * FramePeriod) << "the page came before the second tick";
  EXPECT_LT(step, 2.5L * FramePeriod) << "the page came after the second tick";
  EXPECT_EQ(ScoreOverviewVariables.ScreenPhase, ScoreOverviewWorkingPhase);
  setAlert("", "", "");
  ScoreOverviewVariables.ScreenPhase = EntryPhase;
}

}  // namespace
