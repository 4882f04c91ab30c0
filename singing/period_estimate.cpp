// The distance histogram, the twelve candidates and their scores, and the match chain.
#include "singing/period_estimate.h"

#include <algorithm>
#include <cmath>

#include "platform/rounding.h"
#include "shell/globals.h"

namespace {
constexpr int32_t SpreadWeights[] = {1, 2, 3, 4, 5, 4, 3, 2, 1};  // bins d-4 .. d+4
constexpr int32_t SpreadHalfWidth = 4;
static_assert(std::size(SpreadWeights) == 2 * SpreadHalfWidth + 1);
constexpr int32_t NeighbourhoodHalfWidth = 3;  // the base score sums bins P-3 .. P+3
constexpr int32_t ContinuityDivisor = 16;      // a candidate near the previous period gains height div 16
constexpr int32_t SupportDivisor = 10;         // a multiple passes on a tenth of its score
constexpr int32_t Multiples[] = {4, 3, 2};     // in this order, each seeing the scores the one before raised
constexpr int32_t ShortPeriod = 166;           // up to here a multiple may lie one bin off
constexpr int32_t ToleranceNumerator = 4;      // beyond it, P x 4 / 166 bins
constexpr double CrossingTolerance = 0.11;     // of a period, where a crossing recurs
constexpr double ExtremumTolerance = 0.09;     // of a period, where an extremum recurs

// Periods from long to short and the chain each needs.
struct ChainRequirement {
  int32_t shortestPeriod;  // samples
  int32_t length;
};
constexpr ChainRequirement ChainRequirements[] = {
    {501, 3},  // below 88.2 Hz
    {338, 4},  // 88.2 .. 130.5 Hz
    {251, 6},  // 130.9 .. 175.7 Hz
    {174, 7},  // 176.4 .. 253.4 Hz
    {0, 10},   // 254.9 Hz and above
};
static_assert(std::size(ChainRequirements) == 5);

void spread(PeriodHistogram& histogram, int32_t d) {
  for (int32_t w = 0; w < 2 * SpreadHalfWidth + 1; ++w) histogram.bins[d - SpreadHalfWidth + w - HistogramLowBin] += SpreadWeights[w];
}

// The period a slot stands for before its rounding into a bin: the centre of mass of the counts within two
// spreads of the bin. A period of 37.5 samples counts half its distances at 37 and half at 38; its fourth
// multiple lies at 150, where 4 x 38 would miss it.
double slotPeriod(const PeriodHistogram& histogram, int32_t bin) {
  const int32_t from = std::max(bin - 2 * SpreadHalfWidth, 0);
  const int32_t to = std::min(bin + 2 * SpreadHalfWidth, HistogramHighBin);
  double weight = 0.0, moment = 0.0;
  for (int32_t d = from; d <= to; ++d) {
    weight += histogram.at(d);
    moment += static_cast<double>(histogram.at(d)) * d;
  }
  return weight > 0.0 ? moment / weight : bin;
}

int32_t multipleTolerance(int32_t period) {
  if (period <= ShortPeriod) return 1;
  return platform::roundHalfEven32(static_cast<double>(period) * ToleranceNumerator / ShortPeriod);
}
}  // namespace

void buildPeriodHistogram(const PitchEventSet& set, PeriodHistogram& histogram) {
  for (int32_t& bin : histogram.bins) bin = 0;
  for (const PitchEventList& list : set.lists) {
    for (int32_t k = 0; k + 1 < list.count; ++k) {
      for (int32_t j = k + 1; j < list.count; ++j) {
        const int32_t d = platform::roundHalfEven32(list.events[j].refinedPosition - list.events[k].refinedPosition);
        if (d > LongestCountedDistance) break;
        spread(histogram, d);
      }
    }
  }
}

PeriodCandidates choosePeriodCandidates(const PeriodHistogram& histogram) {
  PeriodCandidates candidates = {};
  PeriodCandidate* slots = candidates.slots;
  for (int32_t bin = 0; bin <= LongestCountedDistance; ++bin) {
    const int32_t count = histogram.at(bin);
    if (count <= slots[PeriodCandidateCount - 1].height) continue;
    int32_t r = 0;
    while (slots[r].height > count) ++r;
    for (int32_t q = PeriodCandidateCount - 1; q > r; --q) slots[q] = slots[q - 1];
    slots[r] = {bin, count, 0};
  }
  return candidates;
}

void scorePeriodCandidates(const PeriodHistogram& histogram, double previousPeriod, PeriodCandidates& candidates) {
  const int32_t previous = platform::roundHalfEven32(previousPeriod);
  for (PeriodCandidate& slot : candidates.slots) {
    slot.score = 0;
    for (int32_t d = slot.bin - NeighbourhoodHalfWidth; d <= slot.bin + NeighbourhoodHalfWidth; ++d) slot.score += histogram.at(d);
    if (previous > slot.bin - NeighbourhoodHalfWidth && previous < slot.bin + NeighbourhoodHalfWidth)
      slot.score += slot.height / ContinuityDivisor;
  }
  for (const int32_t m : Multiples) {
    for (PeriodCandidate& slot : candidates.slots) {
      const int32_t multiple = platform::roundHalfEven32(m * slotPeriod(histogram, slot.bin));
      const int32_t t = multipleTolerance(slot.bin);
      // A multiple supports once, through its best slot: a peak split over two neighbouring bins is no more
      // support than the same peak in one.
      int32_t support = 0;
      for (const PeriodCandidate& other : candidates.slots) {
        if (&other == &slot) continue;
        if (other.bin >= multiple - t && other.bin <= multiple + t) support = std::max(support, other.score / SupportDivisor);
      }
      slot.score += support;
    }
  }
}

int32_t chosenPeriod(const PeriodCandidates& candidates) {
  const PeriodCandidate* best = &candidates.slots[0];
  for (const PeriodCandidate& slot : candidates.slots)
    if (slot.score > best->score) best = &slot;
  return best->bin;
}

PeriodMatch findPeriodMatch(const PitchEventSet& set, int32_t k, int32_t period, int32_t amplitudeTolerance) {
  const PitchEvent& from = set.merged[k];
  const double target = from.refinedPosition + period;
  const bool crossing = from.kind == RisingCrossingEvent || from.kind == FallingCrossingEvent;
  const double ownTolerance = (crossing ? CrossingTolerance : ExtremumTolerance) * period;
  const double otherTolerance = ExtremumTolerance * period;
  PeriodMatch match = {false, 0.0};
  for (int32_t j = k + 1; j < set.mergedCount; ++j) {
    const PitchEvent& e = set.merged[j];
    if (e.kind != from.kind) {
      if (e.refinedPosition < target + otherTolerance) continue;
      break;
    }
    const bool inside = e.refinedPosition > target - ownTolerance && e.refinedPosition < target + ownTolerance &&
                        (crossing || std::abs(e.value - from.value) < amplitudeTolerance);
    // Of the events inside the tolerance the nearest to the target: in a bright low voice the first one is often
    // a ringing formant's extremum short of the period.
    if (inside && (!match.found || std::abs(e.refinedPosition - target) < std::abs(from.refinedPosition + match.distance - target)))
      match = {true, e.refinedPosition - from.refinedPosition};
    if (e.refinedPosition < target + ownTolerance) continue;
    break;
  }
  return match;
}

int32_t requiredChainLength(int32_t period) {
  for (const ChainRequirement& r : ChainRequirements)
    if (period >= r.shortestPeriod) return r.length;
  return ChainRequirements[std::size(ChainRequirements) - 1].length;
}

PeriodEstimate chainPeriod(const PitchEventSet& set, int32_t period, int32_t amplitudeTolerance) {
  int32_t length = 0, bestLength = 0;
  double sum = 0.0, bestSum = 0.0;
  for (int32_t k = 0; k < set.mergedCount; ++k) {
    const PeriodMatch match = findPeriodMatch(set, k, period, amplitudeTolerance);
    if (match.found) {
      sum += match.distance;
      length += 1;
      if (bestLength <= length) bestLength = length, bestSum = sum;
    } else if (!isStrongGrade(set.merged[k].grade)) {
      length = 0;
      sum = 0.0;
    }
  }
  if (bestLength < requiredChainLength(period)) return {1.0, 0.0};
  const double meanPeriod = bestSum / bestLength;
  return {SampleRate / meanPeriod, meanPeriod};
}

PeriodEstimate estimatePeriod(const PitchEventSet& set, int32_t amplitudeTolerance, double previousPeriod) {
  PeriodHistogram histogram;
  buildPeriodHistogram(set, histogram);
  PeriodCandidates candidates = choosePeriodCandidates(histogram);
  scorePeriodCandidates(histogram, previousPeriod, candidates);
  return chainPeriod(set, chosenPeriod(candidates), amplitudeTolerance);
}
