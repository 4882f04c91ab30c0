// The RIFF/WAVE reader of the sound engine: the chunk walk into its own scratch buffer, without any OpenAL call.
#pragma once

#include <AL/al.h>

#include <cstdint>

#include "singing/recording.h"

inline constexpr int32_t WavNameCapacity = 255;  // characters of a WAV file's full path
inline constexpr int32_t WavFmtCapacity = 81;    // bytes of the largest fmt chunk taken

// The reader's scratch, as large as the recording: a clip never overwrites a take held in memory.
inline constexpr int32_t WavScratchBytes = RecordingBytes;
extern uint8_t WavScratch[WavScratchBytes];

// A clip read by readWavFile: its data lies at the start of WavScratch.
struct WavClip {
  ALenum format;       // AL_FORMAT_MONO8, STEREO8, MONO16 or STEREO16
  int32_t sampleRate;  // Hz, as the fmt chunk gives it
  int32_t byteCount;   // length of the data chunk
};

// Reads the file at path (resolved through the platform layer): "RIFF", "WAVE", the fmt chunk first,
// then chunks up to "data", each odd-sized chunk followed by its pad byte. Every fault halts (4002-4022).
WavClip readWavFile(const char* path);
