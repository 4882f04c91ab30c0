// The WAV writer: the 44-byte canonical header and the samples, little-endian.
#include "tools/wav_writer.h"

#include <cstring>

namespace {
constexpr uint16_t WavFormatPcm = 1;
constexpr uint16_t MonoChannels = 1;

void putText(std::vector<uint8_t>& out, const char (&text)[5]) {
  // Only the four letters are written, not the terminating zero.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
}
void put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}
}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int32_t sampleRate) {
  // Mono 16-bit: 1 * 16 / 8 = 2 bytes per frame.
  const uint16_t blockAlign = MonoChannels * WavBitsPerSample / 8;
  // Two bytes per sample keep the data chunk, and so every chunk, at an even size.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * blockAlign;
  std::vector<uint8_t> out;
  out.reserve(WavHeaderBytes + dataBytes);
  putText(out, "RIFF");
  // The RIFF size leaves out the 8 bytes of "RIFF" and the size field itself: 36 + dataBytes.
  put32(out, WavHeaderBytes - 8 + dataBytes);
  putText(out, "WAVE");
  putText(out, "fmt ");
  put32(out, WavFmtChunkBytes);
  put16(out, WavFormatPcm);
  put16(out, MonoChannels);
  put32(out, static_cast<uint32_t>(sampleRate));
  // Byte rate: frames a second times 2 bytes.
  put32(out, static_cast<uint32_t>(sampleRate) * blockAlign);
  put16(out, blockAlign);
  put16(out, WavBitsPerSample);
  putText(out, "data");
  put32(out, dataBytes);
  // The cast keeps the two's-complement bits; put16 writes the low byte first.
  for (int16_t sample : samples) put16(out, static_cast<uint16_t>(sample));
  return out;
}
