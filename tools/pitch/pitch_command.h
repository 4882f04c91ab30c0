// pelmora-pitch: the program's own pitch analysis of a take file, printed block by block, for tuning the
// detector and for comparing it with others.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A take read from a file: mono 16-bit samples at 44,100 Hz, at most as many as the analysis takes (300 s).
struct PitchCommandTake {
  std::vector<int16_t> samples;
  std::string error;    // empty when the file was read
  std::string warning;  // what was read although the file is not as it says, empty when it is
  bool longer = false;  // the file holds more samples than were read
};

// A RIFF/WAVE file of 16-bit mono PCM at 44,100 Hz; a file that begins with "RIFF" and is no such file is an
// error. Any other file is the raw recording format.
PitchCommandTake parseTakeBytes(const std::vector<uint8_t>& bytes);
// The same from the regular file at path; anything else (a folder, a FIFO, a device) is refused unread.
PitchCommandTake readTakeForPitch(const std::string& path);

// Runs the command: 0 done, 1 a file it cannot read, 2 a wrong call.
int runPitchCommand(int argc, const char* const* argv, FILE* out, FILE* err);
