// The RIFF/WAVE chunk walk: the fmt chunk, skipped chunks and the data chunk, read into the reader's scratch.
#include "shell/media/wav_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "shell/halt.h"

uint8_t WavScratch[WavScratchBytes];

namespace {
constexpr int32_t StopWavDepth = 4002;
constexpr int32_t StopWavChunkBeyondFile = 4003;
constexpr int32_t StopWavName = 4004;
constexpr int32_t StopWavOpen = 4005;
constexpr int32_t StopWavHeader = 4006;
constexpr int32_t StopWavRiff = 4007;
constexpr int32_t StopWavWave = 4008;
constexpr int32_t StopWavFmtId = 4009;
constexpr int32_t StopWavFmtSize = 4010;
constexpr int32_t StopWavFmtRead = 4011;
constexpr int32_t StopWavChannels = 4012;
constexpr int32_t StopWavFirstChunk = 4013;
constexpr int32_t StopWavSkipSize = 4014;
constexpr int32_t StopWavSkipRead = 4015;
constexpr int32_t StopWavLaterChunk = 4016;
constexpr int32_t StopWavDataSize = 4017;
constexpr int32_t StopWavDataRead = 4018;
constexpr int32_t StopWavDataShort = 4019;
constexpr int32_t StopWavSizeTopBit = 4022;

constexpr int32_t RiffHeaderBytes = 20;  // "RIFF", size, "WAVE", "fmt ", fmt size
constexpr int32_t ChunkHeaderBytes = 8;  // id, little-endian size
constexpr uint32_t SizeTopBit = 0x80000000u;
// Offsets in the RIFF header and the fmt chunk.
constexpr int32_t RiffIdOffset = 0;
constexpr int32_t WaveIdOffset = 8;
constexpr int32_t FmtIdOffset = 12;
constexpr int32_t FmtSizeOffset = 16;
constexpr int32_t ChannelsOffset = 2;
constexpr int32_t SampleRateOffset = 4;
constexpr int32_t BitsOffset = 14;
constexpr int32_t ByteBits = 8;
constexpr int32_t WordBits = 16;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using WavFile = std::unique_ptr<FILE, FileCloser>;

// The file being walked, its name for the log lines and how many bytes it still holds.
struct WavWalk {
  WavFile file;
  std::string name;
  int64_t remaining;
};

uint16_t little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
uint32_t little32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Reads count bytes; the number read (short at the end of the file).
size_t readBytes(WavWalk& walk, void* destination, size_t count, int32_t stopOnError) {
  const size_t got = std::fread(destination, 1, count, walk.file.get());
  if (std::ferror(walk.file.get())) {
    haltWithStopText(0, stopOnError, platform::fileWithFault(walk.name, platform::systemErrorText(errno)));
  }
  walk.remaining -= static_cast<int64_t>(got);
  return got;
}

// Odd-sized chunks are followed by a pad byte; a file that ends instead fails at its next header.
void skipPadByte(WavWalk& walk, uint32_t size, int32_t stopOnError) {
  if (size % 2 == 0) return;
  uint8_t pad;
  readBytes(walk, &pad, 1, stopOnError);
}

// A size that would be negative as a 32-bit integer.
void checkSizeTopBit(const WavWalk& walk, uint32_t size) {
  if (size & SizeTopBit) haltWithStopText(0, StopWavSizeTopBit, walk.name);
}

void openWav(WavWalk& walk, const char* path) {
  walk.name = path;
  // A longer name would be cut to another file's name.
  if (walk.name.size() > static_cast<size_t>(WavNameCapacity)) haltWithStopText(0, StopWavName, walk.name);
  std::string fault;
  walk.file.reset(platform::openRegularStream(platform::resolvePath(walk.name), fault));
  struct stat info = {};
  if (walk.file && fstat(fileno(walk.file.get()), &info) != 0) fault = platform::systemErrorText(errno);
  if (!fault.empty()) haltWithStopText(0, StopWavOpen, platform::fileWithFault(walk.name, fault));
  walk.remaining = info.st_size;
}

// The RIFF header and the fmt chunk; the chosen format and rate go into clip.
void readFormat(WavWalk& walk, WavClip& clip) {
  uint8_t header[RiffHeaderBytes];
  if (readBytes(walk, header, RiffHeaderBytes, StopWavHeader) != RiffHeaderBytes) haltWithStopText(0, StopWavHeader, walk.name);
  if (std::memcmp(header + RiffIdOffset, "RIFF", 4) != 0) haltWithStopText(0, StopWavRiff, walk.name);
  if (std::memcmp(header + WaveIdOffset, "WAVE", 4) != 0) haltWithStopText(0, StopWavWave, walk.name);
  if (std::memcmp(header + FmtIdOffset, "fmt ", 4) != 0) haltWithStopText(0, StopWavFmtId, walk.name);
  const uint32_t size = little32(header + FmtSizeOffset);
  checkSizeTopBit(walk, size);
  if (size > static_cast<uint32_t>(WavFmtCapacity)) haltWithStopText(0, StopWavFmtSize, walk.name);

  // Fields that a short fmt chunk does not reach read as 0 and fail the checks below.
  uint8_t fmt[WavFmtCapacity] = {};
  if (readBytes(walk, fmt, size, StopWavFmtRead) != size) haltWithStopText(0, StopWavFmtRead, walk.name);
  skipPadByte(walk, size, StopWavFmtRead);
  const int32_t channels = little16(fmt + ChannelsOffset);
  const int32_t bits = little16(fmt + BitsOffset);
  clip.sampleRate = static_cast<int32_t>(little32(fmt + SampleRateOffset));
  if (bits != ByteBits && bits != WordBits) haltWithStopText(0, StopWavDepth, walk.name);
  if (channels == 1) {
    clip.format = bits == ByteBits ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  } else if (channels == 2) {
    clip.format = bits == ByteBits ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  } else {
    haltWithStopText(0, StopWavChannels, walk.name);
  }
}

// Walks the chunks up to "data" and reads its bytes into WavScratch.
void readData(WavWalk& walk, WavClip& clip) {
  uint8_t* scratch = WavScratch;
  int32_t headerStop = StopWavFirstChunk;
  for (;;) {
    uint8_t header[ChunkHeaderBytes];
    if (readBytes(walk, header, ChunkHeaderBytes, headerStop) != ChunkHeaderBytes) haltWithStopText(0, headerStop, walk.name);
    headerStop = StopWavLaterChunk;
    const uint32_t size = little32(header + 4);
    const bool isData = std::memcmp(header, "data", 4) == 0;
    checkSizeTopBit(walk, size);
    if (size > static_cast<uint32_t>(WavScratchBytes)) haltWithStopText(0, isData ? StopWavDataSize : StopWavSkipSize, walk.name);
    if (static_cast<int64_t>(size) > walk.remaining) haltWithStopText(0, StopWavChunkBeyondFile, walk.name);
    if (isData) {
      const size_t got = readBytes(walk, scratch, size, StopWavDataRead);
      walk.file.reset();
      if (got != size) haltWithStopText(0, StopWavDataShort, walk.name);
      clip.byteCount = static_cast<int32_t>(size);
      return;
    }
    readBytes(walk, scratch, size, StopWavSkipRead);
    skipPadByte(walk, size, StopWavSkipRead);
  }
}
}  // namespace

WavClip readWavFile(const char* path) {
  WavWalk walk;
  WavClip clip = {AL_FORMAT_MONO16, 0, 0};
  openWav(walk, path);
  readFormat(walk, clip);
  readData(walk, clip);
  return clip;
}
