// Reading a take file for the pitch command: a WAV file of what the program records, or its raw format.
#include "tools/pitch/pitch_command.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
constexpr size_t RiffHeaderBytes = 12;
constexpr size_t ChunkHeaderBytes = 8;
constexpr uint32_t PcmFormat = 1;
constexpr uint32_t TakeRate = 44100;
constexpr uint32_t TakeBits = 16;
constexpr uint32_t ShortestFmtChunk = 16;

uint32_t little16(const uint8_t* at) { return at[0] | at[1] << 8; }
uint32_t little32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

void takeSamples(const uint8_t* at, size_t byteCount, PitchCommandTake& take) {
  take.samples.resize(byteCount / 2);
  if (!take.samples.empty()) std::memcpy(take.samples.data(), at, take.samples.size() * 2);
}

// The fmt chunk must say what the program records.
std::string formatFault(const uint8_t* fmt, uint32_t size) {
  if (size < ShortestFmtChunk) return "its fmt chunk is too short";
  if (little16(fmt) != PcmFormat) return "it is not PCM";
  if (little16(fmt + 2) != 1) return "it has " + std::to_string(little16(fmt + 2)) + " channels, not 1";
  if (little32(fmt + 4) != TakeRate) return "its rate is " + std::to_string(little32(fmt + 4)) + " Hz, not 44100";
  if (little16(fmt + 14) != TakeBits) return "it has " + std::to_string(little16(fmt + 14)) + " bits per sample, not 16";
  return "";
}

PitchCommandTake parseWav(const std::vector<uint8_t>& bytes) {
  PitchCommandTake take;
  bool formatSeen = false;
  size_t at = RiffHeaderBytes;
  while (at + ChunkHeaderBytes <= bytes.size()) {
    const uint8_t* header = bytes.data() + at;
    const uint64_t size = little32(header + 4);
    const size_t body = at + ChunkHeaderBytes;
    const size_t available = bytes.size() - body;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (size > available) return {{}, "its fmt chunk runs past the end of the file"};
      take.error = formatFault(bytes.data() + body, static_cast<uint32_t>(size));
      if (!take.error.empty()) return take;
      formatSeen = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!formatSeen) return {{}, "its data chunk comes before any fmt chunk"};
      // A data chunk cut short by the end of the file is read as far as it goes.
      takeSamples(bytes.data() + body, static_cast<size_t>(std::min<uint64_t>(size, available)), take);
      return take;
    }
    at = body + static_cast<size_t>(std::min<uint64_t>(size + size % 2, available));
  }
  return {{}, "it has no data chunk"};
}
}  // namespace

PitchCommandTake parseTakeBytes(const std::vector<uint8_t>& bytes) {
  const bool wav = bytes.size() >= RiffHeaderBytes && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
                   std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
  if (wav) return parseWav(bytes);
  PitchCommandTake take;
  takeSamples(bytes.data(), bytes.size(), take);
  return take;
}

PitchCommandTake readTakeForPitch(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {{}, "cannot be opened"};
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return {{}, "cannot be read"};
  return parseTakeBytes(bytes);
}

