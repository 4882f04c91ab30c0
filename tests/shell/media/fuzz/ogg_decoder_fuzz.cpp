// Fuzz target of the Ogg Vorbis decoding path: the input is the clip file, decoded whole into a buffer of
// the sound bank's size as the program does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_halt.h"
#include "shell/media/sound_engine.h"

namespace {
constexpr int32_t DecodeCapacity = 4 << 20;  // bytes of decoded samples a clip may give here
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> decoded(DecodeCapacity);
  const std::string path = writeFuzzFile(".ogg", data, size, size);
  int32_t byteCount = 0;
  int32_t sampleRate = 0;
  ALenum format = 0;
  try {
    decodeOggFile(path.c_str(), decoded.data(), DecodeCapacity, byteCount, sampleRate, format);
  } catch (const FuzzHalt&) {
  }
  std::remove(path.c_str());
  return 0;
}
