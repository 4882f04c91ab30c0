// Sine tones sample by sample, in extended precision, each ending on a full period.
#include <cmath>
#include <numbers>

#include "platform/rounding.h"
#include "shell/halt.h"
#include "shell/media/sound_engine.h"

namespace {
constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;

// Phase of sample i, evaluated left to right as 2 pi x i / 44,100 x f.
long double tonePhase(int32_t i, long double frequency) { return TwoPi * i / ToneSampleRate * frequency; }

// Writes sample i of the tone, halting when it lies beyond the buffer.
void writeToneSample(int16_t* samples, int32_t capacity, int32_t i, long double frequency, int32_t stopNumber) {
  if (i >= capacity) haltWithStop(0, stopNumber);
  samples[i] = static_cast<int16_t>(platform::roundHalfEven32(ToneAmplitude * sinl(tonePhase(i, frequency))));
}

// Samples of a duration in ms, rounded halves to even.
int32_t msToSamples(int32_t ms) { return platform::roundHalfEven32(ms * SamplesPerMs); }
}  // namespace

int32_t writeSineTone(int16_t* samples, int32_t capacity, int32_t durationMs, double frequency, int32_t stopNumber) {
  if (durationMs < 0) haltWithStop(0, stopNumber);
  const long double f = frequency;
  const int32_t n = msToSamples(durationMs);
  for (int32_t i = 0; i <= n; ++i) writeToneSample(samples, capacity, i, f, stopNumber);
  // Run through the rest of a positive half-wave, then through the negative one that follows.
  int32_t k = n;
  while (sinl(tonePhase(k, f)) > 0) writeToneSample(samples, capacity, ++k, f, stopNumber);
  while (sinl(tonePhase(k + 1, f)) < 0) writeToneSample(samples, capacity, ++k, f, stopNumber);
  return k;
}

int32_t writeTwoTones(int16_t* samples, int32_t capacity, int32_t firstMs, int32_t secondMs, double firstFrequency,
                      double secondFrequency, int32_t gapMs, int32_t stopNumber) {
  if (gapMs < 0) haltWithStop(0, stopNumber);
  int32_t written = writeSineTone(samples, capacity, firstMs, firstFrequency, stopNumber) + 1;
  if (gapMs != 0) {
    const int32_t gap = msToSamples(gapMs) + 1;
    if (gap > capacity - written) haltWithStop(0, stopNumber);
    for (int32_t i = 0; i < gap; ++i) samples[written + i] = 0;
    written += gap;
  }
  return written + writeSineTone(samples + written, capacity - written, secondMs, secondFrequency, stopNumber) + 1;
}
