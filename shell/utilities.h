// Small utilities shared by the subsystems: random draws, decimal text, byte order, memory copy.
#pragma once

#include <cstdint>
#include <string_view>

// A random integer 0..n-1 from the program's generator: the 32-bit draw times n, shifted right by 32.
// 0 for n = 0; for a negative n the result lies in n+1..0.
int32_t randomBelow(int32_t n);

// The number written in a text of decimal digits and at most one point; every other character is skipped
// (but still shifts the place behind the point). No sign, no exponent.
double parseDecimalText(std::string_view text);

// The value with its four bytes in reverse order.
uint32_t swapBytes32(uint32_t value);

// Copies count bytes; the areas may overlap. A count of 0 or less copies nothing.
void copyMemory(void* destination, const void* source, int32_t count);
