// The sound bank's loading steps.
#include "shell/media/sound_bank.h"

#include <string_view>

#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/sound_engine.h"

std::string SoundNames[SoundNumberCount];
ALuint SoundBuffers[SoundNumberCount] = {};
ALuint SoundSources[SoundSourceCount] = {};
ALuint ToneBuffers[ToneBufferCount] = {};

namespace {
constexpr int32_t StopGenerateBuffers = 5501;
constexpr int32_t StopGenerateSources = 5502;
constexpr int32_t StopToneBuffers = 5537;
constexpr int32_t StopSoundBankStep = 5538;

constexpr std::string_view OggExtension = ".ogg";
constexpr std::string_view WavExtension = ".wav";

void checkAl(int32_t stopNumber) {
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, stopNumber);
}

void generateBuffersAndSources() {
  alGenBuffers(SoundNumberCount, SoundBuffers);
  checkAl(StopGenerateBuffers);
  alGenSources(SoundSourceCount, SoundSources);
  checkAl(StopGenerateSources);
}

void buildSoundNames() {
  for (int32_t n = FirstSoundNumber; n <= LastSoundNumber; ++n) {
    const std::string_view file = SoundFileNames[n];
    SoundNames[n] = file.empty() ? std::string() : DataFolder + SoundFolderName + std::string(file);
  }
}

// Loads sound n by its file's kind; a load that reports no success halts with stopNumber.
void loadSound(int32_t n, int32_t stopNumber) {
  const std::string_view file = SoundFileNames[n];
  int32_t loaded = 0;
  if (file.ends_with(OggExtension)) {
    loaded = loadOggFile(SoundNames[n].c_str(), SoundBuffers[n]);
  } else if (file.ends_with(WavExtension)) {
    loaded = loadWavFile(SoundNames[n].c_str(), SoundBuffers[n]);
  }
  if (loaded != 1) haltWithStop(0, stopNumber);
}

void resetSourcesAndToneBuffers() {
  for (ALuint source : SoundSources) initSource(source);
  alGenBuffers(ToneBufferCount, ToneBuffers);
  checkAl(StopToneBuffers);
}

// The row of a sound-loading step, or nullptr.
const SoundLoadStep* findLoadStep(int32_t step) {
  for (const SoundLoadStep& row : SoundLoadSteps) {
    if (row.step == step) return &row;
  }
  return nullptr;
}
}  // namespace

void loadSoundBankStep(int32_t step) {
  if (const SoundLoadStep* row = findLoadStep(step)) {
    for (int32_t n = row->firstSound; n <= row->lastSound; ++n) loadSound(n, row->stopNumber);
    return;
  }
  switch (step) {
    case FirstSoundBankStep:
      generateBuffersAndSources();
      break;
    case NameSoundBankStep:
      buildSoundNames();
      break;
    case LastSoundBankStep:
      resetSourcesAndToneBuffers();
      break;
    default:
      haltWithStop(0, StopSoundBankStep);
  }
}
