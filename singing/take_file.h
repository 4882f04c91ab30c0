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

struct TakeFileRead {
  TakeFileStatus status;
  int32_t sampleCount;  // whole samples read; a last odd byte is no sample
};

// Reads up to capacity samples of the file at path into destination from its start; the rest of destination
// keeps what it held.
TakeFileRead readTakeFile(const std::string& path, int16_t* destination, int32_t capacity);
