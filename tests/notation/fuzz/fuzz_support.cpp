// The fuzz build's halt and input files.
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "shell/halt.h"

// Both halts throw FuzzHalt with the stop number so runUntilHalt returns to the target instead of
// ending the process; the hint and text are dropped.
void haltWithStop(int32_t /*errorHint*/, int32_t stopNumber) { throw FuzzHalt{stopNumber}; }
void haltWithStopText(int32_t /*errorHint*/, int32_t stopNumber, std::string_view /*text*/) {
  throw FuzzHalt{stopNumber};
}

namespace {
std::filesystem::path processFolder() {
  // The process id keeps parallel fuzz processes out of each other's files.
  return std::filesystem::temp_directory_path() / ("pelmora-fuzz-" + std::to_string(getpid()));
}
}  // namespace

const std::string& fuzzFolder() {
  // Built once per process; later calls return the same path.
  static const std::string folder = [] {
    std::filesystem::create_directories(processFolder());
    // The folder goes with the process.
    std::atexit([] { std::filesystem::remove_all(processFolder()); });
    return processFolder().string() + "/";
  }();
  return folder;
}

std::string writeFuzzInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = fuzzFolder() + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* file = std::fopen(path.c_str(), "wb");
  // Failing to write the input aborts, since the target could not read what the fuzzer gave; zero
  // bytes skip fwrite and leave an empty file.
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}
