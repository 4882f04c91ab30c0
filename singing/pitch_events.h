// The first two stages of the pitch-period detector: one pass over the offset-corrected window finds the
// maxima and minima with hysteresis thresholds taken from the peak, and the zero crossings paired with them;
// the merge orders the four lists into one, refining every position to a fraction of a sample.
#pragma once

#include <cstdint>

#include "singing/analysis_window.h"

// What an event is; also the value of its entry in PitchEventMarkers.
enum PitchEventKind : int32_t {
  NoPitchEvent = 0,
  RisingCrossingEvent = 1,
  FallingCrossingEvent = 2,
  MaximumEvent = 3,
  MinimumEvent = 4,
};

// The grade an event carries from its list; the strong grades keep a match chain going through a miss.
enum PitchEventGrade : int32_t {
  MaximumAfterArmSwing = 3,   // the fall after it was more than ArmSwing but not more than FullSwing
  MaximumAfterFullSwing = 4,  // ... more than FullSwing, at once or later
  MinimumAfterArmSwing = 7,
  MinimumAfterFullSwing = 8,
  RisingPair = 11,
  RisingStrongPair = 12,
  FallingPair = 15,
  FallingStrongPair = 16,
};
bool isStrongGrade(int32_t grade);

struct PitchThresholds {
  int32_t fullSwing;           // (2 x peak) div 3
  int32_t armSwing;            // FullSwing - 2
  int32_t pairLevel;           // ArmSwing div 3
  int32_t strongPairLevel;     // FullSwing div 2
  int32_t amplitudeTolerance;  // peak div 3 + 2400, how far two matching extrema may differ
};
PitchThresholds pitchThresholdsOf(int32_t peak);

// One event of a list: its sample, the offset-corrected value there (0 for a crossing), its grade, and the
// position the merge refines.
struct ListedPitchEvent {
  int32_t position;
  int32_t value;
  int32_t grade;
  double refinedPosition;
};

// A window of 4096 samples holds at most 2048 events of one list.
inline constexpr int32_t PitchEventListCapacity = AnalysisWindowSamples;
inline constexpr int32_t MergedEventCapacity = 4 * PitchEventListCapacity;

struct PitchEventList {
  ListedPitchEvent events[PitchEventListCapacity];
  int32_t count;
};

struct PitchEvent {
  double refinedPosition;  // samples from the window's start
  int32_t value;
  int32_t kind;            // PitchEventKind
  int32_t grade;           // PitchEventGrade
};

// The lists of one detection, in the order the merge breaks ties at one sample.
enum PitchEventListIndex : int32_t { RisingList = 0, FallingList = 1, MinimaList = 2, MaximaList = 3, PitchEventListCount = 4 };

struct PitchEventSet {
  int32_t values[AnalysisWindowSamples];  // offset-corrected window
  PitchEventList lists[PitchEventListCount];
  PitchEvent merged[MergedEventCapacity];
  int32_t mergedCount;
};

// The pass: fills values and the four lists (their refined positions are not set yet).
void findPitchEvents(const int16_t* window, int16_t dcOffset, const PitchThresholds& thresholds, PitchEventSet& set);
// The merge: refines every event, writes the refined position back into its list, appends it to the merged
// list and marks its kind at the rounded position in markers (4096 entries). Halts with 3755 should a list
// keep an event it did not take.
void mergePitchEvents(PitchEventSet& set, int32_t* markers);
