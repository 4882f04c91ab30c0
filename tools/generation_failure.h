// How the data generator gives up: one line on standard error and a non-zero exit, never a half-told story.
#pragma once

#include <string>
#include <string_view>

// Exit code of a failed generation; the data folder is then incomplete and must not be used.
inline constexpr int GenerationFailedExitCode = 1;

// Prints "pelmora-data: <detail>", removes the work folder given below and ends the process. The first thread
// to fail is the one heard; any other that fails meanwhile waits for the end. The detail says what failed in
// the words of the one who runs the generator: a folder, a file, the system's reason.
[[noreturn]] void failGeneration(std::string_view detail);
// A fault of the generator itself (a table that does not add up, a value out of range): the routine is named,
// "pelmora-data: <where>: <detail>", for its developer.
[[noreturn]] void failGeneration(std::string_view where, std::string_view detail);

// The work folder that a failure takes away on its way out (empty: none), so that no half-made folder of
// megabytes waits beside the data folder for the next run.
void removeOnGenerationFailure(const std::string& folder);

// Ctrl-C, SIGTERM, SIGHUP and SIGQUIT take the work folder away as a failure does, then end the process by
// that signal. Output that can no longer be written (a reader of the progress that went away, as `| head`
// does) does not end the process. Call before the process starts any thread or child: they inherit the signals
// blocked, and one thread of its own takes them.
void handleGenerationSignals();
