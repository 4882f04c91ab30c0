// The screen table of the program.
#include "shell/screen_table.h"

#include "shell/dispatcher.h"
#include "test/pelmora_test_screen.h"
#include "users/about_screen.h"
#include "users/cannot_continue_screen.h"
#include "users/first_time_use_screen.h"
#include "users/initialisation_screen.h"
#include "users/lesson_choice_screen.h"
#include "users/score_overview_screen.h"
#include "users/user_management_screen.h"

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
  bindScreen(PelmoraTestScreen,
             {displayPelmoraTest, handlePelmoraTestKey, handlePelmoraTestSpecialKey, handlePelmoraTestMouse,
              handlePelmoraTestMotion, handlePelmoraTestPassiveMotion});
  bindScreen(ScoreOverviewScreen,
             {displayScoreOverview, handleScoreOverviewKey, handleScoreOverviewSpecialKey, handleScoreOverviewMouse,
              handleScoreOverviewMotion, handleScoreOverviewPassiveMotion});
}

void setupFirstScreens() {
  setupCannotContinue();
  setupInitialisation();
}
