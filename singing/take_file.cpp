// Reading a recording file.
#include "singing/take_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include "platform/files.h"

// The samples go from the file into memory as they are.
static_assert(std::endian::native == std::endian::little);

namespace {
// Packs device, inode, size and modification time, to the nanosecond, into the identity; st_mtim
// is the POSIX nanosecond modification time.
TakeFileIdentity identityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
          static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec)};
}
}  // namespace

TakeFileRead readTakeFile(const std::string& path, int16_t* destination, int32_t capacity) {
  std::string fault;
  FILE* file = platform::openRegularStream(path, fault);
  struct stat info;
  // info is filled only once the open has succeeded.
  if (file == nullptr) return {TakeFileStatus::CannotOpen, 0, {}};
  if (fstat(fileno(file), &info) != 0) {
    std::fclose(file);
    return {TakeFileStatus::CannotOpen, 0, {}};
  }
  // Whole samples, capped at capacity: the last odd byte is dropped by the division. A 10001-byte
  // file gives 5000 samples with capacity 8000, but only 4000 with capacity 4000.
  const int32_t samples = static_cast<int32_t>(std::min<int64_t>(info.st_size / 2, capacity));
  const size_t bytes = static_cast<size_t>(samples) * 2;
  // A short read is only noted here, so the file is still closed before any result is returned.
  const bool read = std::fread(destination, 1, bytes, file) == bytes;
  // A failed close outranks a short read; neither result reports a sample count.
  if (std::fclose(file) != 0) return {TakeFileStatus::CloseFailed, 0, {}};
  if (!read) return {TakeFileStatus::ReadFailed, 0, {}};
  // The identity comes from the fstat of the opened stream, taken before reading, so it describes
  // the file whose samples were read.
  return {TakeFileStatus::Read, samples, identityOf(info)};
}

// stat, as the reading's open, follows a symbolic link to its file.
bool takeFileIdentity(const std::string& path, TakeFileIdentity& identity) {
  struct stat info;
  // stat follows symbolic links; anything but a regular file gives false and leaves identity
  // untouched.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  identity = identityOf(info);
  return true;
}
