// Fatal halt and the debug log.
#include "shell/halt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace {
struct DebugLogState {
  FILE* file = nullptr;  // open for the whole run once start-up has created it
  std::string path;      // for the line that says it cannot be written
};
DebugLogState DebugLog;

constexpr char HaltLinePrefix[] = "Corvellan: strange situation detected stopNumber=";
constexpr char HaltHintField[] = " errorHint=";
constexpr char LogLineEnd[] = "\r\n";
constexpr int StopModulus = 250;
constexpr char EarlyEndPrefix[] = "Pelmora-Test: ";
constexpr char LogExtension[] = ".txt";
constexpr char PreviousLogExtension[] = ".previous.txt";
constexpr mode_t LogMode = 0600;

// A name the system cannot take is a log that cannot be named; any other fault one that cannot be created.
[[noreturn]] void endOnLogFault(const std::string& what, const std::string& path, int errorNumber) {
  const int exitCode = errorNumber == ENAMETOOLONG ? LogNameFailedExitCode : LogCreateFailedExitCode;
  endBeforeLog(exitCode, what + platform::fileWithFault(path, platform::systemErrorText(errorNumber)));
}
// The log itself can no longer take the line: standard error says why, and the process ends at once.
[[noreturn]] void endOnLogWriteFault(int errorNumber) {
  const std::string reason = platform::fileWithFault(DebugLog.path, platform::systemErrorText(errorNumber));
  std::fprintf(stderr, "%scannot write the log %s\n", EarlyEndPrefix, reason.c_str());
  std::_Exit(LogWriteFailedExitCode);
}
}  // namespace

void endBeforeLog(int exitCode, std::string_view reason) {
  std::fprintf(stderr, "%s%.*s\n", EarlyEndPrefix, static_cast<int>(reason.size()), reason.data());
  std::exit(exitCode);
}

std::string previousLogPath(const std::string& path) {
  const size_t extension = path.size() - std::min(path.size(), std::strlen(LogExtension));
  if (path.compare(extension, std::string::npos, LogExtension) != 0) return path + PreviousLogExtension;
  return path.substr(0, extension) + PreviousLogExtension;
}

void openDebugLog(const std::string& path) {
  if (path.empty()) endBeforeLog(LogNameFailedExitCode, "the log has no name");
  if (path.size() >= PATH_MAX) endOnLogFault("cannot name the log ", path, ENAMETOOLONG);
  // The move takes a symbolic link named like the log as it is, never the file it leads to.
  const std::string previous = previousLogPath(path);
  if (std::rename(path.c_str(), previous.c_str()) != 0 && errno != ENOENT) {
    endOnLogFault("cannot keep the last log as ", previous, errno);
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, LogMode);
  if (fd < 0) endOnLogFault("cannot create the log ", path, errno);
  // The umask may have taken the user's own bits.
  if (fchmod(fd, LogMode) != 0) endOnLogFault("cannot create the log ", path, errno);
  DebugLog.file = fdopen(fd, "wb");
  if (DebugLog.file == nullptr) endOnLogFault("cannot create the log ", path, errno);
  DebugLog.path = path;
}

bool debugLogIsOpen() { return DebugLog.file != nullptr; }

void closeDebugLog() {
  if (DebugLog.file == nullptr) return;
  FILE* file = DebugLog.file;
  DebugLog.file = nullptr;
  if (std::fclose(file) != 0) endOnLogWriteFault(errno);
}

void writeDebugLogLine(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (DebugLog.file == nullptr) return;
  const bool written = std::fwrite(text.data(), 1, text.size(), DebugLog.file) == text.size() &&
                       std::fputs(LogLineEnd, DebugLog.file) >= 0 && std::fflush(DebugLog.file) == 0;
  if (!written) endOnLogWriteFault(errno);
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
