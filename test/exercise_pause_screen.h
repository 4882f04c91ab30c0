// The exercise pause screen (screen 17): "Pause" and "Stop" with their hints, and a display routine
// that resets the take's playback state or releases the sound sources by its phase. It draws nothing.
#pragma once

#include <AL/al.h>

#include <cstdint>

#include "shell/screen_routines.h"
#include "shell/ui/toolkit_state.h"
#include "singing/replay_state.h"

// Release codes of the two buttons; nothing carries them out.
inline constexpr int32_t PauseCode = 12;
inline constexpr int32_t StopCode = 14;

// Phases of the display routine. The set-up leaves 0; nothing sets another one.
enum ExercisePausePhaseValue : int32_t {
  PauseIdle = 0,
  PauseResetPlayback = 1,
  PauseFirstKeyPhase = 3,  // keys act in phases 3..5
  PauseDeadlinePhase = 4,  // a deadline frame still runs here while the held flag is clear
  PauseLastKeyPhase = 5,
  PauseLastPointerPhase = 6,  // the pointer acts in phases 0..6
  PauseReleaseAudio = 9,
};
inline constexpr int32_t StopExercisePausePhase = 8015;  // a phase other than 0..6 and 9

inline constexpr int32_t PauseAudioNameCount = 2;

// --- kept for the program's life ------------------------------------------------------------------
struct ExercisePauseWidgetRecords {
  Widget pause;
  Widget stop;
};
extern ExercisePauseWidgetRecords ExercisePauseWidgets;
extern int32_t ExercisePausePhase;
extern int32_t ExercisePausePendingAction;   // posted by the handlers, read by nothing
extern int32_t ExercisePauseDeferredAction;
extern int32_t ExercisePauseFont;
extern uint8_t ExercisePauseHeld;            // cleared by the reset; lets a deadline frame through in phase 4
extern ALuint PauseSources[PauseAudioNameCount];  // released by phase 9; nothing makes them
extern ALuint PauseBuffers[PauseAudioNameCount];

void setupExercisePause();
void handleExercisePauseKey(unsigned char key, int x, int y);
void displayExercisePause();
extern const ScreenRoutines ExercisePauseRoutines;  // bound to ExercisePauseScreen by the screen table

// Pure: whether the display's guard lets this frame through.
bool exercisePauseFrameRuns(int32_t phase, uint8_t deadlineWake, uint8_t delayRequested, uint8_t held);
