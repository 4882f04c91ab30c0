// The password scrambler: XOR with the 17-character key; the same routine scrambles and unscrambles.
#pragma once

#include <string>
#include <string_view>

// PasswordScrambleKey is a build setting (see settings.h); texts may hold any byte, 0 included.
inline constexpr size_t PasswordScrambleKeyLength = 17;

// The text of the same length, each byte XOR the key character at its position (the key restarts
// for every call and repeats every 17 bytes).
std::string scramblePassword(std::string_view text);
