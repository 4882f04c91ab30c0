// Fuzz target of the RIFF/WAVE reader: the input is the file.
#include <cstddef>
#include <cstdint>

#include "fuzz_halt.h"
#include "shell/media/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = writeFuzzFile(".wav", data, size, size);
  try {
    readWavFile(path.c_str());
  } catch (const FuzzHalt&) {
  }
  std::remove(path.c_str());
  return 0;
}
