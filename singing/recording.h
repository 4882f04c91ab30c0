// The take's recording: 300 s of signed 16-bit mono samples at 44,100 Hz, one table for the whole run.
#pragma once

#include <cstdint>

inline constexpr int32_t RecordingCapacity = 13230000;  // samples
inline constexpr int32_t RecordingBytes = RecordingCapacity * 2;

// --- kept for the program's life; the WAV loader also uses it as scratch, from its start --------
extern int16_t RecordingBuffer[RecordingCapacity];
