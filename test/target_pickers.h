// The target pickers of the Pelmora Test: one area of a grid sensitivity in a half-row of the grid, drawn for
// the slots of a block of ten or anywhere in the selected octave rows.
#pragma once

#include <cstdint>

// A half-row: 2r the left half of octave row r (C up to F), 2r + 1 its right half (F# up to B, with the
// upper C where the row above is not selected); NoHalfRow when no row is selected.
inline constexpr int32_t HalfRowCount = 8;
inline constexpr int32_t NoHalfRow = 8;
inline constexpr int32_t SlotPickCount = 8;   // one per half-row
inline constexpr int32_t LevelPickCount = 2;  // anywhere in the selected rows

// Stop numbers: a level pick with no row selected halts with LevelPickStopBase + S, a slot pick with
// SlotPickStopBase + 8 b + S - 1; sensitivities 9..12 halt as 7 does.
inline constexpr int32_t LevelPickStopBase = 18523;
inline constexpr int32_t SlotPickStopBase = 18532;
// A new check: a sensitivity outside 1..12, a half-row outside 0..7 or a slot outside 0..7.
inline constexpr int32_t PickerArgumentStop = 18748;

// The areas a half-row holds at a sensitivity 1..8: first..last, both inclusive.
struct HalfRowAreas {
  int32_t first;
  int32_t last;
};
// Pure: the half-row's areas; the mask decides whether a right half holds its row's upper C group.
HalfRowAreas halfRowAreas(int32_t sensitivity, int32_t halfRow, int32_t octaveMask);

// A selected half-row drawn at random, every half of every selected row alike; NoHalfRow for mask 0.
int32_t pickTargetRow(int32_t octaveMask);
// An area of half-row h (0..7) at sensitivity L (1..8), every one alike.
int32_t pickHalfRowTarget(int32_t sensitivity, int32_t halfRow, int32_t octaveMask);
// An area of sensitivity S (1..12) in a half-row drawn among the selected rows.
int32_t pickLevelTarget(int32_t sensitivity, int32_t octaveMask);
// The target of slot b (0..7): its own half-row when that row is selected, else a level pick.
int32_t pickSlotTarget(int32_t slot, int32_t sensitivity, int32_t octaveMask);
