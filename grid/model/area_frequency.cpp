// Frequency of a grid area's tone, moved by the pitch shift of a distance answer.
#include "grid/model/area_frequency.h"

#include <cmath>
#include <iterator>

#include "grid/model/grid_tables.h"
#include "shell/halt.h"

namespace {

// The introduction's stop numbers; the instance adds its offset.
constexpr int32_t AreaAboveRangeStop = 7020;
constexpr int32_t LargerShiftDownStop = 7021;
constexpr int32_t LargerShiftUpStop = 7022;

constexpr long double CentsPerOctave = 1200.0L;

// Cents of the pitch shift by the sensitivity whose range holds the area; 0 means no such shift.
struct ShiftCents {
  int32_t step;    // modes 1 and 3
  int32_t larger;  // modes 0 and 4; none below sensitivity 10
};
constexpr ShiftCents ShiftCentsBySensitivity[] = {
    {0, 0},    // no sensitivity
    {0, 0},    // 1
    {0, 0},    // 2
    {0, 0},    // 3
    {0, 0},    // 4
    {0, 0},    // 5
    {0, 0},    // 6
    {0, 0},    // 7
    {0, 0},    // 8
    {20, 0},   // 9
    {16, 32},  // 10: the larger shift is two steps
    {12, 12},  // 11: one step, as modes 1 and 3
    {7, 7},    // 12
};
static_assert(std::size(ShiftCentsBySensitivity) == FinestGridSensitivity + 1);

// 2^(cents/1200), formed in extended precision.
long double centsFactor(int32_t cents) { return powl(2.0L, static_cast<long double>(cents) / CentsPerOctave); }

// frequency moved by cents (either sign), in extended precision and rounded to a double.
double moveByCents(long double frequency, int32_t cents) {
  if (cents == 0) return static_cast<double>(frequency);
  if (cents > 0) return static_cast<double>(frequency * centsFactor(cents));
  return static_cast<double>(frequency / centsFactor(-cents));
}

}  // namespace

double getAreaFrequency(const GridInstance& grid, GridArea area) {
  return getAreaFrequencyInMode(grid, area, *grid.pitchShiftMode);
}

double getAreaFrequencyInMode(const GridInstance& grid, GridArea area, int32_t mode) {
  if (area > AreaAboveGrid) haltWithStop(0, grid.stopOffset + AreaAboveRangeStop);
  // No tone under any mode: an answer below or above the grid can arrive with mode 0 or 4 still set.
  if (isSentinelArea(area)) return 0.0;

  const AreaPitch pitch = areaPitch(area);
  const double base = moveByCents(NoteFrequencyTable[pitch.noteIndex], pitch.centsOffset);
  const ShiftCents shift = ShiftCentsBySensitivity[sensitivityOfArea(area)];
  switch (mode) {
    case ShiftDownLarger:
      if (shift.larger == 0) haltWithStop(0, grid.stopOffset + LargerShiftDownStop);
      return moveByCents(base, -shift.larger);
    case ShiftDownStep:
      return moveByCents(base, -shift.step);
    case ShiftUpStep:
      return moveByCents(base, shift.step);
    case ShiftUpLarger:
      if (shift.larger == 0) haltWithStop(0, grid.stopOffset + LargerShiftUpStop);
      return moveByCents(base, shift.larger);
    case NoPitchShift:
    default:  // every value outside 0..4 leaves the tone where it is
      return base;
  }
}
