// The lesson loading screen: one frame loads the lesson and selects the screen that follows.
#include "notation/lesson_loading_screen.h"

#include <algorithm>

#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "shell/dispatcher.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "singing/block_analysis.h"
#include "singing/replay_options_state.h"
#include "users/store/user_data.h"

int32_t firstScreenOfLesson(int32_t lesson) {
  switch (lesson) {
    case IntroductionLesson:
      return IntroductionScreen;
    case FurtherLesson:
      return EmptyScreen;
    default:
      return ExerciseOptionsScreen;  // lessons 2 and 3; the options' set-up halts on any other number
  }
}

void setupLessonLoading() {
  setupScreen(ExercisePauseScreen);
  setupScreen(ExerciseOptionsScreen);
}

void displayLessonLoading() {
  PitchSensitivity = PitchSensitivitySetting;
  // A number that names no lesson reads nothing; the options' set-up ends the program on it below.
  loadLessonFolder(CurrentLesson, CurrentTessitura);
  std::fill_n(BlockReferenceFrequency, ClearedReferenceBlocks, 0.0);
  std::fill_n(BlockReferenceTime, ClearedReferenceBlocks, 0);
  std::fill_n(BlockReferenceStaffHeight, ClearedReferenceBlocks, 0.0f);
  const int32_t next = firstScreenOfLesson(CurrentLesson);
  if (next == ExerciseOptionsScreen) setupScreen(ExerciseOptionsScreen);
  ScreenNumber = next;
  // The frame draws nothing: the schedule starts again, so that the next screen's frame follows at once.
  restartFrameSchedule(ScheduleStart::Now);
}

// The screen's display and set-up routines; it ignores every event.
const ScreenRoutines LessonLoadingRoutines = {.display = displayLessonLoading, .setup = setupLessonLoading};
