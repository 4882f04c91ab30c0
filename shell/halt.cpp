// Fatal halt and the debug log.
#include "shell/halt.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {
struct DebugLogState {
  FILE* file = nullptr;  // open for the whole run once start-up has created it
};
DebugLogState DebugLog;

constexpr char HaltLinePrefix[] = "Corvellan: strange situation detected stopNumber=";
constexpr char HaltHintField[] = " errorHint=";
constexpr char LogLineEnd[] = "\r\n";
constexpr int StopModulus = 250;
}  // namespace

void openDebugLog(const std::string& path) {
  if (path.empty() || path.size() >= PATH_MAX) std::exit(LogNameFailedExitCode);
  DebugLog.file = std::fopen(path.c_str(), "wb");
  if (DebugLog.file == nullptr) std::exit(LogCreateFailedExitCode);
}

bool debugLogIsOpen() { return DebugLog.file != nullptr; }

void closeDebugLog() {
  if (DebugLog.file == nullptr) return;
  FILE* file = DebugLog.file;
  DebugLog.file = nullptr;
  if (std::fclose(file) != 0) std::_Exit(LogWriteFailedExitCode);
}

void writeDebugLogLine(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (DebugLog.file == nullptr) return;
  const bool written = std::fwrite(text.data(), 1, text.size(), DebugLog.file) == text.size() &&
                       std::fputs(LogLineEnd, DebugLog.file) >= 0 && std::fflush(DebugLog.file) == 0;
  if (!written) std::_Exit(LogWriteFailedExitCode);
}

std::string haltLine(int32_t errorHint, int32_t stopNumber) {
  return HaltLinePrefix + std::to_string(stopNumber) + HaltHintField + std::to_string(errorHint);
}

std::string haltLine(int32_t errorHint, int32_t stopNumber, std::string_view text) {
  std::string line = haltLine(errorHint, stopNumber);
  line += ' ';
  line += text;
  return line;
}

int haltExitCode(int32_t stopNumber) {
  if (stopNumber == 0) return 0;
  const int code = stopNumber % StopModulus;
  return code == 0 ? 1 : code;
}

[[noreturn]] static void endWithLine(int32_t stopNumber, const std::string& line) {
  writeDebugLogLine(line);
  closeDebugLog();
  std::exit(haltExitCode(stopNumber));
}

void haltWithStop(int32_t errorHint, int32_t stopNumber) {
  if (stopNumber == 0) std::exit(0);
  endWithLine(stopNumber, haltLine(errorHint, stopNumber));
}

void haltWithStopText(int32_t errorHint, int32_t stopNumber, std::string_view text) {
  if (stopNumber == 0) std::exit(0);
  endWithLine(stopNumber, haltLine(errorHint, stopNumber, text));
}
