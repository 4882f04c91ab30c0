// Plays a 440 Hz reference through plain OpenAL, then the sound engine's synthesised 440 Hz tone at the
// gains of its play operations, one after the other, for the rig's wave writer.
#include <AL/al.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>
#include <vector>

#include "shell/media/sound_engine.h"
#include "shell/startup.h"

namespace {
constexpr int32_t ToneMs = 1000;
constexpr double ToneHz = 440.0;
constexpr auto PlayTime = std::chrono::milliseconds(1300);  // the tone and a little silence after it

// A plain sine of the engine's amplitude, played at gain 1 without the engine.
void playReference(ALuint source, ALuint buffer) {
  std::vector<int16_t> samples(ToneSampleRate * ToneMs / 1000);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(ToneAmplitude * std::sin(2 * std::numbers::pi * ToneHz * i / ToneSampleRate)));
  }
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), ToneSampleRate);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, 1.0f);
  alSourcePlay(source);
  std::this_thread::sleep_for(PlayTime);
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
    std::this_thread::sleep_for(PlayTime);
  }
  // A reset source plays the attached tone at its default gain.
  initSource(source);
  makeSineTone(source, ToneMs, buffers[1], ToneHz);
  playSource(source);
  std::this_thread::sleep_for(PlayTime);

  stopSource(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  alDeleteBuffers(2, buffers);
  std::printf("played\n");
  return 0;
}
