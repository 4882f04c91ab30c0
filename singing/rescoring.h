// Re-scoring a take offline: the whole take when a replay is prepared, and up to a chosen block when the frozen
// replay is sought with the position slider. Both run the per-block scoring block after block in one frame,
// from the stored block analysis and from the pitch classes the live scoring wrote, with each block's own time
// in place of the capture clock.
#pragma once

#include <cstdint>

// Pure: the time of block i on the replay's offline clock, ms.
int32_t rescoreBlockTime(int32_t block);
// The position of the window after the one at position; the last window that fits the recording is kept, so
// that the take itself is never written.
int32_t nextReplayAnalysisPosition(int32_t position);

// Scores block RescoreBlock at time t offline: OfflinePitchClass and OfflineReferenceClass instead of the live
// classes, Wait til Hit decided from the live BlockPitchClass.
void scoreBlockOffline(int32_t t);
// Blocks 0..BlockCounter again from the start of the song. With a progress routine (the seek) the chords and
// count marks move on too, each block's window is measured for the scope and the routine runs after every block.
void rescoreBlocks(void (*progress)());
// The whole take, blocks 0..RecordedBlocks; the song's time and cursors are left where the take ends.
void rescoreRecording();
