// Sample arithmetic of the generator: exact sines, glides, clicks, noise, fades, mixing and 16-bit output.
// Clips are mono float samples at the program's rate of 44,100 Hz, full scale being -1.0 .. 1.0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/globals.h"

using Clip = std::vector<float>;

// The frequency of a NoteIndex: half-steps above A1 at 55 Hz.
double noteIndexFrequency(int32_t noteIndex);
int32_t secondsToSamples(double seconds);

// A sine of the frequency and amplitude, phase 0 at sample 0.
Clip sineTone(double frequency, double seconds, double amplitude);
// A sine gliding on an exponential path from the first to the second frequency.
Clip sineGlide(double fromFrequency, double toFrequency, double seconds, double amplitude);
// A short percussive click: a sine burst of the frequency with an exponential decay.
Clip clickSound(double frequency, double seconds, double amplitude, double decaySeconds);
// White noise from a fixed linear congruential sequence: the same seed gives the same noise.
Clip whiteNoise(double seconds, double amplitude, uint32_t seed);
Clip silence(double seconds);

// Raised-cosine fade-in and fade-out at the ends of the clip (of samples at sampleRate).
void applyFades(Clip& clip, double fadeInSeconds, double fadeOutSeconds, int32_t sampleRate = SampleRate);
// Scales the clip so that its largest magnitude is peak (a silent clip stays silent).
void normalisePeak(Clip& clip, double peak);
// The loudness of a clip as a listener hears a held sound: the root mean square over the blocks of 2048
// samples before untilSeconds (the key's release) that come within 10 dB of the loudest block, so that
// neither a slow attack nor the decay's tail counts (0 for a silent clip).
double soundingLoudness(const Clip& clip, double untilSeconds);
// Scales the clip to the loudness; a clip whose peak would then pass peakCeiling stops there, quieter.
void normaliseLoudness(Clip& clip, double loudness, double untilSeconds, double peakCeiling);
// Adds source, times gain, into target from sample offset on, growing the target when needed.
void mixInto(Clip& target, const Clip& source, size_t offset, double gain);
// Drops trailing samples below the threshold, keeping at least minimumSeconds.
void trimTail(Clip& clip, double threshold, double minimumSeconds);

// 16-bit samples at fromRate (the speech synthesiser's, up to the clip rate) raised to the clip rate by a
// windowed-sinc interpolation; the input's band passes whole.
Clip resampleSpeech(const std::vector<int16_t>& samples, int32_t fromRate);
// Rounded and clipped 16-bit samples.
std::vector<int16_t> toPcm16(const Clip& clip);
