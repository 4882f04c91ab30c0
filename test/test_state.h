// State of the Pelmora Test: its options, its grid inputs, its state machine, the question being asked, its
// counters and the results that other subsystems read.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>

#include "shell/frame_clock.h"
#include "shell/pointer_record.h"
#include "test/test_media.h"

struct TestResultPair {
  int32_t gridSensitivity;     // 0 while no block of ten has been completed
  double maximumResponsTime;   // seconds
};
struct TestResultRecord {
  TestResultPair passed;  // the last completed block of ten
  TestResultPair failed;  // the block in progress
};

// lessonprogress: the states of the machine.
enum TestProgressValue : int32_t {
  Preparation = 0,
  WaitInitialisation = 1,
  Welcome = 2,           // named, has no step
  PrepareExercise = 3,
  SoundReferenceA4 = 4,
  GetExerciseAnswer = 5,
  ExerciseFeedback = 6,
  TestStatistics = 7,    // "statistics"
  TestFinish = 10,       // "finish": has a step, never entered
};

// The state code of a pointer record.
enum PointerStateCode : int32_t {
  PointerNone = 0,
  PointerResting = 1,    // over the band with no button held
  PointerPressed = 2,    // a button held or pressed over the band
  PointerReleased = 4,   // a button released over the band: the answer
};

// Which control the answering release was made on.
enum AnswerControl : int32_t {
  NoAnswerControl = 0,
  GridControl = 1,
  BarControl = 2,
};

inline constexpr int32_t TargetBlockSize = 10;
inline constexpr int32_t TargetSlotPicks = 8;
inline constexpr int32_t TargetLevelPicks = 2;
inline constexpr int32_t LessonProgressNameCapacity = 250;
inline constexpr int32_t TestClipBufferCount = 4;   // the first two hold the clips

// The block of ten targets; index 10 makes the next question build a new block.
struct TargetBatchRecord {
  int32_t index;                             // 1..10, the position asked last
  int32_t slotPicks[TargetSlotPicks];
  int32_t levelPicks[TargetLevelPicks];
  int32_t positions[TargetBlockSize];        // position p at [p - 1]; 1 marks a free position while shuffling
};

// --- options, written by the lesson choice's "Start Test" ---------------------------------------
extern int32_t StartingGridSensitivity;  // 1..12, copied into TestGridSensitivity when a run begins
extern uint8_t IdentifyGridDistance;
extern uint8_t ShowGridPosition;
extern uint8_t EqualTemperedCenter;
extern int32_t FixedNote;                // 74 equal reference; 3, 15, 27, 39 fixed C2..C5
extern int32_t OctaveMask;               // the grid's octave rows: read with octaveRowSelected (grid_areas.h)

// --- the state machine; shared with the introduction's machine ----------------------------------
extern int32_t lessonprogress;
extern std::string LessonProgressName;   // the state's name, rewritten every frame
extern int32_t NextTestStep;             // 1..6, what advanceTestStep does next
extern FrameClock TestFrameClock;

// --- reset per run (resetTestRun): the exercise instance's inputs of the grid engine ------------
// Each reference and question sets the targets and the pitch shift. The sensitivity is taken at the end of
// waitInitialisation and DistanceTest set at the end of the preparation: until then the pointer's band (the
// bar's, or the grid's, wider at 8) is the one of the run before.
extern int32_t TestGridSensitivity;  // the current grid sensitivity 1..12; StartingGridSensitivity at the start
extern int32_t PitchShiftMode;       // 0..4, 2 meaning no shift
extern uint8_t DistanceTest;         // answers are given on the distance bar; set with IdentifyGridDistance
extern int32_t CurrentTarget;        // the tested area; during the reference page the reference
extern int32_t PreviousTarget;       // the previous target, the moving reference
extern int32_t AnswerArea;           // the area under the pointer while answering, then the answer
extern int32_t NoOfExercisesToDo;    // questions left
extern int32_t NoOfAllowedErrors;    // errors left
extern PointerRecord GridPointer;    // the pointer over the grid
extern PointerRecord BarPointer;     // the pointer over the distance bar
extern int32_t GridPointerState;     // PointerStateCode of GridPointer
extern int32_t BarPointerState;      // PointerStateCode of BarPointer

// --- reset per run (resetTestRun): counters ------------------------------------------------------------------
extern TargetBatchRecord TargetBatch;
extern int32_t AnswerCount;           // answers given; every tenth completes a block
extern int32_t LastResponseTime;      // ms of the current answer, 6000 after a time-out
extern int32_t MaximumResponsTime;    // ms, the longest of the run
extern int32_t BlockGridSensitivity;  // of the last completed block, 0 until one is complete
extern uint8_t StopRequest;           // Quit during a question: the run ends after its feedback

// --- reset per question -------------------------------------------------------------------------------
extern int32_t TestPhase;            // 0 before the answer window, 1..4 in it, 5 during the feedback
extern int32_t PreviousTestPhase;
extern uint8_t ExercisePrepared;     // the question's one-time work is done
extern int32_t ToneFrames;           // frames since the target tone started
extern double ToneFrequency;         // Hz last given to voice 1
extern int32_t AnswerStartTime;      // elapsed ms at the start of the target tone
extern int32_t AnswerTimeStamp;      // elapsed ms of the answering release; 0 none
extern int32_t AnswerControl;        // what the answering release was made on
extern int32_t ReleasedArea;         // the grid area under the pointer at that release
extern int32_t ReleasedPoint;        // the distance-bar point under the pointer at that release
extern int32_t AnswerFrame;          // TestFrameClock when the answer or time-out was taken
extern int32_t HoverFillKind;        // fill of the area under the pointer, from its state code
extern int32_t HoveredPoint;         // the distance-bar point under the pointer, 0 none
extern int32_t ExpectedPoint;        // the point that designates CurrentTarget from PreviousTarget

// --- the reference of a block --------------------------------------------------------------------------
extern std::string ReferenceNoteName;   // "A4"
extern std::string ReferenceCentsText;  // empty on the note
extern int32_t ReferenceNoteIndex;
extern int32_t ReferenceHalfStepArea;   // the reference at sensitivity 5, where the reference page draws it

// --- kept for the program's life: the chime and the noise, loaded by the first run ----------------------
extern std::string TestClipNames[TestClipCount];
extern ALuint TestClipBuffers[TestClipBufferCount];
extern uint8_t TestClipsLoaded;

// --- reset per run (resetTestRun): handed to the score overview -----------------------------------------------
extern TestResultRecord TestResult;
extern int32_t TestRunScore;
// The user's hundredth training day was taken in this run: the score overview shows the message.
extern uint8_t HundredthTrainingDayReached;

// A run starts afresh, at the first frame of its preparation: the values reset per run take their starting
// values, the pointer of the run before is forgotten and no question is prepared. The Pelmora Test lesson
// starts with the questions of StartingGridSensitivity, one allowed error and no stop request; another
// lesson with 32 questions, keeping the other two.
void resetTestRun(int32_t lesson);
// What a run's end leaves, however it ends (its statistics state, the step back to the lesson choice, a quit
// before its first block): one allowed error again, which a run of another lesson keeps and starts with.
void endTestRun();
