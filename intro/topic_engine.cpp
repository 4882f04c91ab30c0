// The topic interpreter: numbers, gates, ranges, and the one routine that performs a step of any kind.
#include "intro/topic_engine.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "grid/model/area_frequency.h"
#include "intro/demo_lists.h"
#include "intro/demo_panels.h"
#include "intro/demo_state.h"
#include "intro/demo_test_screen.h"
#include "intro/grid_binding.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_media.h"
#include "intro/intro_ports.h"
#include "intro/intro_screen.h"
#include "intro/intro_stops.h"
#include "intro/lip_sync.h"
#include "intro/speech_bubbles.h"
#include "intro/teacher.h"
#include "intro/topic_scripts.h"
#include "notation/voice_notes.h"
#include "platform/rounding.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/toolkit_state.h"
#include "test/pelmora_test_logic.h"

namespace {
constexpr int32_t NarrationSource = 1;
constexpr int32_t MusicSource = 4;
constexpr int32_t DemoToneMs = 2000;
constexpr int32_t SineVoice = 2;        // VoiceNote sound kind of a synthesised sine
constexpr int32_t PlayVoiceAlone = 6;
constexpr Colour EllipseRed = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr int32_t StatisticPageMode = 1;
constexpr int32_t StatisticPagePhase = 5;  // the statistic page shows the question answered

// The variables a script assigns, by IntroVariable: a 32-bit variable or a flag.
struct VariableRef {
  int32_t* wide;
  uint8_t* flag;
};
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
static_assert(std::size(Variables) == static_cast<size_t>(IntroVariable::Count));

Widget* const Widgets[] = {
    &IntroStartTestButton,           // StartTest
    &IntroStatisticsButton,          // Statistics
    &IntroIntroductionButton,        // Introduction
    &IntroIdentifyGridDistanceToggle,  // IdentifyGridDistanceToggle
    &IntroDistanceTestToggle,        // DistanceTestToggle
    &IntroShowGridPositionToggle,    // ShowGridPositionToggle
    &IntroOctaveToggles[0],          // OctaveToggle2
    &IntroOctaveToggles[1],          // OctaveToggle3
    &IntroOctaveToggles[2],          // OctaveToggle4
    &IntroOctaveToggles[3],          // OctaveToggle5
    &IntroEqualTemperedCenterToggle, // EqualTemperedCenterToggle
    &IntroFixedNoteMenu,             // FixedNoteMenu
    &IntroSensitivityMenu,           // SensitivityMenu
};
static_assert(std::size(Widgets) == static_cast<size_t>(IntroWidgetId::Count));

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
static_assert(std::size(Topics) == TopicInfoCount);

// The values a topic starts with, so that a topic entered again shows the same counts: the demonstrated
// test's hundred questions, topic 4, which answers three of them, and topic 6, which counts them down to 90
// ("ten questions answered") after those three.
struct TopicEntryValue {
  int32_t topic;
  IntroVariable variable;
  int32_t value;
};
constexpr TopicEntryValue TopicEntryValues[] = {
    {2, IntroVariable::QuestionsLeft, 100},
    {4, IntroVariable::QuestionsLeft, 100},
    {6, IntroVariable::QuestionsLeft, 97},
};
// Cleared at the start of a topic that never sets them.
constexpr IntroVariable ExerciseFlags[] = {IntroVariable::DistanceTest, IntroVariable::AddDistance};

VariableRef variableOf(const Num& n) {
  const int32_t index = n.a;
  if (n.kind != NumKind::Constant || index < 0 || index >= static_cast<int32_t>(IntroVariable::Count))
    haltWithStop(index, StepTargetStop);
  return Variables[index];
}

Widget& widgetOf(const Num& n) {
  const int32_t index = n.a;
  if (n.kind != NumKind::Constant || index < 0 || index >= static_cast<int32_t>(IntroWidgetId::Count))
    haltWithStop(index, StepWidgetStop);
  return *Widgets[index];
}

int32_t readVariable(const VariableRef& v) { return v.wide != nullptr ? *v.wide : *v.flag; }
void writeVariable(const VariableRef& v, int32_t value) {
  if (v.wide != nullptr) {
    *v.wide = value;
  } else {
    *v.flag = static_cast<uint8_t>(value);
  }
}

// --- the frame a step acts in ---
struct StepFrame {
  int32_t rangeFirst;
  TeacherDrawer teacher;
  int32_t f() const { return IntroFrameClock.value; }
  int32_t at(const Num& n) const { return numberAt(n, f(), rangeFirst); }
};

// The demonstrated tone of an area: 2000 ms on voice 1 alone, as a sine when voice 1 is set to one.
void demonstrateTone(int32_t area) {
  DemoToneFrequency = getAreaFrequency(IntroductionGrid, static_cast<GridArea>(area));
  VoiceNote& voice = voiceNote(1);
  voice.frequency = DemoToneFrequency;
  voice.lengthMs = DemoToneMs;
  queuedVoiceNote(1) = voice;
  countQueuedVoices();
  showAllVoiceNotes();
  startVoiceSequence(PlayVoiceAlone, 0);
}

void loadPictures(int32_t which) {
  switch (static_cast<PictureLoad>(which)) {
    case PictureLoad::Stills:
      loadZibboStills();
      break;
    case PictureLoad::TestPictures:
      loadIntroTestPictures();
      break;
    case PictureLoad::PanelPictures:
      loadIntroPanelPictures();
      break;
    case PictureLoad::Images50:
      for (int32_t step = 0; !loadImages50Step(step); ++step) {
      }
      break;
    case PictureLoad::GridIcons:
      loadIntroGridIcons();
      break;
    default:
      haltWithStop(which, StepKindStop);
  }
}

void drawTeacher(const StepFrame& s, int32_t x, int32_t y) {
  switch (s.teacher) {
    case TeacherDrawer::Picture:
      drawZibboPicture(x, y, s.f());
      break;
    case TeacherDrawer::ScriptOne:
      drawZibboScriptOne(x, y, s.f());
      break;
    case TeacherDrawer::ScriptTwo:
      drawZibboScriptTwo(x, y, s.f());
      break;
    default:
      haltWithStop(static_cast<int32_t>(s.teacher), StepKindStop);
  }
}

void drawLines(const TopicStep& step, const StepFrame& s) {
  if (step.flags & StepOwnColour) IntroPaint->colour(step.colour);
  IntroPaint->lineWidth(static_cast<float>(s.at(step.n[1])));
  IntroPaint->shape(static_cast<IntroShapeKind>(s.at(step.n[0])), step.points, step.pointCount, step.depth);
  IntroPaint->lineWidth(1.0f);
}

void drawSegment(const TopicStep& step, const StepFrame& s) {
  if (step.flags & StepOwnColour) IntroPaint->colour(step.colour);
  const IntroPoint line[] = {{static_cast<float>(s.at(step.n[0])), static_cast<float>(s.at(step.n[1]))},
                             {static_cast<float>(s.at(step.n[2])), static_cast<float>(s.at(step.n[3]))}};
  IntroPaint->lineWidth(static_cast<float>(s.at(step.n[4])));
  IntroPaint->shape(IntroShapeKind::Lines, line, 2, step.depth);
  IntroPaint->lineWidth(1.0f);
}

// Each line of the run is its own batch; its moving coordinate is taken in extended precision.
void drawLineRun(const TopicStep& step, const StepFrame& s) {
  const int32_t count = s.at(step.n[0]);
  IntroPaint->lineWidth(static_cast<float>(s.at(step.n[3])));
  for (int32_t i = 0; i < count; ++i) {
    const float moving = static_cast<float>(step.run[0] + step.run[1] * i);
    IntroPoint line[2];
    if (step.flags & StepAcross) {
      line[0] = {static_cast<float>(s.at(step.n[1])), moving};
      line[1] = {static_cast<float>(step.run[2]), moving};
    } else {
      line[0] = {moving, static_cast<float>(s.at(step.n[1]))};
      line[1] = {moving, static_cast<float>(s.at(step.n[2]))};
    }
    IntroPaint->shape(IntroShapeKind::Lines, line, 2, step.depth);
  }
  IntroPaint->lineWidth(1.0f);
}

void drawAreaRun(const TopicStep& step, const StepFrame& s) {
  const int32_t first = s.at(step.n[0]), last = s.at(step.n[1]);
  const int32_t staggerFrom = s.at(step.n[4]), every = s.at(step.n[5]);
  for (int32_t a = first; a <= last; ++a) {
    if (staggerFrom > 0 && s.f() < staggerFrom + every * (a - first)) continue;
    IntroPaint->gridArea(a, 2, s.at(step.n[2]), s.at(step.n[3]), 0);
  }
}

void drawCaption(const TopicStep& step, const StepFrame& s) {
  const std::string first =
      (step.flags & StepNumberLine) ? std::to_string(s.at(step.n[0])) + step.text[0] : std::string(step.text[0]);
  const std::string second = (step.flags & StepNumberLine) ? std::string() : std::string(step.text[1]);
  drawCaptionBox(s.at(step.n[1]), s.at(step.n[2]), s.at(step.n[3]), s.at(step.n[4]), first, second);
}

void performCue(const TopicStep& step, const StepFrame& s) {
  switch (step.kind) {
    case StepKind::Clip:
      IntroIo->stopSource(NarrationSource);
      IntroIo->playClip(NarrationSource, s.at(step.n[0]));
      break;
    case StepKind::Click:
      IntroIo->playClip(NarrationSource, MouseClickClip);
      break;
    case StepKind::StopNarration:
      IntroIo->stopSource(NarrationSource);
      break;
    case StepKind::StopMusic:
      IntroIo->stopSource(MusicSource);
      break;
    case StepKind::LoadPictures:
      loadPictures(s.at(step.n[0]));
      break;
    case StepKind::NewFrameSchedule:
      TickCount = 0;
      ScheduleOrigin = TimerPorts.now();
      break;
    case StepKind::ChordVoices:
      setChordVoiceNotes(s.at(step.n[0]));
      break;
    case StepKind::Jump:
      setFrameClock(IntroFrameClock, s.at(step.n[0]));
      break;
    case StepKind::NextTopic:
      IntroTopic += 1;
      startNextTopic(0);
      break;
    case StepKind::Tone:
      demonstrateTone(s.at(step.n[0]));
      break;
    case StepKind::SineTone:
      IntroIo->stopSource(NarrationSource);
      stopVoiceNotes();
      DemoPitchShiftMode = NoPitchShift;
      voiceNote(1).soundKind = SineVoice;
      demonstrateTone(s.at(step.n[0]));
      break;
    case StepKind::StopVoices:
      stopVoiceNotes();
      break;
    case StepKind::Set:
      writeVariable(variableOf(step.n[0]), s.at(step.n[1]));
      break;
    case StepKind::Decrement: {
      const VariableRef v = variableOf(step.n[0]);
      writeVariable(v, readVariable(v) - 1);
      break;
    }
    case StepKind::Copy:
      writeVariable(variableOf(step.n[0]), readVariable(variableOf(step.n[1])));
      break;
    case StepKind::SetWidgetState:
      widgetOf(step.n[0]).state = s.at(step.n[1]);
      break;
    case StepKind::SetWidgetValue:
      widgetOf(step.n[0]).value = s.at(step.n[1]);
      break;
    case StepKind::SetWidgetCaption:
      setShortText(widgetOf(step.n[0]).caption, step.text[0]);
      break;
    case StepKind::SetOctaveFlags:
      for (uint8_t& flag : IntroOctaveFlags) flag = static_cast<uint8_t>(s.at(step.n[0]));
      break;
    case StepKind::OpenList:
      ChoiceList.open = 1;
      break;
    case StepKind::CloseList:
      ChoiceList.open = 0;
      break;
    case StepKind::FillSensitivityList:
      fillSensitivityList(s.at(step.n[0]));
      break;
    case StepKind::FillFixedNoteList:
      fillFixedNoteList(s.at(step.n[0]));
      break;
    default:
      haltWithStop(static_cast<int32_t>(step.kind), StepKindStop);
  }
}

void performElement(const TopicStep& step, const StepFrame& s) {
  const auto at = [&](int32_t i) { return s.at(step.n[i]); };
  switch (step.kind) {
    case StepKind::Teacher:
      drawTeacher(s, at(0), at(1));
      break;
    case StepKind::Bubble:
      drawSpeechBubble(static_cast<BubbleTail>(at(0)), at(1), at(2), at(3), at(4), at(5), step.text[0], step.text[1],
                       step.text[2]);
      break;
    case StepKind::Caption:
      drawCaption(step, s);
      break;
    case StepKind::TestScreen:
      drawDemoTestScreen(at(0), static_cast<uint8_t>(at(1)), static_cast<uint8_t>(at(2)), at(3));
      break;
    case StepKind::SettingsPage:
      drawDemoSettingsPanel(at(0), s.f());
      break;
    case StepKind::OptionList:
      drawDartvelOptionList(at(0), at(1), at(2));
      break;
    case StepKind::ScoreFormula:
      drawScoreFormula(at(0), at(1), at(2));
      break;
    case StepKind::ScoreOverview:
      drawDemoScoreOverview(at(0), at(1), 0, at(2) / 100.0);
      break;
    case StepKind::Timeline:
      drawDemoTimeline(at(0), s.f());
      break;
    case StepKind::StatisticPage:
      DemoPhase = StatisticPagePhase;
      IntroPaint->statisticPage(StatisticPageMode, 0, 0);
      break;
    case StepKind::PanelPicture:
      IntroPaint->panelPicture(at(0), at(1));
      break;
    case StepKind::PanelPictureKind:
      IntroPaint->panelPictureKind(at(0), at(1), at(2));
      break;
    case StepKind::GridIcon:
      IntroPaint->gridIcon(at(0), at(1), at(2));
      break;
    case StepKind::Area:
      IntroPaint->gridArea(at(0), at(4), at(1), at(2), at(3));
      break;
    case StepKind::AreaAt:
      DemoSavedSensitivity = DemoGridSensitivity;
      DemoGridSensitivity = at(5);
      IntroPaint->gridArea(at(0), at(4), at(1), at(2), at(3));
      DemoGridSensitivity = DemoSavedSensitivity;
      break;
    case StepKind::AreaRun:
      drawAreaRun(step, s);
      break;
    case StepKind::DistancePoint:
      IntroPaint->distancePoint(at(0), at(1), at(2), at(3), at(4));
      break;
    case StepKind::Arrow:
      IntroPaint->arrow(at(4), at(0), at(1), at(2), at(3), at(5), static_cast<int32_t>(step.depth));
      break;
    case StepKind::Ellipse:
      if (step.flags & StepRed) IntroPaint->colour(EllipseRed);
      IntroPaint->ellipse(at(0), at(1), at(2), at(3), at(4), at(5));
      break;
    case StepKind::Colour:
      IntroPaint->colour(step.colour);
      break;
    case StepKind::Lines:
      drawLines(step, s);
      break;
    case StepKind::LineRun:
      drawLineRun(step, s);
      break;
    case StepKind::Quad: {
      const float x0 = static_cast<float>(at(0)), y0 = static_cast<float>(at(1));
      const float x1 = static_cast<float>(at(2)), y1 = static_cast<float>(at(3));
      const IntroPoint corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      IntroPaint->colour(step.colour);
      IntroPaint->shape((step.flags & StepBlended) ? IntroShapeKind::BlendedQuad : IntroShapeKind::FilledQuad, corners,
                        4, step.depth);
      break;
    }
    case StepKind::LargeText:
      IntroPaint->text(IntroTextKind::Large, step.text[0], at(0), at(1), 0);
      break;
    case StepKind::Routine:
      step.routine(s.f(), s.rangeFirst);
      break;
    case StepKind::Segment:
      drawSegment(step, s);
      break;
    default:
      performCue(step, s);
  }
}

bool isCueKind(StepKind kind) {
  const int32_t k = static_cast<int32_t>(kind);
  return k >= static_cast<int32_t>(StepKind::Clip) && k < static_cast<int32_t>(StepKind::Teacher);
}
}  // namespace

const TopicScript* IntroTopicScripts[TopicInfoCount + 1] = {
    nullptr,        &Topic1Script,  &Topic2Script,  &Topic3Script,  &Topic4Script,  &Topic5Script,
    &Topic6Script,  &Topic7Script,  &Topic8Script,  &Topic9Script,  &Topic10Script, &Topic11Script,
    &Topic12Script, &Topic13Script, &Topic14Script, &Topic15Script, &Topic16Script, &Topic17Script,
    &Topic18Script, &Topic19Script, &Topic20Script, &Topic21Script, &Topic22Script,
};

const TopicInfo& topicOfState(int32_t state) {
  const int32_t topic = state - 1;
  if (topic < 1 || topic > TopicInfoCount) haltWithStop(state, LessonProgressStop);
  return Topics[topic - 1];
}

int32_t nearest(long double x) { return platform::roundHalfEven32(x); }

int32_t numberAt(const Num& n, int32_t frame, int32_t rangeFirst) {
  const int32_t from = n.from == RowStart ? rangeFirst : n.from;
  switch (n.kind) {
    case NumKind::Constant:
      return n.a;
    case NumKind::Clock:
      return frame + n.a;
    // The product first: (f - from) x delta is a whole number, so a glide that lands on a half lands on it
    // exactly and goes to the even neighbour (21 / 40 x 220 is 115.5, not a hair below it).
    case NumKind::Glide:
      return n.a + nearest(static_cast<long double>(frame - from) * n.delta / n.span);
    case NumKind::Steps:
      for (int32_t i = 0; i < n.tableCount; ++i) {
        if (frame <= n.table[i].lastFrame) return n.table[i].value;
      }
      return n.tableCount > 0 ? n.table[n.tableCount - 1].value : 0;
    case NumKind::Ramp: {
      const int32_t k = frame < from ? 0 : std::min(n.delta, (frame - from) / n.span + 1);
      return n.a + nearest(static_cast<long double>(k) * n.numerator / n.denominator);
    }
    case NumKind::Variable: {
      Num index;
      index.a = n.a;
      return readVariable(variableOf(index));
    }
    default:
      haltWithStop(static_cast<int32_t>(n.kind), StepKindStop);
  }
}

bool gateOpen(const Gate& gate, int32_t frame) {
  if (frame < gate.from || frame > gate.to) return false;
  if (gate.blinkPeriod <= 0) return true;
  const int32_t since = frame - gate.blinkOrigin;
  const int32_t half = since >= 0 ? since / gate.blinkPeriod : -((-since + gate.blinkPeriod - 1) / gate.blinkPeriod);
  const bool odd = (half % 2) != 0;
  return odd == (gate.blinkOdd != 0);
}

std::vector<int32_t> clipCuesFrom(const TopicScript& script, int32_t frame, int32_t count) {
  struct Cue {
    int32_t frame;
    int32_t clip;
  };
  std::vector<Cue> cues;
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind == StepKind::Clip && step.gate.from >= frame) cues.push_back({step.gate.from, step.n[0].a});
  }
  std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.frame < b.frame; });
  std::vector<int32_t> clips;
  for (const Cue& cue : cues) {
    if (static_cast<int32_t>(clips.size()) >= count) break;
    clips.push_back(cue.clip);
  }
  return clips;
}

int32_t rangeOf(const TopicScript& script, int32_t frame) {
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind != StepKind::Row) continue;
    if (frame >= step.n[0].a && frame <= step.n[1].a) return i;
  }
  return -1;
}

void checkTopicScript(const TopicScript& script) {
  if (script.count > 0 && script.steps[0].kind != StepKind::Row) haltWithStop(0, ScriptShapeStop);
  int32_t previousLast = INT32_MIN;
  int32_t first = 0, last = 0;
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind == StepKind::Row) {
      first = step.n[0].a;
      last = step.n[1].a;
      if (first > last || first <= previousLast) haltWithStop(first, ScriptShapeStop);
      previousLast = last;
      continue;
    }
    if (isCueKind(step.kind) && step.gate.from == step.gate.to && (step.gate.from < first || step.gate.from > last))
      haltWithStop(step.gate.from, ScriptShapeStop);
  }
}

bool scriptWrites(const TopicScript& script, IntroVariable variable) {
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    const bool assigns = step.kind == StepKind::Set || step.kind == StepKind::Copy || step.kind == StepKind::Decrement;
    if (assigns && step.n[0].kind == NumKind::Constant && step.n[0].a == static_cast<int32_t>(variable)) return true;
  }
  return false;
}

void enterTopic(int32_t topic) {
  if (topic < 1 || topic > TopicInfoCount) haltWithStop(topic, TopicNumberStop);
  const TopicScript& script = *IntroTopicScripts[topic];
  for (IntroVariable flag : ExerciseFlags) {
    if (!scriptWrites(script, flag)) writeVariable(Variables[static_cast<int32_t>(flag)], 0);
  }
  for (const TopicEntryValue& entry : TopicEntryValues) {
    if (entry.topic == topic) writeVariable(Variables[static_cast<int32_t>(entry.variable)], entry.value);
  }
}

void runTopicScript(const TopicScript& script, TeacherDrawer teacher) {
  const int32_t marker = rangeOf(script, IntroFrameClock.value);
  if (marker < 0) return;
  const StepFrame frame = {script.steps[marker].n[0].a, teacher};
  for (int32_t i = marker + 1; i < script.count && script.steps[i].kind != StepKind::Row; ++i) {
    const TopicStep& step = script.steps[i];
    if (!gateOpen(step.gate, frame.f())) continue;
    performElement(step, frame);
  }
}
