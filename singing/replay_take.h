// The replayed take as the score overview books it: its blocks, its notes with what the replay measured of
// them, and its scores.
#pragma once

#include "notation/song_model.h"
#include "singing/sung_take.h"

// --- kept for the program's life: the last replay's take, bound when a replay ends or is quit ------------
extern SungTake ReplayTake;
extern SungNote ReplayTakeNotes[SongTableCapacity];

// Copies the replay's results into ReplayTake and hands it to the score overview (SungTakeOfRun).
void bindReplayTakeForScores();
