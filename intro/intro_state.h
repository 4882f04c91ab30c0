// State of the introduction that its units share: the states of lessonprogress, the live buttons and the
// demonstrated widgets and options, the script clock and the topic being played.
#pragma once

#include <cstdint>

#include "shell/frame_clock.h"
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

// The action codes of the live buttons "<<", ">>" and "Quit".
inline constexpr int32_t PreviousTopicCode = 53;
inline constexpr int32_t NextTopicCode = 54;
inline constexpr int32_t QuitIntroductionCode = 55;

inline constexpr int32_t NoFixedNote = 74;  // IntroFixedNote "No"

// The demonstrated score page's widgets (drawn by drawDemoScoreOverview).
struct DemoScorePageWidgets {
  Widget exit, number, previous, next, startTest, newTest, repeatTest;
};
// The demonstrated timeline page's widgets (drawn by drawDemoTimeline).
struct DemoTimelineWidgets {
  Widget day, previous, next, show, exportDay;
};

// --- kept for the program's life: the widgets ---------------------------------------------------------------------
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

// The demonstration starts afresh as the topics begin: the demonstrated question, its grid and counters
// (demo_state.h, grid_render_binding.h) and the demonstrated options at their first values.
void resetDemonstration();
