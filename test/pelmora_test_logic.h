// The Pelmora Test's rules without sound or drawing: frame clock, state names, references, the block of ten,
// the answer phases, the feedback schedule and highlights, the score.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/audio_clock.h"
#include "test/test_state.h"

// --- state names ----------------------------------------------------------------------------------------
// The name of a state; an empty view for a value without one.
std::string_view testProgressName(int32_t progress);

// --- the start of a run ---------------------------------------------------------------------------------------
inline constexpr int32_t TestLessonQuestionBase = 130;  // questions of a run: 130 - 10 x the starting sensitivity
inline constexpr int32_t OtherLessonQuestions = 32;
// Questions of a run at a starting sensitivity 1..12 (120 .. 10); another value keeps `current`.
int32_t questionsForStart(int32_t sensitivity, int32_t current);

// --- the reference of a block -----------------------------------------------------------------------------
inline constexpr int32_t EqualReferenceNote = 74;  // FixedNote: the target's own note
inline constexpr int32_t FixedReferenceNotes[] = {3, 15, 27, 39};  // FixedNote: C2, C3, C4, C5
inline constexpr int32_t FixedReferenceCount = 4;
inline constexpr int32_t HalfStepSensitivity = 5;                // one area per half-step
inline constexpr int32_t HalfStepFirstArea = 58;                 // C2 at sensitivity 5
inline constexpr int32_t ReferenceStop = 18741;
// A new check: a feedback line or highlight outside its table.
inline constexpr int32_t FeedbackTableStop = 18749;

struct ReferenceAreas {
  int32_t standard;                          // A4, or C4 where the grid has no A4 area
  int32_t fixed[FixedReferenceCount];        // C2, C3, C4, C5
  int32_t standardHalfStep;                  // the standard reference at sensitivity 5
};
// The row of a sensitivity 1..12; another value halts with ReferenceStop.
const ReferenceAreas& referenceAreasOf(int32_t sensitivity);
// The area at sensitivity 5 of a NoteIndex 3..51.
int32_t halfStepAreaOfNote(int32_t noteIndex);
// Index 0..3 of a fixed reference note, -1 for any other FixedNote.
int32_t fixedReferenceIndex(int32_t fixedNote);

// How the reference of a question is found.
enum ReferenceChoice : int32_t {
  KeepCurrentTarget = 0,   // CurrentTarget stays as it is
  StandardReference = 1,
  FixedReference = 2,
  EqualReference = 3,      // the target just answered, moved onto its note by the cents text
};
ReferenceChoice chooseReference(bool blockStart, bool equalTemperedCenter, int32_t fixedNote);
// The equal reference: one area down for a cents text beginning " + ", one up for " - ", the area
// itself for an empty text; another text halts with ReferenceStop.
int32_t equalReferenceArea(int32_t target, std::string_view centsText);

// --- the block of ten ------------------------------------------------------------------------------------------
// Eight slot picks, two level picks, then the slot picks shuffled into ten positions and the level picks
// into the two left, lower one first. The random draws come in this order.
void buildTargetBatch(TargetBatchRecord& batch, int32_t sensitivity, int32_t octaveMask);

// --- the question ------------------------------------------------------------------------------------------------
inline constexpr int32_t CountInFrames = 24;       // "Ready", "Set", "Go!"
inline constexpr int32_t TimeoutResponseMs = 6000; // what a time-out counts as
// In frames: the answer window's phases end after 0.5 s, 2.5 s and 6.5 s.
inline constexpr double GetReadyPhaseEnd = 0.5 * FramesPerSecond;
inline constexpr double TonePhaseEnd = 2.5 * FramesPerSecond;
inline constexpr double ExtraTimePhaseEnd = 6.5 * FramesPerSecond;
enum AnswerPhase : int32_t {
  BeforeAnswerWindow = 0,
  GetReadyPhase = 1,   // a release is dropped
  TonePhase = 2,       // the target tone sounds
  ExtraTimePhase = 3,  // the tone has stopped; an answer is still taken
  TimeoutPhase = 4,
  FeedbackPhase = 5,
};
int32_t answerPhaseOfFrame(int32_t frame);
// The fill of the area under the pointer for its state code; codes outside 0..8 keep `previous`.
int32_t hoverFillOfState(int32_t stateCode, int32_t previous);

// --- the feedback -----------------------------------------------------------------------------------------------------
enum FeedbackOutcome : int32_t {
  TimedOutAnswer = 0,
  CorrectAnswer = 1,
  WrongAnswer = 2,
};
FeedbackOutcome feedbackOutcome(bool timedOut, int32_t answer, int32_t target);

// Frames of the feedback's schedule.
inline constexpr int32_t FeedbackFirstFrame = 60;
inline constexpr int32_t FeedbackIconsFrame = 61;
inline constexpr int32_t FeedbackRestartFrame = 62;
inline constexpr int32_t FeedbackToneFrame = 103;   // the schedule jumps here from 62
inline constexpr int32_t FeedbackTonesFrame = 143;
inline constexpr int32_t FeedbackCountFrame = 293;
inline constexpr int32_t FeedbackEndCheckFrame = 353;
inline constexpr int32_t FeedbackEndFrame = 443;
inline constexpr int32_t FeedbackLeaveFrame = 483;
inline constexpr int32_t TargetToneMs = 2000;
inline constexpr int32_t ChosenToneMs = 1000;

// What a frame of the feedback does, besides drawing.
enum FeedbackEvent : int32_t {
  ChimeEvent,              // the target tone ends, the chime sounds
  LoadIconsEvent,
  RestartScheduleEvent,    // the frame schedule restarts; the clock jumps to 103
  FirstTonesEvent,         // the maximum; an error counted; the target, or the chosen tone
  StopTonesEvent,
  ReplayChosenEvent,
  TargetToneEvent,         // stop, then the target for 2000 ms
  JumpToCountEvent,        // the clock jumps to 293
  CountEvent,              // counting, scoring and saving, the jump to 353 and the end check within a block
  EndCheckEvent,
  StopClipsEvent,
  LeaveEvent,              // the clock to 0, the state to statistics
};
// The event of frame t for the outcome; false when the frame has none.
bool feedbackEventAt(int32_t frame, FeedbackOutcome outcome, FeedbackEvent& event);

// One highlighted area of a feedback frame.
enum HighlightedArea : int32_t {
  HighlightAnswer = 0,   // AnswerArea at the answer's pitch shift
  HighlightTarget = 1,   // CurrentTarget unshifted
};
struct FeedbackHighlight {
  int32_t area;        // HighlightedArea
  int32_t fillKind;
  int32_t outlineKind;
  uint8_t trembles;    // the wobble follows the clock
};
inline constexpr int32_t HighlightCapacity = 2;
struct FeedbackHighlights {
  uint8_t timeoutOverlay;  // the whole grid covered in red
  int32_t count;
  FeedbackHighlight areas[HighlightCapacity];
};
FeedbackHighlights feedbackHighlightsAt(int32_t frame, FeedbackOutcome outcome);

// The feedback line of frame t; blockEnd: the answer completed a block (the statistic page follows).
enum FeedbackLine : int32_t {
  NoFeedbackLine = 0,
  AnswerLoggedLine = 1,
  CorrectAnswerLine = 2,
  WrongAnswerLine = 3,
  StatisticLine = 4,
};
FeedbackLine feedbackLineAt(int32_t frame, FeedbackOutcome outcome, bool blockEnd);
std::string_view feedbackLineText(FeedbackLine line);

// --- scoring ------------------------------------------------------------------------------------------------------------
int32_t countOctaves(int32_t octaveMask);
// (6 - the longest response in s + 1, at least 0) x ((120 - questions left) x octaves) x (errors left + 9),
// in extended precision, halves to even. allowedErrors must already be clamped at -1.
int32_t scoreOfRun(int32_t maximumResponsTime, int32_t exercisesToDo, int32_t octaveMask, int32_t allowedErrors);
