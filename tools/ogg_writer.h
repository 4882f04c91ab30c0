// Ogg Vorbis files of mono clips, encoded with libvorbisenc; the same samples give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

// Variable-bit-rate quality of libvorbisenc (-0.1 .. 1.0): clear instruments at a small size.
inline constexpr float OggQuality = 0.4f;
// The logical stream's serial number, fixed so that two runs write the same bytes.
inline constexpr int OggStreamSerial = 0x50454C4D;

// A mono Ogg Vorbis file of the samples (-1.0 .. 1.0) at the rate.
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int32_t sampleRate);
