// Accuracy of the pitch analysis: every window of sines from 55 to 1400 Hz within half a cent, and of synthetic
// voices from 82 to 740 Hz on five vowels within five cents, none an octave off. The sines at 740, 1175-1397 and
// 1661 Hz once read an octave low, and the low voices on "a" up to 76 cents sharp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "singing/analysis_window.h"
#include "singing/pitch_detector.h"
#include "tests/singing/signals.h"

namespace {

constexpr int32_t WindowCount = 14;
constexpr int32_t SignalSamples = WindowCount * 2048 + WindowSourceSamples;

struct Accuracy {
  int32_t windows = 0;
  int32_t octaveErrors = 0;  // half an octave or more off, or no pitch
  double worstCents = 0.0;   // among the others
  std::string worstAt;
};

// Runs the detector over consecutive windows as the take analysis does, against the truth of each window.
template <typename Truth>
void measure(const std::vector<int16_t>& samples, Truth truthOf, const std::string& name, Accuracy& accuracy) {
  double meanPeriod = 0.0;
  for (int32_t w = 0; w < WindowCount; ++w) {
    int16_t window[AnalysisWindowSamples];
    const WindowMeasures m = measureWindowSamples(samples.data() + 2048 * w, window);
    const double got = detectPitchPeriod(window, m.dcOffset, m.peak, m.loudness, meanPeriod);
    const double cents = got > LowestPitchResult ? signals::centsBetween(truthOf(w), got) : 9999.0;
    accuracy.windows += 1;
    if (std::abs(cents) >= 600.0) {
      accuracy.octaveErrors += 1;
      ADD_FAILURE() << name << " window " << w << ": " << got << " Hz";
    } else if (std::abs(cents) > accuracy.worstCents) {
      accuracy.worstCents = std::abs(cents);
      accuracy.worstAt = name + " window " + std::to_string(w);
    }
  }
}

TEST(PitchAccuracy, SinesFrom55To1400HzWithinHalfACent) {
  Accuracy accuracy;
  // Quarter tones from A1, at two amplitudes and a phase that moves the samples against the period.
  for (int32_t q = 0; 55.0 * std::pow(2.0, q / 24.0) <= 1400.0; ++q) {
    const double f = 55.0 * std::pow(2.0, q / 24.0);
    const double amplitude = q % 2 == 0 ? 10000.0 : 25000.0;
    measure(signals::sine(f, amplitude, SignalSamples, 0.1 * q), [&](int32_t) { return f; },
            std::to_string(f) + " Hz", accuracy);
  }
  EXPECT_EQ(accuracy.octaveErrors, 0);
  EXPECT_LE(accuracy.worstCents, 0.5) << accuracy.worstAt;
}

TEST(PitchAccuracy, SyntheticVoicesFrom82To740HzWithinFiveCents) {
  Accuracy accuracy;
  for (int32_t k = 0; 82.4 * std::pow(2.0, k / 12.0) <= 741.0; ++k) {
    const double f = 82.407 * std::pow(2.0, k / 12.0);  // E2 up by half-steps
    for (size_t v = 0; v < std::size(signals::Vowels); ++v) {
      const signals::Voice voice = signals::syntheticVoice(f, signals::Vowels[v], SignalSamples, 1000 * k + v);
      measure(voice.samples, [&](int32_t w) { return voice.meanFrequency(2048 * w, 2048 * w + AnalysisWindowSamples); },
              std::to_string(f) + " Hz on " + signals::Vowels[v].name, accuracy);
    }
  }
  EXPECT_EQ(accuracy.octaveErrors, 0);
  EXPECT_LE(accuracy.worstCents, 5.0) << accuracy.worstAt;
}

TEST(PitchAccuracy, LowBrightVoicesAreNotSharp) {
  // The first maximum inside the tolerance of a period is often the ringing first formant's, short of the period.
  for (const double f : {82.41, 87.31, 92.50, 98.0}) {
    const signals::Voice voice = signals::syntheticVoice(f, signals::Vowels[0], SignalSamples, 7);
    double meanPeriod = 0.0, sum = 0.0;
    for (int32_t w = 0; w < WindowCount; ++w) {
      int16_t window[AnalysisWindowSamples];
      const WindowMeasures m = measureWindowSamples(voice.samples.data() + 2048 * w, window);
      sum += signals::centsBetween(voice.meanFrequency(2048 * w, 2048 * w + AnalysisWindowSamples),
                                   detectPitchPeriod(window, m.dcOffset, m.peak, m.loudness, meanPeriod));
    }
    EXPECT_LT(std::abs(sum / WindowCount), 2.0) << f << " Hz";
  }
}

}  // namespace
