// The screen table of the program: each screen number and the routine record its screen's file defines.
#include "shell/screen_table.h"

#include <iterator>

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

namespace {

struct ScreenBinding {
  int32_t screenNumber;
  const ScreenRoutines* routines;
};

// Screen 19 and the numbers without a screen are left out: they draw nothing and ignore input.
constexpr ScreenBinding ScreenBindings[] = {
    {InitialisationScreen, &InitialisationRoutines},    // 0
    {CannotContinueScreen, &CannotContinueRoutines},    // 1
    {FirstTimeUseScreen, &FirstTimeUseRoutines},        // 2
    {UserManagementScreen, &UserManagementRoutines},    // 3
    {AboutScreen, &AboutRoutines},                      // 4
    {LessonChoiceScreen, &LessonChoiceRoutines},        // 6
    {IntroductionScreen, &IntroductionRoutines},        // 8
    {LessonLoadingScreen, &LessonLoadingRoutines},      // 11: a display routine only
    {ExerciseOptionsScreen, &ExerciseOptionsRoutines},  // 12
    {LessonOverviewScreen, &LessonOverviewRoutines},    // 14
    {ExerciseInfoScreen, &ExerciseInfoRoutines},        // 15
    {ListenSampleScreen, &ListenSampleRoutines},        // 16
    {ExercisePauseScreen, &ExercisePauseRoutines},      // 17
    {PelmoraTestScreen, &PelmoraTestRoutines},          // 18
    {StatisticsScreen, &StatisticsRoutines},            // 20
    {ScoreOverviewScreen, &ScoreOverviewRoutines},      // 22
    {ReplayOverviewScreen, &ReplayOverviewRoutines},    // 23: nothing the user can press leads to the replay
    {ReplayScreen, &ReplayRoutines},                    // 24
};
constexpr size_t BoundScreenCount = 18;
static_assert(std::size(ScreenBindings) == BoundScreenCount);

}  // namespace

void bindScreenTable() {
  for (const ScreenBinding& binding : ScreenBindings) bindScreen(binding.screenNumber, *binding.routines);
}

void setupFirstScreens() {
  setupCannotContinue();
  setupInitialisation();
}
