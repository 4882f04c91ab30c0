// The benchmark command's short check (PELMORA_BENCH_QUICK set, as the test command runs it): every
// benchmark runs once, briefly, to show that it still runs; its figures are no measurement.
#pragma once

#include <cstdint>
#include <cstdlib>

inline bool benchQuick() { return std::getenv("PELMORA_BENCH_QUICK") != nullptr; }
// A benchmark's least running time in seconds, or almost none in the short check.
inline double minSecondsOf(double seconds) { return benchQuick() ? 0.001 : seconds; }
// A benchmark's fixed number of iterations, or one in the short check.
inline int64_t iterationsOf(int64_t iterations) { return benchQuick() ? 1 : iterations; }
