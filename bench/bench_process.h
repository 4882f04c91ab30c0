// What a benchmark reads of its own process: its memory, and a run of itself again under another command.
#pragma once

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

// A memory figure of this process in MB from its status file: field "VmRSS:" (resident now) or "VmHWM:"
// (the resident peak); 0 when the field is missing.
inline double statusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
  }
  return 0.0;
}

// Runs this program again, with its arguments, as the last words of command (which exec finds on the
// path); returns only when the exec fails.
inline void execSelfUnder(std::vector<std::string> command) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return;
  command.push_back(self);
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  bool first = true;
  for (std::string argument; std::getline(cmdline, argument, '\0'); first = false) {
    if (!first) command.push_back(argument);
  }
  std::vector<char*> words;
  for (std::string& word : command) words.push_back(word.data());
  words.push_back(nullptr);
  execvp(words[0], words.data());
}
