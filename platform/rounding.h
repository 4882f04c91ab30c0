// Rounding as the program's arithmetic needs it: to nearest, halves to even, in extended precision.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace platform {

// v rounded to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4). Never std::round, which
// rounds halves away from zero.
inline int64_t roundHalfEven(long double v) {
  // The default rounding mode is to nearest-even; fix it here in case a library changed it.
  const int saved = std::fegetround();
  if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const long double r = nearbyintl(v);
  if (saved != FE_TONEAREST) std::fesetround(saved);
  // Out-of-range values saturate instead of being undefined; NaN reads as 0.
  if (std::isnan(r)) return 0;
  if (r >= 9223372036854775807.0L) return INT64_MAX;
  if (r <= -9223372036854775808.0L) return INT64_MIN;
  return static_cast<int64_t>(r);
}

// The same, for a value that must fit the program's 32-bit integers.
inline int32_t roundHalfEven32(long double v) { return static_cast<int32_t>(roundHalfEven(v)); }

}  // namespace platform
