// Reading the take, running the take analysis over it and printing the blocks.
#include "tools/pitch/pitch_command.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "singing/block_analysis.h"
#include "singing/pitch_detector.h"
#include "singing/recording.h"

namespace {
constexpr char Usage[] =
    "usage: pelmora-pitch FILE\n"
    "Analyses a take as the program does: blocks of 2048 samples, each with the analysis window of 4096 samples\n"
    "that starts at the block, through the pitch-period detector.\n"
    "FILE is a mono 16-bit PCM WAV file at 44100 Hz, or headerless signed 16-bit little-endian samples at\n"
    "44100 Hz (the program's recording format). At most 300 s are analysed.\n"
    "Prints one line per block: block number, time in ms, frequency in Hz (0 where there is no pitch), peak.\n";

constexpr size_t RiffHeaderBytes = 12;
constexpr size_t ChunkHeaderBytes = 8;
constexpr uint32_t PcmFormat = 1;

uint32_t little16(const uint8_t* at) { return at[0] | at[1] << 8; }
uint32_t little32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

void takeSamples(const uint8_t* at, size_t byteCount, PitchCommandTake& take) {
  take.samples.resize(byteCount / 2);
  std::memcpy(take.samples.data(), at, take.samples.size() * 2);
}

// The fmt chunk must say what the program records.
std::string formatFault(const uint8_t* fmt, uint32_t size) {
  if (size < 16) return "its fmt chunk is too short";
  if (little16(fmt) != PcmFormat) return "it is not PCM";
  if (little16(fmt + 2) != 1) return "it has " + std::to_string(little16(fmt + 2)) + " channels, not 1";
  if (little32(fmt + 4) != 44100) return "its rate is " + std::to_string(little32(fmt + 4)) + " Hz, not 44100";
  if (little16(fmt + 14) != 16) return "it has " + std::to_string(little16(fmt + 14)) + " bits per sample, not 16";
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

int runPitchCommand(int argc, const char* const* argv, FILE* out, FILE* err) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, out);
    return 0;
  }
  if (argc != 2) {
    std::fputs(Usage, err);
    return 2;
  }
  const PitchCommandTake take = readTakeForPitch(argv[1]);
  if (!take.error.empty()) {
    std::fprintf(err, "pelmora-pitch: %s: %s\n", argv[1], take.error.c_str());
    return 1;
  }
  const int32_t count = static_cast<int32_t>(std::min<size_t>(take.samples.size(), RecordingCapacity));
  if (take.samples.size() > static_cast<size_t>(RecordingCapacity))
    std::fprintf(err, "pelmora-pitch: %s: only the first 300 s are analysed\n", argv[1]);
  std::copy_n(take.samples.begin(), count, RecordingBuffer);
  analyseTake(count);
  for (int32_t block = 0; block <= RecordedBlocks; ++block) {
    const double frequency = BlockFrequency[block] > LowestPitchResult ? BlockFrequency[block] : 0.0;
    std::fprintf(out, "%d %d %.3f %d\n", block, BlockTime[block], frequency, BlockPeak[block]);
  }
  return 0;
}
