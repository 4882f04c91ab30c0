// The replay screen's own state: its states, action codes and stop numbers, its three widgets, and the flags
// and positions that its state machine and its controls both read and write.
#pragma once

#include <cstdint>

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
