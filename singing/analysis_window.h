// The analysis window: 4096 recorded samples smoothed by an 11-point moving average, and the measures of the
// raw samples that the pitch-period detector needs (loudness, peak and its position, the DC offset).
#pragma once

#include <cstdint>

inline constexpr int32_t AnalysisWindowSamples = 4096;
// A window reads its 4096 samples and the one after them.
inline constexpr int32_t WindowSourceSamples = AnalysisWindowSamples + 1;
inline constexpr int32_t SmoothingHalfWidth = 5;  // 11 points: the sample and five on either side

struct WindowMeasures {
  int32_t peak;          // 0..32767, the largest excursion of the offset-corrected samples
  int32_t peakPosition;  // window index 0..4095 of the peak
  int16_t dcOffset;      // added to a sample, centres the window's range
  double loudness;       // sum of the absolute raw samples
};

// --- kept for the program's life; rewritten by every measurement -----------------------------------------
extern int16_t AnalysisWindow[AnalysisWindowSamples];

// Smooths and measures the window of RecordingBuffer that starts at position (position + 4096 must lie inside
// the recording) into AnalysisWindow.
WindowMeasures measureAnalysisWindow(int32_t position);
// The same over any 4097 samples into any window: the stage that tests and the take analysis feed.
WindowMeasures measureWindowSamples(const int16_t* samples, int16_t* window);
