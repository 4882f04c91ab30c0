// The topic interpreter's pure part: numbers, gates, ranges, the variables a script reads and writes, the table of
// topics and the start of a topic.
#include "intro/topic_engine.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "intro/demo_state.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_state.h"
#include "intro/intro_stops.h"
#include "intro/topic_scripts.h"
#include "notation/voice_notes.h"
#include "platform/rounding.h"
#include "shell/halt.h"
#include "test/test_state.h"

namespace {
// The variables a script assigns, by IntroVariable: a 32-bit variable or a flag.
struct VariableRef {
  // Exactly one of wide and flag is set in each shown entry. readVariable and writeVariable pick
  // wide whenever it is non-null and fall back to flag otherwise.
  int32_t* wide;
  uint8_t* flag;
};
// Indexed by the IntroVariable value that a step names, so the entries must follow the enum's
// order. For example, index 22 reaches OctaveMask.
const VariableRef Variables[] = {
    {&DemoGridSensitivity, nullptr},     // GridSensitivity
    {&DemoSavedSensitivity, nullptr},    // SavedSensitivity
    {&DemoReferencePosition, nullptr},   // ReferencePosition
    {&DemoTestedPosition, nullptr},      // TestedPosition
    {&DemoAnswerArea, nullptr},          // AnswerArea
    {&DemoPitchShiftMode, nullptr},      // PitchShiftMode
    {nullptr, &DemoDistanceTest},        // DistanceTest
    {nullptr, &DemoAddDistance},         // AddDistance
    {&DemoPhase, nullptr},               // Phase
    {&DemoQuestionStart, nullptr},       // QuestionStart
    {&DemoAnswerStamp, nullptr},         // AnswerStamp
    {&DemoAnswerTime, nullptr},          // AnswerTime
    {&DemoAnswerFrames, nullptr},        // AnswerFrames
    {&DemoMaxAnswerTime, nullptr},       // MaxAnswerTime
    {nullptr, &DemoTimeout},             // Timeout
    {&DemoAllowedErrors, nullptr},       // AllowedErrors
    {&DemoQuestionsLeft, nullptr},       // QuestionsLeft
    {nullptr, &DemoGridPointerInside},   // GridPointerInside
    {&DemoGridPointerState, nullptr},    // GridPointerState
    {nullptr, &DemoBarPointerInside},    // BarPointerInside
    {&DemoBarPointerState, nullptr},     // BarPointerState
    {&DemoDistancePoint, nullptr},       // DistancePoint
    {&OctaveMask, nullptr},              // OctaveMask
    {nullptr, &IntroIdentifyGridDistance},  // IdentifyGridDistance
    {nullptr, &IntroDistanceTest},       // ShowDistanceTest
    {nullptr, &IntroShowGridPosition},   // ShowGridPosition
    {nullptr, &IntroEqualTemperedCenter},  // EqualTemperedCenter
    {&IntroFixedNote, nullptr},          // FixedNote
    {&VoiceNotes[0].soundKind, nullptr}, // Voice1SoundKind
};
// This check catches an entry added to or dropped from one side only. It does not catch a
// reordering, which would silently send a step to another variable.
static_assert(std::size(Variables) == static_cast<size_t>(IntroVariable::Count));

// Per topic: its teacher, its frame, its first and last frame.
constexpr TopicInfo Topics[] = {
    {1, TeacherDrawer::Picture, true, 1, 1070},
    {2, TeacherDrawer::ScriptOne, false, 1071, 2397},
    {3, TeacherDrawer::ScriptOne, false, 2398, 4607},
    {4, TeacherDrawer::ScriptOne, false, 4608, 6210},
    {5, TeacherDrawer::ScriptOne, false, 6211, 7047},
    {6, TeacherDrawer::ScriptOne, false, 7048, 8177},
    {7, TeacherDrawer::ScriptOne, false, 8178, 10041},
    {8, TeacherDrawer::ScriptOne, false, 10042, 11290},
    {9, TeacherDrawer::ScriptOne, false, 11291, 13197},
    {10, TeacherDrawer::ScriptOne, false, 13198, 15258},
    {11, TeacherDrawer::ScriptOne, false, 15259, 15993},
    {12, TeacherDrawer::ScriptOne, false, 15994, 17900},
    {13, TeacherDrawer::ScriptOne, false, 17901, 19665},
    {14, TeacherDrawer::ScriptOne, false, 19666, 20477},
    {15, TeacherDrawer::ScriptTwo, false, 1, 482},
    {16, TeacherDrawer::ScriptTwo, false, 483, 4165},
    {17, TeacherDrawer::ScriptTwo, false, 4166, 6995},
    {18, TeacherDrawer::ScriptTwo, false, 6996, 9510},
    {19, TeacherDrawer::ScriptTwo, false, 9511, 11639},
    {20, TeacherDrawer::ScriptTwo, false, 11640, 12695},
    {21, TeacherDrawer::ScriptTwo, false, 12696, 13813},
    {22, TeacherDrawer::ScriptTwo, false, 13814, 15666},
};
// Topics[t - 1] describes topic t. The count must match because topicOfState indexes this table
// directly after its own range check.
static_assert(std::size(Topics) == TopicCount);

// The values a topic starts with, so that a topic entered again shows the same counts: the demonstrated
// test's hundred questions, topic 4, which answers three of them, and topic 6, which counts them down to 90
// ("ten questions answered") after those three.
struct TopicEntryValue {
  // The topic this value belongs to, compared with enterTopic's argument. Several rows may name
  // the same topic.
  int32_t topic;
  IntroVariable variable;
  int32_t value;
};
// enterTopic applies these rows in table order, after clearing the flags. A topic with no row here
// keeps whatever value the previous topic left.
constexpr TopicEntryValue TopicEntryValues[] = {
    {2, IntroVariable::QuestionsLeft, 100},
    {4, IntroVariable::QuestionsLeft, 100},
    {6, IntroVariable::QuestionsLeft, 97},
};
// Cleared at the start of a topic that never sets them.
constexpr IntroVariable ExerciseFlags[] = {IntroVariable::DistanceTest, IntroVariable::AddDistance};

// The variable's index is the number's a field. A Num of any kind other than Constant, or an index
// outside 0..Count-1, halts with StepTargetStop and reports that index.
VariableRef variableOf(const Num& n) {
  const int32_t index = n.a;
  if (n.kind != NumKind::Constant || index < 0 || index >= static_cast<int32_t>(IntroVariable::Count))
    haltWithStop(index, StepTargetStop);
  return Variables[index];
}

// A flag reads back widened to 0..255.
int32_t readVariable(const VariableRef& v) { return v.wide != nullptr ? *v.wide : *v.flag; }
// A flag keeps only the low byte of the value, so 257 is stored as 1 and -1 is stored as 255.
void writeVariable(const VariableRef& v, int32_t value) {
  if (v.wide != nullptr) {
    *v.wide = value;
  } else {
    *v.flag = static_cast<uint8_t>(value);
  }
}
// Relies on StepKind's numbering: the cue kinds lie from Clip up to, but not including, Teacher.
// Reordering StepKind changes which steps checkTopicScript range-checks.
bool isCueKind(StepKind kind) {
  const int32_t k = static_cast<int32_t>(kind);
  return k >= static_cast<int32_t>(StepKind::Clip) && k < static_cast<int32_t>(StepKind::Teacher);
}
}  // namespace

// Both routines share variableOf's check, so a step that names a bad variable halts before
// anything is read or written.
int32_t readScriptVariable(const Num& variable) { return readVariable(variableOf(variable)); }
void writeScriptVariable(const Num& variable, int32_t value) { writeVariable(variableOf(variable), value); }


// Slot 0 stays null so that a topic number indexes the table directly. enterTopic dereferences the
// slot without a null check.
const TopicScript* IntroTopicScripts[TopicCount + 1] = {
    nullptr,        &Topic1Script,  &Topic2Script,  &Topic3Script,  &Topic4Script,  &Topic5Script,
    &Topic6Script,  &Topic7Script,  &Topic8Script,  &Topic9Script,  &Topic10Script, &Topic11Script,
    &Topic12Script, &Topic13Script, &Topic14Script, &Topic15Script, &Topic16Script, &Topic17Script,
    &Topic18Script, &Topic19Script, &Topic20Script, &Topic21Script, &Topic22Script,
};

// State s maps to topic s - 1, so states 2..23 are accepted and anything else halts with
// LessonProgressStop. For example, state 16 gives topic 15: Topics[14], ScriptTwo, first frame 1.
const TopicInfo& topicOfState(int32_t state) {
  const int32_t topic = state - 1;
  if (topic < 1 || topic > TopicCount) haltWithStop(state, LessonProgressStop);
  return Topics[topic - 1];
}

// The state is first checked against FirstTopicState..LastTopicState, halting with
// TopicNumberStop, and then checked again inside topicOfState.
int32_t topicStartFrame(int32_t state) {
  if (state < FirstTopicState || state > LastTopicState) haltWithStop(state, TopicNumberStop);
  return topicOfState(state).firstFrame;
}

// Ties go to the even neighbour: 115.5 becomes 116 and 114.5 becomes 114.
int32_t nearest(long double x) { return platform::roundHalfEven32(x); }

int32_t numberAt(const Num& n, int32_t frame, int32_t rangeFirst) {
  // RowStart is a marker meaning the first frame of the enclosing row. Any other from value is an
  // absolute frame.
  const int32_t from = n.from == RowStart ? rangeFirst : n.from;
  switch (n.kind) {
    case NumKind::Constant:
      return n.a;
    case NumKind::Clock:
      // Clock gives a value that follows the frame, offset by a. With a = -50, frame 120 reads 70.
      return frame + n.a;
    // The product first: (f - from) x delta is a whole number, so a glide that lands on a half lands on it
    // exactly and goes to the even neighbour (21 / 40 x 220 is 115.5, not a hair below it).
    case NumKind::Glide:
      // The result is not clamped, so the value keeps moving past from + span and runs backwards
      // before from.
      return n.a + nearest(static_cast<long double>(frame - from) * n.delta / n.span);
    // Steps returns the value of the first entry whose lastFrame is at or after the frame, so the
    // entries are expected in ascending lastFrame order.
    case NumKind::Steps:
      for (int32_t i = 0; i < n.tableCount; ++i) {
        if (frame <= n.table[i].lastFrame) return n.table[i].value;
      }
      // Past every entry the last value holds. An empty table gives 0.
      return n.tableCount > 0 ? n.table[n.tableCount - 1].value : 0;
    case NumKind::Ramp: {
      // k is 0 before from, 1 at from, and rises by one every span frames, capped at delta. With
      // from 100, span 10 and delta 3: frame 109 gives 1, 110 gives 2, and 130 gives min(3, 4) =
      // 3.
      const int32_t k = frame < from ? 0 : std::min(n.delta, (frame - from) / n.span + 1);
      return n.a + nearest(static_cast<long double>(k) * n.numerator / n.denominator);
    }
    case NumKind::Variable: {
      // Only a is copied. variableOf accepts this Num only if the kind it is default-constructed
      // with is Constant.
      Num index;
      index.a = n.a;
      return readScriptVariable(index);
    }
    default:
      // An unknown kind halts with StepKindStop and reports the kind's number.
      haltWithStop(static_cast<int32_t>(n.kind), StepKindStop);
  }
}

bool gateOpen(const Gate& gate, int32_t frame) {
  // The gate's range is inclusive at both ends.
  if (frame < gate.from || frame > gate.to) return false;
  // With a period of zero or less, the step is open on every frame of its range.
  if (gate.blinkPeriod <= 0) return true;
  const int32_t since = frame - gate.blinkOrigin;
  // This is floor division, so negative offsets count back correctly. With period 10: since -1 and
  // since -10 give half -1, and since -11 gives half -2.
  const int32_t half = since >= 0 ? since / gate.blinkPeriod : -((-since + gate.blinkPeriod - 1) / gate.blinkPeriod);
  // For a negative half, half % 2 is -1, which is non-zero, so odd halves are still detected
  // before the origin.
  const bool odd = (half % 2) != 0;
  // With blinkOdd 0, period 10 and origin 0, frames 0..9 are open, 10..19 are closed, and -10..-1
  // are closed.
  return odd == (gate.blinkOdd != 0);
}

// Only Clip steps whose gate starts at or after the frame are kept. A non-positive count yields an
// empty vector.
std::vector<int32_t> clipCuesFrom(const TopicScript& script, int32_t frame, int32_t count) {
  struct Cue {
    int32_t frame;
    int32_t clip;
  };
  std::vector<Cue> cues;
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    // The clip number is n[0]'s a field as written, not the value of n[0] at a frame as performCue
    // computes it.
    if (step.kind == StepKind::Clip && step.gate.from >= frame) cues.push_back({step.gate.from, step.n[0].a});
  }
  // The stable sort keeps clips that share a frame in table order.
  std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.frame < b.frame; });
  std::vector<int32_t> clips;
  for (const Cue& cue : cues) {
    if (static_cast<int32_t>(clips.size()) >= count) break;
    clips.push_back(cue.clip);
  }
  return clips;
}

// Selects the same Clip steps as clipCuesFrom, but returns only the earliest gate start among
// them.
int32_t nextClipCueFrame(const TopicScript& script, int32_t frame) {
  int32_t next = INT32_MAX;
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind == StepKind::Clip && step.gate.from >= frame) next = std::min(next, step.gate.from);
  }
  return next;
}

// The result is the row step's index in steps, not a count of ranges. Its n[0].a and n[1].a bound
// the range inclusively.
int32_t rangeOf(const TopicScript& script, int32_t frame) {
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind != StepKind::Row) continue;
    if (frame >= step.n[0].a && frame <= step.n[1].a) return i;
  }
  return -1;
}

// An empty script passes. Otherwise the first step must be a Row, and a violation reports frame 0.
void checkTopicScript(const TopicScript& script) {
  if (script.count > 0 && script.steps[0].kind != StepKind::Row) haltWithStop(0, ScriptShapeStop);
  // Starting at INT32_MIN lets the first row begin at any frame.
  int32_t previousLast = INT32_MIN;
  int32_t first = 0, last = 0;
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind == StepKind::Row) {
      first = step.n[0].a;
      last = step.n[1].a;
      // Rows must ascend without touching. After row(1, 3), a row(54, 1070) passes, but a row(3,
      // 10) halts because 3 <= 3.
      if (first > last || first <= previousLast) haltWithStop(first, ScriptShapeStop);
      previousLast = last;
      continue;
    }
    // Only single-frame cues are range-checked. A cue whose gate spans several frames is not
    // checked against its row.
    if (isCueKind(step.kind) && step.gate.from == step.gate.to && (step.gate.from < first || step.gate.from > last))
      haltWithStop(step.gate.from, ScriptShapeStop);
  }
}

bool scriptWrites(const TopicScript& script, IntroVariable variable) {
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    const bool assigns = step.kind == StepKind::Set || step.kind == StepKind::Copy || step.kind == StepKind::Decrement;
    // Only a target named by a Constant number counts, and the step's gate is ignored.
    if (assigns && step.n[0].kind == NumKind::Constant && step.n[0].a == static_cast<int32_t>(variable)) return true;
  }
  return false;
}

void enterTopic(int32_t topic) {
  // The topic number is checked before the table is read. Every slot 1..22 must then hold a
  // script.
  if (topic < 1 || topic > TopicCount) haltWithStop(topic, TopicNumberStop);
  const TopicScript& script = *IntroTopicScripts[topic];
  // Clearing runs before the entry values are written. For example, entering topic 6 zeroes
  // DistanceTest unless its script assigns it, then sets QuestionsLeft to 97.
  for (IntroVariable flag : ExerciseFlags) {
    if (!scriptWrites(script, flag)) writeVariable(Variables[static_cast<int32_t>(flag)], 0);
  }
  for (const TopicEntryValue& entry : TopicEntryValues) {
    if (entry.topic == topic) writeVariable(Variables[static_cast<int32_t>(entry.variable)], entry.value);
  }
}
