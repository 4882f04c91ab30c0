// Monotonic tick, sleep and the local date as a day count.
#include "platform/clock.h"

#include <ctime>

namespace platform {

int64_t monotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Whole seconds become milliseconds and the nanoseconds are truncated to whole milliseconds, so
  // 5 s and 999,999,999 ns give 5999.
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Keeping only the low 32 bits makes the tick wrap to 0 every 2^32 ms, about 49.7 days.
uint32_t tickCountMs() { return static_cast<uint32_t>(monotonicMs()); }

void sleepMs(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // When a signal interrupts nanosleep, it writes the time still left into wait, so each pass
  // sleeps only the remainder instead of the full length.
  while (nanosleep(&wait, &wait) != 0) {
  }
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
static long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

double dateSerial(int year, int month, int day) {
  static const long long epoch = daysFromCivil(1899, 12, 30);
  return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - epoch);
}

double localDateSerial() {
  const time_t now = time(nullptr);
  tm local;
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the added 1900 and 1.
  return dateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace platform
