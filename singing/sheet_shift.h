// The song sheet's page turn: the view stands still while the now line walks right; once the line is a page
// width past the view's start a band rises under the staff, then the view slides left by the page width in
// the same time while the band shrinks back.
//   phase     lasts       offset (0..width)                     the view
//   idle                  0                                     still
//   rising    duration    grows with the clock                  still
//   falling   duration    shrinks with the clock                start = start time - offset
#pragma once

#include <cstdint>

// A page: the song time that spans 700 pixels of the sheet.
inline constexpr double SheetPageWidthPixels = 700.0;
inline constexpr double SheetShiftPhaseParts = 5.0;  // each phase lasts a fifth of the page's time

// Width and duration from SheetScrollSpeed, offset 0, both flags clear. A sheet that does not move (speed 0 or
// less) has pages too long to turn.
void resetSheetShift();
// Starts a shift at clock time c when none runs and c is a page width past the view's start.
void startSheetShiftAt(int32_t c);
// Advances a running shift to clock time c; in the falling phase the view and FirstVisibleNote follow.
void stepSheetShiftAt(int32_t c);
// The replay's own steps, on CaptureClock.
void startSheetShift();
void stepSheetShift();
