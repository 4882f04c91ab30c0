// The per-block arrays of a take, one entry per 2048-sample block, and the take analysis that fills the
// measured ones from the recording as soon as a take is loaded: block i is the analysis window that starts at
// sample 2048 x i, smoothed, measured and handed to the pitch-period detector.
#pragma once

#include <cstdint>

#include "singing/recording.h"

// 6464 x 2048 samples hold the whole recording.
inline constexpr int32_t BlockCapacity = 6464;
static_assert(static_cast<int64_t>(BlockCapacity) * BlockSamples >= RecordingCapacity);
// The last block a replay scores: a take is at most this many blocks long.
inline constexpr int32_t MaxRecordedBlocks = 6458;

// --- reset per take: the analysis, written when the take is loaded ----------------------------------------
extern double BlockFrequency[BlockCapacity];     // Hz, or the detector's no-pitch code (below 10)
extern int32_t BlockTime[BlockCapacity];         // ms of the block's start on the capture clock
extern int32_t BlockSilenceLevel[BlockCapacity]; // the block's peak; 0 where the detector found it silent
extern int32_t BlockPeak[BlockCapacity];         // 0..32767
extern int32_t BlockPeakOffset[BlockCapacity];   // samples from the block's start to its peak (0..4095)
// --- written by the replay as it scores the take ---------------------------------------------------------
extern int32_t BlockBarSpacing[BlockCapacity];       // ms of bar-line spacing of the note sounding at the block
extern float BlockStaffHeight[BlockCapacity];        // staff height of BlockFrequency
extern int32_t BlockPitchClass[BlockCapacity];       // 1 below, 2 inside, 3 above the note's band
extern int32_t BlockLoudnessClass[BlockCapacity];    // 1 too soft, 2 right, 3 too loud
extern uint8_t BlockMarks[BlockCapacity];            // 1 where the introduction or the test marked the block
extern int32_t BlockReferenceTime[BlockCapacity];    // non-zero where a reference pitch was taken
extern double BlockReferenceFrequency[BlockCapacity];
extern float BlockReferenceStaffHeight[BlockCapacity];
extern int32_t OfflinePitchClass[BlockCapacity];     // as the re-scoring finds it
extern int32_t OfflineReferenceClass[BlockCapacity];

// --- the loaded take ---------------------------------------------------------------------------------------
extern int32_t RecordedBlocks;     // the take's last block; blocks 0..RecordedBlocks are replayed
extern int32_t ExportSampleCount;  // samples of the take, from sample 0 of the recording

// RecordedBlocks of a take of sampleCount samples: every sample lies in blocks 0..RecordedBlocks, clamped
// to the blocks a replay scores.
int32_t recordedBlocksOf(int32_t sampleCount);
// The capture-clock time of block i's start, ms.
int32_t blockTimeOf(int32_t block);
// Takes the first sampleCount samples of RecordingBuffer as the take: sets ExportSampleCount and RecordedBlocks
// and fills the analysis arrays of blocks 0..RecordedBlocks (later entries are cleared). Samples past the take
// read as silence; the recording itself is not changed.
void analyseTake(int32_t sampleCount);
