// The audio clock's numbers, each named once: the rate every sound of the program plays and is captured at,
// the block that capture and analysis step by, and the frame period, one block long.
#pragma once

#include <cstdint>

inline constexpr int32_t SampleRate = 44100;   // Hz: playback, capture, takes and tones, 16-bit mono
inline constexpr int32_t BlockSamples = 2048;  // one captured block; one frame
// One frame: a block's duration in ms (46.4399...), held in extended precision.
inline constexpr long double FramePeriod = static_cast<long double>(BlockSamples) / SampleRate * 1000.0L;
// The same in double precision, as the drawings that measure time in frames take it.
inline constexpr double FramePeriodMs = static_cast<double>(FramePeriod);
// Frames a second (21.533203125, exact in binary): a time in seconds times this is a frame count.
inline constexpr double FramesPerSecond = static_cast<double>(SampleRate) / BlockSamples;
// The replay's own clocks (its offline block times, the count-off's length, the resume) step by the block's
// duration cut to four decimals. A take's re-scored note changes and scores are counted on it, so it stays
// apart from FramePeriod rather than following it.
inline constexpr double BlockStepMs = 46.4399;
