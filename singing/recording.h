// The take's recording: 300 s of signed 16-bit mono samples at 44,100 Hz in one table for the whole run,
// the block of captured samples on its way into it, and the two positions that circle through it as a ring.
#pragma once

#include <cstdint>

#include "shell/globals.h"

inline constexpr int32_t RecordingCapacity = 13230000;  // samples
inline constexpr int32_t RecordingBytes = RecordingCapacity * 2;
inline constexpr int32_t RecordingHeadClearSamples = 8192;  // four blocks of silence at start-up

// The write position wraps to the second block once the next block would leave less than a window.
inline constexpr int32_t LastWriteWrapStart = RecordingCapacity - 4096;  // 13,225,904: from here the next is 2048
inline constexpr int32_t WriteWrapTarget = BlockSamples;
// The read position wraps to 0 once the window after the next would run off the end.
inline constexpr int32_t LastReadWrapStart = RecordingCapacity - 8192;  // 13,221,808: from here the next is 0
// The last block the capture writes before its wrap: the read wrap copies it into samples 0..2047, so that the
// window at 0 runs on into the block the capture writes at 2048 after its own wrap.
inline constexpr int32_t LastWrittenBlockStart = 13225984;

// --- kept for the program's life --------------------------------------------------------------------------
extern int16_t RecordingBuffer[RecordingCapacity];
extern int16_t CaptureBlock[BlockSamples];  // one block as the capture device delivers it
extern int32_t RecordingWritePosition;  // sample where the next captured block goes; never reset
extern int32_t AnalysisReadPosition;    // first sample of the next analysis window; never reset

// Samples 0..8191 of the recording to 0; once at start-up.
void clearRecordingHead();
// The write position after a block written at position.
int32_t nextRecordingWritePosition(int32_t position);
// The read position after a window analysed at position; a wrap first copies the last written block into
// samples 0..2047 of the recording.
int32_t advanceAnalysisReadPosition(int32_t position);
