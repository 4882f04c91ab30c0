// Smoothing and measuring one analysis window in a single pass.
#include "singing/analysis_window.h"

#include <algorithm>
#include <cstdlib>

#include "singing/recording.h"

int16_t AnalysisWindow[AnalysisWindowSamples];

namespace {
constexpr int32_t SmoothingPoints = 2 * SmoothingHalfWidth + 1;
constexpr int32_t LastSource = AnalysisWindowSamples;  // index of the sample after the window
constexpr int32_t SampleMax = 32767;
constexpr int32_t SampleMin = -32768;

// Samples before the window stand in as the first sample, samples past the one after it as that one.
int32_t sourceAt(const int16_t* samples, int32_t i) {
  if (i < 0) return samples[0];
  if (i > LastSource) return samples[LastSource];
  return samples[i];
}

// -(max + min) / 2 kept as a 16-bit value, then clamped so that neither extreme leaves the 16-bit range.
int16_t dcOffsetOf(int32_t maximum, int32_t minimum) {
  if (maximum == SampleMax && minimum == SampleMin) return 0;
  int32_t offset = static_cast<int16_t>(-(maximum + minimum) / 2);
  if (offset >= 0 && maximum + offset > SampleMax) offset = SampleMax - maximum;
  if (offset < 0 && minimum + offset < SampleMin) offset = SampleMin - minimum;
  return static_cast<int16_t>(offset);
}
}  // namespace

WindowMeasures measureWindowSamples(const int16_t* samples, int16_t* window) {
  int32_t sum = 0;
  for (int32_t k = -SmoothingHalfWidth; k <= SmoothingHalfWidth; ++k) sum += sourceAt(samples, k);
  double loudness = 0.0;
  int32_t maximum = samples[0], minimum = samples[0];
  int32_t maximumAt = 0, minimumAt = 0;
  for (int32_t i = 0; i < AnalysisWindowSamples; ++i) {
    if (i > 0) sum += sourceAt(samples, i + SmoothingHalfWidth) - sourceAt(samples, i - SmoothingHalfWidth - 1);
    window[i] = static_cast<int16_t>(sum / SmoothingPoints);
    const int32_t s = samples[i];
    loudness += std::abs(s);
    if (s > maximum) maximum = s, maximumAt = i;
    if (s < minimum) minimum = s, minimumAt = i;
  }
  WindowMeasures measures;
  measures.loudness = loudness;
  measures.dcOffset = dcOffsetOf(maximum, minimum);
  if (std::abs(maximum) > std::abs(minimum)) {
    measures.peak = std::abs(maximum + measures.dcOffset);
    measures.peakPosition = maximumAt;
  } else {
    measures.peak = std::min(std::abs(minimum + measures.dcOffset), SampleMax);
    measures.peakPosition = minimumAt;
  }
  return measures;
}

WindowMeasures measureAnalysisWindow(int32_t position) {
  return measureWindowSamples(RecordingBuffer + position, AnalysisWindow);
}
