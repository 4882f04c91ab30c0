// The score overview (screen 22): books a finished run once (singing statistics, the users file, the score
// file) and shows the lesson, the user, the personal best, the high score and the Pelmora Test's result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/shapes.h"
#include "shell/ui/toolkit_state.h"

inline constexpr int32_t ScoreOverviewWorkingPhase = 1;
inline constexpr int32_t ScoreOverviewFrameWrap = 19000;

// Action codes.
inline constexpr int32_t ReplayOverviewCode = 25;  // posted by nothing
inline constexpr int32_t ScoreExitCode = 26;
inline constexpr int32_t NewTestCode = 27;
inline constexpr int32_t RepeatTestCode = 28;
inline constexpr int32_t RepeatLessonCode = 32;    // posted by nothing
inline constexpr int32_t SilencePeriodCode = 33;   // posted by nothing: no alert of kind 1 is shown
inline constexpr int32_t SilencePeriodEntry = 1;

inline constexpr int32_t ScoreOverviewPicture = 11;
inline constexpr int32_t UnknownPassedStop = 8761;  // a passed sensitivity outside 0..13
inline constexpr int32_t UnknownFailedStop = 8762;  // a new check: a failed sensitivity outside 0..13

// The three lines of the hundredth training day's message.
extern const char* const HundredthDayLines[3];

// --- kept for the program's life ------------------------------------------------------------------------
struct ScoreOverviewWidgetRecords {
  Widget exit;
  Widget newTest;
  Widget repeatTest;
  Widget replayOverview;  // never created
  Widget repeatLesson;    // never created
  Widget silencePeriod;   // the number field, never created
};
extern ScreenVariables ScoreOverviewVariables;
extern ScoreOverviewWidgetRecords ScoreOverviewWidgets;

// --- pure -----------------------------------------------------------------------------------------------
// "Exercise Type: ..." of an ExerciseType, "" for 7, 8 and unknown types.
std::string_view exerciseTypeText(int32_t exerciseType);
// Whether the booking submits the run's score.
bool submitsScore(int32_t exerciseType, bool customOptions);
// Seconds with one digit after the locale's separator.
std::string formatResultSeconds(double seconds, char decimalSeparator);
// The result line and whether it is the green one.
struct ResultLine {
  std::string text;  // at most 255 characters
  bool passed;
};
ResultLine resultLineOf(int32_t passedSensitivity, double passedSeconds, int32_t failedSensitivity,
                        double failedSeconds, char decimalSeparator);
// The colour of a leader's name by the high score's rating.
Colour ratingColour(int32_t rating);

void setupScoreOverview();
int32_t releaseScoreOverviewButton(Widget& widget);
void handleScoreOverviewSpecialKey(int key, int x, int y);
void drawScoreOverviewButtons();
void runScoreOverviewAction();
void displayScoreOverview();
extern const ScreenRoutines ScoreOverviewRoutines;  // bound to ScoreOverviewScreen by the screen table
