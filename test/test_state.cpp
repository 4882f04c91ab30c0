// Definitions of the Pelmora Test's state, and the reset of a run.
#include "test/test_state.h"

#include "grid/model/distance_bar.h"
#include "grid/model/grid_areas.h"
#include "notation/lesson_loading.h"
#include "test/pelmora_test_logic.h"

int32_t StartingGridSensitivity = 1;
uint8_t IdentifyGridDistance = 0;
uint8_t ShowGridPosition = 0;
uint8_t EqualTemperedCenter = 0;
int32_t FixedNote = 0;
int32_t OctaveMask = 7;

int32_t lessonprogress = Preparation;
std::string LessonProgressName;
int32_t NextTestStep = 1;
FrameClock TestFrameClock = {0, 0};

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
int32_t GridPointerState = PointerNone;
int32_t BarPointerState = PointerNone;

TargetBatchRecord TargetBatch = {TargetBlockSize, {}, {}, {}};
int32_t AnswerCount = 0;
int32_t LastResponseTime = 0;
int32_t MaximumResponsTime = 0;
int32_t BlockGridSensitivity = 0;
uint8_t StopRequest = 0;

int32_t TestPhase = 0;
int32_t PreviousTestPhase = 0;
uint8_t ExercisePrepared = 0;
int32_t ToneFrames = 0;
double ToneFrequency = 0.0;
int32_t AnswerStartTime = 0;
int32_t AnswerTimeStamp = 0;
int32_t AnswerControl = NoAnswerControl;
int32_t ReleasedArea = 1;
int32_t ReleasedPoint = 0;
int32_t AnswerFrame = 0;
int32_t HoverFillKind = 0;
int32_t HoveredPoint = 0;
int32_t ExpectedPoint = 0;

std::string ReferenceNoteName;
std::string ReferenceCentsText;
int32_t ReferenceNoteIndex = 0;
int32_t ReferenceHalfStepArea = 0;

std::string TestClipNames[TestClipCount];
ALuint TestClipBuffers[TestClipBufferCount] = {};
uint8_t TestClipsLoaded = 0;

TestResultRecord TestResult = {{0, 0.0}, {0, 0.0}};
int32_t TestRunScore = 0;
uint8_t HundredthTrainingDayReached = 0;

void resetTestRun(int32_t lesson) {
  // Nothing of the run before may be reported for this one, nor shown: the pointer may have left the grid
  // straight onto "Quit", which keeps its record, and its area would show as hovered.
  GridPointer.inside = 0;
  BarPointer.inside = 0;
  GridPointerState = PointerNone;
  BarPointerState = PointerNone;
  HoveredPoint = NoDistancePoint;
  AnswerArea = NoArea;
  ExercisePrepared = 0;
  TargetBatch.index = TargetBlockSize;  // the first question builds a block
  AnswerCount = 0;
  LastResponseTime = 0;
  MaximumResponsTime = 0;
  // A quit during the preparation reads it: no block of this run is booked.
  BlockGridSensitivity = 0;
  if (lesson == PelmoraTestLesson) {
    NoOfExercisesToDo = questionsForStart(StartingGridSensitivity, NoOfExercisesToDo);
    NoOfAllowedErrors = 1;
    StopRequest = 0;
  } else {
    NoOfExercisesToDo = OtherLessonQuestions;
  }
  TestResult = {{0, 0.0}, {0, 0.0}};
  TestRunScore = 0;
  HundredthTrainingDayReached = 0;
}

void endTestRun() { NoOfAllowedErrors = 1; }
