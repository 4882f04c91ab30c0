// State of the Pelmora Test that other subsystems read or write: its options, its grid inputs, its results.
#pragma once

#include <cstdint>

#include "shell/pointer_record.h"

struct TestResultPair {
  int32_t gridSensitivity;     // 0 while no block of ten has been completed
  double maximumResponsTime;   // seconds
};
struct TestResultRecord {
  TestResultPair passed;  // the last completed block of ten
  TestResultPair failed;  // the block in progress
};

// --- options, written by the lesson choice's "Start Test" ---------------------------------------
extern int32_t StartingGridSensitivity;  // 1..12, copied into TestGridSensitivity when a run begins
extern uint8_t IdentifyGridDistance;
extern uint8_t ShowGridPosition;
extern uint8_t EqualTemperedCenter;
extern int32_t FixedNote;
extern int32_t OctaveMask;  // the grid's octave rows, bit 3 the lowest

// --- reset per run: the exercise instance's inputs of the grid engine --------------------------
extern int32_t TestGridSensitivity;  // the current grid sensitivity 1..12
extern int32_t PitchShiftMode;       // 0..4, 2 meaning no shift
extern uint8_t DistanceTest;         // answers are given on the distance bar
extern int32_t CurrentTarget;        // the tested area
extern int32_t PreviousTarget;       // the previous target, the distance bar's reference
extern int32_t AnswerArea;           // the area under the pointer while answering
extern int32_t NoOfExercisesToDo;    // questions left
extern int32_t NoOfAllowedErrors;    // errors left
extern PointerRecord GridPointer;    // the pointer over the grid
extern PointerRecord BarPointer;     // the pointer over the distance bar

// --- handed to the score overview --------------------------------------------------------------
extern TestResultRecord TestResult;
extern int32_t TestRunScore;
