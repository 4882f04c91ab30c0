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

#include "shell/screen_routines.h"
#include "singing/replay_screen_state.h"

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
