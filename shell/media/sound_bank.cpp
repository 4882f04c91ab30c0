// The sound bank's loading steps.
#include "shell/media/sound_bank.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/clip_batch.h"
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
constexpr int32_t StopSoundNumber = 5543;  // a sound asked for by a number the bank does not have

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

// The Ogg clips of a step are checked on worker threads from the frame before it: each load step starts the
// next step's batch, then takes its own clips' checks. Two batches take turns. A clip's samples go into its
// buffer when it is first played.
struct SoundBankState {
  ClipBatch batches[2];
  int32_t batchStep[2] = {0, 0};  // the step whose clips a batch holds, 0 for none
  bool inBuffer[SoundNumberCount] = {};  // the sound's samples are in its buffer
};
SoundBankState Bank;

// The row of a sound-loading step, or nullptr.
const SoundLoadStep* findLoadStep(int32_t step) {
  for (const SoundLoadStep& row : SoundLoadSteps) {
    if (row.step == step) return &row;
  }
  return nullptr;
}

bool isOggSound(int32_t n) { return std::string_view(SoundFileNames[n]).ends_with(OggExtension); }

// Starts decoding the Ogg clips of step, when it is a sound-loading step, in the batch that step takes.
void startStepDecoding(int32_t step) {
  const SoundLoadStep* row = findLoadStep(step);
  if (row == nullptr) return;
  std::vector<std::string> paths;
  for (int32_t n = row->firstSound; n <= row->lastSound; ++n) {
    if (isOggSound(n)) paths.push_back(SoundNames[n]);
  }
  const int32_t turn = step % 2;
  startClipBatch(Bank.batches[turn], paths, true);
  Bank.batchStep[turn] = step;
}

// Loads sound n by its file's kind: a small WAV clip into its buffer, an Ogg clip checked by the batch, its
// samples left for its first play; a load that reports no success halts with stopNumber.
void loadSound(int32_t n, int32_t stopNumber, const ClipBatch& batch, size_t& nextClip) {
  const std::string_view file = SoundFileNames[n];
  int32_t loaded = 0;
  if (file.ends_with(OggExtension)) {
    const DecodedClip& clip = batch.clips[nextClip++];
    if (clip.stopNumber != 0) haltOnOggFault(clip.stopNumber, clip.path.c_str());
    loaded = 1;
  } else if (file.ends_with(WavExtension)) {
    loaded = loadWavFile(SoundNames[n].c_str(), SoundBuffers[n]);
    Bank.inBuffer[n] = true;
  }
  if (loaded != 1) haltWithStop(0, stopNumber);
}

void loadStepSounds(const SoundLoadStep& row) {
  const int32_t turn = row.step % 2;
  if (Bank.batchStep[turn] != row.step) startStepDecoding(row.step);  // a step taken out of turn
  finishClipBatch(Bank.batches[turn]);
  Bank.batchStep[turn] = 0;
  startStepDecoding(row.step + 1);
  size_t nextClip = 0;
  for (int32_t n = row.firstSound; n <= row.lastSound; ++n) loadSound(n, row.stopNumber, Bank.batches[turn], nextClip);
  Bank.batches[turn].clips.clear();
}

void resetSourcesAndToneBuffers() {
  for (ALuint source : SoundSources) initSource(source);
  alGenBuffers(ToneBufferCount, ToneBuffers);
  checkAl(StopToneBuffers);
}

}  // namespace

ALuint soundBuffer(int32_t n) {
  if (n < FirstSoundNumber || n > LastSoundNumber) haltWithStop(n, StopSoundNumber);
  if (!Bank.inBuffer[n] && !SoundNames[n].empty()) {
    if (loadOggFile(SoundNames[n].c_str(), SoundBuffers[n]) != 1) haltWithStopText(0, StopSoundNumber, SoundNames[n]);
    Bank.inBuffer[n] = true;
  }
  return SoundBuffers[n];
}

void loadSoundBankStep(int32_t step) {
  if (const SoundLoadStep* row = findLoadStep(step)) {
    loadStepSounds(*row);
    return;
  }
  switch (step) {
    case FirstSoundBankStep:
      generateBuffersAndSources();
      std::fill(std::begin(Bank.inBuffer), std::end(Bank.inBuffer), false);
      break;
    case NameSoundBankStep:
      buildSoundNames();
      startStepDecoding(step + 1);
      break;
    case LastSoundBankStep:
      resetSourcesAndToneBuffers();
      break;
    default:
      haltWithStop(0, StopSoundBankStep);
  }
}
