// Constant tables of the grid: the grid sensitivities with their cents and names, note names and frequencies.
#pragma once

#include <cstdint>

// --- grid sensitivities ----------------------------------------------------------------------
// Levels 1 (one area per octave) to 12 (7 cents); 0 and 13 name test results only.
inline constexpr int32_t NoGridSensitivity = 0;
inline constexpr int32_t CoarsestGridSensitivity = 1;
inline constexpr int32_t FinestGridSensitivity = 12;
inline constexpr int32_t PassedAll = 13;
inline constexpr int32_t GridSensitivityTableCount = 14;  // indices 0..13

constexpr bool isGridSensitivity(int32_t sensitivity) {
  return sensitivity >= CoarsestGridSensitivity && sensitivity <= FinestGridSensitivity;
}

extern const int32_t GridSensitivityCents[GridSensitivityTableCount];
extern const char* const GridSensitivityNames[GridSensitivityTableCount];

// --- notes -----------------------------------------------------------------------------------
// NoteIndex k is k half-steps above A1 (55 Hz); the grid uses C2 (3) to C6 (51).
inline constexpr int32_t NoteTableCount = 75;  // A1 .. B7
inline constexpr int32_t GridLowestNote = 3;   // C2
inline constexpr int32_t GridHighestNote = 51; // C6

// "A1" .. "B7", sharps only; the octave number rises at every C.
extern const char* const NoteNameTable[NoteTableCount];
// 55 x 2^(k/12) Hz as stored: six significant digits up to C7 (63), one decimal above it.
extern const double NoteFrequencyTable[NoteTableCount];
