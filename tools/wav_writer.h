// RIFF/WAVE files as the program's WAV loader reads them: "fmt " the first chunk, 16-bit PCM, even sizes.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int32_t WavBitsPerSample = 16;
inline constexpr int32_t WavFmtChunkBytes = 16;  // plain PCM, no extension
inline constexpr int32_t WavHeaderBytes = 44;    // RIFF header, fmt chunk and data chunk header

// A mono file of 16-bit samples at the rate.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int32_t sampleRate);
