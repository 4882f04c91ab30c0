// The one numbering of grid areas over all sensitivities: each area's sensitivity, note, cents offset,
// octave rows and its stand-ins at sensitivities 7 and 9.
#pragma once

#include <cstdint>

// Compared as unsigned everywhere, so that a value negative as a signed number lies above every range.
using GridArea = uint32_t;

inline constexpr GridArea AreaBelowGrid = 0;  // a pitch below the sensitivity's range (distance answers only)
inline constexpr GridArea NoArea = 1;         // nothing under the pointer, or a time-out
inline constexpr GridArea AreaAboveGrid = 1136;
inline constexpr GridArea FirstGridArea = 2;
inline constexpr GridArea LastGridArea = 1135;

constexpr bool isGridArea(GridArea area) { return area >= FirstGridArea && area <= LastGridArea; }
constexpr bool isSentinelArea(GridArea area) {
  return area == AreaBelowGrid || area == NoArea || area == AreaAboveGrid;
}

// The numbers at which one grid sensitivity's areas stand. Up to four areas share a note; the offsets
// of one such group are listed in order (unused slots 0).
inline constexpr int32_t MaxAreasPerNote = 4;
struct AreaRange {
  GridArea first;
  GridArea last;
  int32_t areasPerOctave;   // moving an area by one octave adds or subtracts this
  int32_t areasPerNote;     // areas sharing one note: 1 at 1..5, 2 at 6, 3 at 7 and 9..12, 4 at 8
  int32_t halfStepsPerNote; // half-steps between neighbouring notes of the range: 12, 6, 3, 2, 1, then 1
  int32_t offsetCents[MaxAreasPerNote];
};

// The range of a sensitivity 1..12; any other value gets an empty range (first and last 0, no areas).
const AreaRange& gridAreaRange(int32_t sensitivity);
// The sensitivity whose range holds the area, 0 for 0, 1, 1136 and anything above.
int32_t sensitivityOfArea(GridArea area);

struct AreaPitch {
  int32_t noteIndex;    // 3 (C2) .. 51 (C6)
  int32_t centsOffset;  // from the note: 0, +-7, +-12, +-16, +-20, +-25, +-33, +-50
};
// Note and offset of an area 2..1135; {0, 0} for any other number.
AreaPitch areaPitch(GridArea area);

// Octave rows 0 (C2..C3, the lowest) to 3 (C5..C6) in which an area is drawn; an area on an inner C
// lies in two.
struct AreaRows {
  int32_t lowest;
  int32_t highest;  // equal to lowest for an area of one row
};
inline constexpr int32_t GridRowCount = 4;
// Rows of an area 2..1135; {-1, -1} for any other number.
AreaRows areaRows(GridArea area);

// An OctaveMask (0..15) selects octave rows, bit 3 the lowest row (0, C2..C3) down to bit 0 the highest (3,
// C5..C6). These two are the one reading and the one writing of that layout, for every folder that keeps a mask.
constexpr int32_t octaveRowBit(int32_t row) { return 1 << (GridRowCount - 1 - row); }
// Whether the mask selects row 0..3; false for any other row.
constexpr bool octaveRowSelected(int32_t octaveMask, int32_t row) {
  return row >= 0 && row < GridRowCount && (octaveMask & octaveRowBit(row)) != 0;
}

// Sensitivities 9 to 12 share the layout of sensitivity 7 (three areas per half-step, 147 areas).
// The stand-ins are computed signed and give NoArea for any area outside 9..12's ranges.
inline constexpr int32_t ThirdsLayoutSensitivity = 7;
inline constexpr int32_t FirstFineSensitivity = 9;
// a - 147 x s + 979: the sensitivity-7 area in whose cell an area of 9..12 is drawn and counted.
GridArea sensitivity7Counterpart(GridArea area);
// a - 147 x (s - 9): the sensitivity-9 area in whose cell the distance test draws an area of 9..12.
GridArea sensitivity9Counterpart(GridArea area);
// The other direction, as the target pickers need it: b + 147 x s - 979 for a sensitivity-7 area b and a
// sensitivity 9..12; NoArea for any other pair.
GridArea areaOfSensitivity7Counterpart(GridArea area7, int32_t sensitivity);
