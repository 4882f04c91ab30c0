// State of the introduction that other subsystems read: the inputs of its demonstrated grid.
#pragma once

#include <cstdint>

#include "shell/pointer_record.h"

// --- the introduction instance's inputs of the grid engine -------------------------------------
extern int32_t DemoGridSensitivity;    // 1..12
extern int32_t DemoTestedPosition;     // the tested area, 1 for none
extern int32_t DemoReferencePosition;  // the reference area, 1 for none
extern int32_t DemoPitchShiftMode;     // 0..4, 2 meaning no shift
extern uint8_t DemoDistanceTest;       // the demonstrated answers are on the distance bar
extern int32_t DemoQuestionsLeft;
extern int32_t DemoAllowedErrors;
extern PointerRecord DemoBarPointer;   // x and y stay 0; the flag is only ever cleared
