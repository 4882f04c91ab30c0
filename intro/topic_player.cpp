// The topic player: the one routine that performs a step of any kind, drawing the demonstrated screens, panels
// and lists, the teacher and the bubbles, and sounding the cues.
#include "intro/topic_player.h"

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
#include "intro/intro_state.h"
#include "intro/intro_stops.h"
#include "intro/lip_sync.h"
#include "intro/speech_bubbles.h"
#include "intro/teacher.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "notation/voice_notes.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/toolkit_state.h"
#include "test/test_state.h"

namespace {
constexpr int32_t NarrationSource = 1;
constexpr int32_t MusicSource = 4;
// This is the length, in milliseconds, given to voice 1 for each demonstrated tone.
constexpr int32_t DemoToneMs = 2000;
constexpr int32_t SineVoice = 2;        // VoiceNote sound kind of a synthesised sine
constexpr int32_t PlayVoiceAlone = 6;
constexpr Colour EllipseRed = {1.0f, 0.0f, 0.0f, 0.4f};
// StatisticPageMode is the first argument that the StatisticPage step passes to statisticPage.
constexpr int32_t StatisticPageMode = 1;
constexpr int32_t StatisticPagePhase = 5;  // the statistic page shows the question answered

// Indexed by the IntroWidgetId value that a step names, so the entries must follow the enum's
// order.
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

// A Num that is not a Constant, or an index outside the table, halts with StepWidgetStop.
Widget& widgetOf(const Num& n) {
  const int32_t index = n.a;
  if (n.kind != NumKind::Constant || index < 0 || index >= static_cast<int32_t>(IntroWidgetId::Count))
    haltWithStop(index, StepWidgetStop);
  return *Widgets[index];
}

// --- the frame a step acts in ---
struct StepFrame {
  // This is the first frame of the row the step sits under. It resolves RowStart numbers and is
  // passed to routines.
  int32_t rangeFirst;
  TeacherDrawer teacher;
  // The clock is read again on every call. A Jump or NextTopic performed earlier in the same pass
  // therefore changes the frame that later steps and gates see.
  int32_t f() const { return IntroFrameClock.value; }
  int32_t at(const Num& n) const { return numberAt(n, f(), rangeFirst); }
};

// The demonstrated tone of an area: 2000 ms on voice 1 alone, as a sine when voice 1 is set to one.
void demonstrateTone(int32_t area) {
  // The frequency is remembered in DemoToneFrequency as well as being written into voice 1.
  DemoToneFrequency = getAreaFrequency(IntroductionGrid, static_cast<GridArea>(area));
  // This is a reference, so voice 1 itself takes the new frequency and length. It is then copied
  // into the queued slot.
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
      // Calls loadImages50Step until it returns true, so every step of the load happens inside
      // this one frame.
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
      // The picture number is the current frame. Topic 1's teacher row 54..1070 lies inside
      // drawZibboPicture's pictures 4..1070.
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
  // Without StepOwnColour, the lines use whatever colour an earlier step left. The colour is never
  // reset afterwards.
  if (step.flags & StepOwnColour) IntroPaint->colour(step.colour);
  // n[0] gives the shape kind and n[1] gives the line width. The width goes back to 1 afterwards
  // so later steps are unaffected.
  IntroPaint->lineWidth(static_cast<float>(s.at(step.n[1])));
  IntroPaint->shape(static_cast<IntroShapeKind>(s.at(step.n[0])), step.points, step.pointCount, step.depth);
  IntroPaint->lineWidth(1.0f);
}

void drawSegment(const TopicStep& step, const StepFrame& s) {
  if (step.flags & StepOwnColour) IntroPaint->colour(step.colour);
  // n[0]..n[3] give the two endpoints and n[4] gives the width.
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
    // An across run draws horizontal lines from x = n[1] to x = run[2]. Otherwise the lines are
    // vertical, from y = n[1] to y = n[2].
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
    // With a positive staggerFrom, area a appears only from frame staggerFrom + every x (a -
    // first) onwards. With first 3, staggerFrom 200 and every 10, area 5 appears at frame 220.
    // Zero or less shows every area at once.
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
      // Stopping first makes a new clip replace the clip still speaking, rather than overlap it.
      IntroIo->stopSource(NarrationSource);
      IntroIo->playClip(NarrationSource, s.at(step.n[0]));
      break;
    case StepKind::Click:
      // The click shares the narration source but does not stop it first.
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
      restartFrameSchedule(ScheduleStart::Now);
      break;
    case StepKind::ChordVoices:
      setChordVoiceNotes(s.at(step.n[0]));
      break;
    case StepKind::Jump:
      setFrameClock(IntroFrameClock, s.at(step.n[0]));
      break;
    case StepKind::NextTopic:
      // The topic number moves on before startNextTopic, which reads IntroTopic to choose the new
      // state.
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
      // The sine is set on voice 1 before demonstrateTone copies voice 1 into the queue.
      voiceNote(1).soundKind = SineVoice;
      demonstrateTone(s.at(step.n[0]));
      break;
    case StepKind::StopVoices:
      stopVoiceNotes();
      break;
    case StepKind::Set:
      writeScriptVariable(step.n[0], s.at(step.n[1]));
      break;
    case StepKind::Decrement: {
      // Read then write: the stored value drops by one. On a flag, 0 becomes 255.
      writeScriptVariable(step.n[0], readScriptVariable(step.n[0]) - 1);
      break;
    }
    case StepKind::Copy:
      writeScriptVariable(step.n[0], readScriptVariable(step.n[1]));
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
      // Every octave flag takes the same value, truncated to a byte.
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
  // at(i) is n[i] evaluated at the current frame and row.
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
      // The third number is given in hundredths, so 75 is passed as 0.75.
      drawDemoScoreOverview(at(0), at(1), 0, at(2) / 100.0);
      break;
    case StepKind::Timeline:
      drawDemoTimeline(at(0), s.f());
      break;
    case StepKind::StatisticPage:
      // DemoPhase is set again on every frame that the page is drawn.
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
      // Sensitivity n[5] is used for this one area, and the previous value is then restored. The
      // save goes through DemoSavedSensitivity, which is also the script variable
      // SavedSensitivity, so any value a script stored there is overwritten.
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
      // The red colour is not reset, so it stays in force for the steps that follow.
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
      // A quad always sets its own colour, whatever its flags.
      IntroPaint->colour(step.colour);
      IntroPaint->shape((step.flags & StepBlended) ? IntroShapeKind::BlendedQuad : IntroShapeKind::FilledQuad, corners,
                        4, step.depth);
      break;
    }
    case StepKind::LargeText:
      IntroPaint->text(IntroTextKind::Large, step.text[0], at(0), at(1), 0);
      break;
    case StepKind::Routine:
      // The routine receives the live frame and the row's first frame, so it can compute its own
      // glides.
      step.routine(s.f(), s.rangeFirst);
      break;
    case StepKind::Segment:
      drawSegment(step, s);
      break;
    default:
      // Kinds that are not drawn go to performCue, which halts on any kind it also does not know.
      performCue(step, s);
  }
}

}  // namespace

void runTopicScript(const TopicScript& script, TeacherDrawer teacher) {
  // When the clock lies in no row, nothing is drawn or sounded this frame.
  const int32_t marker = rangeOf(script, IntroFrameClock.value);
  if (marker < 0) return;
  // rangeFirst is fixed here for the whole pass. After topic 1's jump(3, 54), the later steps are
  // gated at frame 54 while rangeFirst stays 1.
  const StepFrame frame = {script.steps[marker].n[0].a, teacher};
  // Only the steps between this marker and the next Row belong to the range. They run in table
  // order, so earlier steps draw first.
  for (int32_t i = marker + 1; i < script.count && script.steps[i].kind != StepKind::Row; ++i) {
    const TopicStep& step = script.steps[i];
    if (!gateOpen(step.gate, frame.f())) continue;
    performElement(step, frame);
  }
}
