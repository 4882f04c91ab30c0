// Reading a take file for the pitch command: a WAV file of what the program records, or its raw format. At most
// the samples the analysis takes are read, whatever the file's length.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "shell/audio_clock.h"
#include "singing/recording.h"
#include "tools/pitch/pitch_command.h"

namespace {
constexpr size_t RiffHeaderBytes = 12;  // "RIFF", the size, "WAVE"
constexpr size_t RiffMarkBytes = 4;
constexpr size_t ChunkHeaderBytes = 8;
constexpr uint32_t PcmFormat = 1;
constexpr uint32_t TakeBits = 16;
constexpr uint32_t ShortestFmtChunk = 16;
constexpr size_t SampleBytes = 2;
constexpr char RiffTooShort[] = "it begins with \"RIFF\" but is too short for a WAV header";
constexpr char RiffNotWave[] = "it begins with \"RIFF\" but is no WAVE file";
constexpr char DataPastTheEnd[] = "its data chunk runs past the end of the file: read as far as it goes";

uint32_t little16(const uint8_t* at) { return at[0] | at[1] << 8; }
uint32_t little32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

// Where the take's bytes come from: an open file (fd), else bytes in memory.
struct TakeSource {
  int fd;
  const std::vector<uint8_t>* bytes;
  uint64_t size;
};

// Reads count bytes at offset into destination (all of them lie within the source); false with errno set when
// the file fails.
bool readAt(const TakeSource& source, uint64_t offset, uint8_t* destination, size_t count) {
  if (count == 0) return true;
  if (source.fd < 0) {
    std::memcpy(destination, source.bytes->data() + offset, count);
    return true;
  }
  while (count > 0) {
    const ssize_t got = pread(source.fd, destination, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;  // the file shrank under the reader
      return false;
    }
    destination += got;
    offset += static_cast<uint64_t>(got);
    count -= static_cast<size_t>(got);
  }
  return true;
}

PitchCommandTake readFault() { return {{}, platform::systemErrorText(errno), "", false}; }

// The samples of byteCount bytes at offset, at most as many as the analysis takes.
PitchCommandTake takeSamples(const TakeSource& source, uint64_t offset, uint64_t byteCount) {
  PitchCommandTake take;
  const uint64_t count = byteCount / SampleBytes;
  take.longer = count > static_cast<uint64_t>(RecordingCapacity);
  take.samples.resize(static_cast<size_t>(std::min<uint64_t>(count, RecordingCapacity)));
  if (!readAt(source, offset, reinterpret_cast<uint8_t*>(take.samples.data()), take.samples.size() * SampleBytes)) {
    return readFault();
  }
  return take;
}

// The fmt chunk must say what the program records.
std::string formatFault(const uint8_t* fmt, uint32_t size) {
  if (size < ShortestFmtChunk) return "its fmt chunk is too short";
  if (little16(fmt) != PcmFormat) return "it is not PCM";
  if (little16(fmt + 2) != 1) return "it has " + std::to_string(little16(fmt + 2)) + " channels, not 1";
  if (little32(fmt + 4) != static_cast<uint32_t>(SampleRate))
    return "its rate is " + std::to_string(little32(fmt + 4)) + " Hz, not " + std::to_string(SampleRate);
  if (little16(fmt + 14) != TakeBits) return "it has " + std::to_string(little16(fmt + 14)) + " bits per sample, not 16";
  return "";
}

PitchCommandTake parseWav(const TakeSource& source) {
  bool formatSeen = false;
  uint64_t at = RiffHeaderBytes;
  while (at + ChunkHeaderBytes <= source.size) {
    uint8_t header[ChunkHeaderBytes];
    if (!readAt(source, at, header, ChunkHeaderBytes)) return readFault();
    const uint64_t size = little32(header + 4);
    const uint64_t body = at + ChunkHeaderBytes;
    const uint64_t available = source.size - body;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (size > available) return {{}, "its fmt chunk runs past the end of the file", "", false};
      uint8_t fmt[ShortestFmtChunk] = {};
      if (!readAt(source, body, fmt, static_cast<size_t>(std::min<uint64_t>(size, ShortestFmtChunk)))) return readFault();
      const std::string fault = formatFault(fmt, static_cast<uint32_t>(size));
      if (!fault.empty()) return {{}, fault, "", false};
      formatSeen = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!formatSeen) return {{}, "its data chunk comes before any fmt chunk", "", false};
      PitchCommandTake take = takeSamples(source, body, std::min(size, available));
      if (size > available && take.error.empty()) take.warning = DataPastTheEnd;
      return take;
    }
    at = body + std::min(size + size % 2, available);
  }
  return {{}, "it has no data chunk", "", false};
}

// A file that begins with "RIFF" is a WAV file or none: it is never taken for raw samples.
PitchCommandTake parseTake(const TakeSource& source) {
  uint8_t header[RiffHeaderBytes] = {};
  const size_t headerBytes = static_cast<size_t>(std::min<uint64_t>(source.size, RiffHeaderBytes));
  if (!readAt(source, 0, header, headerBytes)) return readFault();
  if (headerBytes < RiffMarkBytes || std::memcmp(header, "RIFF", RiffMarkBytes) != 0) {
    return takeSamples(source, 0, source.size);
  }
  if (headerBytes < RiffHeaderBytes) return {{}, RiffTooShort, "", false};
  if (std::memcmp(header + 8, "WAVE", RiffMarkBytes) != 0) return {{}, RiffNotWave, "", false};
  return parseWav(source);
}
}  // namespace

PitchCommandTake parseTakeBytes(const std::vector<uint8_t>& bytes) { return parseTake({-1, &bytes, bytes.size()}); }

PitchCommandTake readTakeForPitch(const std::string& path) {
  std::string fault;
  // A FIFO, a device or a folder is refused before anything is read: none has an end to read to.
  const int fd = platform::openRegularFile(path, fault);
  if (fd < 0) return {{}, fault, "", false};
  PitchCommandTake take;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    take = readFault();
  } else {
    take = parseTake({fd, nullptr, static_cast<uint64_t>(info.st_size)});
  }
  close(fd);
  return take;
}
