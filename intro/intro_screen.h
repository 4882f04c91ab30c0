// The introduction screen (screen 8): a state machine over lessonprogress that loads the lesson's media
// over 81 frames (state 0), waits for the frame timer (state 1), plays topics 1..22 as states 2..23 on the
// script clock IntroFrameClock, and returns to the lesson choice. Its only live controls are "<<", ">>" and
// "Quit" (and Return on a focused ">>"); every other widget is a demonstrated one that no handler hit-tests.
#pragma once

#include <cstdint>

#include "shell/frame_clock.h"
#include "shell/frame_report.h"
#include "shell/screen_routines.h"
#include "shell/ui/toolkit_state.h"

// --- states of lessonprogress -----------------------------------------------------------------------------
enum IntroductionState : int32_t {
  IntroPreparation = 0,
  IntroWaitInitialisation = 1,
  FirstTopicState = 2,   // topic t is state t + 1
  LastTopicState = 23,
  IntroFinish = 24,      // entered by nothing
};
inline constexpr int32_t IntroStateCount = 25;
inline constexpr int32_t TopicCount = 22;
inline constexpr int32_t TopicsEnded = 23;  // IntroTopic after the last topic

// Pure: the name of a state 0..24 as the label shows it; nullptr outside.
const char* introStateName(int32_t state);
// Pure: the clock value at which startNextTopic enters state 2..23.
int32_t topicStartFrame(int32_t state);

// --- action codes ---------------------------------------------------------------------------------------------
inline constexpr int32_t LeaveQuietlyCode = 14;  // leave like "Quit", the sources left alone
inline constexpr int32_t MarkBlockCode = 15;
inline constexpr int32_t PreviousTopicCode = 53;
inline constexpr int32_t NextTopicCode = 54;
inline constexpr int32_t QuitIntroductionCode = 55;
inline constexpr int32_t FirstChoiceCode = 56;   // 56..62: instrument and note choices nothing reads
inline constexpr int32_t LastChoiceCode = 62;

inline constexpr int32_t WaitedTimerInterval = 20;  // ms: state 1 goes on once the timer waits this long again
inline constexpr int32_t NoFixedNote = 74;          // IntroFixedNote "No"

struct IntroductionScreenVariables {
  int32_t PendingAction;
  int32_t DeferredAction;  // a release's code, safe from motion events until the next frame
  int32_t TextFont;        // of the drawText texts
  uint8_t BlockMarked;     // action 15 marked the replay's block
  ShownPage Shown;         // the state and script clock of the last frame drawn, for the rig's report
};

// The demonstrated score page's widgets (drawn by drawDemoScoreOverview).
struct DemoScorePageWidgets {
  Widget exit, number, previous, next, startTest, newTest, repeatTest;
};
// The demonstrated timeline page's widgets (drawn by drawDemoTimeline).
struct DemoTimelineWidgets {
  Widget day, previous, next, show, exportDay;
};

// --- kept for the program's life: the widgets and the screen's variables ----------------------------------------
extern IntroductionScreenVariables IntroductionVariables;
extern Widget PreviousTopicButton;
extern Widget NextTopicButton;
extern Widget QuitIntroductionButton;
extern Widget IntroStartTestButton;
extern Widget IntroStatisticsButton;
extern Widget IntroIntroductionButton;
extern Widget IntroIdentifyGridDistanceToggle;
extern Widget IntroDistanceTestToggle;
extern Widget IntroShowGridPositionToggle;
extern Widget IntroOctaveToggles[4];
extern Widget IntroEqualTemperedCenterToggle;
extern Widget IntroFixedNoteMenu;
extern Widget IntroSensitivityMenu;
extern DemoScorePageWidgets DemoScorePage;
extern DemoTimelineWidgets DemoTimelinePage;

// --- kept for the program's life: the demonstrated options (the octave flags are IntroOctaveFlags) -----------------
extern uint8_t IntroIdentifyGridDistance;
extern uint8_t IntroDistanceTest;
extern uint8_t IntroShowGridPosition;
extern uint8_t IntroEqualTemperedCenter;
extern int32_t IntroFixedNote;         // a NoteIndex: 3, 15, 27, 39, or 74 "No"
extern int32_t IntroStartSensitivity;  // the sensitivity menu's caption

// --- the script clock and the topic; kept between entries ----------------------------------------------------------
extern FrameClock IntroFrameClock;
extern int32_t IntroTopic;         // 1..22 while a topic plays, 23 after the last
extern int32_t OctaveMaskOnEntry;  // the user's octave selection, given back when the screen is left

void createIntroductionWidgets();
void drawIntroNavigation(int32_t kind);
void drawTopicButtons();
void introFrameHook();
void runIntroductionAction();
void displayIntroduction();
extern const ScreenRoutines IntroductionRoutines;  // bound to IntroductionScreen by the screen table
// What the last frame drawn showed: the state (0 loading, 2..23 topics) and the script clock's frame.
ShownPage shownIntroductionPage();

// Enters the state of IntroTopic: topics 1..22, or the end of the introduction after the last.
void startNextTopic(int32_t flag);
