// The recording file: a take as headerless signed 16-bit little-endian mono samples at 44,100 Hz.
#pragma once

#include <cstdint>
#include <string>

enum class TakeFileStatus {
  Read,
  CannotOpen,  // missing, not readable, or no regular file (a folder, a FIFO, a device)
  ReadFailed,
  CloseFailed,
};

// What tells a recording file from another in its place, or from itself changed since: samples read from it are
// its take while all four stay.
struct TakeFileIdentity {
  uint64_t device, inode;
  int64_t size;
  int64_t modifiedSeconds, modifiedNanoseconds;
  bool operator==(const TakeFileIdentity&) const = default;
};

struct TakeFileRead {
  TakeFileStatus status;
  int32_t sampleCount;        // whole samples read; a last odd byte is no sample
  TakeFileIdentity identity;  // of the file read, when status is Read
};

// Reads up to capacity samples of the file at path into destination from its start; the rest of destination
// keeps what it held.
TakeFileRead readTakeFile(const std::string& path, int16_t* destination, int32_t capacity);
// The identity of the file at path now; false when there is none (missing, or no regular file).
bool takeFileIdentity(const std::string& path, TakeFileIdentity& identity);
