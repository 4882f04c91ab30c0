// The detector's order of work and its guards.
#include "singing/pitch_detector.h"

#include <algorithm>

#include "shell/halt.h"
#include "singing/period_estimate.h"

int32_t PitchEventMarkers[AnalysisWindowSamples];
uint8_t DetectorBusy = 0;

namespace {
constexpr int32_t StopDetectorReentered = 3754;

// The lists of one detection: large, so kept here rather than on the stack.
PitchEventSet Events;

// Clears DetectorBusy on every way out of a detection.
struct BusyGuard {
  BusyGuard() { DetectorBusy = 1; }
  ~BusyGuard() { DetectorBusy = 0; }
};
}  // namespace

double detectPitchPeriod(const int16_t* window, int16_t dcOffset, int32_t peak, double loudness, double& meanPeriod) {
  if (DetectorBusy) haltWithStop(0, StopDetectorReentered);
  const BusyGuard busy;
  std::fill(PitchEventMarkers, PitchEventMarkers + ClearedMarkerCount, NoPitchEvent);
  if (peak < LowestDetectedPeak) return NoPitchLowPeak;
  const PitchThresholds thresholds = pitchThresholdsOf(peak);
  findPitchEvents(window, dcOffset, thresholds, Events);
  if (loudness <= QuietLoudness) {
    meanPeriod = 0.0;
    return NoPitchQuiet;
  }
  if (Events.lists[MaximaList].count < 2 || Events.lists[RisingList].count < 2) return NoPitchNoSwings;
  mergePitchEvents(Events, PitchEventMarkers);
  const PeriodEstimate estimate = estimatePeriod(Events, thresholds.amplitudeTolerance, meanPeriod);
  meanPeriod = estimate.meanPeriod;
  return estimate.frequency;
}

void markPitchEvents(const WindowMeasures& measures) {
  double meanPeriod = 0.0;
  detectPitchPeriod(AnalysisWindow, measures.dcOffset, measures.peak, measures.loudness, meanPeriod);
}
