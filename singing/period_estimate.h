// The last stage of the pitch-period detector: a histogram of the distances between events of one list
// proposes twelve candidate periods, scored by their neighbourhood, by continuity with the previous period
// and by the support of their multiples; the best is confirmed by a chain of events that recur one period
// later, whose mean step is the period.
#pragma once

#include <cstdint>

#include "singing/pitch_events.h"

inline constexpr int32_t HistogramLowBin = -4;
inline constexpr int32_t HistogramHighBin = 835;
inline constexpr int32_t HistogramBinCount = HistogramHighBin - HistogramLowBin + 1;
inline constexpr int32_t LongestCountedDistance = 831;  // samples; the first longer distance ends a row
inline constexpr int32_t PeriodCandidateCount = 12;

struct PeriodHistogram {
  int32_t bins[HistogramBinCount];  // bin d at index d - HistogramLowBin
  int32_t at(int32_t d) const { return bins[d - HistogramLowBin]; }
};

struct PeriodCandidate {
  int32_t bin;     // the period in samples
  int32_t height;  // the bin's count
  int32_t score;
};
struct PeriodCandidates {
  PeriodCandidate slots[PeriodCandidateCount];  // ranked: larger height first, the higher bin at equal height
};

struct PeriodMatch {
  bool found;
  double distance;  // samples from the event to its match
};

struct PeriodEstimate {
  double frequency;   // Hz, or 1.0 when no chain is long enough
  double meanPeriod;  // samples, 0.0 when no chain is long enough
};

// Distances of 0..831 samples between the events of each list, each spread over nine bins.
void buildPeriodHistogram(const PitchEventSet& set, PeriodHistogram& histogram);
// The twelve highest bins of 0..831.
PeriodCandidates choosePeriodCandidates(const PeriodHistogram& histogram);
// Neighbourhood, continuity with previousPeriod and the support of multiples, in place.
void scorePeriodCandidates(const PeriodHistogram& histogram, double previousPeriod, PeriodCandidates& candidates);
// The bin of the best-scored slot, the better-ranked one among equals.
int32_t chosenPeriod(const PeriodCandidates& candidates);
// The event of k's kind that recurs nearest to one period T after event k of the merged list.
PeriodMatch findPeriodMatch(const PitchEventSet& set, int32_t k, int32_t period, int32_t amplitudeTolerance);
// The chain length that period T needs to be believed.
int32_t requiredChainLength(int32_t period);
// The longest chain of matches over the merged list, and the frequency its mean step gives.
PeriodEstimate chainPeriod(const PitchEventSet& set, int32_t period, int32_t amplitudeTolerance);
// The whole stage.
PeriodEstimate estimatePeriod(const PitchEventSet& set, int32_t amplitudeTolerance, double previousPeriod);
