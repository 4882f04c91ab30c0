// The introduction screen (screen 8): a state machine over lessonprogress that loads the lesson's media
// over 81 frames (state 0), waits for the frame timer (state 1), plays topics 1..22 as states 2..23 on the
// script clock IntroFrameClock, and returns to the lesson choice. Its only live controls are "<<", ">>" and
// "Quit" (and Return on a focused ">>"); every other widget is a demonstrated one that no handler hit-tests.
#pragma once

#include <cstdint>

#include "intro/intro_state.h"
#include "shell/frame_report.h"
#include "shell/screen_routines.h"

// --- action codes ---------------------------------------------------------------------------------------------
inline constexpr int32_t LeaveQuietlyCode = 14;  // leave like "Quit", the sources left alone
inline constexpr int32_t MarkBlockCode = 15;
inline constexpr int32_t FirstChoiceCode = 56;   // 56..62: instrument and note choices nothing reads
inline constexpr int32_t LastChoiceCode = 62;

inline constexpr int32_t WaitedTimerInterval = 20;  // ms: state 1 goes on once the timer waits this long again

struct IntroductionScreenVariables {
  int32_t PendingAction;
  int32_t DeferredAction;  // a release's code, safe from motion events until the next frame
  int32_t TextFont;        // of the drawText texts
  uint8_t BlockMarked;     // action 15 marked the replay's block
  ShownPage Shown;         // the state and script clock of the last frame drawn, for the rig's report
};

// --- kept for the program's life: the screen's variables --------------------------------------------------------
extern IntroductionScreenVariables IntroductionVariables;

void createIntroductionWidgets();
void drawIntroNavigation(int32_t kind);
void introFrameHook();
void runIntroductionAction();
void displayIntroduction();
extern const ScreenRoutines IntroductionRoutines;  // bound to IntroductionScreen by the screen table
// What the last frame drawn showed: the state (0 loading, 2..23 topics) and the script clock's frame.
ShownPage shownIntroductionPage();
