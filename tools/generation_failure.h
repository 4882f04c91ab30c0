// How the data generator gives up: one line on standard error and a non-zero exit, never a half-told story.
#pragma once

#include <string_view>

// Exit code of a failed generation; the data folder is then incomplete and must not be used.
inline constexpr int GenerationFailedExitCode = 1;

// Prints "pelmora-data: <where>: <detail>" and ends the process.
[[noreturn]] void failGeneration(std::string_view where, std::string_view detail);
