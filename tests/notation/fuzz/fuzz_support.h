// What the fuzz targets share: a halt that returns to the target instead of ending the process, and
// the input written as a lesson file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Thrown by the fuzz build's haltWithStop: a refused file is a correct outcome, not a finding.
struct FuzzHalt {
  int32_t stopNumber;
};

// A folder of this process below the system's temporary folder, ending in "/".
const std::string& fuzzFolder();
// Writes the bytes as name inside fuzzFolder() (folders in name are made) and returns its path.
std::string writeFuzzInput(const std::string& name, const uint8_t* data, size_t size);

// Runs step; a halt inside it ends the step. true when it ran to its end.
template <typename Step>
bool runUntilHalt(Step step) {
  try {
    step();
    return true;
  } catch (const FuzzHalt&) {
    return false;
  }
}
