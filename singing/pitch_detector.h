// The pitch-period detector: the pitch of the sung signal in one analysis window, from the time structure of
// its waveform (events, their merge, the period estimate). Results below 10 are no pitch, and say why.
#pragma once

#include <cstdint>

#include "singing/analysis_window.h"

// The detector's answers that are not a pitch.
inline constexpr double NoPitchNoChain = 1.0;      // no match chain long enough
inline constexpr double NoPitchQuiet = 3.0;        // loudness 50,000 or less
inline constexpr double NoPitchNoSwings = 5.0;     // fewer than 2 maxima or 2 rising-crossing events
inline constexpr double NoPitchLowPeak = 6.0;      // peak below 2500
inline constexpr double LowestPitchResult = 10.0;  // every pitch the detector gives lies above this

inline constexpr int32_t LowestDetectedPeak = 2500;
inline constexpr double QuietLoudness = 50000.0;
inline constexpr int32_t ClearedMarkerCount = 2000;  // each detection clears only these markers

// --- kept for the program's life -------------------------------------------------------------------------
// The kind of the last event at each window sample, for the scope; each call clears entries 0..1999 only.
extern int32_t PitchEventMarkers[AnalysisWindowSamples];
extern uint8_t DetectorBusy;  // set while a detection runs

// The frequency of the window, or one of the codes above. meanPeriod carries the previous window's mean period
// in (samples) and this one's out. A call while another runs halts with stop 3754.
double detectPitchPeriod(const int16_t* window, int16_t dcOffset, int32_t peak, double loudness, double& meanPeriod);
// Runs the detector on AnalysisWindow for its event markers alone, for the scope: the take's analysis already
// holds the window's pitch, and the markers do not depend on the period carried between windows.
void markPitchEvents(const WindowMeasures& measures);
