// The screen table of the program.
#include "shell/screen_table.h"

#include "intro/intro_screen.h"
#include "notation/lesson_loading_screen.h"
#include "shell/dispatcher.h"
#include "singing/replay_overview_screen.h"
#include "singing/replay_screen.h"
#include "test/exercise_options_screen.h"
#include "test/exercise_pause_screen.h"
#include "test/pelmora_test_screen.h"
#include "users/screens/about_screen.h"
#include "users/screens/cannot_continue_screen.h"
#include "users/screens/first_time_use_screen.h"
#include "users/screens/initialisation_screen.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_dialogs.h"
#include "users/screens/score_overview_screen.h"
#include "users/screens/statistics_screen.h"
#include "users/screens/user_management_screen.h"

void bindScreenTable() {
  bindScreen(InitialisationScreen,
             {displayInitialisation, handleInitialisationKey, handleInitialisationSpecialKey, handleInitialisationMouse,
              handleInitialisationMotion, handleInitialisationPassiveMotion});
  bindScreen(CannotContinueScreen,
             {displayCannotContinue, handleCannotContinueKey, handleCannotContinueSpecialKey, handleCannotContinueMouse,
              handleCannotContinueMotion, handleCannotContinuePassiveMotion});
  bindScreen(FirstTimeUseScreen,
             {displayFirstTimeUse, handleFirstTimeUseKey, handleFirstTimeUseSpecialKey, handleFirstTimeUseMouse,
              handleFirstTimeUseMotion, handleFirstTimeUsePassiveMotion});
  bindScreen(UserManagementScreen,
             {displayUserManagement, handleUserManagementKey, handleUserManagementSpecialKey, handleUserManagementMouse,
              handleUserManagementMotion, handleUserManagementPassiveMotion});
  bindScreen(AboutScreen, {displayAbout, handleAboutKey, handleAboutSpecialKey, handleAboutMouse, handleAboutMotion,
                           handleAboutPassiveMotion});
  bindScreen(LessonChoiceScreen,
             {displayLessonChoice, handleLessonChoiceKey, handleLessonChoiceSpecialKey, handleLessonChoiceMouse,
              handleLessonChoiceMotion, handleLessonChoicePassiveMotion});
  bindScreen(IntroductionScreen,
             {displayIntroduction, handleIntroductionKey, handleIntroductionSpecialKey, handleIntroductionMouse,
              handleIntroductionMotion, handleIntroductionPassiveMotion, shownIntroductionPage});
  // The lesson loading screen has a display routine only: it ignores every event.
  bindScreen(LessonLoadingScreen, {displayLessonLoading, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
  bindScreen(ExerciseOptionsScreen,
             {displayExerciseOptions, handleExerciseOptionsKey, handleExerciseOptionsSpecialKey,
              handleExerciseOptionsMouse, handleExerciseOptionsMotion, handleExerciseOptionsPassiveMotion});
  bindScreen(LessonOverviewScreen,
             {displayLessonOverview, handleLessonOverviewKey, handleLessonOverviewSpecialKey, handleLessonOverviewMouse,
              handleLessonOverviewMotion, handleLessonOverviewPassiveMotion});
  bindScreen(ExerciseInfoScreen,
             {displayExerciseInfo, handleExerciseInfoKey, handleExerciseInfoSpecialKey, handleExerciseInfoMouse,
              handleExerciseInfoMotion, handleExerciseInfoPassiveMotion});
  bindScreen(ListenSampleScreen,
             {displayListenSample, handleListenSampleKey, handleListenSampleSpecialKey, handleListenSampleMouse,
              handleListenSampleMotion, handleListenSamplePassiveMotion});
  bindScreen(ExercisePauseScreen,
             {displayExercisePause, handleExercisePauseKey, handleExercisePauseSpecialKey, handleExercisePauseMouse,
              handleExercisePauseMotion, handleExercisePausePassiveMotion});
  bindScreen(StatisticsScreen,
             {displayStatistics, handleStatisticsKey, handleStatisticsSpecialKey, handleStatisticsMouse,
              handleStatisticsMotion, handleStatisticsPassiveMotion});
  bindScreen(PelmoraTestScreen,
             {displayPelmoraTest, handlePelmoraTestKey, handlePelmoraTestSpecialKey, handlePelmoraTestMouse,
              handlePelmoraTestMotion, handlePelmoraTestPassiveMotion, shownPelmoraTestPage});
  bindScreen(ScoreOverviewScreen,
             {displayScoreOverview, handleScoreOverviewKey, handleScoreOverviewSpecialKey, handleScoreOverviewMouse,
              handleScoreOverviewMotion, handleScoreOverviewPassiveMotion});
  // The replay screens: nothing the user can press leads to them.
  bindScreen(ReplayOverviewScreen,
             {displayReplayOverview, handleReplayOverviewKey, handleReplayOverviewSpecialKey,
              handleReplayOverviewMouse, handleReplayOverviewMotion, handleReplayOverviewPassiveMotion});
  bindScreen(ReplayScreen, {displayReplay, handleReplayKey, handleReplaySpecialKey, handleReplayMouse,
                            handleReplayMotion, handleReplayPassiveMotion});
}

void setupFirstScreens() {
  setupCannotContinue();
  setupInitialisation();
}
