// The fatal halt: every failed check of the program ends here, with one line in the log "debug.txt".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Exit codes of start-up when the log itself cannot be opened (no line can be written then).
inline constexpr int LogNameFailedExitCode = 7;
inline constexpr int LogCreateFailedExitCode = 8;
// Exit code when a write to the log or its closing fails: the runtime's code for a failed disk write.
inline constexpr int LogWriteFailedExitCode = 101;

// Keeps the log of the last start as previousLogPath(path), then creates the log at path anew: empty, readable
// and writable by the user alone whatever the umask, and never through a symbolic link. On failure ends the
// program with LogNameFailedExitCode (no name, or a name too long) or LogCreateFailedExitCode, saying why.
void openDebugLog(const std::string& path);
// "debug.previous.txt" beside "debug.txt": the log of the start before.
std::string previousLogPath(const std::string& path);
// Closes the log; a no-op when it is not open.
void closeDebugLog();
bool debugLogIsOpen();
// Appends one line (with the log's CR LF line end) before a halt; used by drawers that add a line of their own.
void writeDebugLogLine(std::string_view text);

// Ends the program before its log is open: "Pelmora-Test: " and the reason on standard error, then exitCode.
[[noreturn]] void endBeforeLog(int exitCode, std::string_view reason);

// The line a halt writes, without its line end.
std::string haltLine(int32_t errorHint, int32_t stopNumber);
std::string haltLine(int32_t errorHint, int32_t stopNumber, std::string_view text);
// Exit code of a halt: the stop number modulo 250 (truncated), 1 when that is 0, and 0 for stop 0.
int haltExitCode(int32_t stopNumber);

// Stop number 0 is the normal end: exit code 0, nothing written (its callers close the log first).
// Any other stop number writes its line to the log and to standard error, closes the log and exits.
[[noreturn]] void haltWithStop(int32_t errorHint, int32_t stopNumber);
[[noreturn]] void haltWithStopText(int32_t errorHint, int32_t stopNumber, std::string_view text);
