// The binding record through which one copy of the grid engine serves the screen that drives it.
#pragma once

#include <cstdint>

#include "shell/pointer_record.h"

// What distancePointToArea does with a point that is not one of the sensitivity's points.
enum class ForeignBarPoint : uint8_t {
  HaltAtCoarse,  // halt at sensitivities 1 to 5, lay the point off as it is at 6 to 12
  NoArea,        // the result is 0 and the pitch-shift mode stays
};

// The stop numbers of the engine are the introduction's; the exercise instance halts 11,500 higher.
inline constexpr int32_t IntroductionStopOffset = 0;
inline constexpr int32_t ExerciseStopOffset = 11500;

// Inputs point at variables owned by the driving screen; the engine reads them when it runs and
// writes only the pitch-shift mode (from a distance answer at sensitivities 9 to 12).
struct GridInstance {
  // --- inputs, owned by the screen ---
  int32_t* gridSensitivity;  // read by the painters
  int32_t* pitchShiftMode;   // 0..4, 2 no shift
  PointerRecord* barPointer; // read by hitTestDistanceBar
  int32_t* testedArea;       // read by distancePointToArea
  int32_t* referenceArea;    // read by the distance-point painter at sensitivities 10 to 12
  uint8_t* distanceTest;     // read by the area painter
  int32_t* questionsLeft;    // the "Notes To Do" box
  int32_t* allowedErrors;    // the "Allowed Errors" box
  // --- constants in which the copies differ ---
  int32_t stopOffset;        // added to every stop number of the engine
  int32_t barBandBottom;     // the distance bar's click band, y in window pixels from the bottom, inclusive
  int32_t barBandTop;
  int32_t barDrawShiftY;     // added to every y of the distance bar's drawing
  int32_t gridIconDepth;     // depth of the grid icons' drawing
  ForeignBarPoint foreignBarPoint;
};

// PitchShiftMode: how far an answered area's tone is moved toward the point clicked on the distance bar.
enum PitchShiftModeValue : int32_t {
  ShiftDownLarger = 0,  // two steps at sensitivity 10, one at 11 and 12
  ShiftDownStep = 1,    // one step of the area's sensitivity
  NoPitchShift = 2,     // also what every value outside 0..4 means
  ShiftUpStep = 3,
  ShiftUpLarger = 4,
};
