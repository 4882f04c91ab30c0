// The replay's OpenAL binding.
#include "singing/replay_ports.h"

#include <AL/al.h>

#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"

namespace {
// Each stop number here halts through haltWithStop: this one when the take's buffer cannot be
// detached in uploadTake.
constexpr int32_t StopTakeBufferDetach = 9262;
constexpr int32_t StopReplayGain = 9270;  // a sound asked for at a gain no routine plays
constexpr int32_t TakeBufferCount = 2;  // only the first is ever filled

// The take's one source and its buffers: zero until makeTakeSource makes them, freed again by
// deleteTakeSource.
struct TakeAudio {
  ALuint source;
  ALuint buffers[TakeBufferCount];
};
TakeAudio Take = {};

// The sound's buffer is looked up before the gain is checked; a gain outside the four ReplayGain
// values plays nothing and halts with 9270.
void playBankSound(int32_t entry, int32_t soundNumber, int32_t gain) {
  const ALuint source = SoundSources[entry];
  const ALuint buffer = soundBuffer(soundNumber);
  switch (gain) {
    case PlainGain:
      playSound(source, buffer);
      break;
    case HalfGainPlay:
      playSoundHalfGain(source, buffer);
      break;
    case AccentedGain:
      playSoundAccented(source, buffer);
      break;
    case QuarterGainPlay:
      playSoundQuarterGain(source, buffer);
      break;
    default:
      haltWithStop(0, StopReplayGain);
  }
}

void stopBankSource(int32_t entry) { stopSource(SoundSources[entry]); }

// alGetError reads and clears OpenAL's error flag, so a failure here is dropped and is not later
// taken for the detach error that uploadTake checks.
void pauseBankSource(int32_t entry) {
  alSourcePause(SoundSources[entry]);
  alGetError();
}

// The offset is set before the play call so that the source starts at that sample rather than at
// its start.
void playBankSourceFrom(int32_t entry, int32_t sampleOffset) {
  alSourcei(SoundSources[entry], AL_SAMPLE_OFFSET, sampleOffset);
  alGetError();
  alSourcePlay(SoundSources[entry]);
  alGetError();
}

// The take's source plays in the listener's place at full gain; no error check.
void makeTakeSource() {
  alGenBuffers(TakeBufferCount, Take.buffers);
  alGenSources(1, &Take.source);
  alSource3f(Take.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(Take.source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSourcef(Take.source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(Take.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alGetError();
}

void uploadTake(const int16_t* samples, int32_t count) {
  // OpenAL will not refill a buffer that a source still holds: the source is stopped and its
  // buffer detached first, and only a failed detach halts.
  alSourceStop(Take.source);
  alGetError();
  alSourcei(Take.source, AL_BUFFER, 0);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, StopTakeBufferDetach);
  // The size is in bytes, two per sample: 1000 samples give 2000 bytes.
  alBufferData(Take.buffers[0], AL_FORMAT_MONO16, samples, count * static_cast<ALsizei>(sizeof(int16_t)), SampleRate);
  alGetError();
  alSourcei(Take.source, AL_BUFFER, static_cast<ALint>(Take.buffers[0]));
  alGetError();
}

void playTakeFrom(int32_t sampleOffset) {
  alSourcei(Take.source, AL_SAMPLE_OFFSET, sampleOffset);
  alGetError();
  alSourcePlay(Take.source);
  alGetError();
}

void pauseTake() {
  alSourcePause(Take.source);
  alGetError();
}

// Sources are deleted before buffers, since a buffer still attached to a source cannot be deleted.
void deleteTakeSource() {
  alSourceStop(Take.source);
  alDeleteSources(1, &Take.source);
  alDeleteBuffers(TakeBufferCount, Take.buffers);
  alGetError();
}
void deleteSoundBank() {
  alDeleteSources(SoundSourceCount, SoundSources);
  alDeleteBuffers(SoundNumberCount, SoundBuffers);
  alGetError();
}
}  // namespace

// Positional: the routines must stand in the order of ReplayPorts' fields.
const ReplayPorts OpenAlReplayPorts = {playBankSound, stopBankSource, pauseBankSource, playBankSourceFrom,
                                       makeTakeSource, uploadTake,    playTakeFrom,    pauseTake,
                                       deleteTakeSource, deleteSoundBank};
// Every replay sound goes through this pointer, so pointing it at another ReplayPorts record
// redirects all of them.
const ReplayPorts* ReplayIo = &OpenAlReplayPorts;
