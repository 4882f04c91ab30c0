// The generator's sample arithmetic.
#include "tools/tone_synthesis.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shell/globals.h"
#include "tools/generation_failure.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double A1Frequency = 55.0;
constexpr double HalfStepsPerOctave = 12.0;
// The speech resampler's windowed sinc: input samples on each side of the new sample, Blackman window.
constexpr int32_t ResamplerTaps = 16;
constexpr double Int16FullScale = 32767.0;
constexpr size_t LoudnessBlockSamples = 2048;
constexpr double LoudnessGateDecibels = 10.0;

float peakOf(const Clip& clip) {
  float largest = 0.0f;
  for (float sample : clip) largest = std::max(largest, std::fabs(sample));
  return largest;
}
}  // namespace

double noteIndexFrequency(int32_t noteIndex) {
  // Half-steps are counted from 55 Hz: index 12 gives 110 Hz, and index 24 gives 220 Hz.
  return A1Frequency * std::pow(2.0, noteIndex / HalfStepsPerOctave);
}

// Seconds times SampleRate, rounded to the nearest sample.
int32_t secondsToSamples(double seconds) { return static_cast<int32_t>(std::lround(seconds * SampleRate)); }

Clip sineTone(double frequency, double seconds, double amplitude) {
  Clip clip(static_cast<size_t>(secondsToSamples(seconds)));
  for (size_t i = 0; i < clip.size(); ++i)
    clip[i] = static_cast<float>(amplitude * std::sin(2.0 * Pi * frequency * static_cast<double>(i) / SampleRate));
  return clip;
}

Clip sineGlide(double fromFrequency, double toFrequency, double seconds, double amplitude) {
  Clip clip(static_cast<size_t>(secondsToSamples(seconds)));
  // The frequency at progress p is fromFrequency * exp(ratio * p). It runs from fromFrequency
  // toward toFrequency, reaching it only past the last sample, since p stops at (n - 1) / n.
  const double ratio = std::log(toFrequency / fromFrequency);
  double phase = 0.0;
  for (size_t i = 0; i < clip.size(); ++i) {
    clip[i] = static_cast<float>(amplitude * std::sin(phase));
    const double progress = static_cast<double>(i) / static_cast<double>(clip.size());
    // Phase is summed sample by sample, so the changing frequency never makes the wave jump. Each
    // sample uses the phase from before its own step.
    phase += 2.0 * Pi * fromFrequency * std::exp(ratio * progress) / SampleRate;
  }
  return clip;
}

Clip clickSound(double frequency, double seconds, double amplitude, double decaySeconds) {
  Clip clip = sineTone(frequency, seconds, amplitude);
  for (size_t i = 0; i < clip.size(); ++i)
    clip[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / (decaySeconds * SampleRate)));
  return clip;
}

Clip whiteNoise(double seconds, double amplitude, uint32_t seed) {
  Clip clip(static_cast<size_t>(secondsToSamples(seconds)));
  uint32_t state = seed;
  for (float& sample : clip) {
    state = state * 1664525u + 1013904223u;  // Numerical Recipes' generator: fixed, portable
    // The top 24 bits of the state, 0 .. 2^24 - 1, are divided by 2^23 and shifted by one. This
    // gives a value in [-1, 1) before amplitude.
    sample = static_cast<float>(amplitude * (static_cast<double>(state >> 8) / 8388608.0 - 1.0));
  }
  return clip;
}

Clip silence(double seconds) { return Clip(static_cast<size_t>(secondsToSamples(seconds)), 0.0f); }

void applyFades(Clip& clip, double fadeInSeconds, double fadeOutSeconds, int32_t sampleRate) {
  // Both fade lengths are clamped to the clip. If they overlap, the middle samples take both
  // weights.
  const size_t fadeIn = std::min(clip.size(), static_cast<size_t>(std::lround(fadeInSeconds * sampleRate)));
  const size_t fadeOut = std::min(clip.size(), static_cast<size_t>(std::lround(fadeOutSeconds * sampleRate)));
  for (size_t i = 0; i < fadeIn; ++i)
    clip[i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(fadeIn)));
  for (size_t i = 0; i < fadeOut; ++i) {
    const double weight = 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(fadeOut));
    clip[clip.size() - 1 - i] *= static_cast<float>(weight);
  }
}

void normalisePeak(Clip& clip, double peak) {
  const float largest = peakOf(clip);
  // A silent clip would divide by zero.
  if (largest <= 0.0f) return;
  const float gain = static_cast<float>(peak / largest);
  for (float& sample : clip) sample *= gain;
}

double soundingLoudness(const Clip& clip, double untilSeconds) {
  // A negative or zero untilSeconds leaves no samples to measure, so the result is 0.
  const size_t end = std::min(clip.size(), static_cast<size_t>(std::max(0, secondsToSamples(untilSeconds))));
  std::vector<double> blockPowers;
  for (size_t start = 0; start < end; start += LoudnessBlockSamples) {
    const size_t stop = std::min(end, start + LoudnessBlockSamples);
    double sum = 0.0;
    for (size_t i = start; i < stop; ++i) sum += static_cast<double>(clip[i]) * clip[i];
    // The mean power of the block; the last block may be shorter than 2048 samples.
    blockPowers.push_back(sum / static_cast<double>(stop - start));
  }
  if (blockPowers.empty()) return 0.0;
  // 10 dB below the loudest block means a tenth of its power. The loudest block always passes, so
  // counted is at least 1.
  const double gate = *std::max_element(blockPowers.begin(), blockPowers.end()) *
                      std::pow(10.0, -LoudnessGateDecibels / 10.0);
  double sum = 0.0;
  int32_t counted = 0;
  for (double power : blockPowers)
    if (power >= gate) {
      sum += power;
      ++counted;
    }
  // With block powers 0.25 and 0.01, the gate is 0.025, only 0.25 counts, and the loudness is 0.5.
  return std::sqrt(sum / counted);
}

void normaliseLoudness(Clip& clip, double loudness, double untilSeconds, double peakCeiling) {
  const double heard = soundingLoudness(clip, untilSeconds);
  if (heard <= 0.0) return;
  // With loudness 0.2, heard 0.1, ceiling 0.9 and peak 0.6, the gain is min(2, 1.5) = 1.5. The
  // peak is above zero whenever heard is.
  const double gain = std::min(loudness / heard, peakCeiling / peakOf(clip));
  for (float& sample : clip) sample = static_cast<float>(sample * gain);
}

void mixInto(Clip& target, const Clip& source, size_t offset, double gain) {
  // The new samples start at zero, so the source adds onto silence.
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) target[offset + i] += static_cast<float>(gain * source[i]);
}

void trimTail(Clip& clip, double threshold, double minimumSeconds) {
  size_t end = clip.size();
  const size_t minimum = std::min(clip.size(), static_cast<size_t>(secondsToSamples(minimumSeconds)));
  while (end > minimum && std::fabs(clip[end - 1]) < threshold) --end;
  clip.resize(end);
}

Clip resampleSpeech(const std::vector<int16_t>& samples, int32_t fromRate) {
  // Only raising the rate, or keeping it, is handled.
  if (fromRate <= 0 || fromRate > SampleRate)
    failGeneration("resampleSpeech", "no rate to raise: " + std::to_string(fromRate));
  const size_t count = static_cast<size_t>(
      (static_cast<int64_t>(samples.size()) * SampleRate + fromRate / 2) / fromRate);
  Clip clip(count);
  auto at = [&](int64_t i) -> double {
    // Input outside the clip reads as zero, so the edges taper.
    return (i < 0 || i >= static_cast<int64_t>(samples.size())) ? 0.0 : samples[static_cast<size_t>(i)] / Int16FullScale;
  };
  for (size_t n = 0; n < count; ++n) {
    // The new sample's place between the input samples, exact in integers.
    const int64_t scaled = static_cast<int64_t>(n) * fromRate;
    const int64_t left = scaled / SampleRate;
    // Example: n = 3 at fromRate SampleRate / 2 gives left 1 and offset 0.5.
    const double offset = static_cast<double>(scaled % SampleRate) / SampleRate;
    double sum = 0.0;
    // k runs over -15..16: the input samples left-15..left+16, sixteen on each side of the new
    // sample.
    for (int32_t k = -ResamplerTaps + 1; k <= ResamplerTaps; ++k) {
      const double t = k - offset;  // distance of input sample left + k from the new sample
      // Time is counted in input samples, so this sinc's band ends at the input's Nyquist
      // frequency. t is 0 only when offset is 0 and k is 0.
      const double sinc = t == 0.0 ? 1.0 : std::sin(Pi * t) / (Pi * t);
      // w maps t in -16..16 onto 0..1, so the window peaks at t = 0 and falls to zero at the ends.
      const double w = (t + ResamplerTaps) / (2.0 * ResamplerTaps);
      const double blackman = 0.42 - 0.5 * std::cos(2.0 * Pi * w) + 0.08 * std::cos(4.0 * Pi * w);
      sum += at(left + k) * sinc * blackman;
    }
    clip[n] = static_cast<float>(sum);
  }
  return clip;
}

std::vector<int16_t> toPcm16(const Clip& clip) {
  std::vector<int16_t> out(clip.size());
  for (size_t i = 0; i < clip.size(); ++i) {
    // Scaling by 32767 maps -1.0 to -32767, so -32768 is never written.
    const double value = std::clamp(static_cast<double>(clip[i]), -1.0, 1.0) * Int16FullScale;
    out[i] = static_cast<int16_t>(std::lround(value));
  }
  return out;
}
