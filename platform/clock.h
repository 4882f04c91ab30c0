// Clocks of the program on Linux: the millisecond tick, the short sleep and the local calendar day.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock; wraps like a 32-bit tick count.
uint32_t tickCountMs();
// Milliseconds of the same monotonic clock, unwrapped (what other processes read as CLOCK_MONOTONIC).
int64_t monotonicMs();

// Sleeps for the given milliseconds (the capture poll sleeps 1 ms).
void sleepMs(int milliseconds);

// Days from 30 December 1899 to the given civil date (1 January 1900 is 2).
double dateSerial(int year, int month, int day);

// Today's local calendar date as days since 30 December 1899, a whole number.
double localDateSerial();

}  // namespace platform
