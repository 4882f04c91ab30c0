// The picture-pack reader: blocks, size fields and zlib streams, without any GL call.
#include "shell/media/image_pack.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <string>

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

// State the format does not name: the open pack's name, for the halts' log lines.
struct PackReaderState {
  std::string name;
};
PackReaderState Reader;

// Every halt of the reader names the pack in its log line, and the system's reason where there is one.
[[noreturn]] void haltOnPack(int32_t errorHint, int32_t stopNumber, const std::string& fault = "") {
  haltWithStopText(errorHint, stopNumber, platform::fileWithFault(Reader.name, fault));
}

// Reads one whole block into destination; a short block counts as a failed read.
void readPackBlock(uint8_t* destination, int32_t stopNumber) {
  if (PackFile != nullptr &&
      std::fread(destination, 1, PackBlockBytes, PackFile) == static_cast<size_t>(PackBlockBytes)) {
    return;
  }
  haltOnPack(0, stopNumber, PackFile != nullptr && std::ferror(PackFile) ? platform::systemErrorText(errno) : "");
}

// Takes count characters of the size field from PackBlock into value; blanks are skipped.
void takeFieldCharacters(int32_t count, int32_t stopNumber, int64_t& value, int32_t& digits) {
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t c = PackBlock[PackBlockPos++];
    if (c == ' ') continue;
    if (c < '0' || c > '9') haltOnPack(SizeFieldErrorHint, stopNumber);
    value = value * DecimalBase + (c - '0');
    ++digits;
  }
}

// The 8-character size field at PackBlockPos. A field that reaches the block's last byte is read
// through the split path, which reads the next block at once.
int64_t readSizeField() {
  int64_t value = 0;
  int32_t digits = 0;
  if (PackBlockPos + PackSizeFieldBytes < PackBlockBytes) {
    takeFieldCharacters(PackSizeFieldBytes, StopPackFieldInBlock, value, digits);
  } else {
    const int32_t before = PackBlockBytes - PackBlockPos;
    takeFieldCharacters(before, StopPackFieldBeforeSplit, value, digits);
    readPackBlock(PackBlock, StopPackFieldSplitBlock);
    PackBlockPos = 0;
    takeFieldCharacters(PackSizeFieldBytes - before, StopPackFieldAfterSplit, value, digits);
  }
  if (digits == 0) haltOnPack(SizeFieldErrorHint, StopPackFieldNoDigit);
  return value;
}

// Copies the stream of length bytes into PackStreamBuffer; whole blocks in its middle go there directly.
void copyStream(int32_t length) {
  const int32_t left = PackBlockBytes - PackBlockPos;
  if (length <= left) {
    std::memcpy(PackStreamBuffer, PackBlock + PackBlockPos, length);
    PackBlockPos += length;
    if (PackBlockPos == PackBlockBytes) PackBlockPos = 0;
    return;
  }
  std::memcpy(PackStreamBuffer, PackBlock + PackBlockPos, left);
  int32_t offset = left;
  int32_t remaining = length - left;
  while (remaining >= PackBlockBytes) {
    readPackBlock(PackStreamBuffer + offset, StopPackWholeBlock);
    offset += PackBlockBytes;
    remaining -= PackBlockBytes;
  }
  PackBlockPos = 0;
  if (remaining == 0) return;
  readPackBlock(PackBlock, StopPackStreamEndBlock);
  std::memcpy(PackStreamBuffer + offset, PackBlock, remaining);
  PackBlockPos = remaining;
}
}  // namespace

void openImagePack(const char* path) {
  Reader.name = path;
  // A longer name would be cut to another file's name.
  if (Reader.name.size() > static_cast<size_t>(PackNameCapacity)) haltOnPack(0, StopPackName);
  std::string fault;
  PackFile = platform::openRegularStream(platform::resolvePath(Reader.name), fault);
  if (PackFile == nullptr) haltOnPack(0, StopPackOpen, fault);
  readPackBlock(PackBlock, StopPackFirstBlock);
  for (int32_t i = 0; i < PackMagicBytes; ++i) {
    if (PackBlock[i] != static_cast<uint8_t>(PackMagic[i])) haltOnPack(0, StopPackMagic + i);
  }
  PackBlockPos = PackMagicBytes;
}

namespace {
// The next image's size field and stream, into PackStreamBuffer; returns the stream's length.
int32_t readPackedStream(int32_t width, int32_t height) {
  if (PackBlockPos == 0) readPackBlock(PackBlock, StopPackImageBlock);
  const int64_t pixels = static_cast<int64_t>(width) * height;
  const int64_t length = readSizeField() - pixels;
  if (length < 0) haltOnPack(0, StopPackStreamNegative);
  if (length > PackStreamCapacity) haltOnPack(0, StopPackStreamTooLong);
  copyStream(static_cast<int32_t>(length));
  return static_cast<int32_t>(length);
}
}  // namespace

void skipPackedImage(int32_t width, int32_t height) { readPackedStream(width, height); }

void readPackedImage(int32_t width, int32_t height) {
  const int64_t pixels = static_cast<int64_t>(width) * height;
  const int32_t length = readPackedStream(width, height);
  uLongf inflated = PackPixelCapacity;
  if (uncompress(PackPixelBuffer, &inflated, PackStreamBuffer, static_cast<uLong>(length)) != Z_OK) {
    haltOnPack(0, StopPackInflateFailed);
  }
  if (static_cast<int64_t>(inflated) != pixels * PackPixelBytes) haltOnPack(0, StopPackInflateSize);
}

void closeImagePack() {
  if (PackFile == nullptr) return;
  FILE* file = PackFile;
  PackFile = nullptr;
  std::fclose(file);
}
