// Definitions of the introduction's shared state.
#include "intro/demo_state.h"

int32_t DemoGridSensitivity = 1;
int32_t DemoTestedPosition = 1;
int32_t DemoReferencePosition = 1;
int32_t DemoPitchShiftMode = 2;
uint8_t DemoDistanceTest = 0;
int32_t DemoQuestionsLeft = 0;
int32_t DemoAllowedErrors = 0;
PointerRecord DemoBarPointer = {0, 0, 0};
