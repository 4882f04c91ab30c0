// The Pelmora Test screen (screen 18): its set-up, input handlers, action routine and display routine, which
// runs the test's state machine one frame at a time.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "shell/frame_report.h"
#include "shell/screen_routines.h"
#include "shell/ui/toolkit_state.h"

// --- action codes -------------------------------------------------------------------------------------
inline constexpr int32_t QuitTestCode = 55;    // back to the lesson choice, or to the scores after a block
inline constexpr int32_t GridHoverCode = 56;   // pointer activity: cleared by the action routine
inline constexpr int32_t GridDragCode = 57;
inline constexpr int32_t GridClickCode = 58;
inline constexpr int32_t BarHoverCode = 59;
inline constexpr int32_t BarDragCode = 60;
inline constexpr int32_t BarClickCode = 61;
inline constexpr int32_t StopTestCode = 62;    // Quit while a question or its feedback runs

// --- sound sources of the screen (SoundSources entries) ----------------------------------------------------
inline constexpr int32_t ChimeSource = 1;
inline constexpr int32_t ClipSource = 4;
inline constexpr int32_t SpareSource = 6;

// --- stop numbers --------------------------------------------------------------------------------------
inline constexpr int32_t ClipSourceStop = 18501;        // stopping the clip source fails
inline constexpr int32_t TestStepStop = 18504;          // advanceTestStep with NextTestStep outside 1..6
inline constexpr int32_t QuitStopSourceStop = 18506;
inline constexpr int32_t QuitDetachStop = 18507;
inline constexpr int32_t ChoiceOwnerStop = 18508;       // an open choice list without an owner
inline constexpr int32_t UnknownProgressStop = 18736;   // lessonprogress outside 0..7 and 10
inline constexpr int32_t PreparationSourceStop = 18737;
inline constexpr int32_t ClipBuffersStop = 18738;
inline constexpr int32_t ClipLoadStop = 18739;
inline constexpr int32_t InitialisedSourceStop = 18740;
inline constexpr int32_t FinestBlockStop = 18745;       // a block completed at sensitivity 12 with questions left
inline constexpr int32_t WelcomeStop = 18746;           // state 2 has no step
inline constexpr int32_t BarSensitivityStop = 18735;    // the distance-bar page at a sensitivity outside 1..12
inline constexpr int32_t BarRangeHighStop = 18736;      // the expected point above the sensitivity's points
inline constexpr int32_t BarRangeLowStop = 18737;

// --- the screen's widget and variables -----------------------------------------------------------------------
struct PelmoraTestScreenVariables {
  int32_t PendingAction;
  int32_t DeferredAction;   // a release's code, safe from motion events until the next frame
  int32_t TextFont;         // of the drawText texts
};

// --- kept for the program's life ---------------------------------------------------------------------------------
extern PelmoraTestScreenVariables PelmoraTestVariables;
extern Widget TestQuitButton;
extern uint8_t GridIconsLoaded;
extern uint8_t TestPicturesLoaded;

// A slow machine may never let the frame timer catch up after the loading: waitInitialisation goes on
// after this many frames (2 s) whatever the timer says.
inline constexpr int32_t InitialisationWaitLimit = 43;
inline constexpr int32_t CaughtUpInterval = 20;  // ms: the frame timer waits normally again

void setupPelmoraTestScreen();
void handlePelmoraTestKey(unsigned char key, int x, int y);
void handlePelmoraTestSpecialKey(int key, int x, int y);
void handlePelmoraTestMouse(int button, int state, int x, int y);
void handlePelmoraTestMotion(int x, int y);
void handlePelmoraTestPassiveMotion(int x, int y);
void drawPelmoraTestButtons();
void runPelmoraTestAction();
void displayPelmoraTest();
extern const ScreenRoutines PelmoraTestRoutines;  // bound to PelmoraTestScreen by the screen table
// What the last drawn frame showed, for the rig's report: the state, and on the answer page its phase, on the
// feedback page its line.
ShownPage shownPelmoraTestPage();

// What the machine calls besides the screen routines.
void prepareTestPictures();
void loadTestPictures();
void stopClipSource();
