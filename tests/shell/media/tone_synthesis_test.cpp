// Sine tones: sample counts, values and the end on a full period; tone pairs with and without a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/rounding.h"

#include "shell/media/sound_engine.h"

namespace {

constexpr int32_t Capacity = 200000;
constexpr int32_t TestStop = 4050;
constexpr int32_t ToneSampleRate = SampleRate;  // the tones' buffers

struct ToneCase {
  int32_t ms;
  double frequency;
  int32_t samples;  // samples written, 0..k
};

TEST(MediaSineTone, SampleCountsEndOnAFullPeriod) {
  const ToneCase cases[] = {
      {3, 500.0, 177},    // sample 132 is still positive: the rest of that half-wave and the next
      {1, 1000.0, 45},    // sample 44 is already negative: only its half-wave is completed
      {0, 0.0, 1},        // a single zero sample for any frequency below 22,050 Hz
      {0, 440.0, 1},
      {0, 22049.0, 1},
      {5, 0.0, 221},      // silence: 5 ms are 220 samples, no period to finish
      {15, 0.0, 663},     // 15 x 44.1 = 661.5 rounds to even 662
      {1000, 0.0, 44101},
  };
  std::vector<int16_t> samples(Capacity);
  for (const ToneCase& c : cases) {
    EXPECT_EQ(writeSineTone(samples.data(), Capacity, c.ms, c.frequency, TestStop) + 1, c.samples)
        << c.ms << " ms at " << c.frequency << " Hz";
  }
}

TEST(MediaSineTone, SampleValuesAtTheTurn) {
  std::vector<int16_t> samples(Capacity, 12345);
  const int32_t last = writeSineTone(samples.data(), Capacity, 3, 500.0, TestStop);
  EXPECT_EQ(samples[0], 0);
  EXPECT_EQ(samples[132], 598);
  EXPECT_EQ(samples[133], -1396);
  EXPECT_EQ(samples[176], -798);
  EXPECT_EQ(last, 176);
  EXPECT_EQ(samples[177], 12345);  // nothing written behind the tone

  writeSineTone(samples.data(), Capacity, 1, 1000.0, TestStop);
  EXPECT_EQ(samples[44], -399);
}

TEST(MediaSineTone, EveryToneEndsBelowZeroOrOnSilenceAndStaysInItsAmplitude) {
  std::vector<int16_t> samples(Capacity);
  for (double f : {27.5, 110.0, 261.63, 440.0, 1046.5, 4186.0, 9999.0}) {
    for (int32_t ms : {0, 1, 7, 46, 250, 2000}) {
      const int32_t last = writeSineTone(samples.data(), Capacity, ms, f, TestStop);
      EXPECT_GE(last, static_cast<int32_t>(std::lround(ms * 44.1)) - 1);
      for (int32_t i = 0; i <= last; ++i) {
        ASSERT_LE(std::abs(samples[i]), ToneAmplitude) << f << " Hz, sample " << i;
      }
      // The next sample would start a new period: the tone does not stop inside a positive half-wave.
      EXPECT_GE(std::sin(2 * M_PI * (last + 1) / ToneSampleRate * f), -1e-9) << f << " Hz, " << ms << " ms";
      if (last > 0) {
        EXPECT_LE(samples[last], 0) << f << " Hz, " << ms << " ms";
      }
    }
  }
}

TEST(MediaSineTone, SamplesAreTheRoundedExtendedPrecisionSine) {
  // The reference: the library's sinl and the program's rounding, sample by sample.
  // Named tones, and tones on every 211 cents from 27.5 Hz to above the four octaves of the test.
  std::vector<double> frequencies = {55.0, 440.0, 441.0, 1760.0, 4186.0, 12345.6};
  for (int32_t cents = 0; cents <= 9000; cents += 211) frequencies.push_back(27.5 * std::exp2(cents / 1200.0));
  std::vector<int16_t> samples(Capacity);
  for (double f : frequencies) {
    const int32_t last = writeSineTone(samples.data(), Capacity, 2000, f, TestStop);
    for (int32_t i = 0; i <= last; ++i) {
      const long double phase = 2 * std::numbers::pi_v<long double> * i / 44100 * static_cast<long double>(f);
      ASSERT_EQ(samples[i], platform::roundHalfEven32(28000 * sinl(phase))) << f << " Hz, sample " << i;
    }
  }
}

TEST(MediaTwoTones, GapOfSilenceBetweenTwoTonesEachStartingAtPhaseZero) {
  std::vector<int16_t> first(Capacity), second(Capacity), pair(Capacity);
  const int32_t k1 = writeSineTone(first.data(), Capacity, 3, 500.0, TestStop);
  const int32_t k2 = writeSineTone(second.data(), Capacity, 1, 1000.0, TestStop);

  // 10 ms of gap are 441 samples, written as 442 zeros.
  const int32_t withGap = writeTwoTones(pair.data(), Capacity, 3, 1, 500.0, 1000.0, 10, 4051);
  EXPECT_EQ(withGap, (k1 + 1) + 442 + (k2 + 1));
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + k1 + 1, pair.begin()));
  for (int32_t i = k1 + 1; i < k1 + 1 + 442; ++i) ASSERT_EQ(pair[i], 0);
  EXPECT_TRUE(std::equal(second.begin(), second.begin() + k2 + 1, pair.begin() + k1 + 1 + 442));

  EXPECT_EQ(writeTwoTones(pair.data(), Capacity, 3, 1, 500.0, 1000.0, 0, 4051), (k1 + 1) + (k2 + 1));
}

TEST(MediaSineToneDeathTest, ToneLongerThanItsBufferEndsTheProgram) {
  std::vector<int16_t> samples(Capacity);
  // 4,536 ms are 200,038 samples: more than the buffer holds.
  EXPECT_EXIT(writeSineTone(samples.data(), Capacity, 4536, 440.0, 4050), ::testing::ExitedWithCode(4050 % 250),
              "stopNumber=4050 errorHint=0");
  EXPECT_EXIT(writeSineTone(samples.data(), Capacity, -1, 440.0, 4050), ::testing::ExitedWithCode(4050 % 250),
              "stopNumber=4050");
  // Two tones that fit alone but not together with their gap, and a negative gap.
  EXPECT_EXIT(writeTwoTones(samples.data(), Capacity, 2000, 2000, 440.0, 440.0, 1000, 4051),
              ::testing::ExitedWithCode(4051 % 250), "stopNumber=4051 errorHint=0");
  EXPECT_EXIT(writeTwoTones(samples.data(), Capacity, 10, 10, 440.0, 440.0, -5, 4051),
              ::testing::ExitedWithCode(4051 % 250), "stopNumber=4051");
}

TEST(MediaSourceDistance, ClassesAndTheFarthestForEveryOther) {
  const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
  for (int32_t c = 0; c < 5; ++c) EXPECT_EQ(sourceDistance(c), expected[c]);
  for (int32_t c : {-1, 5, 7, 1000}) EXPECT_EQ(sourceDistance(c), 3.0f) << c;
}

}  // namespace
