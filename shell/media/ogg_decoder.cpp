// Ogg Vorbis clips decoded whole through libvorbisfile, over a read-only file stream.
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "platform/paths.h"
#include "shell/halt.h"
#include "shell/media/sound_engine.h"

namespace {
constexpr int32_t StopOggOpen = 4023;
constexpr int32_t StopOggStream = 4024;
constexpr int32_t StopOggDecode = 4025;
constexpr int32_t StopOggTooLong = 4026;
constexpr int32_t StopOggChannels = 4027;

// ov_read's request: little-endian, 16-bit words, signed.
constexpr int OggLittleEndian = 0;
constexpr int OggWordBytes = 2;
constexpr int OggSigned = 1;
constexpr int MonoChannels = 1;
constexpr int StereoChannels = 2;

size_t readCallback(void* destination, size_t size, size_t count, void* stream) {
  return std::fread(destination, size, count, static_cast<FILE*>(stream));
}
int seekCallback(void* stream, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<FILE*>(stream), static_cast<off_t>(offset), whence);
}
int closeCallback(void* stream) { return std::fclose(static_cast<FILE*>(stream)); }
long tellCallback(void* stream) { return static_cast<long>(ftello(static_cast<FILE*>(stream))); }

constexpr ov_callbacks FileStreamCallbacks = {readCallback, seekCallback, closeCallback, tellCallback};

enum class OggOutcome : int32_t { Decoded, NoFile, NoStream, TooManyChannels, BadBlock, TooLong };

// Decodes the whole file block by block into `append`, which says false when it can take no more; the
// outcome says how it ended. The stream's rate and format come back once the file is open.
OggOutcome decodeOggBlocks(const char* path, const std::function<bool(const char*, size_t)>& append,
                           int32_t& sampleRate, ALenum& format) {
  FILE* stream = std::fopen(platform::resolvePath(path).c_str(), "rb");
  if (stream == nullptr) return OggOutcome::NoFile;
  OggVorbis_File vorbis;
  if (ov_open_callbacks(stream, &vorbis, nullptr, 0, FileStreamCallbacks) != 0) {
    // A failed open leaves the stream to its opener.
    std::fclose(stream);
    return OggOutcome::NoStream;
  }
  const vorbis_info* info = ov_info(&vorbis, -1);
  // More channels would play as stereo at the wrong speed.
  if (info == nullptr || info->channels > StereoChannels) {
    ov_clear(&vorbis);
    return OggOutcome::TooManyChannels;
  }
  format = info->channels == MonoChannels ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  sampleRate = static_cast<int32_t>(info->rate);

  OggOutcome outcome = OggOutcome::Decoded;
  char block[OggBlockBytes];
  int section = 0;
  for (;;) {
    const long got = ov_read(&vorbis, block, OggBlockBytes, OggLittleEndian, OggWordBytes, OggSigned, &section);
    if (got < 0) outcome = OggOutcome::BadBlock;
    if (got <= 0) break;
    if (!append(block, static_cast<size_t>(got))) {
      outcome = OggOutcome::TooLong;
      break;
    }
  }
  ov_clear(&vorbis);
  return outcome;
}
}  // namespace

void decodeOggFile(const char* path, uint8_t* destination, int32_t capacity, int32_t& byteCount,
                   int32_t& sampleRate, ALenum& format) {
  byteCount = 0;
  const auto append = [&](const char* block, size_t size) {
    if (size > static_cast<size_t>(capacity - byteCount)) return false;
    std::memcpy(destination + byteCount, block, size);
    byteCount += static_cast<int32_t>(size);
    return true;
  };
  switch (decodeOggBlocks(path, append, sampleRate, format)) {
    case OggOutcome::Decoded:
      return;
    case OggOutcome::NoFile:
      haltWithStopText(0, StopOggOpen, path);
    case OggOutcome::NoStream:
      haltWithStopText(0, StopOggStream, path);
    case OggOutcome::TooManyChannels:
      haltWithStopText(0, StopOggChannels, path);
    case OggOutcome::BadBlock:
      haltWithStopText(0, StopOggDecode, path);
    case OggOutcome::TooLong:
    default:
      haltWithStopText(0, StopOggTooLong, path);
  }
}

bool tryDecodeOggFile(const char* path, std::vector<uint8_t>& bytes, int32_t& sampleRate, ALenum& format) {
  bytes.clear();
  const auto append = [&](const char* block, size_t size) {
    if (bytes.size() + size > static_cast<size_t>(DecodeBufferBytes)) return false;
    bytes.insert(bytes.end(), block, block + size);
    return true;
  };
  return decodeOggBlocks(path, append, sampleRate, format) == OggOutcome::Decoded;
}
