// Test signals for the pitch analysis: sines, and synthetic voices (harmonics shaped by vowel formants, with
// jitter and breath noise) whose true mean frequency over any window is known from their phase.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace signals {

inline constexpr double Rate = 44100.0;
inline constexpr double Pi = 3.14159265358979323846;

// A sine of the given frequency and amplitude, rounded to 16 bits.
inline std::vector<int16_t> sine(double frequency, double amplitude, int32_t count, double phase = 0.0) {
  std::vector<int16_t> out(count);
  for (int32_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * Pi * frequency * i / Rate + phase)));
  return out;
}

// Formants of a vowel: centre frequencies and bandwidths in Hz.
struct Vowel {
  const char* name;
  double formants[3];
  double bandwidths[3];
};
inline constexpr Vowel Vowels[] = {
    {"a", {730, 1090, 2440}, {80, 90, 120}},
    {"e", {530, 1840, 2480}, {60, 100, 120}},
    {"i", {270, 2290, 3010}, {60, 90, 100}},
    {"o", {570, 840, 2410}, {70, 80, 110}},
    {"u", {300, 870, 2240}, {60, 80, 100}},
};

struct Voice {
  std::vector<int16_t> samples;
  std::vector<double> cycles;  // cycles of the glottal source completed at every sample
  // Mean frequency between two samples, as a period detector sees it.
  double meanFrequency(int32_t from, int32_t to) const { return (cycles[to] - cycles[from]) * Rate / (to - from); }
};

// The gain of one formant resonance at frequency f.
inline double formantGain(double f, double formant, double bandwidth) {
  const double x = f / formant;
  return 1.0 / std::sqrt((1 - x * x) * (1 - x * x) + (f * bandwidth / (formant * formant)) * (f * bandwidth / (formant * formant)));
}

// A voice at f0: the harmonics up to 5 kHz, falling 6 dB per octave and shaped by the vowel's formants, each at
// a fixed random phase; the fundamental's period jitters from period to period (relative, uniform), and breath
// noise lies the given level below the voice's peak. The peak is scaled to amplitude.
inline Voice syntheticVoice(double f0, const Vowel& vowel, int32_t count, uint32_t seed, double jitter = 0.003,
                            double noiseDb = -35.0, double amplitude = 16000.0) {
  constexpr double HighestHarmonic = 5000.0;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  std::normal_distribution<double> breath(0.0, 1.0);
  const int32_t harmonics = static_cast<int32_t>(HighestHarmonic / f0);
  std::vector<double> gainOf(harmonics + 1), cosPhase(harmonics + 1), sinPhase(harmonics + 1);
  for (int32_t h = 1; h <= harmonics; ++h) {
    double gain = 1.0 / h;
    for (int f = 0; f < 3; ++f) gain *= formantGain(h * f0, vowel.formants[f], vowel.bandwidths[f]);
    const double phase = Pi * spread(random);
    gainOf[h] = gain;
    cosPhase[h] = std::cos(phase);
    sinPhase[h] = std::sin(phase);
  }
  Voice voice;
  voice.cycles.resize(count + 1);
  std::vector<double> wave(count);
  double cycles = 0.0, inCycle = 0.0;
  double period = Rate / f0 * (1 + jitter * spread(random));
  for (int32_t i = 0; i < count; ++i) {
    voice.cycles[i] = cycles;
    // sin(h x + phase) of every harmonic by turning e^(i h x) one harmonic at a time.
    const double x = 2 * Pi * cycles;
    const double c1 = std::cos(x), s1 = std::sin(x);
    double c = c1, s = s1, v = 0.0;
    for (int32_t h = 1; h <= harmonics; ++h) {
      v += gainOf[h] * (s * cosPhase[h] + c * sinPhase[h]);
      const double next = c * c1 - s * s1;
      s = s * c1 + c * s1;
      c = next;
    }
    wave[i] = v;
    cycles += 1.0 / period;
    inCycle += 1.0 / period;
    if (inCycle >= 1.0) {
      inCycle -= 1.0;
      period = Rate / f0 * (1 + jitter * spread(random));
    }
  }
  voice.cycles[count] = cycles;
  double peak = 0.0;
  for (const double v : wave) peak = std::max(peak, std::abs(v));
  const double noise = std::pow(10.0, noiseDb / 20.0) * peak;
  voice.samples.resize(count);
  for (int32_t i = 0; i < count; ++i) {
    const double v = (wave[i] + noise * breath(random)) / peak * amplitude;
    voice.samples[i] = static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
  }
  return voice;
}

// Cents from truth to measured.
inline double centsBetween(double truth, double measured) { return 1200.0 * std::log2(measured / truth); }

}  // namespace signals
