// The feedback of the Pelmora Test (state 6): chime, the tones and highlights of the outcome, the counting of
// the answer, the score and the training day after every tenth answer, the level step and the end of a run.
//
// The schedule, frame by frame (t is TestFrameClock, entered at 60; 443 after a quit):
//   60 chime, 61 grid icons (read by the preparation already), 62 the schedule restarts and t jumps to 103
//   143 the target tone (time-out, correct) or the chosen tone (wrong)
//   wrong: 163 stop, 173 the chosen tone again, 193 stop, 203 the target, 243 stop, 253 on to 293
//   time-out and correct: 193 on to 293
//   293 counting; a block's tenth answer is scored and saved and shows its statistic page up to 353
//   353 the next question, or 443..483 the end and the statistics state
#include <AL/al.h>

#include "grid/model/area_frequency.h"
#include "grid/model/grid_areas.h"
#include "grid/model/grid_tables.h"
#include "notation/lesson_loading.h"
#include "notation/voice_notes.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "test/answer_statistics.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/pelmora_test_frames.h"
#include "test/pelmora_test_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/timeline.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

namespace {
// What the feedback keeps between its frames beside the test's named state.
struct FeedbackState {
  uint8_t blockEnd;  // the answer counted last completed a block of ten
};
FeedbackState Feedback = {};

constexpr int32_t LowestAllowedErrors = -1;

// The target as it was asked: unshifted, whatever pitch shift a distance answer left behind.
void startTargetTone() {
  const double frequency = getAreaFrequencyInMode(ExerciseGrid, static_cast<GridArea>(CurrentTarget), NoPitchShift);
  startVoice1Tone(frequency, TargetToneMs);
}

void playFirstTones(FeedbackOutcome outcome) {
  stopVoiceNotes();
  if (LastResponseTime > MaximumResponsTime) MaximumResponsTime = LastResponseTime;
  switch (outcome) {
    case TimedOutAnswer:
      NoOfAllowedErrors -= 1;
      startTargetTone();
      break;
    case CorrectAnswer:
      startTargetTone();
      break;
    case WrongAnswer:
      NoOfAllowedErrors -= 1;
      // A click beside the grid has no tone: the wrong-answer schedule runs silently until the target.
      ToneFrequency = getAreaFrequency(ExerciseGrid, static_cast<GridArea>(AnswerArea));
      if (ToneFrequency != 0.0) startVoice1Tone(ToneFrequency, ChosenToneMs);
      break;
    default:
      haltWithStop(outcome, FeedbackTableStop);
  }
}

void replayChosenTone() {
  if (ToneFrequency == 0.0) return;
  countQueuedVoices();
  showAllVoiceNotes();
  startVoiceSequence(PlayVoice1, 0);
}

void countAnswer() {
  NoOfExercisesToDo -= 1;
  AnswerCount += 1;
  Feedback.blockEnd = AnswerCount % TargetBlockSize == 0;
  const TestResultPair pair = {TestGridSensitivity, MaximumResponsTime / 1000.0};
  if (Feedback.blockEnd) {
    BlockGridSensitivity = TestGridSensitivity;
    TestResult.passed = pair;
  } else {
    TestResult.failed = pair;
  }
  countGridAnswer(OctaveMask, CurrentTarget, AnswerArea, TimeoutFlag != 0, TestGridSensitivity, Feedback.blockEnd);
}

void scoreRun() {
  if (NoOfAllowedErrors < LowestAllowedErrors) NoOfAllowedErrors = LowestAllowedErrors;
  TestRunScore = scoreOfRun(MaximumResponsTime, NoOfExercisesToDo, OctaveMask, NoOfAllowedErrors);
}

// The lesson and the day's best result are saved; the hundredth day's message waits for the score overview,
// the first screen after the test that draws alerts.
void saveRun() {
  setUserLesson(CurrentUser, PelmoraTestLesson);
  UserLesson = getUserLesson(CurrentUser);
  const int32_t index = userIndexOf(CurrentUser);
  if (index == NoUserIndex) haltWithStop(CurrentUser, UnknownUserKeyStop);
  const GridStatisticsBlock& statistics = UserRecords[index].gridStatistics[OctaveMask];
  if (recordTrainingDay(CurrentUser, TestRunScore, OctaveMask, static_cast<double>(MaximumResponsTime),
                        TestGridSensitivity, statistics)) {
    HundredthTrainingDayReached = 1;
  }
}

void runEndCheck() {
  if (NoOfExercisesToDo > 0 && NoOfAllowedErrors >= 0 && !StopRequest) {
    ExercisePrepared = 0;
    if (NoOfExercisesToDo % TargetBlockSize == 0) {
      if (TestGridSensitivity == FinestGridSensitivity) haltWithStop(0, FinestBlockStop);
      TestGridSensitivity += 1;
      setUserTestSettings(CurrentUser, OctaveMask, TestGridSensitivity, DistanceTest);
    }
    NextTestStep = ToReference;
    advanceTestStep(0);
    return;
  }
  setFrameClock(TestFrameClock, FeedbackEndFrame);
}

// Runs the frame's event; returns whether the end check follows the drawing.
bool runFeedbackEvent(FeedbackEvent event, FeedbackOutcome outcome) {
  switch (event) {
    case ChimeEvent:
      stopVoiceNotes();
      stopSource(SoundSources[ChimeSource]);
      playSound(SoundSources[ChimeSource], TestClipBuffers[0]);
      startVoiceSequence(SequenceStop, 0);
      Feedback.blockEnd = 0;
      return false;
    case LoadIconsEvent:
      loadGridIcons();
      return false;
    case RestartScheduleEvent:
      restartFrameSchedule(ScheduleStart::Now);
      setFrameClock(TestFrameClock, FeedbackToneFrame);
      return false;
    case FirstTonesEvent:
      playFirstTones(outcome);
      return false;
    case StopTonesEvent:
      stopVoiceNotes();
      return false;
    case ReplayChosenEvent:
      replayChosenTone();
      return false;
    case TargetToneEvent:
      stopVoiceNotes();
      startTargetTone();
      return false;
    case JumpToCountEvent:
      setFrameClock(TestFrameClock, FeedbackCountFrame);
      return false;
    case CountEvent:
      countAnswer();
      if (Feedback.blockEnd) {
        scoreRun();
        saveRun();
        return false;
      }
      setFrameClock(TestFrameClock, FeedbackEndCheckFrame);
      return true;
    case EndCheckEvent:
      return true;
    case StopClipsEvent:
      stopSource(SoundSources[ChimeSource]);
      stopSource(SoundSources[ClipSource]);
      return false;
    case LeaveEvent:
      setFrameClock(TestFrameClock, 0);
      lessonprogress = TestStatistics;
      return false;
    default:
      haltWithStop(event, FeedbackTableStop);
  }
}
}  // namespace

void runFeedbackFrame() {
  if (testActionPending()) {
    runPelmoraTestAction();
    return;
  }
  const int32_t frame = TestFrameClock.value;
  const FeedbackOutcome outcome = feedbackOutcome(TimeoutFlag != 0, AnswerArea, CurrentTarget);
  LastResponseTime = AnswerTimeStamp - AnswerStartTime;
  FeedbackEvent event = ChimeEvent;
  const bool endCheck = feedbackEventAt(frame, outcome, event) && runFeedbackEvent(event, outcome);
  beginTestFrame();
  noteShownPart(drawFeedbackPage(frame, outcome, Feedback.blockEnd != 0));
  // The level step comes after the page, so that the statistic page's last frame shows its own sensitivity.
  if (endCheck) runEndCheck();
  endTestFrame(true);
}
