// The Pelmora Test's rules without sound or drawing: frame clock, state names, references, the block of ten,
// the answer phases, the feedback schedule and highlights, the score.
#include "test/pelmora_test_logic.h"

#include <bit>
#include <iterator>

#include "grid/model/grid_tables.h"
#include "platform/rounding.h"
#include "shell/halt.h"
#include "shell/utilities.h"
#include "test/target_pickers.h"

// --- state names ------------------------------------------------------------------------------------------
namespace {
// Pairs each state value with the name shown for it; lookup is linear, so the order of the rows
// carries no meaning.
struct ProgressName {
  int32_t progress;
  const char* name;
};
constexpr ProgressName ProgressNames[] = {
    {Preparation, "preparation"},              // 0
    {WaitInitialisation, "waitInitialisation"},  // 1
    {Welcome, "Welcome"},                      // 2
    {PrepareExercise, "prepareExercise"},      // 3
    {SoundReferenceA4, "SoundReferenceA4"},    // 4
    {GetExerciseAnswer, "GetExerciseAnswer"},  // 5
    {ExerciseFeedback, "ExerciseFeedback"},    // 6
    {TestStatistics, "statistics"},            // 7
    {TestFinish, "finish"},                    // 10
};
// The count keeps the table in step with the nine states it names; values absent from it, such as
// 8 or 9, have no name.
static_assert(std::size(ProgressNames) == 9);
}  // namespace

// Returns the first row whose value matches, or an empty view, which the caller takes as an
// unknown state.
std::string_view testProgressName(int32_t progress) {
  for (const ProgressName& row : ProgressNames) {
    if (row.progress == progress) return row.name;
  }
  return {};
}

// With blocks of ten, a start at sensitivity 3 gives 130 - 30 = 100 questions; a value outside
// 1..12 leaves the count as it was.
int32_t questionsForStart(int32_t sensitivity, int32_t current) {
  if (!isGridSensitivity(sensitivity)) return current;
  return TestLessonQuestionBase - TargetBlockSize * sensitivity;
}

// --- the reference of a block ----------------------------------------------------------------------------------
namespace {
constexpr int32_t A4HalfStepArea = 91;
constexpr int32_t C4HalfStepArea = 82;
// Row n - 1 holds sensitivity n: its standard area, the areas of C2, C3, C4 and C5, and the
// standard's area at sensitivity 5, so sensitivity 5 maps 91 onto itself.
constexpr ReferenceAreas ReferenceTable[] = {
    {4, {2, 3, 4, 5}, C4HalfStepArea},              // 1: C4, no A4 area
    {11, {7, 9, 11, 13}, C4HalfStepArea},           // 2: C4
    {27, {16, 20, 24, 28}, A4HalfStepArea},         // 3
    {45, {33, 39, 45, 51}, C4HalfStepArea},         // 4: C4
    {91, {58, 70, 82, 94}, A4HalfStepArea},         // 5
    {173, {107, 131, 155, 179}, A4HalfStepArea},    // 6
    {304, {205, 241, 277, 313}, A4HalfStepArea},    // 7
    {485, {353, 401, 449, 497}, A4HalfStepArea},    // 8
    {648, {549, 585, 621, 657}, A4HalfStepArea},    // 9
    {795, {696, 732, 768, 804}, A4HalfStepArea},    // 10
    {942, {843, 879, 915, 951}, A4HalfStepArea},    // 11
    {1089, {990, 1026, 1062, 1098}, A4HalfStepArea},  // 12
};
// One row for each sensitivity up to the finest, so the index sensitivity - 1 always stays inside
// the table.
static_assert(std::size(ReferenceTable) == FinestGridSensitivity);

// Matched as prefixes, so a cents text that continues after the sign still counts as above or
// below.
constexpr std::string_view CentsAbove = " + ";
constexpr std::string_view CentsBelow = " - ";
}  // namespace

// The range check comes before indexing because a sensitivity of 0 or 13 would read outside the
// table.
const ReferenceAreas& referenceAreasOf(int32_t sensitivity) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(0, ReferenceStop);
  return ReferenceTable[sensitivity - 1];
}

// Counts half-steps up from GridLowestNote and adds them to HalfStepFirstArea, C2's area at
// sensitivity 5.
int32_t halfStepAreaOfNote(int32_t noteIndex) { return HalfStepFirstArea + noteIndex - GridLowestNote; }

int32_t fixedReferenceIndex(int32_t fixedNote) {
  for (int32_t i = 0; i < FixedReferenceCount; ++i) {
    if (FixedReferenceNotes[i] == fixedNote) return i;
  }
  return -1;
}

// Checked in order: at a block start with no equal-tempered centre, or with FixedNote 74, the
// standard reference wins. Otherwise a fixed note is used even at a block start. Note 74 within a
// block gives the equal reference, and anything else keeps the target, e.g. a block start with the
// centre on and a note outside the fixed list.
ReferenceChoice chooseReference(bool blockStart, bool equalTemperedCenter, int32_t fixedNote) {
  if (blockStart && (!equalTemperedCenter || fixedNote == EqualReferenceNote)) return StandardReference;
  if (fixedReferenceIndex(fixedNote) >= 0) return FixedReference;
  if (!blockStart && fixedNote == EqualReferenceNote) return EqualReference;
  return KeepCurrentTarget;
}

// The target moves one area against the sign of its cents text, onto the area of its own note.
int32_t equalReferenceArea(int32_t target, std::string_view centsText) {
  if (centsText.empty()) return target;
  if (centsText.starts_with(CentsAbove)) return target - 1;
  if (centsText.starts_with(CentsBelow)) return target + 1;
  haltWithStop(0, ReferenceStop);
}

// --- the block of ten ------------------------------------------------------------------------------------------------
void buildTargetBatch(TargetBatchRecord& batch, int32_t sensitivity, int32_t octaveMask) {
  // Slot picks draw first and level picks second, so the random sequence matches the order given
  // in the header.
  for (int32_t b = 0; b < TargetSlotPicks; ++b) batch.slotPicks[b] = pickSlotTarget(b, sensitivity, octaveMask);
  for (int32_t& pick : batch.levelPicks) pick = pickLevelTarget(sensitivity, octaveMask);
  // No pick is area 1, so it marks a free position.
  constexpr int32_t FreePosition = 1;
  for (int32_t& position : batch.positions) position = FreePosition;
  // Each slot pick retries random positions 1..10 until it lands on one still free, so the eight
  // slot picks take eight distinct positions.
  for (int32_t b = 0; b < TargetSlotPicks; ++b) {
    int32_t j = 0;
    do {
      j = randomBelow(TargetBlockSize) + 1;
    } while (batch.positions[j - 1] != FreePosition);
    batch.positions[j - 1] = batch.slotPicks[b];
  }
  // The level picks fill the two positions left free, in order of position; after eight slot picks
  // exactly two remain.
  int32_t next = 0;
  for (int32_t pick : batch.levelPicks) {
    while (batch.positions[next] != FreePosition) ++next;
    batch.positions[next] = pick;
  }
}

// --- the question ----------------------------------------------------------------------------------------------------------
int32_t answerPhaseOfFrame(int32_t frame) {
  // The frame, an integer, is compared with fractional ends. Taking the machine's timing, frames
  // 0..10 are the get-ready phase, 11..53 the tone, 54..139 extra time and 140 the time-out.
  if (frame <= GetReadyPhaseEnd) return GetReadyPhase;
  if (frame <= TonePhaseEnd) return TonePhase;
  if (frame <= ExtraTimePhaseEnd) return ExtraTimePhase;
  return TimeoutPhase;
}

int32_t hoverFillOfState(int32_t stateCode, int32_t previous) {
  // Fills by state code 0..8: resting 2, pressed 3, released 4, every other code none.
  constexpr int32_t HoverFills[] = {0, 2, 3, 0, 4, 0, 0, 0, 0};
  // Codes outside the table keep the previous fill rather than clearing it.
  if (stateCode < 0 || stateCode >= static_cast<int32_t>(std::size(HoverFills))) return previous;
  return HoverFills[stateCode];
}

// --- the feedback ----------------------------------------------------------------------------------------------------------
FeedbackOutcome feedbackOutcome(bool timedOut, int32_t answer, int32_t target) {
  if (timedOut) return TimedOutAnswer;
  return answer == target ? CorrectAnswer : WrongAnswer;
}

namespace {
// One bit per outcome, so a schedule row can serve several outcomes at once.
constexpr uint8_t ForTimeout = 1 << TimedOutAnswer;
constexpr uint8_t ForCorrect = 1 << CorrectAnswer;
constexpr uint8_t ForWrong = 1 << WrongAnswer;
constexpr uint8_t ForAll = ForTimeout | ForCorrect | ForWrong;

struct ScheduleRow {
  int32_t frame;
  uint8_t outcomes;
  FeedbackEvent event;
};
// At frame 193 the rows for time-out and correct and the row for wrong cover disjoint outcomes, so
// no outcome has two events in one frame.
constexpr ScheduleRow FeedbackSchedule[] = {
    {FeedbackFirstFrame, ForAll, ChimeEvent},           // 60
    {FeedbackIconsFrame, ForAll, LoadIconsEvent},       // 61
    {FeedbackRestartFrame, ForAll, RestartScheduleEvent},  // 62
    {FeedbackTonesFrame, ForAll, FirstTonesEvent},      // 143
    {163, ForWrong, StopTonesEvent},                    // the chosen tone ends
    {173, ForWrong, ReplayChosenEvent},
    {183, ForTimeout, StopTonesEvent},
    {193, ForTimeout | ForCorrect, JumpToCountEvent},
    {193, ForWrong, StopTonesEvent},
    {203, ForWrong, TargetToneEvent},
    {243, ForWrong, StopTonesEvent},
    {253, ForWrong, JumpToCountEvent},
    {FeedbackCountFrame, ForAll, CountEvent},           // 293
    {FeedbackEndCheckFrame, ForAll, EndCheckEvent},     // 353
    {FeedbackEndFrame, ForAll, StopClipsEvent},         // 443
    {FeedbackLeaveFrame, ForAll, LeaveEvent},           // 483
};
static_assert(std::size(FeedbackSchedule) == 16);

// Highlights of frames 143..292: the area, its colours, and the frames in which it trembles and stands still.
struct HighlightRow {
  // Rows are looked up by outcome and by the inclusive frame range from..to. The row's own
  // trembles value replaces the one in the highlight.
  uint8_t outcomes;
  FeedbackHighlight highlight;  // trembles is ignored here
  int32_t from;
  int32_t to;
  uint8_t trembles;
};
// Fill and outline kinds for the drawing code: green marks the target, red the answer, and the
// logged pair marks the answer before the tones.
constexpr int32_t GreenFill = 6, GreenOutline = 2, RedFill = 7, RedOutline = 1;
constexpr int32_t LoggedFill = 5, LoggedOutline = 4;
constexpr int32_t LastHighlightFrame = FeedbackCountFrame - 1;  // 292
constexpr FeedbackHighlight TargetGreen = {HighlightTarget, GreenFill, GreenOutline, 0};
constexpr FeedbackHighlight AnswerRed = {HighlightAnswer, RedFill, RedOutline, 0};
// For a wrong answer, frames 203..242 match both the red answer and the trembling green target,
// which fills both highlight slots.
constexpr HighlightRow HighlightSchedule[] = {
    {ForTimeout, TargetGreen, 143, 182, 1},
    {ForTimeout, TargetGreen, 183, LastHighlightFrame, 0},
    {ForCorrect, TargetGreen, 143, 192, 1},
    {ForCorrect, TargetGreen, 193, LastHighlightFrame, 0},
    {ForWrong, AnswerRed, 143, 162, 1},
    {ForWrong, AnswerRed, 163, 172, 0},
    {ForWrong, AnswerRed, 173, 192, 1},
    {ForWrong, AnswerRed, 193, LastHighlightFrame, 0},
    {ForWrong, TargetGreen, 203, 242, 1},
    {ForWrong, TargetGreen, 243, LastHighlightFrame, 0},
};
static_assert(std::size(HighlightSchedule) == 10);

// Tests the outcome's bit, e.g. CorrectAnswer against ForAll gives bit 1, which is set.
bool holds(uint8_t outcomes, FeedbackOutcome outcome) { return (outcomes & (1 << outcome)) != 0; }
// Frames 60..62 and 103..142; frames 63..102 are the ones the restart event jumps over.
bool beforeTones(int32_t frame) {
  return (frame >= FeedbackFirstFrame && frame <= FeedbackRestartFrame) ||
         (frame >= FeedbackToneFrame && frame < FeedbackTonesFrame);
}
}  // namespace

// Only the first matching row counts; a frame with no row for this outcome leaves the event
// untouched.
bool feedbackEventAt(int32_t frame, FeedbackOutcome outcome, FeedbackEvent& event) {
  for (const ScheduleRow& row : FeedbackSchedule) {
    if (row.frame == frame && holds(row.outcomes, outcome)) {
      event = row.event;
      return true;
    }
  }
  return false;
}

FeedbackHighlights feedbackHighlightsAt(int32_t frame, FeedbackOutcome outcome) {
  FeedbackHighlights result = {};
  // Before the tones a time-out covers the grid and any other outcome shows the logged answer,
  // with no trembling.
  if (beforeTones(frame)) {
    if (outcome == TimedOutAnswer) {
      result.timeoutOverlay = 1;
    } else {
      result.areas[result.count++] = {HighlightAnswer, LoggedFill, LoggedOutline, 0};
    }
    return result;
  }
  // Every matching row adds one area. A correct answer at frame 150 gets a trembling green target,
  // and at 200 a still one. From frame 293 nothing matches and the result stays empty.
  for (const HighlightRow& row : HighlightSchedule) {
    if (!holds(row.outcomes, outcome) || frame < row.from || frame > row.to) continue;
    // A third match would overflow the two slots, so it halts with the frame as the code.
    if (result.count == HighlightCapacity) haltWithStop(frame, FeedbackTableStop);
    FeedbackHighlight highlight = row.highlight;
    highlight.trembles = row.trembles;
    result.areas[result.count++] = highlight;
  }
  return result;
}

FeedbackLine feedbackLineAt(int32_t frame, FeedbackOutcome outcome, bool blockEnd) {
  constexpr int32_t WrongLineEnd = 202;
  // Frames up to 142 show "Answer logged". Within 143..292 a wrong answer shows the wrong line
  // only up to 202, and at 210 it already gets CorrectAnswerLine.
  if (frame < FeedbackTonesFrame) return AnswerLoggedLine;
  if (frame < FeedbackCountFrame) {
    return outcome == WrongAnswer && frame <= WrongLineEnd ? WrongAnswerLine : CorrectAnswerLine;
  }
  // From the count frame on, a line shows only when the answer completed a block.
  return blockEnd ? StatisticLine : NoFeedbackLine;
}

std::string_view feedbackLineText(FeedbackLine line) {
  switch (line) {
    case NoFeedbackLine:
      return {};
    case AnswerLoggedLine:
      return "Answer logged";
    case CorrectAnswerLine:
      return "Feedback: correct Answer";
    case WrongAnswerLine:
      return "Feedback: wrong Answer";
    case StatisticLine:
      return "Statistic for Sensitivity";
    default:
      // A value outside the enum halts, with the value itself as the code.
      haltWithStop(line, FeedbackTableStop);
  }
}

// --- scoring ------------------------------------------------------------------------------------------------------------
int32_t countOctaves(int32_t octaveMask) {
  // Only the four low bits count, e.g. a mask of 0x16 gives 0x6, so two octaves.
  constexpr uint32_t FourRows = 0xF;
  return std::popcount(static_cast<uint32_t>(octaveMask) & FourRows);
}

// A 2500 ms longest response, 20 questions left, mask 0x3 and one error left give 4.5 × 200 × 10 =
// 9000. A time-out's 6000 ms gives a factor of 1.
int32_t scoreOfRun(int32_t maximumResponsTime, int32_t exercisesToDo, int32_t octaveMask, int32_t allowedErrors) {
  constexpr long double AnswerSeconds = 6.0L;
  constexpr long double TimeBonus = 1.0L;
  constexpr int32_t RunQuestions = 120;
  constexpr int32_t ErrorFactorBase = 9;
  // A slow machine can stretch a response past 7 s: the time factor then stays at 0.
  long double timeFactor = AnswerSeconds - static_cast<long double>(maximumResponsTime) / 1000.0L + TimeBonus;
  // Without the clamp, a response over 7000 ms would give a negative factor and a negative score.
  if (timeFactor < 0.0L) timeFactor = 0.0L;
  const int32_t questions = (RunQuestions - exercisesToDo) * countOctaves(octaveMask);
  // Extended precision keeps the product exact enough for rounding halves to even; allowedErrors
  // of -1 still leaves a factor of 8.
  return platform::roundHalfEven32(timeFactor * questions * (allowedErrors + ErrorFactorBase));
}
