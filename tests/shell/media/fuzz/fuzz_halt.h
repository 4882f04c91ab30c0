// What the fuzz targets' halt throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

struct FuzzHalt {
  int32_t stopNumber;
};

// The input as a file of this process's own, since the readers open files by name.
inline std::string writeFuzzFile(const char* suffix, const uint8_t* data, size_t size, size_t paddedSize) {
  const char* folder = std::getenv("TMPDIR");
  const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/pelmora-fuzz-" +
                           std::to_string(getpid()) + suffix;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return path;
  std::fwrite(data, 1, size, file);
  for (size_t i = size; i < paddedSize; ++i) std::fputc(0, file);
  std::fclose(file);
  return path;
}
