// The sound engine: recorded clips and synthesised sine tones into OpenAL buffers, and the sources' set-up.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <vector>

#include "shell/audio_clock.h"  // SampleRate: the tones' rate

// --- synthesis ---------------------------------------------------------------------------------
inline constexpr long double SamplesPerMs = SampleRate / 1000.0L;  // the extended value nearest 44.1
inline constexpr int32_t ToneAmplitude = 28000;

// --- decoding ----------------------------------------------------------------------------------
inline constexpr int32_t DecodeBufferBytes = 16000000;
inline constexpr int32_t DecodeBufferSamples = DecodeBufferBytes / 2;
inline constexpr int32_t OggBlockBytes = 32768;         // one request to the Vorbis decoder
inline constexpr int32_t OggNameCapacity = 2047;        // characters of an Ogg file's full path

// Gains the sources are left at.
inline constexpr float InitSourceGain = 0.75f;
inline constexpr float FullGain = 1.0f;
inline constexpr float HalfGain = 0.5f;
inline constexpr float QuarterGain = 0.25f;

// A source's position as placeSource writes it; the caller owns the record and its y.
struct SourcePosition {
  float x;
  float y;
  float z;
};

// --- kept for the program's life ---------------------------------------------------------------
// One decoded clip or one synthesised tone until it is handed to OpenAL; each use starts at byte 0.
extern uint8_t* DecodeBuffer;

// Obtains DecodeBuffer once; the unit does this itself before the program's main body runs.
void initSoundUnit();

// Loaders: read the file at path (resolved through the platform layer) into buffer. Every fault
// ends the program, so the result is always 1.
int32_t loadWavFile(const char* path, ALuint buffer);
int32_t loadOggFile(const char* path, ALuint buffer);
// Decodes a whole Ogg Vorbis file to 16-bit signed little-endian samples at destination, which holds
// capacity bytes; the decoded length, the stream's rate and the OpenAL format come back.
void decodeOggFile(const char* path, uint8_t* destination, int32_t capacity, int32_t& byteCount,
                   int32_t& sampleRate, ALenum& format);
// The same decode into samples (at most DecodeBufferBytes, so that a clip loads the same either way), for a
// thread that decodes ahead: it halts nothing, touches no shared state, and returns 0 or the stop number that
// haltOnOggFault then ends the program with.
int32_t decodeOggClip(const char* path, std::vector<uint8_t>& samples, int32_t& sampleRate, ALenum& format);
// Opens an Ogg Vorbis file and reads its headers, as decodeOggClip does before it decodes: 0, or the stop number
// of the fault found there. Any thread may call it.
int32_t checkOggClip(const char* path);
// Ends the program with an Ogg decoding fault, naming the file.
void haltOnOggFault(int32_t stopNumber, const char* path);
// Hands decoded samples to buffer as loadOggFile does after its decoding (the same checks and stops).
int32_t loadDecodedOgg(const char* path, ALuint buffer, const uint8_t* bytes, int32_t byteCount, int32_t sampleRate,
                       ALenum format);

// Pure synthesis into samples (capacity samples): one tone of durationMs at frequency Hz, from
// sample 0 through the end of its last period; returns the index of its last sample. A tone that
// does not fit, or a negative duration, halts with stopNumber.
int32_t writeSineTone(int16_t* samples, int32_t capacity, int32_t durationMs, double frequency, int32_t stopNumber);
// The first tone, gapMs of silence (none for 0), the second tone; returns the number of samples written.
int32_t writeTwoTones(int16_t* samples, int32_t capacity, int32_t firstMs, int32_t secondMs, double firstFrequency,
                      double secondFrequency, int32_t gapMs, int32_t stopNumber);
// Stop the source, synthesise into buffer and attach it (not started). Always 1.
int32_t makeSineTone(ALuint source, int32_t durationMs, ALuint buffer, double frequency);
int32_t makeTwoTones(ALuint source, int32_t firstMs, int32_t secondMs, double firstFrequency, double secondFrequency,
                     int32_t gapMs, ALuint buffer);

// --- sources -----------------------------------------------------------------------------------
// No buffer, pitch 1, gain 0.75, at rest at the origin, not looping.
void initSource(ALuint source);
// The same at gain 1 with buffer attached.
void initSourceWithBuffer(ALuint source, ALuint buffer);
// Pure: z of a distance class 0..4 (0.5 .. 2.5); every other class lies at 3.0.
float sourceDistance(int32_t distanceClass);
// Attaches buffer at gainPercent / 100 and places the source at x = xPercent / 100, z by distance class.
void placeSource(ALuint source, ALuint buffer, int32_t gainPercent, int32_t xPercent, int32_t distanceClass,
                 SourcePosition& position);
void playSource(ALuint source);
// Attach buffer and start at a fixed gain: 1, 0.5, 1 (accented), 0.25.
void playSound(ALuint source, ALuint buffer);
void playSoundHalfGain(ALuint source, ALuint buffer);
void playSoundAccented(ALuint source, ALuint buffer);
void playSoundQuarterGain(ALuint source, ALuint buffer);
// Stops the source; the one operation that asks OpenAL for no error.
void stopSource(ALuint source);
