// Small utilities.
#include "shell/utilities.h"

#include <cstring>

#include "shell/globals.h"

int32_t randomBelow(int32_t n) {
  if (n < 0) n += 1;
  const int64_t draw = static_cast<int64_t>(static_cast<uint32_t>(RandomGenerator()));
  // Arithmetic shift of the signed product: floor(draw * n / 2^32).
  return static_cast<int32_t>((draw * n) >> 32);
}

double parseDecimalText(std::string_view text) {
  double value = 0.0;
  bool afterPoint = false;
  // The place behind the point grows by ten per character; a double does not overflow where 32 bits would.
  double place = 1.0;
  for (const char c : text) {
    if (afterPoint) place *= 10.0;
    if (c == '.') {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      const int digit = c - '0';
      if (afterPoint) {
        value += digit / place;
      } else {
        value = value * 10.0 + digit;
      }
    }
  }
  return value;
}

uint32_t swapBytes32(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0x0000ff00u) | ((value << 8) & 0x00ff0000u) | (value << 24);
}

void copyMemory(void* destination, const void* source, int32_t count) {
  if (count <= 0) return;
  std::memmove(destination, source, static_cast<size_t>(count));
}
