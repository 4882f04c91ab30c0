// Ogg Vorbis clips decoded whole through libvorbisfile, over a read-only file stream.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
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

// Where a decode writes: a fixed area of capacity bytes, or, without one, samples sized from the stream's
// stated length and grown past it (at most capacity bytes either way).
struct OggSink {
  uint8_t* destination;
  int32_t capacity;
  std::vector<uint8_t>* samples;
};

// Opens the file and its Vorbis stream and checks its channels: 0 with the stream open (cleared by the
// caller), or the stop number of the fault with nothing left open.
int32_t openOggStream(const char* path, OggVorbis_File& vorbis) {
  std::string fault;
  FILE* stream = platform::openRegularStream(platform::resolvePath(path), fault);
  if (stream == nullptr) return StopOggOpen;
  if (ov_open_callbacks(stream, &vorbis, nullptr, 0, FileStreamCallbacks) != 0) {
    // A failed open leaves the stream to its opener.
    std::fclose(stream);
    return StopOggStream;
  }
  const vorbis_info* info = ov_info(&vorbis, -1);
  // More channels would play as stereo at the wrong speed.
  if (info == nullptr || info->channels > StereoChannels) {
    ov_clear(&vorbis);
    return StopOggChannels;
  }
  return 0;
}

// Decodes the whole file into sink; 0, or the stop number of the fault. The stream's rate and format come
// back once the file is open. Halts nothing and touches no shared state: any thread may call it.
int32_t decodeOggBlocks(const char* path, OggSink sink, int32_t& byteCount, int32_t& sampleRate, ALenum& format) {
  byteCount = 0;
  OggVorbis_File vorbis;
  if (const int32_t stop = openOggStream(path, vorbis); stop != 0) return stop;
  const vorbis_info* info = ov_info(&vorbis, -1);
  format = info->channels == MonoChannels ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  sampleRate = static_cast<int32_t>(info->rate);
  if (sink.samples != nullptr) {
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    const int64_t expected = frames > 0 ? frames * info->channels * OggWordBytes : 0;
    sink.samples->resize(static_cast<size_t>(std::min<int64_t>(expected, sink.capacity)));
  }

  int32_t stop = 0;
  char block[OggBlockBytes];
  int section = 0;
  for (;;) {
    const long got = ov_read(&vorbis, block, OggBlockBytes, OggLittleEndian, OggWordBytes, OggSigned, &section);
    if (got < 0) stop = StopOggDecode;
    if (got <= 0) break;
    if (got > sink.capacity - byteCount) {
      stop = StopOggTooLong;
      break;
    }
    uint8_t* destination = sink.destination;
    if (sink.samples != nullptr) {
      // A stream longer than its stated length grows its samples.
      if (sink.samples->size() < static_cast<size_t>(byteCount + got)) sink.samples->resize(byteCount + got);
      destination = sink.samples->data();
    }
    std::memcpy(destination + byteCount, block, static_cast<size_t>(got));
    byteCount += static_cast<int32_t>(got);
  }
  ov_clear(&vorbis);
  if (sink.samples != nullptr) sink.samples->resize(static_cast<size_t>(byteCount));
  return stop;
}
}  // namespace

int32_t checkOggClip(const char* path) {
  OggVorbis_File vorbis;
  const int32_t stop = openOggStream(path, vorbis);
  if (stop == 0) ov_clear(&vorbis);
  return stop;
}

// A fault keeps only its stop number: a file that could not be opened is tried again here, so that the line
// says why.
void haltOnOggFault(int32_t stopNumber, const char* path) {
  std::string fault;
  if (stopNumber == StopOggOpen) {
    FILE* stream = platform::openRegularStream(platform::resolvePath(path), fault);
    if (stream != nullptr) std::fclose(stream);
  }
  haltWithStopText(0, stopNumber, platform::fileWithFault(path, fault));
}

void decodeOggFile(const char* path, uint8_t* destination, int32_t capacity, int32_t& byteCount,
                   int32_t& sampleRate, ALenum& format) {
  const int32_t stop = decodeOggBlocks(path, {destination, capacity, nullptr}, byteCount, sampleRate, format);
  if (stop != 0) haltOnOggFault(stop, path);
}

int32_t decodeOggClip(const char* path, std::vector<uint8_t>& samples, int32_t& sampleRate, ALenum& format) {
  int32_t byteCount = 0;
  return decodeOggBlocks(path, {nullptr, DecodeBufferBytes, &samples}, byteCount, sampleRate, format);
}
