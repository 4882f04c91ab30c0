// The replay screen (screen 24): plays a take back while it scores the take block by block against the song,
// counts a bar in first, pauses, seeks with the position slider, and returns to the replay options.
//
// States (replayprogress) and what moves them on:
//   preparation (0)               one frame: the take re-scored                  -> waitReplayInitialisation
//   waitReplayInitialisation (6)  the timer waits 20 ms again: audio set up      -> prepareBarCountOff or Replay
//   prepareBarCountOff (1)        200 ms after its start: the count-off's length  -> BarCountOff
//   BarCountOff (2)               one block a frame, clicks on their deadlines    -> Replay at the bar's end
//   Replay (7)                    start or resume frame, then one block a frame  -> Freeze (pause, slider),
//                                                                                    preparation at the take's end
//   Freeze (8)                    the slider's release re-scores up to its block -> ResumeReplay (resume)
//   ResumeReplay (9)              one frame: the clock at the frozen block       -> Replay
// Quit leaves for screen 23 from every played state, back at preparation.
#pragma once

#include <cstdint>
#include <string>

#include "shell/screen_routines.h"
#include "shell/ui/toolkit_state.h"
#include "singing/replay_state.h"

enum ReplayProgressValue : int32_t {
  ReplayPreparation = 0,
  PrepareBarCountOff = 1,
  BarCountOff = 2,
  ReplayAnimation1 = 3,     // named only
  ReplayExercisePart1 = 4,  // named only
  WaitReplayInitialisation = 6,
  ReplayPlaying = 7,
  ReplayFrozen = 8,
  ResumeReplay = 9,
  ReplayFinish = 12,  // nothing leads here
};

// Action codes of the screen besides the toolkit's.
inline constexpr int32_t QuitReplayCode = 15;
inline constexpr int32_t PauseReplayCode = 20;
inline constexpr int32_t SliderPressCode = 24;
inline constexpr int32_t SliderReleaseCode = 25;

inline constexpr int32_t SliderTravel = 450;  // pixels of the position slider from its left edge
inline constexpr int32_t ReplayWaitInterval = 20;  // ms the timer must wait again before a take starts
inline constexpr int32_t CountOffSettleMs = 200;   // ms between the count-off's set-up and its first click

// Stop numbers.
inline constexpr int32_t StopPauseNotPlaying = 9255;
inline constexpr int32_t StopSliderPressNotPlaying = 9256;
inline constexpr int32_t StopSliderReleaseNotPlaying = 9257;
inline constexpr int32_t StopResumeNotFrozen = 9258;
inline constexpr int32_t StopSeekNotFrozen = 9260;
inline constexpr int32_t StopUnknownReplayProgress = 9261;
inline constexpr int32_t StopTakeOverrun = 9265;
inline constexpr int32_t StopReplayStateWithoutFrame = 9269;

// Where the replay stood before the count-off, given back when the bar has been counted.
struct SavedReplayRecord {
  int32_t blockCounter;
  int32_t samplesConsumed;
  int32_t captureClock;
  int32_t nextCountMark;
  int32_t nextMelodyNote;
  int32_t nextChord;
  int32_t songTime;
  SheetViewRecord sheetView;
  uint8_t shiftRising;
  uint8_t shiftActive;
  int32_t shiftStartTime;
  int32_t currentNoteIndex;
  int32_t songTimeOffset;
};

struct ReplayWidgetRecords {
  Widget quit;    // "Quit"
  Widget pause;   // "Pause" while the replay plays (value 1), "Resume" while it is frozen (value 0)
  Widget slider;  // its pointer x relative to x0, 0..450, stands for the take position
};

// --- kept for the program's life ------------------------------------------------------------------------
extern int32_t replayprogress;
extern ReplayWidgetRecords ReplayWidgets;
extern int32_t ReplayPendingAction;
extern int32_t ReplayDeferredAction;
extern int32_t ReplayFont;
// --- reset when a take starts or resumes ------------------------------------------------------------------
extern uint8_t ReplayStarted;     // cleared on the way into Replay; its first frame sets it
extern uint8_t ResumeRequested;   // set by ResumeReplay
extern uint8_t SeekRequested;     // the slider was released while frozen
extern SheetFrameView FrozenView; // what the sheet shows while frozen
extern int32_t ReplayPlaybackOffset;  // sample at which the take's source restarts
extern int32_t CountOffBlock;     // frames of the count-off so far, -1 before the first
extern int32_t CountOffLastBlock;
extern int32_t CountOffStart;     // LastDisplayTime at which the count-off started
extern SavedReplayRecord SavedReplayState;

// The state's name, "" for a value without one.
const char* replayProgressName(int32_t state);
// Pure: the last frame of the count-off, from the first bar's length (an incomplete first bar, else a whole
// bar); at least 1, so that a count-off always ends.
int32_t countOffLastBlockOf(int32_t pickupTicks, double msPerBeat, int32_t beatUnit, int32_t beatsPerBar);
// Pure: the block a slider released relativeX pixels from its left edge seeks to, within the take.
int32_t seekBlockOf(int32_t relativeX, int32_t recordedBlocks);
// Pure: the count-off animation's frame 0..23 within the beat, e ms after the count-off started.
int32_t countOffAnimationFrame(int32_t elapsedMs, double msPerBeat);
// The note that the count-off of type "withFirstNote" sounds: the song's first sung note, 0 for none.
int32_t countOffFirstNote();

void setupReplay();
void displayReplay();
extern const ScreenRoutines ReplayRoutines;  // bound to ReplayScreen by the screen table
// Pauses the take and the accompaniment, stops the engine's sounding sources, stops capture.
void releaseReplayAudio();

// --- controls ------------------------------------------------------------------------------------------------
void createReplayWidgets();
void handleReplayKey(unsigned char key, int x, int y);
void handleReplaySpecialKey(int key, int x, int y);
void handleReplayMouse(int button, int state, int x, int y);
void handleReplayMotion(int x, int y);
void handleReplayPassiveMotion(int x, int y);
int32_t takeReplayWidgetAction(Widget& widget);
void runReplayAction();
void runFrozenReplayAction();
void drawReplayNavigation();
void drawReplayButtons();
void drawReplaySlider();
void drawRescoreSlider();
// Quit: audio released, the schedule restarted, back to screen 23 at preparation.
void quitReplay();
