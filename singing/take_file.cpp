// Reading a recording file.
#include "singing/take_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>

// The samples go from the file into memory as they are.
static_assert(std::endian::native == std::endian::little);

// Opened without waiting, so that a FIFO in the take's place is refused rather than waited on for ever.
TakeFileRead readTakeFile(const std::string& path, int16_t* destination, int32_t capacity) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {TakeFileStatus::CannotOpen, 0};
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return {TakeFileStatus::CannotOpen, 0};
  }
  FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return {TakeFileStatus::CannotOpen, 0};
  }
  const int32_t samples = static_cast<int32_t>(std::min<int64_t>(info.st_size / 2, capacity));
  const size_t bytes = static_cast<size_t>(samples) * 2;
  const bool read = std::fread(destination, 1, bytes, file) == bytes;
  if (std::fclose(file) != 0) return {TakeFileStatus::CloseFailed, 0};
  if (!read) return {TakeFileStatus::ReadFailed, 0};
  return {TakeFileStatus::Read, samples};
}
