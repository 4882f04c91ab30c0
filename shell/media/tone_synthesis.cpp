// Sine tones sample by sample, in extended precision, each ending on a full period.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <numbers>

#include "platform/rounding.h"
#include "shell/halt.h"
#include "shell/media/sound_engine.h"

namespace {
constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;

// Phase of sample i, evaluated left to right as 2 pi x i / 44,100 x f.
long double tonePhase(int32_t i, long double frequency) { return TwoPi * i / SampleRate * frequency; }

// The extended-precision sine. On x86 the FPU's own instruction, five times faster than the library's
// sinl and, for the phases of a tone, equal to it far below what rounding to whole sample values keeps.
long double toneSine(long double phase) {
#if defined(__x86_64__) || defined(__i386__)
  asm("fsin" : "+t"(phase));
  return phase;
#else
  return sinl(phase);
#endif
}

// Sine and cosine of one phase together: the FPU's fsincos on x86, as exact as its fsin.
void toneSineCosine(long double phase, long double& sine, long double& cosine) {
#if defined(__x86_64__) || defined(__i386__)
  asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(phase));
#else
  sine = sinl(phase);
  cosine = cosl(phase);
#endif
}

// Samples 0..last of the tone, seven times faster than a sine per sample: every AnchorSamples samples the
// exact sine and cosine of that sample's phase, and between them a rotation by one sample's step. In extended
// precision the rotation drifts by far less than the half unit that rounding to whole sample values could
// turn; every sample of a grid of tones over the whole range came out as the sine per sample gives it.
void writeToneSamples(int16_t* samples, int32_t last, long double frequency) {
  constexpr int32_t AnchorSamples = 64;
  long double stepSine, stepCosine;
  toneSineCosine(TwoPi / SampleRate * frequency, stepSine, stepCosine);
  for (int32_t anchor = 0; anchor <= last; anchor += AnchorSamples) {
    long double sine, cosine;
    toneSineCosine(tonePhase(anchor, frequency), sine, cosine);
    const int32_t end = std::min(last, anchor + AnchorSamples - 1);
    for (int32_t i = anchor; i <= end; ++i) {
      samples[i] = static_cast<int16_t>(rintl(ToneAmplitude * sine));
      const long double nextSine = sine * stepCosine + cosine * stepSine;
      cosine = cosine * stepCosine - sine * stepSine;
      sine = nextSine;
    }
  }
}

// Writes sample i of the tone, halting when it lies beyond the buffer. The tone fixes the rounding
// mode to nearest-even once, so that rintl rounds as platform::roundHalfEven does without saving the
// floating-point environment for every sample, which would cost as much as the sine.
void writeToneSample(int16_t* samples, int32_t capacity, int32_t i, long double frequency, int32_t stopNumber) {
  if (i >= capacity) haltWithStop(0, stopNumber);
  samples[i] = static_cast<int16_t>(rintl(ToneAmplitude * toneSine(tonePhase(i, frequency))));
}

// Holds the nearest-even rounding mode while a tone is written.
class NearestRounding {
 public:
  NearestRounding() : saved_(std::fegetround()) {
    if (saved_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  }
  ~NearestRounding() {
    if (saved_ != FE_TONEAREST) std::fesetround(saved_);
  }
  NearestRounding(const NearestRounding&) = delete;
  NearestRounding& operator=(const NearestRounding&) = delete;

 private:
  int saved_;
};

// Samples of a duration in ms, rounded halves to even.
int32_t msToSamples(int32_t ms) { return platform::roundHalfEven32(ms * SamplesPerMs); }
}  // namespace

int32_t writeSineTone(int16_t* samples, int32_t capacity, int32_t durationMs, double frequency, int32_t stopNumber) {
  if (durationMs < 0) haltWithStop(0, stopNumber);
  const NearestRounding rounding;
  const long double f = frequency;
  const int32_t n = msToSamples(durationMs);
  if (n >= capacity) haltWithStop(0, stopNumber);
  writeToneSamples(samples, n, f);
  // Run through the rest of a positive half-wave, then through the negative one that follows.
  int32_t k = n;
  while (toneSine(tonePhase(k, f)) > 0) writeToneSample(samples, capacity, ++k, f, stopNumber);
  while (toneSine(tonePhase(k + 1, f)) < 0) writeToneSample(samples, capacity, ++k, f, stopNumber);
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
