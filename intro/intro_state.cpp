// State of the introduction that its units share, and the tables of its states.
#include "intro/intro_state.h"

#include <iterator>

#include "grid/model/grid_tables.h"
#include "intro/demo_state.h"
#include "intro/grid_render_binding.h"

namespace {
struct StateName {
  int32_t state;
  const char* name;
};
// introStateName indexes this table by state number, so row i must hold state i. The static_assert
// below checks only the count, not the order.
constexpr StateName StateNames[] = {
    {0, "preparation"},
    {1, "waitInitialisation"},
    {2, "Welcome"},
    {3, "Test Program Overview"},
    {4, "TestDescription"},
    {5, "LoggingAndFeedback"},
    {6, "EmphasizingRelativeness"},
    {7, "StatsSummery"},
    {8, "TestContinuation"},
    {9, "AquiringEffort"},
    {10, "FirstSteps"},
    {11, "SmallerGridSensitivities"},
    {12, "ScoreCalculation"},
    {13, "EstimationOfRelativePitchSense"},
    {14, "RelativePitchAbilityDetermination"},
    {15, "UsingSinusWaves"},
    {16, "DartvelErrorEncouraging"},
    {17, "DartvelDistanceForcing"},
    {18, "PelmoraIdentifyGridDistance"},
    {19, "PelmoraTestEasyTest"},
    {20, "DartvelOctaveSelection"},
    {21, "DartvelFixedReference"},
    {22, "DartvelTimeLine"},
    {23, "DartvelGridLayout"},
    {24, "finish"},
};
// Adding a state without a name, or a name without a state, fails to compile here.
static_assert(std::size(StateNames) == IntroStateCount);
}  // namespace

// --- kept for the program's life -------------------------------------------------------------------------------
Widget PreviousTopicButton = {};
Widget NextTopicButton = {};
Widget QuitIntroductionButton = {};
Widget IntroStartTestButton = {};
Widget IntroStatisticsButton = {};
Widget IntroIntroductionButton = {};
Widget IntroIdentifyGridDistanceToggle = {};
Widget IntroDistanceTestToggle = {};
Widget IntroShowGridPositionToggle = {};
Widget IntroOctaveToggles[4] = {};
Widget IntroEqualTemperedCenterToggle = {};
Widget IntroFixedNoteMenu = {};
Widget IntroSensitivityMenu = {};
DemoScorePageWidgets DemoScorePage = {};
DemoTimelineWidgets DemoTimelinePage = {};
uint8_t IntroIdentifyGridDistance = 0;
uint8_t IntroDistanceTest = 0;
uint8_t IntroShowGridPosition = 0;
uint8_t IntroEqualTemperedCenter = 0;
// Starts at NoFixedNote (74), the menu's "No" entry, which resetDemonstration also restores.
int32_t IntroFixedNote = NoFixedNote;
int32_t IntroStartSensitivity = CoarsestGridSensitivity;
FrameClock IntroFrameClock = {0, 0};
// Starts at the first topic. The header gives TopicsEnded (23) as the value after the last topic.
int32_t IntroTopic = 1;
int32_t OctaveMaskOnEntry = 7;

// The bounds test comes before indexing, so a state outside the table gives nullptr instead of a
// read past its end. For example, 24 gives "finish" and 25 gives nullptr.
const char* introStateName(int32_t state) {
  if (state < 0 || state >= IntroStateCount) return nullptr;
  return StateNames[state].name;
}

// Only three of the demonstrated options are reset here. IntroDistanceTest, IntroShowGridPosition
// and IntroStartSensitivity keep whatever they held.
void resetDemonstration() {
  constexpr int32_t FirstDemoSensitivity = 3;
  // The tested and reference positions both start at this same value, 27, which is also one of
  // IntroFixedNote's listed note indices.
  constexpr int32_t A4At300Cents = 27;
  DemoPhase = 0;
  DemoTimeout = 0;
  DemoGridSensitivity = FirstDemoSensitivity;
  DemoTestedPosition = A4At300Cents;
  DemoReferencePosition = A4At300Cents;
  DemoAllowedErrors = 1;
  DemoDistanceTest = 0;
  DemoAnswerTime = 0;
  DemoAddDistance = 0;
  IntroIdentifyGridDistance = 0;
  IntroEqualTemperedCenter = 0;
  IntroFixedNote = NoFixedNote;
}
