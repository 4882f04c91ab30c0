// The format of the topic scripts: a topic is one table of steps that the engine reads (topic_engine.h).
//
// A script is a flat list: a row marker opens a frame range [first..last] of the script clock f
// (IntroFrameClock), and the steps after it, up to the next marker, belong to that range. In a frame the
// engine finds the range that holds f (the ranges tried in increasing order) and performs the range's
// steps in table order: cues, which act once at an exact frame, and elements, drawn every frame. Every
// step has a gate that says in which frames of its range it acts; a cue is gated on its frame, an element
// on nothing unless the range is divided further. Steps read the clock when they act, so after a jump the
// rest of the frame reads the new value.
//
//   constexpr TopicStep WelcomeSteps[] = {
//       row(66, 173),
//       clip(66, 4),                                  // at frame 66: clip 4 on the narration source
//       largeText("Dartvel", 40, 660),
//       panelPicture(30, 120),
//       teacher(580, 390),
//       bubbleBelow(610, 555, 300, 70, 50, "Dartvel is a training program", "that prepares you for ",
//                   "the Pelmora Test."),
//       row(377, 416),
//       stopNarration(377),
//       teacher(glide(580, 377, 40, 360), glide(390, 377, 40, -230)),
//       row(1031, 1070),
//       teacher(950, 68),
//       nextTopic(1031),                               // after the drawing of frame 1031
//   };
//
// Numbers that move with the clock (Num): a constant; clockPlus(a) = f + a; glide(a, from, span, delta) =
// a + nearest((f - from) / span x delta), exact halves going to the even neighbour; steps(table) =
// the value of the first entry whose last frame is >= f; ramp(...) a count that grows every few frames;
// variable(v) the value a cue left in a variable.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "intro/intro_paint.h"
#include "intro/speech_bubbles.h"

// A number of a step's arguments.
enum class NumKind : int32_t {
  Constant = 0,  // a
  Clock = 1,     // f + a
  Glide = 2,     // a + nearest((f - from) / span x delta)
  Steps = 3,     // by the frame, from a table
  Ramp = 4,      // a + nearest(k x numerator / denominator), k = 0 before `from`, then 1 and one more every
                 // `span` frames, at most `delta`
  Variable = 5,  // the value of the IntroVariable a when the step acts
};

// One entry of a table of values by frame: the value holds up to and including lastFrame.
struct FrameValue {
  int32_t lastFrame;
  int32_t value;
};

// The glide's or ramp's start at the first frame of the step's range.
inline constexpr int32_t RowStart = INT32_MIN;

struct Num {
  NumKind kind = NumKind::Constant;
  int32_t a = 0;
  int32_t from = 0;
  int32_t span = 1;
  int32_t delta = 0;
  int32_t numerator = 1;    // Ramp's scale numerator / denominator
  int32_t denominator = 1;
  const FrameValue* table = nullptr;
  int32_t tableCount = 0;

  constexpr Num() = default;
  constexpr Num(int32_t value) : a(value) {}  // NOLINT: a constant is written as the plain number
};

constexpr Num clockPlus(int32_t offset) {
  Num n;
  n.kind = NumKind::Clock;
  n.a = offset;
  return n;
}
constexpr Num glide(int32_t base, int32_t from, int32_t span, int32_t delta) {
  Num n;
  n.kind = NumKind::Glide;
  n.a = base;
  n.from = from;
  n.span = span;
  n.delta = delta;
  return n;
}
template <size_t Count>
constexpr Num steps(const FrameValue (&table)[Count]) {
  Num n;
  n.kind = NumKind::Steps;
  n.table = table;
  n.tableCount = static_cast<int32_t>(Count);
  return n;
}
// k is 0 before frame `from`, 1 from it, one more every `every` frames, at most `most`; the value is
// base + nearest(k x numerator / denominator).
constexpr Num ramp(int32_t base, int32_t from, int32_t every, int32_t most, int32_t numerator = 1,
                   int32_t denominator = 1) {
  Num n;
  n.kind = NumKind::Ramp;
  n.a = base;
  n.from = from;
  n.span = every;
  n.delta = most;
  n.numerator = numerator;
  n.denominator = denominator;
  return n;
}

// When a step acts within its range: frames from..to (inclusive), and, with a blink period, only in the
// frames where ((f - blinkOrigin) div blinkPeriod) is even (or odd with blinkOdd).
struct Gate {
  int32_t from = INT32_MIN;
  int32_t to = INT32_MAX;
  int32_t blinkOrigin = 0;
  int32_t blinkPeriod = 0;  // 0: no blinking
  uint8_t blinkOdd = 0;
};

// --- step kinds ----------------------------------------------------------------------------------------
enum class StepKind : int32_t {
  // the range marker
  Row = 0,               // n0 first frame, n1 last frame
  // cues
  Clip = 10,             // n0 clip: the narration source stopped, the clip played on it
  Click = 11,            // the mouse click (clip 2) without stopping the narration source
  StopNarration = 12,
  StopMusic = 13,        // the loading music's source (SoundSources entry 4)
  LoadPictures = 14,     // n0 a PictureLoad
  NewFrameSchedule = 15, // TickCount 0, ScheduleOrigin now
  ChordVoices = 16,      // n0 NoteIndex: setChordVoiceNotes
  Jump = 17,             // n0 frame: setFrameClock
  NextTopic = 18,        // IntroTopic + 1, startNextTopic(0)
  Tone = 19,             // n0 area: the demonstrated tone of 2000 ms on voice 1
  SineTone = 20,         // n0 area: narration and voices stopped, no shift, voice 1 a sine, then Tone
  StopVoices = 21,
  Set = 22,              // n0 an IntroVariable, n1 the value
  Decrement = 23,        // n0 an IntroVariable
  Copy = 24,             // n0 an IntroVariable := n1 another
  SetWidgetState = 25,   // n0 an IntroWidgetId, n1 the WidgetState
  SetWidgetValue = 26,   // n0 an IntroWidgetId, n1 the value (toggles: 0 crossed, 1 clear)
  SetWidgetCaption = 27, // n0 an IntroWidgetId, text0 the caption
  SetOctaveFlags = 28,   // the four IntroOctaveFlags := n0
  OpenList = 29,         // the ChoiceList's open flag := 1 (closed again by CloseList within the frame)
  CloseList = 30,
  FillSensitivityList = 31,  // n0 the highlighted row
  FillFixedNoteList = 32,    // n0 the highlighted row
  // elements
  Teacher = 50,          // n0 x, n1 y: the topic's teacher drawer at the clock's frame
  Bubble = 51,           // n0 BubbleTail, n1 x, n2 y, n3 width, n4 height, n5 tail, text0..2
  Caption = 52,          // n1 x, n2 y, n3 width, n4 height, text0..1; with flag NumberLine the first line
                         // is the decimal n0 followed by text0
  TestScreen = 53,       // n0 screen 1..6, n1 withTone, n2 withClock, n3 frame
  SettingsPage = 54,     // n0 page
  OptionList = 55,       // n0 x, n1 y, n2 item
  ScoreFormula = 56,     // n0 x, n1 y, n2 item
  ScoreOverview = 57,    // n0 variant, n1 level, n2 the maximum time in hundredths of a second
  Timeline = 58,         // n0 page
  StatisticPage = 59,
  PanelPicture = 60,     // n0 x, n1 y
  PanelPictureKind = 61, // n0 x, n1 y, n2 kind
  GridIcon = 62,         // n0 x, n1 y, n2 kind
  Area = 63,             // n0 area, n1 fill, n2 outline, n3 wobble, n4 shift mode
  AreaAt = 64,           // Area drawn at sensitivity n5, DemoGridSensitivity kept and restored in the frame
  AreaRun = 65,          // areas n0..n1, n2 fill, n3 outline; with n4 > 0 area n0 + k only from frame n4 + n5 k
  DistancePoint = 66,    // n0 point, n1 fill, n2 outline, n3 icon, n4 wobble
  Arrow = 67,            // n0 x0, n1 y0, n2 x1, n3 y1, n4 colour code, n5 width; depth in `depth`
  Ellipse = 68,          // n0 cx, n1 cy, n2 points, n3 rx, n4 ry, n5 width; flag Red sets (1, 0, 0, 0.4) first
  Colour = 69,           // the colour `colour`
  Lines = 70,            // the points of `points` (a ShapeKind in n0), width n1, depth; colour with flag OwnColour
  LineRun = 71,          // n0 lines, each line i from (run0 + run1 i, n1) to (.., n2), or across with flag
                         // Across: from (n1, run0 + run1 i) to (run2, ..); width n3, depth; current colour
  Quad = 72,             // n0 x0, n1 y0, n2 x1, n3 y1, depth, colour; flag Blended: the translucent paint
  LargeText = 73,        // text0 at (n0, n1) in the current colour
  Routine = 74,          // a named routine of the topic's own
  Segment = 75,          // n0 x0, n1 y0, n2 x1, n3 y1, n4 width, depth: one line that may move with the clock;
                         // in the current colour, or its own with flag OwnColour
};

// Which pack a LoadPictures cue reads (each only once per program run or per entry, as its loader says).
enum class PictureLoad : int32_t {
  Stills = 0,        // loadZibboStills
  TestPictures = 1,  // "Images53"
  PanelPictures = 2, // "Images54"
  Images50 = 3,      // "Images50", all its steps in this frame
  GridIcons = 4,     // "Images44": the cue "icons"
};

// The variables a script assigns.
enum class IntroVariable : int32_t {
  GridSensitivity = 0,
  SavedSensitivity,
  ReferencePosition,
  TestedPosition,
  AnswerArea,
  PitchShiftMode,
  DistanceTest,
  AddDistance,
  Phase,
  QuestionStart,
  AnswerStamp,
  AnswerTime,
  AnswerFrames,
  MaxAnswerTime,
  Timeout,
  AllowedErrors,
  QuestionsLeft,
  GridPointerInside,
  GridPointerState,
  BarPointerInside,
  BarPointerState,
  DistancePoint,
  OctaveMask,
  IdentifyGridDistance,  // IntroIdentifyGridDistance
  ShowDistanceTest,      // IntroDistanceTest
  ShowGridPosition,      // IntroShowGridPosition
  EqualTemperedCenter,   // IntroEqualTemperedCenter
  FixedNote,             // IntroFixedNote
  Voice1SoundKind,       // the sound kind of voice 1 of VoiceNotes
  Count,
};

// A number read from a variable when its step acts (a tone at the area a cue left there, say).
constexpr Num variable(IntroVariable v) {
  Num n;
  n.kind = NumKind::Variable;
  n.a = static_cast<int32_t>(v);
  return n;
}

// The demonstrated widgets a script changes.
enum class IntroWidgetId : int32_t {
  StartTest = 0,
  Statistics,
  Introduction,
  IdentifyGridDistanceToggle,
  DistanceTestToggle,
  ShowGridPositionToggle,
  OctaveToggle2,
  OctaveToggle3,
  OctaveToggle4,
  OctaveToggle5,
  EqualTemperedCenterToggle,
  FixedNoteMenu,
  SensitivityMenu,
  Count,
};

// Flags of a step.
inline constexpr uint8_t StepNumberLine = 1;  // Caption
inline constexpr uint8_t StepRed = 2;         // Ellipse
inline constexpr uint8_t StepOwnColour = 4;   // Lines, Segment
inline constexpr uint8_t StepAcross = 8;      // LineRun
inline constexpr uint8_t StepBlended = 16;    // Quad

inline constexpr int32_t StepNumberCount = 6;
inline constexpr int32_t StepTextCount = 3;

// A routine of a topic's own: the frame f and the first frame of its range.
using TopicRoutine = void (*)(int32_t frame, int32_t rangeFirst);

struct TopicStep {
  StepKind kind = StepKind::Row;
  Gate gate;
  Num n[StepNumberCount];
  const char* text[StepTextCount] = {"", "", ""};
  Colour colour = {0.0f, 0.0f, 0.0f, 0.0f};
  float depth = 0.0f;
  uint8_t flags = 0;
  const IntroPoint* points = nullptr;
  int32_t pointCount = 0;
  long double run[3] = {0.0L, 0.0L, 0.0L};  // LineRun: start, step, far end
  TopicRoutine routine = nullptr;

  // --- gates, written after the step: teacher(...).from(8720) ---
  constexpr TopicStep from(int32_t frame) const {
    TopicStep s = *this;
    s.gate.from = frame;
    return s;
  }
  constexpr TopicStep upTo(int32_t frame) const {  // inclusive
    TopicStep s = *this;
    s.gate.to = frame;
    return s;
  }
  constexpr TopicStep between(int32_t first, int32_t last) const { return from(first).upTo(last); }
  constexpr TopicStep at(int32_t frame) const { return between(frame, frame); }
  // Shown in the frames where ((f - origin) div period) is even, or odd with odd set.
  constexpr TopicStep blinking(int32_t origin, int32_t period, bool odd) const {
    TopicStep s = *this;
    s.gate.blinkOrigin = origin;
    s.gate.blinkPeriod = period;
    s.gate.blinkOdd = odd ? 1 : 0;
    return s;
  }
};

// A topic's table.
struct TopicScript {
  const TopicStep* steps;
  int32_t count;
};
template <size_t Count>
constexpr TopicScript scriptOf(const TopicStep (&steps)[Count]) {
  return {steps, static_cast<int32_t>(Count)};
}

// --- constructors of the steps, by kind -----------------------------------------------------------------
namespace topic_steps {
constexpr TopicStep make(StepKind kind, std::initializer_list<Num> numbers = {}) {
  TopicStep s;
  s.kind = kind;
  int32_t i = 0;
  for (const Num& n : numbers) s.n[i++] = n;
  return s;
}
constexpr TopicStep cue(StepKind kind, int32_t frame, std::initializer_list<Num> numbers = {}) {
  return make(kind, numbers).at(frame);
}
}  // namespace topic_steps

constexpr TopicStep row(int32_t first, int32_t last) { return topic_steps::make(StepKind::Row, {first, last}); }

// Cues at a frame.
constexpr TopicStep clip(int32_t frame, int32_t number) { return topic_steps::cue(StepKind::Clip, frame, {number}); }
constexpr TopicStep click(int32_t frame) { return topic_steps::cue(StepKind::Click, frame); }
constexpr TopicStep stopNarration(int32_t frame) { return topic_steps::cue(StepKind::StopNarration, frame); }
constexpr TopicStep stopMusic(int32_t frame) { return topic_steps::cue(StepKind::StopMusic, frame); }
constexpr TopicStep loadPictures(int32_t frame, PictureLoad which) {
  return topic_steps::cue(StepKind::LoadPictures, frame, {static_cast<int32_t>(which)});
}
constexpr TopicStep icons(int32_t frame) { return loadPictures(frame, PictureLoad::GridIcons); }
constexpr TopicStep newFrameSchedule(int32_t frame) { return topic_steps::cue(StepKind::NewFrameSchedule, frame); }
constexpr TopicStep chordVoices(int32_t frame, int32_t noteIndex) {
  return topic_steps::cue(StepKind::ChordVoices, frame, {noteIndex});
}
constexpr TopicStep jump(int32_t frame, int32_t to) { return topic_steps::cue(StepKind::Jump, frame, {to}); }
constexpr TopicStep nextTopic(int32_t frame) { return topic_steps::cue(StepKind::NextTopic, frame); }
// The next topic in every frame from a frame on (the last topic ends so).
constexpr TopicStep nextTopicFrom(int32_t frame) { return topic_steps::make(StepKind::NextTopic).from(frame); }
constexpr TopicStep tone(int32_t frame, Num area) { return topic_steps::cue(StepKind::Tone, frame, {area}); }
constexpr TopicStep sineTone(int32_t frame, int32_t area) { return topic_steps::cue(StepKind::SineTone, frame, {area}); }
constexpr TopicStep stopVoices(int32_t frame) { return topic_steps::cue(StepKind::StopVoices, frame); }
constexpr TopicStep set(int32_t frame, IntroVariable variable, Num value) {
  return topic_steps::cue(StepKind::Set, frame, {static_cast<int32_t>(variable), value});
}
constexpr TopicStep decrement(int32_t frame, IntroVariable variable) {
  return topic_steps::cue(StepKind::Decrement, frame, {static_cast<int32_t>(variable)});
}
constexpr TopicStep copy(int32_t frame, IntroVariable variable, IntroVariable source) {
  return topic_steps::cue(StepKind::Copy, frame, {static_cast<int32_t>(variable), static_cast<int32_t>(source)});
}
constexpr TopicStep widgetState(int32_t frame, IntroWidgetId widget, int32_t state) {
  return topic_steps::cue(StepKind::SetWidgetState, frame, {static_cast<int32_t>(widget), state});
}
constexpr TopicStep widgetValue(int32_t frame, IntroWidgetId widget, int32_t value) {
  return topic_steps::cue(StepKind::SetWidgetValue, frame, {static_cast<int32_t>(widget), value});
}
constexpr TopicStep widgetCaption(int32_t frame, IntroWidgetId widget, const char* caption) {
  TopicStep s = topic_steps::cue(StepKind::SetWidgetCaption, frame, {static_cast<int32_t>(widget)});
  s.text[0] = caption;
  return s;
}
constexpr TopicStep octaveFlags(int32_t frame, int32_t value) {
  return topic_steps::cue(StepKind::SetOctaveFlags, frame, {value});
}

// Steps of every frame (gate them with from, upTo, between or blinking).
constexpr TopicStep setEveryFrame(IntroVariable variable, Num value) {
  return topic_steps::make(StepKind::Set, {static_cast<int32_t>(variable), value});
}
constexpr TopicStep openList() { return topic_steps::make(StepKind::OpenList); }
constexpr TopicStep closeList() { return topic_steps::make(StepKind::CloseList); }
constexpr TopicStep fillSensitivityList(Num selected) {
  return topic_steps::make(StepKind::FillSensitivityList, {selected});
}
constexpr TopicStep fillFixedNoteList(Num selected) { return topic_steps::make(StepKind::FillFixedNoteList, {selected}); }

// Elements.
constexpr TopicStep teacher(Num x, Num y) { return topic_steps::make(StepKind::Teacher, {x, y}); }
constexpr TopicStep bubble(BubbleTail variant, int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail,
                           const char* line1, const char* line2 = "", const char* line3 = "") {
  TopicStep s = topic_steps::make(StepKind::Bubble, {static_cast<int32_t>(variant), x, y, width, height, tail});
  s.text[0] = line1;
  s.text[1] = line2;
  s.text[2] = line3;
  return s;
}
constexpr TopicStep bubbleBelow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, const char* line1,
                                const char* line2 = "", const char* line3 = "") {
  return bubble(BubbleTail::Below, x, y, width, height, tail, line1, line2, line3);
}
constexpr TopicStep bubbleAbove(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, const char* line1,
                                const char* line2 = "", const char* line3 = "") {
  return bubble(BubbleTail::Above, x, y, width, height, tail, line1, line2, line3);
}
constexpr TopicStep bubbleRight(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, const char* line1,
                                const char* line2 = "", const char* line3 = "") {
  return bubble(BubbleTail::Right, x, y, width, height, tail, line1, line2, line3);
}
constexpr TopicStep caption(int32_t x, int32_t y, int32_t width, int32_t height, const char* line1,
                            const char* line2 = "") {
  TopicStep s = topic_steps::make(StepKind::Caption, {0, x, y, width, height});
  s.text[0] = line1;
  s.text[1] = line2;
  return s;
}
// A caption whose one line is a number that may move with the clock, followed by a text.
constexpr TopicStep captionNumber(int32_t x, int32_t y, int32_t width, int32_t height, Num number,
                                  const char* after) {
  TopicStep s = topic_steps::make(StepKind::Caption, {number, x, y, width, height});
  s.text[0] = after;
  s.flags = StepNumberLine;
  return s;
}
constexpr TopicStep testScreen(Num screen, bool withTone, bool withClock, Num frame) {
  return topic_steps::make(StepKind::TestScreen, {screen, withTone ? 1 : 0, withClock ? 1 : 0, frame});
}
constexpr TopicStep settingsPage(Num page) { return topic_steps::make(StepKind::SettingsPage, {page}); }
constexpr TopicStep optionList(int32_t x, int32_t y, Num item) {
  return topic_steps::make(StepKind::OptionList, {x, y, item});
}
constexpr TopicStep scoreFormula(int32_t x, int32_t y, Num item) {
  return topic_steps::make(StepKind::ScoreFormula, {x, y, item});
}
constexpr TopicStep scoreOverview(int32_t variant, int32_t level, int32_t maxTimeHundredths) {
  return topic_steps::make(StepKind::ScoreOverview, {variant, level, maxTimeHundredths});
}
constexpr TopicStep timeline(Num page) { return topic_steps::make(StepKind::Timeline, {page}); }
constexpr TopicStep statisticPage() { return topic_steps::make(StepKind::StatisticPage); }
constexpr TopicStep panelPicture(int32_t x, int32_t y) { return topic_steps::make(StepKind::PanelPicture, {x, y}); }
constexpr TopicStep panelPictureKind(int32_t x, int32_t y, int32_t kind) {
  return topic_steps::make(StepKind::PanelPictureKind, {x, y, kind});
}
constexpr TopicStep gridIcon(Num x, Num y, int32_t kind) { return topic_steps::make(StepKind::GridIcon, {x, y, kind}); }
constexpr TopicStep area(Num number, int32_t fill, int32_t outline, Num wobble = 0, int32_t shiftMode = 2) {
  return topic_steps::make(StepKind::Area, {number, fill, outline, wobble, shiftMode});
}
constexpr TopicStep areaAt(int32_t sensitivity, Num number, int32_t fill, int32_t outline, Num wobble = 0) {
  return topic_steps::make(StepKind::AreaAt, {number, fill, outline, wobble, 2, sensitivity});
}
// Areas first..last; with staggerFrom > 0, area first + k only from frame staggerFrom + every x k.
constexpr TopicStep areaRun(int32_t first, int32_t last, int32_t fill, int32_t outline, int32_t staggerFrom = 0,
                            int32_t every = 0) {
  return topic_steps::make(StepKind::AreaRun, {first, last, fill, outline, staggerFrom, every});
}
constexpr TopicStep distancePoint(Num point, int32_t fill, int32_t outline, int32_t icon, int32_t wobble = 0) {
  return topic_steps::make(StepKind::DistancePoint, {point, fill, outline, icon, wobble});
}
// drawArrow (depth -7) or, with a depth, drawArrowAtDepth.
constexpr TopicStep arrow(int32_t colourCode, Num x0, Num y0, Num x1, Num y1, int32_t width,
                          int32_t depth = ArrowDefaultDepth) {
  TopicStep s = topic_steps::make(StepKind::Arrow, {x0, y0, x1, y1, colourCode, width});
  s.depth = static_cast<float>(depth);
  return s;
}
// drawEllipse in the current colour; redEllipse sets (1, 0, 0, 0.4) first.
constexpr TopicStep ellipse(Num centreX, Num centreY, int32_t points, int32_t radiusX, int32_t radiusY, int32_t width) {
  return topic_steps::make(StepKind::Ellipse, {centreX, centreY, points, radiusX, radiusY, width});
}
constexpr TopicStep redEllipse(Num centreX, Num centreY, int32_t points, int32_t radiusX, int32_t radiusY,
                               int32_t width) {
  TopicStep s = ellipse(centreX, centreY, points, radiusX, radiusY, width);
  s.flags = StepRed;
  return s;
}
constexpr TopicStep colour(float red, float green, float blue, float alpha) {
  TopicStep s = topic_steps::make(StepKind::Colour);
  s.colour = {red, green, blue, alpha};
  return s;
}
// Points drawn as one batch (Lines: pairs; LineStrip, LineLoop) at a line width and depth, in the current
// colour, or in a colour of their own with linesIn; the line width goes back to 1 afterwards.
template <size_t Count>
constexpr TopicStep lines(IntroShapeKind kind, const IntroPoint (&points)[Count], int32_t width, float depth) {
  TopicStep s = topic_steps::make(StepKind::Lines, {static_cast<int32_t>(kind), width});
  s.points = points;
  s.pointCount = static_cast<int32_t>(Count);
  s.depth = depth;
  return s;
}
template <size_t Count>
constexpr TopicStep linesIn(Colour colourOfLines, IntroShapeKind kind, const IntroPoint (&points)[Count],
                            int32_t width, float depth) {
  TopicStep s = lines(kind, points, width, depth);
  s.colour = colourOfLines;
  s.flags = StepOwnColour;
  return s;
}
// count lines, line i at x = start + step i (extended precision, drawn in single) from y0 to y1; each its
// own batch, in the current colour.
constexpr TopicStep lineRun(Num count, long double start, long double step, int32_t y0, int32_t y1, int32_t width,
                            float depth) {
  TopicStep s = topic_steps::make(StepKind::LineRun, {count, y0, y1, width});
  s.run[0] = start;
  s.run[1] = step;
  s.depth = depth;
  return s;
}
// The same across: line j at y = start + step j from x0 to the far end.
constexpr TopicStep lineRunAcross(Num count, long double start, long double step, int32_t x0, long double x1,
                                  int32_t width, float depth) {
  TopicStep s = topic_steps::make(StepKind::LineRun, {count, x0, 0, width});
  s.run[0] = start;
  s.run[1] = step;
  s.run[2] = x1;
  s.depth = depth;
  s.flags = StepAcross;
  return s;
}
// One line from (x0, y0) to (x1, y1) at a line width and depth, its ends free to move with the clock; in the
// current colour, or in a colour of its own with segmentIn; the line width goes back to 1 afterwards.
constexpr TopicStep segment(Num x0, Num y0, Num x1, Num y1, int32_t width, float depth) {
  TopicStep s = topic_steps::make(StepKind::Segment, {x0, y0, x1, y1, width});
  s.depth = depth;
  return s;
}
constexpr TopicStep segmentIn(Colour colourOfLine, Num x0, Num y0, Num x1, Num y1, int32_t width, float depth) {
  TopicStep s = segment(x0, y0, x1, y1, width, depth);
  s.colour = colourOfLine;
  s.flags = StepOwnColour;
  return s;
}
constexpr TopicStep quad(Num x0, Num y0, Num x1, Num y1, float depth, Colour colourOfQuad) {
  TopicStep s = topic_steps::make(StepKind::Quad, {x0, y0, x1, y1});
  s.depth = depth;
  s.colour = colourOfQuad;
  return s;
}
// The quad with texturing and the depth test off and blending on, then blending off and the depth test on.
constexpr TopicStep blendedQuad(Num x0, Num y0, Num x1, Num y1, float depth, Colour colourOfQuad) {
  TopicStep s = quad(x0, y0, x1, y1, depth, colourOfQuad);
  s.flags = StepBlended;
  return s;
}
constexpr TopicStep largeText(const char* text, Num x, Num y) {
  TopicStep s = topic_steps::make(StepKind::LargeText, {x, y});
  s.text[0] = text;
  return s;
}
constexpr TopicStep routine(TopicRoutine named) {
  TopicStep s = topic_steps::make(StepKind::Routine);
  s.routine = named;
  return s;
}
