// Fuzz target of the picture-pack reader: the input's first three bytes choose the image size, the
// number of images and whether the file is padded to whole blocks; the rest is the pack file.
#include <cstddef>
#include <cstdint>

#include "fuzz_halt.h"
#include "shell/media/image_pack.h"

namespace {
constexpr size_t ChoiceBytes = 3;
constexpr int32_t MaxSide = 64;
constexpr int32_t MaxImages = 4;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < ChoiceBytes) return 0;
  const int32_t width = data[0] % MaxSide + 1;
  const int32_t height = data[1] % MaxSide + 1;
  const int32_t images = data[2] % MaxImages + 1;
  const bool padded = (data[2] & 0x80) == 0;
  const size_t fileSize = size - ChoiceBytes;
  const size_t paddedSize = padded ? (fileSize + PackBlockBytes - 1) / PackBlockBytes * PackBlockBytes : fileSize;
  const std::string path = writeFuzzFile(".pack", data + ChoiceBytes, fileSize, paddedSize);
  try {
    openImagePack(path.c_str());
    for (int32_t i = 0; i < images; ++i) readPackedImage(width, height);
  } catch (const FuzzHalt&) {
  }
  closeImagePack();
  std::remove(path.c_str());
  return 0;
}
