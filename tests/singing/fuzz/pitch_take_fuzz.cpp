// Fuzz target of the pitch command's take reader: the input is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/pitch/pitch_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const PitchCommandTake take = parseTakeBytes(bytes);
  // A take is never longer than the file that holds it.
  if (take.samples.size() * 2 > size) __builtin_trap();
  return 0;
}
