// The pass over the window with its two mirrored extremum trackers, and the merge of the four event lists.
//
// A tracker, as the maxima see it (the minima run the same engine on the negated values):
//   Idle      a rise of more than ArmSwing over the arming low L starts a candidate  -> Rising
//   Rising    the candidate follows every higher value; a fall of more than ArmSwing records it,
//             with its paired crossing                                               -> Idle or Settling
//   Settling  a climb of ArmSwing over the settle value re-arms                       -> Idle
//             a fall of more than FullSwing upgrades the recorded extremum           -> Idle
#include "singing/pitch_events.h"

#include <iterator>

#include "platform/rounding.h"
#include "shell/halt.h"

namespace {
constexpr int32_t StopEventsLeftOver = 3755;
constexpr int32_t StopTrackerState = 3756;
constexpr int32_t NoCrossing = -1;

enum TrackerState : int32_t { TrackerIdle = 0, TrackerRising = 2, TrackerSettling = 3 };

// What differs between the maxima and the minima: the sign of the values and the grades of their events.
struct TrackerBinding {
  int32_t sign;
  int32_t armGrade, fullGrade;
  int32_t pairGrade, strongPairGrade;
  PitchEventList* extrema;
  PitchEventList* crossings;
};

struct ExtremumTracker {
  TrackerBinding binding;
  int32_t state;
  int32_t armingLow;      // the value the next rise is measured from
  int32_t candidate;      // the candidate extremum and its sample
  int32_t candidateAt;
  int32_t settleValue;
  int32_t runningLow;     // lowest value of the pass so far
  int32_t candidateLow;   // the running low when the candidate was last raised
  int32_t pendingCrossing;   // seen while Idle or Settling
  int32_t risingCrossing;    // seen while Rising
  int32_t candidateCrossing; // paired with the candidate
};

void append(PitchEventList& list, int32_t position, int32_t value, int32_t grade) {
  list.events[list.count++] = {position, value, grade, 0.0};
}

void startTracker(ExtremumTracker& t, const TrackerBinding& binding, int32_t first) {
  t = {};
  t.binding = binding;
  t.state = TrackerIdle;
  t.armingLow = t.candidate = t.settleValue = t.runningLow = t.candidateLow = first;
  t.pendingCrossing = t.risingCrossing = t.candidateCrossing = NoCrossing;
}

// A fall of more than ArmSwing from the candidate: the extremum and its paired crossing are recorded.
void recordExtremum(ExtremumTracker& t, int32_t v, const PitchThresholds& th) {
  const TrackerBinding& b = t.binding;
  if (t.candidate - v > th.fullSwing) {
    append(*b.extrema, t.candidateAt, b.sign * t.candidate, b.fullGrade);
    t.armingLow = v;
    t.state = TrackerIdle;
  } else {
    append(*b.extrema, t.candidateAt, b.sign * t.candidate, b.armGrade);
    t.settleValue = v;
    t.state = TrackerSettling;
  }
  if (t.candidateCrossing != NoCrossing && t.candidateLow < -th.pairLevel && t.candidate > th.pairLevel) {
    const bool strong = t.candidateLow < -th.strongPairLevel && t.candidate > th.strongPairLevel;
    append(*b.crossings, t.candidateCrossing, 0, strong ? b.strongPairGrade : b.pairGrade);
  }
  if (t.risingCrossing > t.candidateAt) {
    t.pendingCrossing = t.risingCrossing;
  } else {
    t.pendingCrossing = t.risingCrossing = NoCrossing;
  }
}

void stepTracker(ExtremumTracker& t, int32_t v, int32_t i, const PitchThresholds& th) {
  switch (t.state) {
    case TrackerIdle:
      if (v - t.armingLow > th.armSwing) {
        t.state = TrackerRising;
        t.candidate = v;
        t.candidateAt = i;
        t.candidateCrossing = t.risingCrossing = t.pendingCrossing;
        t.candidateLow = t.runningLow;
      } else if (v < t.armingLow) {
        t.armingLow = v;
      }
      return;
    case TrackerRising:
      if (t.candidate - v > th.armSwing) {
        recordExtremum(t, v, th);
      } else if (v > t.candidate) {
        t.candidate = v;
        t.candidateAt = i;
        t.candidateCrossing = t.risingCrossing;
        t.candidateLow = t.runningLow;
      }
      return;
    case TrackerSettling:
      if (v - t.settleValue >= th.armSwing) {
        t.armingLow = t.settleValue;
        t.state = TrackerIdle;
      } else if (t.candidate - v > th.fullSwing) {
        PitchEventList& extrema = *t.binding.extrema;
        extrema.events[extrema.count - 1].grade = t.binding.fullGrade;
        t.armingLow = v;
        t.state = TrackerIdle;
      }
      return;
    default:
      haltWithStop(0, StopTrackerState);
  }
}

// u is the value before v; a crossing from below zero to zero or above.
void watchTracker(ExtremumTracker& t, int32_t u, int32_t v, int32_t i) {
  if (v < t.runningLow) t.runningLow = v;
  if (u < 0 && v >= 0) {
    if (t.state == TrackerRising) {
      t.risingCrossing = i;
    } else {
      t.pendingCrossing = i;
    }
  }
}

// --- the merge ---
double plateauCentre(const PitchEventSet& set, const ListedPitchEvent& e) {
  int32_t count = 0;
  for (int32_t k = e.position + 1; k < AnalysisWindowSamples && set.values[k] == e.value; ++k) ++count;
  return e.position + count / 2.0;
}

double interpolatedCrossing(const PitchEventSet& set, const ListedPitchEvent& e) {
  const int32_t k = e.position;
  if (k == 0 || set.values[k] == 0) return k;
  const double before = set.values[k - 1];
  return (k - 1) + (0 - before) / (set.values[k] - before);
}

// The kind of each list and how its positions are refined.
struct MergeStep {
  int32_t kind;
  bool isExtremum;
};
constexpr MergeStep MergeSteps[] = {
    {RisingCrossingEvent, false},   // addRisingCrossingEvent
    {FallingCrossingEvent, false},  // addFallingCrossingEvent
    {MinimumEvent, true},           // addMinimumEvent
    {MaximumEvent, true},           // addMaximumEvent
};
static_assert(std::size(MergeSteps) == PitchEventListCount);

// The list whose next event comes first; at one sample rising, falling, minimum, maximum, except that a minimum
// goes before a falling crossing while the rising crossings are used up and the maxima are not.
int32_t nextList(const PitchEventSet& set, const int32_t (&cursors)[PitchEventListCount]) {
  const auto positionOf = [&](int32_t l) { return set.lists[l].events[cursors[l]].position; };
  const auto usedUp = [&](int32_t l) { return cursors[l] >= set.lists[l].count; };
  const bool minimaFirst = usedUp(RisingList) && !usedUp(MaximaList);
  const int32_t order[PitchEventListCount] = {RisingList, minimaFirst ? MinimaList : FallingList,
                                              minimaFirst ? FallingList : MinimaList, MaximaList};
  int32_t best = -1;
  for (const int32_t l : order) {
    if (usedUp(l)) continue;
    if (best < 0 || positionOf(l) < positionOf(best)) best = l;
  }
  return best;
}
}  // namespace

bool isStrongGrade(int32_t grade) {
  return grade == MaximumAfterFullSwing || grade == MinimumAfterFullSwing || grade == RisingStrongPair ||
         grade == FallingStrongPair;
}

PitchThresholds pitchThresholdsOf(int32_t peak) {
  PitchThresholds th;
  th.fullSwing = 2 * peak / 3;
  th.armSwing = th.fullSwing - 2;
  th.pairLevel = th.armSwing / 3;
  th.strongPairLevel = th.fullSwing / 2;
  th.amplitudeTolerance = peak / 3 + 2400;
  return th;
}

void findPitchEvents(const int16_t* window, int16_t dcOffset, const PitchThresholds& thresholds, PitchEventSet& set) {
  for (int32_t i = 0; i < AnalysisWindowSamples; ++i) set.values[i] = window[i] + dcOffset;
  for (PitchEventList& list : set.lists) list.count = 0;
  set.mergedCount = 0;
  ExtremumTracker maxima, minima;
  startTracker(maxima, {1, MaximumAfterArmSwing, MaximumAfterFullSwing, RisingPair, RisingStrongPair,
                        &set.lists[MaximaList], &set.lists[RisingList]}, set.values[0]);
  startTracker(minima, {-1, MinimumAfterArmSwing, MinimumAfterFullSwing, FallingPair, FallingStrongPair,
                        &set.lists[MinimaList], &set.lists[FallingList]}, -set.values[0]);
  for (int32_t i = 0; i < AnalysisWindowSamples; ++i) {
    const int32_t v = set.values[i];
    const int32_t u = i > 0 ? set.values[i - 1] : v;
    stepTracker(maxima, v, i, thresholds);
    stepTracker(minima, -v, i, thresholds);
    watchTracker(maxima, u, v, i);
    watchTracker(minima, -u, -v, i);
  }
}

void mergePitchEvents(PitchEventSet& set, int32_t* markers) {
  int32_t cursors[PitchEventListCount] = {};
  int32_t total = 0;
  for (const PitchEventList& list : set.lists) total += list.count;
  set.mergedCount = 0;
  for (int32_t n = 0; n < total; ++n) {
    const int32_t l = nextList(set, cursors);
    ListedPitchEvent& e = set.lists[l].events[cursors[l]++];
    const MergeStep& step = MergeSteps[l];
    e.refinedPosition = step.isExtremum ? plateauCentre(set, e) : interpolatedCrossing(set, e);
    set.merged[set.mergedCount++] = {e.refinedPosition, step.isExtremum ? e.value : 0, step.kind, e.grade};
    markers[platform::roundHalfEven32(e.refinedPosition)] = step.kind;
  }
  for (int32_t l = 0; l < PitchEventListCount; ++l)
    if (cursors[l] != set.lists[l].count) haltWithStop(0, StopEventsLeftOver);
}
