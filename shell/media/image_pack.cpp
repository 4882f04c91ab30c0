// The picture-pack reader: blocks, size fields and zlib streams, without any GL call.
#include "shell/media/image_pack.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "shell/halt.h"

FILE* PackFile = nullptr;
uint8_t PackBlock[PackBlockBytes];
int32_t PackBlockPos = 0;
uint8_t PackStreamBuffer[PackStreamCapacity];
uint8_t PackPixelBuffer[PackPixelCapacity];

namespace {
// Stop numbers of the reader.
constexpr int32_t StopPackName = 4252;
constexpr int32_t StopPackOpen = 4253;
constexpr int32_t StopPackFirstBlock = 4254;
constexpr int32_t StopPackMagic = 4261;  // + the index of the first wrong letter, 4261..4266
constexpr int32_t StopPackImageBlock = 4269;
constexpr int32_t StopPackFieldInBlock = 4270;
constexpr int32_t StopPackFieldBeforeSplit = 4271;
constexpr int32_t StopPackFieldAfterSplit = 4272;
constexpr int32_t StopPackFieldSplitBlock = 4273;
constexpr int32_t StopPackWholeBlock = 4274;
constexpr int32_t StopPackStreamEndBlock = 4275;
constexpr int32_t StopPackFieldNoDigit = 4276;
constexpr int32_t StopPackStreamNegative = 4277;
constexpr int32_t StopPackStreamTooLong = 4278;
constexpr int32_t StopPackInflateFailed = 4279;
constexpr int32_t StopPackInflateSize = 4280;
// The size-field halts say where the field lay by their stop number and carry this hint.
constexpr int32_t SizeFieldErrorHint = 1;
constexpr int32_t DecimalBase = 10;

// One reader of a pack: the program's one open pack (PackFile, PackBlock, PackBlockPos, streams into
// PackStreamBuffer), whose faults halt, or a reader of a thread's own, whose fault ends its reading and is
// kept, so that the program halts with it on the main thread.
struct PackReader {
  FILE*& file;
  uint8_t* block;
  int32_t& pos;
  std::string& name;
  bool keepsFault;
};

// The program's open pack: its name, which the format does not hold, for the halts' log lines.
struct PackReaderState {
  std::string name;
};
PackReaderState Reader;
PackReader MainReader = {PackFile, PackBlock, PackBlockPos, Reader.name, false};

// A fault found by a reader that keeps it: thrown to the reading's entry, which keeps it.
struct FoundPackFault {
  int32_t errorHint;
  int32_t stopNumber;
  std::string reason;
};

// Every halt of the reader names the pack in its log line, and the system's reason where there is one.
[[noreturn]] void haltOnPack(const PackReader& reader, int32_t errorHint, int32_t stopNumber,
                             const std::string& reason = "") {
  if (reader.keepsFault) throw FoundPackFault{errorHint, stopNumber, reason};
  haltWithStopText(errorHint, stopNumber, platform::fileWithFault(reader.name, reason));
}

// Reads one whole block into destination; a short block counts as a failed read.
void readPackBlock(const PackReader& reader, uint8_t* destination, int32_t stopNumber) {
  if (reader.file != nullptr &&
      std::fread(destination, 1, PackBlockBytes, reader.file) == static_cast<size_t>(PackBlockBytes)) {
    return;
  }
  haltOnPack(reader, 0, stopNumber,
             reader.file != nullptr && std::ferror(reader.file) ? platform::systemErrorText(errno) : "");
}

// Takes count characters of the size field from the block into value; blanks are skipped.
void takeFieldCharacters(const PackReader& reader, int32_t count, int32_t stopNumber, int64_t& value,
                         int32_t& digits) {
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t c = reader.block[reader.pos++];
    if (c == ' ') continue;
    if (c < '0' || c > '9') haltOnPack(reader, SizeFieldErrorHint, stopNumber);
    value = value * DecimalBase + (c - '0');
    ++digits;
  }
}

// The 8-character size field at the reading position. A field that reaches the block's last byte is read
// through the split path, which reads the next block at once.
int64_t readSizeField(const PackReader& reader) {
  int64_t value = 0;
  int32_t digits = 0;
  if (reader.pos + PackSizeFieldBytes < PackBlockBytes) {
    takeFieldCharacters(reader, PackSizeFieldBytes, StopPackFieldInBlock, value, digits);
  } else {
    const int32_t before = PackBlockBytes - reader.pos;
    takeFieldCharacters(reader, before, StopPackFieldBeforeSplit, value, digits);
    readPackBlock(reader, reader.block, StopPackFieldSplitBlock);
    reader.pos = 0;
    takeFieldCharacters(reader, PackSizeFieldBytes - before, StopPackFieldAfterSplit, value, digits);
  }
  if (digits == 0) haltOnPack(reader, SizeFieldErrorHint, StopPackFieldNoDigit);
  return value;
}

// Copies the stream of length bytes into stream; whole blocks in its middle go there directly.
void copyStream(const PackReader& reader, uint8_t* stream, int32_t length) {
  const int32_t left = PackBlockBytes - reader.pos;
  if (length <= left) {
    std::memcpy(stream, reader.block + reader.pos, length);
    reader.pos += length;
    if (reader.pos == PackBlockBytes) reader.pos = 0;
    return;
  }
  std::memcpy(stream, reader.block + reader.pos, left);
  int32_t offset = left;
  int32_t remaining = length - left;
  while (remaining >= PackBlockBytes) {
    readPackBlock(reader, stream + offset, StopPackWholeBlock);
    offset += PackBlockBytes;
    remaining -= PackBlockBytes;
  }
  reader.pos = 0;
  if (remaining == 0) return;
  readPackBlock(reader, reader.block, StopPackStreamEndBlock);
  std::memcpy(stream + offset, reader.block, remaining);
  reader.pos = remaining;
}

void openPack(const PackReader& reader) {
  // A longer name would be cut to another file's name.
  if (reader.name.size() > static_cast<size_t>(PackNameCapacity)) haltOnPack(reader, 0, StopPackName);
  std::string reason;
  reader.file = platform::openRegularStream(platform::resolvePath(reader.name), reason);
  if (reader.file == nullptr) haltOnPack(reader, 0, StopPackOpen, reason);
  readPackBlock(reader, reader.block, StopPackFirstBlock);
  for (int32_t i = 0; i < PackMagicBytes; ++i) {
    if (reader.block[i] != static_cast<uint8_t>(PackMagic[i])) haltOnPack(reader, 0, StopPackMagic + i);
  }
  reader.pos = PackMagicBytes;
}

// The next image's size field, checked; returns the length of the stream that follows it.
int32_t readStreamLength(const PackReader& reader, int32_t width, int32_t height) {
  if (reader.pos == 0) readPackBlock(reader, reader.block, StopPackImageBlock);
  const int64_t pixels = static_cast<int64_t>(width) * height;
  const int64_t length = readSizeField(reader) - pixels;
  if (length < 0) haltOnPack(reader, 0, StopPackStreamNegative);
  if (length > PackStreamCapacity) haltOnPack(reader, 0, StopPackStreamTooLong);
  return static_cast<int32_t>(length);
}

// Inflates a stream of a width x height picture into its bytes; 0, or the stop number of its fault. A stream
// that makes more than the picture's bytes is followed on, uncounted, up to PackPixelCapacity bytes in all:
// within them it is a picture of another size, beyond them one that does not inflate.
int32_t inflateStream(const uint8_t* stream, int32_t length, int32_t width, int32_t height, uint8_t* pixels) {
  constexpr size_t SpillBytes = 16384;
  const int64_t bytes = static_cast<int64_t>(width) * height * PackPixelBytes;
  z_stream z = {};
  if (inflateInit(&z) != Z_OK) return StopPackInflateFailed;
  z.next_in = const_cast<uint8_t*>(stream);
  z.avail_in = static_cast<uInt>(length);
  z.next_out = pixels;
  z.avail_out = static_cast<uInt>(bytes);
  int status = inflate(&z, Z_FINISH);
  int64_t made = bytes - z.avail_out;
  uint8_t spill[SpillBytes];
  while ((status == Z_OK || status == Z_BUF_ERROR) && z.avail_out == 0 && made < PackPixelCapacity) {
    z.next_out = spill;
    z.avail_out = static_cast<uInt>(std::min<int64_t>(SpillBytes, PackPixelCapacity - made));
    const uInt room = z.avail_out;
    status = inflate(&z, Z_FINISH);
    made += room - z.avail_out;
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return StopPackInflateFailed;
  return made == bytes ? 0 : StopPackInflateSize;
}
}  // namespace

void openImagePack(const char* path) {
  Reader.name = path;
  openPack(MainReader);
}

namespace {
// The next image's size field and stream, into PackStreamBuffer; returns the stream's length.
int32_t readPackedStream(int32_t width, int32_t height) {
  const int32_t length = readStreamLength(MainReader, width, height);
  copyStream(MainReader, PackStreamBuffer, length);
  return length;
}
}  // namespace

void skipPackedImage(int32_t width, int32_t height) { readPackedStream(width, height); }

void readPackedImage(int32_t width, int32_t height) {
  const int32_t length = readPackedStream(width, height);
  const int32_t stop = inflateStream(PackStreamBuffer, length, width, height, PackPixelBuffer);
  if (stop != 0) haltOnPack(MainReader, 0, stop);
}

PackFault readPackStreams(const std::string& path, const std::vector<PackPictureOrder>& pictures,
                          std::vector<std::vector<uint8_t>>& streams,
                          const std::function<void(int32_t picture)>& streamRead) {
  std::string name = path;
  FILE* file = nullptr;
  std::vector<uint8_t> block(PackBlockBytes);
  int32_t pos = 0;
  const PackReader reader = {file, block.data(), pos, name, true};
  PackFault fault;
  streams.assign(pictures.size(), {});
  try {
    openPack(reader);
    for (size_t i = 0; i < pictures.size(); ++i) {
      fault.picture = static_cast<int32_t>(i);
      const int32_t length = readStreamLength(reader, pictures[i].width, pictures[i].height);
      std::vector<uint8_t> stream(static_cast<size_t>(length));
      copyStream(reader, stream.data(), length);
      if (pictures[i].keep) streams[i] = std::move(stream);
      streamRead(static_cast<int32_t>(i));
    }
    fault.picture = -1;
  } catch (const FoundPackFault& found) {
    fault.errorHint = found.errorHint;
    fault.stopNumber = found.stopNumber;
    fault.reason = found.reason;
  }
  if (file != nullptr) std::fclose(file);
  return fault;
}

int32_t inflatePackStream(const std::vector<uint8_t>& stream, int32_t width, int32_t height, uint8_t* pixels) {
  return inflateStream(stream.data(), static_cast<int32_t>(stream.size()), width, height, pixels);
}

void haltOnPackFault(const PackFault& fault, const std::string& path) {
  haltWithStopText(fault.errorHint, fault.stopNumber, platform::fileWithFault(path, fault.reason));
}

void closeImagePack() {
  if (PackFile == nullptr) return;
  FILE* file = PackFile;
  PackFile = nullptr;
  std::fclose(file);
}
