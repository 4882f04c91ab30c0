// Plays a 440 Hz reference through plain OpenAL, then the sound engine's synthesised 440 Hz tone at the
// gains of its play operations, one after the other, for the rig's wave writer. Each tone plays to its end
// and is followed by silence, both measured on the sound device's clock: a busy machine cannot cut a tone
// short or run two together.
#include <AL/al.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>
#include <vector>

#include "shell/globals.h"
#include "shell/media/sound_engine.h"
#include "shell/startup.h"
#include "tests/rig/sound_clock.h"

namespace {
constexpr int32_t ToneMs = 1000;
constexpr double ToneHz = 440.0;
constexpr double SilenceAfter = 0.3;  // s of the device clock between two tones
constexpr auto Poll = std::chrono::milliseconds(2);

// Until the source has played its buffer to the end, then the silence after it.
void playToTheEndAndPause(ALuint source) {
  ALint state = AL_PLAYING;
  while (state == AL_PLAYING) {
    std::this_thread::sleep_for(Poll);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
  }
  const double end = sound_clock::deviceSeconds(PlaybackDevice);
  while (sound_clock::deviceSeconds(PlaybackDevice) < end + SilenceAfter) std::this_thread::sleep_for(Poll);
}

// A plain sine of the engine's amplitude, played at gain 1 without the engine.
void playReference(ALuint source, ALuint buffer) {
  std::vector<int16_t> samples(SampleRate * ToneMs / 1000);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(ToneAmplitude * std::sin(2 * std::numbers::pi * ToneHz * i / SampleRate)));
  }
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), SampleRate);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, 1.0f);
  alSourcePlay(source);
  playToTheEndAndPause(source);
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}
}  // namespace

int main() {
  openPlayback();
  ALuint source = 0, buffers[2] = {};
  alGenSources(1, &source);
  alGenBuffers(2, buffers);
  playReference(source, buffers[0]);

  void (*const plays[])(ALuint, ALuint) = {playSound, playSoundHalfGain, playSoundQuarterGain};
  for (auto play : plays) {
    makeSineTone(source, ToneMs, buffers[1], ToneHz);
    play(source, buffers[1]);
    playToTheEndAndPause(source);
  }
  // A reset source plays the attached tone at its default gain.
  initSource(source);
  makeSineTone(source, ToneMs, buffers[1], ToneHz);
  playSource(source);
  playToTheEndAndPause(source);

  stopSource(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  alDeleteBuffers(2, buffers);
  std::printf("played\n");
  return 0;
}
