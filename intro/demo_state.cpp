// Definitions of the introduction's shared state.
#include "intro/demo_state.h"

// The grid inputs start at the header's "none" values: sensitivity 1, positions 1 for no tested or
// reference area, and shift mode 2 for no pitch shift.
int32_t DemoGridSensitivity = 1;
int32_t DemoTestedPosition = 1;
int32_t DemoReferencePosition = 1;
int32_t DemoPitchShiftMode = 2;
uint8_t DemoDistanceTest = 0;
int32_t DemoQuestionsLeft = 0;
int32_t DemoAllowedErrors = 0;
PointerRecord DemoBarPointer = {0, 0, 0};

// Everything about the demonstrated question starts at zero except DemoAnswerArea, which starts at
// 1, the same value a time-out writes.
int32_t DemoSavedSensitivity = 0;
int32_t DemoAnswerArea = 1;
uint8_t DemoAddDistance = 0;
int32_t DemoPreviousPhase = 0;
int32_t DemoQuestionFrames = 0;
int32_t DemoQuestionStart = 0;
int32_t DemoAnswerStamp = 0;
int32_t DemoAnswerTime = 0;
int32_t DemoAnswerFrames = 0;
int32_t DemoAnswerCount = 0;
uint8_t DemoGridPointerInside = 0;
int32_t DemoGridPointerState = 0;
uint8_t DemoBarPointerInside = 0;
int32_t DemoBarPointerState = 0;
int32_t DemoDistancePoint = 0;
int32_t DemoExpectedPoint = 0;
double DemoToneFrequency = 0.0;
