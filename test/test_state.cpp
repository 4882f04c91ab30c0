// Definitions of the Pelmora Test's shared state.
#include "test/test_state.h"

int32_t StartingGridSensitivity = 1;
uint8_t IdentifyGridDistance = 0;
uint8_t ShowGridPosition = 0;
uint8_t EqualTemperedCenter = 0;
int32_t FixedNote = 0;
int32_t OctaveMask = 7;

int32_t TestGridSensitivity = 1;
int32_t PitchShiftMode = 2;
uint8_t DistanceTest = 0;
int32_t CurrentTarget = 1;
int32_t PreviousTarget = 1;
int32_t AnswerArea = 1;
int32_t NoOfExercisesToDo = 0;
int32_t NoOfAllowedErrors = 0;
PointerRecord GridPointer = {0, 0, 0};
PointerRecord BarPointer = {0, 0, 0};

TestResultRecord TestResult = {{0, 0.0}, {0, 0.0}};
int32_t TestRunScore = 0;
