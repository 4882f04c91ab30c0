// The pitch-period detector stage by stage: its result codes and guards, the events of the pass and their
// refinement, the candidates and their scores, and the chain that confirms a period.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "singing/analysis_window.h"
#include "singing/period_estimate.h"
#include "singing/pitch_detector.h"
#include "tests/singing/signals.h"

namespace {

struct Detection {
  double frequency;
  double meanPeriod;
};

// The window and measures of a source of 4097 samples, through the detector with a previous mean period.
Detection detect(const std::vector<int16_t>& source, double previous = 7.0) {
  int16_t window[AnalysisWindowSamples];
  const WindowMeasures m = measureWindowSamples(source.data(), window);
  double meanPeriod = previous;
  const double frequency = detectPitchPeriod(window, m.dcOffset, m.peak, m.loudness, meanPeriod);
  return {frequency, meanPeriod};
}

// A sine with an exact period in samples.
std::vector<int16_t> periodSine(double period, double amplitude) {
  return signals::sine(signals::Rate / period, amplitude, WindowSourceSamples);
}

std::unique_ptr<PitchEventSet> eventsOf(const std::vector<int16_t>& values, int32_t peak) {
  auto set = std::make_unique<PitchEventSet>();
  std::vector<int16_t> window(values.begin(), values.end());
  window.resize(AnalysisWindowSamples, window.back());
  findPitchEvents(window.data(), 0, pitchThresholdsOf(peak), *set);
  return set;
}

// A source that runs straight between the knots (sample, value) and holds the last value.
std::vector<int16_t> ramps(std::initializer_list<std::pair<int32_t, int32_t>> knots) {
  std::vector<int16_t> source(WindowSourceSamples);
  auto from = *knots.begin();
  for (const auto& to : knots) {
    for (int32_t i = from.first; i <= to.first; ++i)
      source[i] = static_cast<int16_t>(to.first == from.first ? to.second
                                                               : from.second + (to.second - from.second) * (i - from.first) / (to.first - from.first));
    from = to;
  }
  for (int32_t i = from.first; i < WindowSourceSamples; ++i) source[i] = static_cast<int16_t>(from.second);
  return source;
}

TEST(PitchDetector, ResultCodesByTable) {
  // Peak 2500 with a loudness of exactly 50000.
  std::vector<int16_t> quiet(WindowSourceSamples, 0);
  for (int32_t i = 0; i < 10; ++i) quiet[1000 + 2 * i] = 2500, quiet[1001 + 2 * i] = -2500;
  struct Case {
    const char* name;
    std::vector<int16_t> source;
    double frequency;
    double meanPeriod;  // 7.0 is the previous period, left alone
  };
  const Case cases[] = {
      {"peak 2499", periodSine(100, 2499), NoPitchLowPeak, 7.0},
      {"peak 2500, loudness 50000", quiet, NoPitchQuiet, 0.0},
      // A rise through zero to the first maximum pairs its crossing; the second rise stays above zero.
      {"one paired crossing", ramps({{0, -4000}, {300, 4000}, {600, 500}, {900, 4000}, {1200, 500}}), NoPitchNoSwings, 7.0},
      {"a period of 900 samples", periodSine(900, 10000), NoPitchNoChain, 0.0},
  };
  for (const Case& c : cases) {
    const Detection d = detect(c.source);
    EXPECT_EQ(d.frequency, c.frequency) << c.name;
    EXPECT_EQ(d.meanPeriod, c.meanPeriod) << c.name;
  }
}

TEST(PitchDetector, SwingsBelowArmSwingGiveNoMaxima) {
  // Peak 9000 from one spike; everything else swings by 2000, far below ArmSwing (5998).
  std::vector<int16_t> source = periodSine(100, 1000);
  source[2000] = 9000;
  const Detection d = detect(source);
  EXPECT_EQ(d.frequency, NoPitchNoSwings);
  EXPECT_EQ(d.meanPeriod, 7.0);
}

TEST(PitchDetector, SinesOfExactPeriods) {
  struct Case {
    double period;
    double frequency;
  };
  const Case cases[] = {{100.0, 441.0}, {831.0, 44100.0 / 831.0}};
  for (const Case& c : cases) {
    const Detection d = detect(periodSine(c.period, 10000), 0.0);
    EXPECT_NEAR(d.frequency, c.frequency, c.frequency * 1e-5) << c.period;
    EXPECT_NEAR(d.meanPeriod, c.period, 1e-3) << c.period;
  }
}

TEST(PitchDetector, MarkersOfTheEventsAndOnlyTheFirst2000Cleared) {
  detect(periodSine(100, 10000));
  // A sine of 100 samples from phase 0: rising crossings every 100 samples, maxima 25 later.
  EXPECT_EQ(PitchEventMarkers[100], RisingCrossingEvent);
  EXPECT_EQ(PitchEventMarkers[125], MaximumEvent);
  EXPECT_EQ(PitchEventMarkers[150], FallingCrossingEvent);
  EXPECT_EQ(PitchEventMarkers[175], MinimumEvent);
  EXPECT_EQ(PitchEventMarkers[3025], MaximumEvent);
  PitchEventMarkers[3010] = 9;
  detect(periodSine(100, 2499));
  for (int32_t i = 0; i < ClearedMarkerCount; ++i) ASSERT_EQ(PitchEventMarkers[i], NoPitchEvent) << i;
  EXPECT_EQ(PitchEventMarkers[3010], 9);
}

TEST(PitchDetectorDeathTest, ReentryHalts) {
  DetectorBusy = 1;
  EXPECT_EXIT(detect(periodSine(100, 10000)), ::testing::ExitedWithCode(3754 % 250), "stopNumber=3754");
  DetectorBusy = 0;
}

TEST(PitchEvents, GradesOfTheMaximaTracker) {
  // Peak 3000: FullSwing 2000, ArmSwing 1998.
  struct Case {
    const char* name;
    std::vector<int16_t> values;
    int32_t grade;
  };
  const Case cases[] = {
      // Up to 3000, a fall of 1999 (more than ArmSwing, not more than FullSwing): grade 3 ...
      {"a fall within FullSwing", {0, 3000, 1001, 1001}, MaximumAfterArmSwing},
      // ... then a further fall beyond FullSwing before a climb: grade 4.
      {"a later fall beyond FullSwing", {0, 3000, 1001, 999}, MaximumAfterFullSwing},
      // ... a climb of ArmSwing over the settle value first keeps grade 3.
      {"a climb first", {0, 3000, 1001, 2999, 0}, MaximumAfterArmSwing},
      {"a fall beyond FullSwing at once", {0, 3000, 999}, MaximumAfterFullSwing},
  };
  for (const Case& c : cases) {
    const auto set = eventsOf(c.values, 3000);
    ASSERT_EQ(set->lists[MaximaList].count, 1) << c.name;
    EXPECT_EQ(set->lists[MaximaList].events[0].grade, c.grade) << c.name;
    EXPECT_EQ(set->lists[MaximaList].events[0].position, 1) << c.name;
  }
}

TEST(PitchEvents, RefinedPositions) {
  // A crossing exactly at zero is its own sample; others lie on the line through their two samples; a flat top
  // lies in its middle, and its marker on the rounded middle.
  std::vector<int16_t> values = {-3000, 0, 3000, 3000, 3000, -1000, -3000, 1000, 3000, -3000};
  auto set = eventsOf(values, 3000);
  int32_t markers[AnalysisWindowSamples] = {};
  mergePitchEvents(*set, markers);
  const PitchEventList& rising = set->lists[RisingList];
  const PitchEventList& maxima = set->lists[MaximaList];
  ASSERT_GE(rising.count, 1);
  EXPECT_EQ(rising.events[0].refinedPosition, 1.0);
  ASSERT_GE(maxima.count, 1);
  EXPECT_EQ(maxima.events[0].refinedPosition, 3.0);
  EXPECT_EQ(markers[3], MaximumEvent);
  ASSERT_GE(rising.count, 2);
  EXPECT_DOUBLE_EQ(rising.events[1].refinedPosition, 6.75);
  // The merged list is ordered by sample.
  for (int32_t k = 1; k < set->mergedCount; ++k) EXPECT_LE(set->merged[k - 1].refinedPosition, set->merged[k].refinedPosition + 1);
}

TEST(PeriodEstimate, CandidatesRankByHeightThenHigherBin) {
  PeriodHistogram histogram = {};
  const auto put = [&](int32_t d, int32_t count) { histogram.bins[d - HistogramLowBin] = count; };
  put(10, 5);
  put(20, 7);
  put(30, 5);
  put(40, 9);
  const PeriodCandidates c = choosePeriodCandidates(histogram);
  EXPECT_EQ(c.slots[0].bin, 40);
  EXPECT_EQ(c.slots[1].bin, 20);
  EXPECT_EQ(c.slots[2].bin, 30);
  EXPECT_EQ(c.slots[3].bin, 10);
  EXPECT_EQ(c.slots[4].height, 0);
  // Equal best scores: the better-ranked slot wins.
  PeriodCandidates equal = {};
  equal.slots[0] = {30, 5, 100};
  equal.slots[1] = {40, 5, 100};
  EXPECT_EQ(chosenPeriod(equal), 30);
}

TEST(PeriodEstimate, ContinuityBonusWithinTwoSamples) {
  PeriodHistogram histogram = {};
  histogram.bins[200 - HistogramLowBin] = 160;
  struct Case {
    double previous;
    int32_t bonus;
  };
  const Case cases[] = {{203.0, 0}, {197.0, 0}, {202.0, 10}, {198.4, 10}, {0.0, 0}};
  for (const Case& c : cases) {
    PeriodCandidates candidates = {};
    candidates.slots[0] = {200, 160, 0};
    scorePeriodCandidates(histogram, c.previous, candidates);
    EXPECT_EQ(candidates.slots[0].score, 160 + c.bonus) << c.previous;
  }
}

TEST(PeriodEstimate, AMultipleSupportsOnceThoughItsPeakSplitsOverTwoBins) {
  // A period of 200 samples whose third multiple fills bins 600 and 601 alike: a tenth of one of them.
  PeriodHistogram histogram = {};
  histogram.bins[200 - HistogramLowBin] = 300;
  histogram.bins[600 - HistogramLowBin] = 500;
  histogram.bins[601 - HistogramLowBin] = 500;
  PeriodCandidates candidates = choosePeriodCandidates(histogram);
  scorePeriodCandidates(histogram, 0.0, candidates);
  ASSERT_EQ(candidates.slots[2].bin, 200);
  EXPECT_EQ(candidates.slots[0].score, 1000);
  EXPECT_EQ(candidates.slots[2].score, 300 + 1000 / 10);
}

TEST(PeriodEstimate, AShortPeriodFindsItsMultiplesFromItsUnroundedValue) {
  // A period of 37.5 samples: its distances fall on 37 and 38 alike, its fourth multiple on 150, one bin further
  // than 4 x 37 allows. Every multiple supports the period.
  PeriodHistogram histogram = {};
  for (const int32_t d : {37, 38}) histogram.bins[d - HistogramLowBin] = 400;
  for (const int32_t d : {75, 112, 150}) histogram.bins[d - HistogramLowBin] = 100;
  PeriodCandidates candidates = choosePeriodCandidates(histogram);
  scorePeriodCandidates(histogram, 0.0, candidates);
  // 38 (ranked first at equal height): base 800, plus a tenth of each multiple's 100.
  ASSERT_EQ(candidates.slots[0].bin, 38);
  EXPECT_EQ(candidates.slots[0].score, 800 + 3 * 10);
}

TEST(PeriodEstimate, ChainLengthByPeriod) {
  struct Case {
    int32_t period, length;
  };
  const Case cases[] = {{173, 10}, {174, 7}, {250, 7}, {251, 6}, {337, 6}, {338, 4}, {500, 4}, {501, 3}, {831, 3}};
  for (const Case& c : cases) EXPECT_EQ(requiredChainLength(c.period), c.length) << c.period;
}

// Merged lists built by hand: kind, position, value, grade.
std::unique_ptr<PitchEventSet> mergedOf(std::initializer_list<PitchEvent> events) {
  auto set = std::make_unique<PitchEventSet>();
  set->mergedCount = 0;
  for (const PitchEvent& e : events) set->merged[set->mergedCount++] = e;
  return set;
}

TEST(PeriodEstimate, MatchIsTheNearestEventInsideTheTolerance) {
  // Period 100: a maximum at 0 with maxima at 92 and 99 inside its 9 % tolerance; 99 is the match.
  const auto set = mergedOf({{0.0, 5000, MaximumEvent, 4}, {92.0, 5000, MaximumEvent, 4}, {99.0, 5000, MaximumEvent, 4},
                             {150.0, 0, FallingCrossingEvent, 16}});
  const PeriodMatch match = findPeriodMatch(*set, 0, 100, 3000);
  ASSERT_TRUE(match.found);
  EXPECT_DOUBLE_EQ(match.distance, 99.0);
  // An extremum whose value lies outside the amplitude tolerance is no match.
  const auto far = mergedOf({{0.0, 5000, MaximumEvent, 4}, {100.0, 9000, MaximumEvent, 4}});
  EXPECT_FALSE(findPeriodMatch(*far, 0, 100, 3000).found);
  // Another kind past the extremum tolerance ends the walk.
  const auto blocked = mergedOf({{0.0, 0, RisingCrossingEvent, 12}, {109.5, 0, MaximumEvent, 4}, {110.0, 0, RisingCrossingEvent, 12}});
  EXPECT_FALSE(findPeriodMatch(*blocked, 0, 100, 3000).found);
}

TEST(PeriodEstimate, OnlyAWeakEventBreaksTheChain) {
  // Maxima every 100 samples with a gap after the one at 500: 5 matches before it and 6 after. Period 100 needs
  // a chain of 10, which only a strong event at the gap lets through.
  for (const int32_t grade : {MaximumAfterArmSwing, MaximumAfterFullSwing}) {
    auto set = std::make_unique<PitchEventSet>();
    set->mergedCount = 0;
    for (const double p : {0, 100, 200, 300, 400, 500, 800, 900, 1000, 1100, 1200, 1300, 1400})
      set->merged[set->mergedCount++] = {p, 5000, MaximumEvent, MaximumAfterFullSwing};
    set->merged[5].grade = grade;
    const PeriodEstimate e = chainPeriod(*set, 100, 3000);
    EXPECT_EQ(e.frequency, grade == MaximumAfterFullSwing ? 441.0 : NoPitchNoChain) << grade;
    EXPECT_EQ(e.meanPeriod, grade == MaximumAfterFullSwing ? 100.0 : 0.0) << grade;
  }
}

}  // namespace
