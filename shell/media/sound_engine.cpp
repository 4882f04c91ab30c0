// The sound engine's OpenAL side: loading clips into buffers, tones into buffers, and the sources.
#include "shell/media/sound_engine.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "shell/halt.h"
#include "shell/media/wav_reader.h"

// Shared scratch of DecodeBufferBytes, allocated once by initSoundUnit. loadOggFile decodes into
// it and both tone makers write their 16-bit samples into it, so each use must hand its bytes to
// alBufferData before the next use overwrites them.
uint8_t* DecodeBuffer = nullptr;

namespace {
constexpr int32_t StopDecodeBuffer = 4001;
constexpr int32_t StopWavPending = 4020;
constexpr int32_t StopWavBufferData = 4021;
constexpr int32_t StopOggName = 4028;
constexpr int32_t StopOggPending = 4029;
constexpr int32_t StopOggBufferData = 4030;
constexpr int32_t StopSineStop = 4031;
constexpr int32_t StopSineDetach = 4032;
constexpr int32_t StopSineBufferData = 4033;
constexpr int32_t StopTwoTonesStop = 4034;
constexpr int32_t StopTwoTonesDetach = 4035;
constexpr int32_t StopTwoTonesBufferData = 4036;
constexpr int32_t StopToneAttach = 4070;  // shared by both syntheses and playSoundQuarterGain
constexpr int32_t StopSineTooLong = 4050;
constexpr int32_t StopTwoTonesTooLong = 4051;

// The OpenAL calls of one source set-up, each with its stop number.
struct SourceResetStops {
  int32_t detach, pitch, gain, position, velocity, attach, looping;
};
// attach 0 makes resetSource skip the attach call, so initSource leaves the source with no buffer.
constexpr SourceResetStops InitSourceStops = {4037, 4038, 4039, 4040, 4041, 0, 4042};
constexpr SourceResetStops InitSourceWithBufferStops = {4043, 4044, 4045, 4046, 4047, 4048, 4049};

// Each play variant has its own set, so the stop number of a halt tells which variant and which of
// its four calls failed.
struct PlayStops {
  int32_t detach, attach, gain, play;
};
constexpr PlayStops PlaySoundStops = {4057, 4058, 4059, 4060};
constexpr PlayStops PlayHalfGainStops = {4061, 4062, 4063, 4064};
constexpr PlayStops PlayAccentedStops = {4065, 4066, 4067, 4068};
constexpr PlayStops PlayQuarterGainStops = {4069, 4070, 4071, 4072};

constexpr int32_t StopPlaceDetach = 4052;
constexpr int32_t StopPlaceAttach = 4053;
constexpr int32_t StopPlaceGain = 4054;
constexpr int32_t StopPlacePosition = 4055;
constexpr int32_t StopPlay = 4056;

constexpr float PitchNormal = 1.0f;
constexpr float PercentScale = 100.0f;
constexpr ALuint NoBuffer = 0;
// z of the distance classes 0..4; every other class lies at FarthestDistance.
constexpr float ClassDistances[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
constexpr float FarthestDistance = 3.0f;
static_assert(std::size(ClassDistances) == 5);

// alGetError returns and clears the pending error, so a check also catches an error left by an
// earlier call that went unchecked, and halts with this caller's number.
void checkAl(int32_t stopNumber) {
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, stopNumber);
}

// Always detaches first and turns looping off last. Example: an AL_GAIN error under
// InitSourceWithBufferStops halts with 4045.
void resetSource(ALuint source, ALuint buffer, float gain, const SourceResetStops& stops) {
  alSourcei(source, AL_BUFFER, NoBuffer);
  checkAl(stops.detach);
  alSourcef(source, AL_PITCH, PitchNormal);
  checkAl(stops.pitch);
  alSourcef(source, AL_GAIN, gain);
  checkAl(stops.gain);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  checkAl(stops.position);
  alSource3f(source, AL_VELOCITY, 0, 0, 0);
  checkAl(stops.velocity);
  if (stops.attach != 0) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    checkAl(stops.attach);
  }
  alSourcei(source, AL_LOOPING, AL_FALSE);
  checkAl(stops.looping);
}

// Detaches, attaches, sets the gain and plays, each checked in turn. Example: playSoundHalfGain
// failing at the gain halts with 4063.
void playAtGain(ALuint source, ALuint buffer, float gain, const PlayStops& stops) {
  alSourcei(source, AL_BUFFER, NoBuffer);
  checkAl(stops.detach);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  checkAl(stops.attach);
  alSourcef(source, AL_GAIN, gain);
  checkAl(stops.gain);
  alSourcePlay(source);
  checkAl(stops.play);
}

// Hands samples 0..count-1 of DecodeBuffer to buffer as a tone and attaches it to source.
void attachTone(ALuint source, ALuint buffer, int32_t count, int32_t stopBufferData) {
  // Mono 16-bit takes two bytes a sample: 4410 samples are 8820 bytes at SampleRate.
  alBufferData(buffer, AL_FORMAT_MONO16, DecodeBuffer, count * 2, SampleRate);
  checkAl(stopBufferData);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  checkAl(StopToneAttach);
}

// Stops the source and drops its buffer before a synthesis refills that buffer, so the buffer is
// no longer attached when attachTone hands it new data.
void stopAndDetach(ALuint source, int32_t stopStop, int32_t stopDetach) {
  alSourceStop(source);
  checkAl(stopStop);
  alSourcei(source, AL_BUFFER, NoBuffer);
  checkAl(stopDetach);
}

// DecodeBuffer comes from malloc, whose alignment suits int16_t.
int16_t* toneSamples() { return reinterpret_cast<int16_t*>(DecodeBuffer); }

// The unit's initialisation, before the program's main body.
const bool SoundUnitReady = (initSoundUnit(), true);
}  // namespace

// Returns early when the buffer exists, so the static initialiser and any later call allocate only
// once; a failed malloc halts with 4001.
void initSoundUnit() {
  if (DecodeBuffer != nullptr) return;
  DecodeBuffer = static_cast<uint8_t*>(std::malloc(DecodeBufferBytes));
  if (DecodeBuffer == nullptr) haltWithStop(0, StopDecodeBuffer);
}

// readWavFile fills WavScratch and gives its format, size and rate. The check before alBufferData
// halts with 4020 on an error still pending, so 4021 belongs to the upload alone.
int32_t loadWavFile(const char* path, ALuint buffer) {
  const WavClip clip = readWavFile(path);
  checkAl(StopWavPending);
  alBufferData(buffer, clip.format, WavScratch, clip.byteCount, clip.sampleRate);
  checkAl(StopWavBufferData);
  return 1;
}

int32_t loadOggFile(const char* path, ALuint buffer) {
  // A path longer than OggNameCapacity halts with 4028 before any decoding.
  if (std::strlen(path) > static_cast<size_t>(OggNameCapacity)) haltWithStopText(0, StopOggName, path);
  int32_t byteCount = 0;
  int32_t sampleRate = 0;
  ALenum format = AL_FORMAT_MONO16;
  decodeOggFile(path, DecodeBuffer, DecodeBufferBytes, byteCount, sampleRate, format);
  return loadDecodedOgg(path, buffer, DecodeBuffer, byteCount, sampleRate, format);
}

int32_t loadDecodedOgg(const char* path, ALuint buffer, const uint8_t* bytes, int32_t byteCount, int32_t sampleRate,
                       ALenum format) {
  if (std::strlen(path) > static_cast<size_t>(OggNameCapacity)) haltWithStopText(0, StopOggName, path);
  // An error still pending halts here with the path named, so it is not blamed on the upload
  // below.
  if (alGetError() != AL_NO_ERROR) haltWithStopText(0, StopOggPending, path);
  alBufferData(buffer, format, bytes, byteCount, sampleRate);
  checkAl(StopOggBufferData);
  return 1;
}

int32_t makeSineTone(ALuint source, int32_t durationMs, ALuint buffer, double frequency) {
  stopAndDetach(source, StopSineStop, StopSineDetach);
  // writeSineTone gives the index of the last sample written, so the count is last + 1: a last
  // index of 99 hands over 100 samples. A tone too long for DecodeBufferSamples goes to
  // writeSineTone with 4050.
  const int32_t last = writeSineTone(toneSamples(), DecodeBufferSamples, durationMs, frequency, StopSineTooLong);
  attachTone(source, buffer, last + 1, StopSineBufferData);
  return 1;
}

int32_t makeTwoTones(ALuint source, int32_t firstMs, int32_t secondMs, double firstFrequency, double secondFrequency,
                     int32_t gapMs, ALuint buffer) {
  stopAndDetach(source, StopTwoTonesStop, StopTwoTonesDetach);
  // writeTwoTones gives a count, not a last index, so no 1 is added here.
  const int32_t count = writeTwoTones(toneSamples(), DecodeBufferSamples, firstMs, secondMs, firstFrequency,
                                      secondFrequency, gapMs, StopTwoTonesTooLong);
  attachTone(source, buffer, count, StopTwoTonesBufferData);
  return 1;
}

void initSource(ALuint source) { resetSource(source, NoBuffer, InitSourceGain, InitSourceStops); }

void initSourceWithBuffer(ALuint source, ALuint buffer) {
  resetSource(source, buffer, FullGain, InitSourceWithBufferStops);
}

// Class 2 gives 1.5. Class -1 or 7 gives 3.0.
float sourceDistance(int32_t distanceClass) {
  if (distanceClass < 0 || distanceClass >= static_cast<int32_t>(std::size(ClassDistances))) return FarthestDistance;
  return ClassDistances[distanceClass];
}

// Maps percents to OpenAL units: gain 80 gives 0.8, xPercent -50 gives x = -0.5. Keeps the
// caller's position.y, writes x and z back into position, and does not play; playSource starts it.
void placeSource(ALuint source, ALuint buffer, int32_t gainPercent, int32_t xPercent, int32_t distanceClass,
                 SourcePosition& position) {
  alSourcei(source, AL_BUFFER, NoBuffer);
  checkAl(StopPlaceDetach);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  checkAl(StopPlaceAttach);
  alSourcef(source, AL_GAIN, gainPercent / PercentScale);
  checkAl(StopPlaceGain);
  position.x = xPercent / PercentScale;
  position.z = sourceDistance(distanceClass);
  alSource3f(source, AL_POSITION, position.x, position.y, position.z);
  checkAl(StopPlacePosition);
}

void playSource(ALuint source) {
  alSourcePlay(source);
  checkAl(StopPlay);
}

void playSound(ALuint source, ALuint buffer) { playAtGain(source, buffer, FullGain, PlaySoundStops); }
void playSoundHalfGain(ALuint source, ALuint buffer) { playAtGain(source, buffer, HalfGain, PlayHalfGainStops); }
// Same gain as playSound; only the stop numbers differ.
void playSoundAccented(ALuint source, ALuint buffer) { playAtGain(source, buffer, FullGain, PlayAccentedStops); }
void playSoundQuarterGain(ALuint source, ALuint buffer) {
  playAtGain(source, buffer, QuarterGain, PlayQuarterGainStops);
}

// Unchecked: an error it raises stays pending until the next checkAl, which then halts with that
// call's number.
void stopSource(ALuint source) { alSourceStop(source); }
