// The demonstrated test screen: its six screens, the distance panel, the feedback timeline and the tones.
#include "intro/demo_test_screen.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "grid/model/area_frequency.h"
#include "grid/model/area_label.h"
#include "grid/model/distance_answer.h"
#include "grid/model/distance_bar.h"
#include "grid/model/grid_tables.h"
#include "grid/render/panel_geometry.h"
#include "intro/demo_state.h"
#include "intro/grid_binding.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_paint.h"
#include "intro/intro_ports.h"
#include "intro/intro_state.h"
#include "intro/intro_stops.h"
#include "intro/topic_navigation.h"
#include "notation/pitch_arithmetic.h"
#include "notation/voice_notes.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "test/pelmora_test_logic.h"

namespace {
// --- the screens' layout and colours ---
constexpr int32_t TitleX = 30, TitleY = 690;
// The screens' headings share this spot. The feedback titles keep HeadingY but start at
// FeedbackTitleX.
constexpr int32_t HeadingX = 300, HeadingY = 680;
constexpr int32_t FeedbackTitleX = 280;
constexpr int32_t BackdropX = 20, BackdropY = 50, BackdropKind = 1;
constexpr int32_t TimeGoneX = 470, TimeGoneY = 17;
constexpr int32_t MaxTimeX = 710, MaxTimeY = 17;
constexpr int32_t SmallIconX = 760, SmallIconY = 4;
constexpr int32_t AnswerIconX = 880, AnswerIconY = 670;
constexpr int32_t AnswerTimeX = 920, AnswerTimeY = 680;
constexpr Colour TitleGrey = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour ListenBlue = {0.0f, 0.0f, 1.0f, 0.4f};
constexpr Colour BoxWhite = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr Colour PanelWhite = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour FrameBlue = {0.0f, 0.0f, 0.8f, 0.4f};
constexpr Colour ReadyRed = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour SetYellow = {0.8f, 0.8f, 0.0f, 0.4f};
constexpr Colour GoGreen = {0.0f, 1.0f, 0.0f, 0.4f};
constexpr Colour GetReadyYellow = {0.8f, 0.8f, 0.0f, 1.0f};
constexpr Colour TestRed = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour AddRed = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour LoggedYellow = {0.8f, 0.8f, 0.0f, 1.0f};
constexpr Colour CorrectGreen = {0.0f, 1.0f, 0.0f, 1.0f};
constexpr Colour WrongRed = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour StatisticBlue = {0.0f, 0.0f, 1.0f, 1.0f};
constexpr Colour TimeoutRed = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour ContinueGrey = {0.0f, 0.0f, 0.0f, 0.4f};
// framedBox and the two distance-bar frames draw with this width and set the line width back to 1
// afterwards.
constexpr float FrameWidth = 5.0f;

// --- the question cycle ---
constexpr int32_t ScreenIdle = 1, ScreenReference = 2, ScreenCountDown = 3, ScreenQuestion = 4;
constexpr int32_t ScreenFeedback = 5, ScreenFeedbackOnly = 6;
// The feedback plays the test's feedback timeline from where the test's schedule jumps after its restart: its
// frame 0 is the test's frame 103.
constexpr int32_t TestFeedbackOffset = FeedbackToneFrame;
constexpr int32_t LoggedFrames = FeedbackTonesFrame - TestFeedbackOffset;      // 0..39 the answer logged
constexpr int32_t StatisticFrame = FeedbackCountFrame - TestFeedbackOffset;    // 190..339 statistic or continue
constexpr int32_t ContinueFrame = FeedbackEndCheckFrame - TestFeedbackOffset;  // the next question
constexpr int32_t EndFrame = FeedbackEndFrame - TestFeedbackOffset;            // the end
// These assertions pin the demonstration's feedback timeline. Frames 0..39 show the logged answer,
// 40..189 replay the test's feedback, and 190..339 show the statistic or "Continue", with the next
// question decided at 250 and the end at 340. A changed Feedback*Frame constant stops the build
// here instead of shifting the screens.
static_assert(LoggedFrames == 40 && StatisticFrame == 190 && ContinueFrame == 250 && EndFrame == 340);
// On screen 2 the reference tone stops at frame 40. drawReferenceTone keeps the area highlighted
// through frame 49 and draws nothing from 50 on.
constexpr int32_t ReferenceStopFrame = 40;
constexpr int32_t ReferenceLastFrame = 49;
constexpr int32_t HalfStepGridSensitivity = 5;  // the reference shows on its half-step area at this sensitivity
constexpr int32_t FirstHalfStepArea = 58;   // C2 at sensitivity 5
// Both sources are stopped when the feedback reaches its end frame.
constexpr int32_t NarrationSource = 1;
constexpr int32_t MusicSource = 4;
// The same value as DemoPitchShiftMode's "no shift". drawArea uses it unless a caller passes the
// demonstrated mode.
constexpr int32_t ShiftNone = 2;
constexpr int32_t PlayVoiceAlone = 6;

// --- the distance panel: areas per octave A, half-steps per area H, areas per half-step S, cents C ---
struct DistanceConstants {
  // One row per sensitivity, looked up as DistanceTable[sensitivity - 1].
  int32_t areasPerOctave, halfStepsPerArea, areasPerHalfStep, centsPerArea;
};
// For sensitivities 1..5 only halfStepsPerArea is used. For 6..12 only areasPerHalfStep and
// centsPerArea are used. addDistanceTexts picks the column by sensitivity, so the zero entries are
// never divided by.
constexpr DistanceConstants DistanceTable[] = {
    {1, 12, 0, 1200}, {2, 6, 0, 600}, {4, 3, 0, 300}, {6, 2, 0, 200}, {12, 1, 0, 100}, {24, 0, 2, 50},
    {36, 0, 3, 33},   {48, 0, 4, 25}, {36, 0, 3, 20}, {36, 0, 3, 16}, {36, 0, 3, 12}, {36, 0, 3, 7},
};
// Twelve rows match the sensitivities 1..12 that isGridSensitivity lets through.
static_assert(std::size(DistanceTable) == 12);
// "Last Pitch" moves right, from 393 to 458, when the label has no cents part.
constexpr int32_t LastPitchX = 393, LastPitchNoteOnlyX = 458, LastPitchY = 388;
constexpr int32_t OctaveLeftX = 388, OctaveLeftY = 358, OctaveRightX = 563, OctaveRightY = 343;
constexpr int32_t StepsLeftX = 383, StepsRightX = 541, StepsY = 358, CentsY = 333;
constexpr int32_t PanelTextDepth = -4;
// The distance bar's outline with a raised notch (x 368..688, y 348..418) around the white panel
// quad that drawDistancePanel paints.
constexpr IntroPoint QuestionBarFrame[] = {{8, 279}, {1048, 279}, {1048, 348}, {688, 348}, {688, 418},
                                           {368, 418}, {368, 348}, {8, 348}, {8, 283}};
// The plain bar outline used on the feedback screens, which draw no panel.
constexpr IntroPoint FeedbackBarFrame[] = {{8, 279}, {1048, 279}, {1048, 348}, {8, 348}, {8, 283}};

// The octave count's text. Four octaves up or down span the whole grid: a count beyond them, which only a
// tested area left from another sensitivity gives, gets no text.
PanelText octaveText(int32_t octaves) {
  // Examples: -1 gives "-1 Octave" at the left spot, -3 gives "-3 Octaves", and 2 gives "+2
  // Octaves" at the right spot. Zero gives an empty PanelText, which drawDistancePanel skips.
  const std::string count = std::to_string(octaves);
  if (octaves == 0 || octaves < -4 || octaves > 4) return {};
  if (octaves < 0) return {count + (octaves == -1 ? " Octave" : " Octaves"), OctaveLeftX, OctaveLeftY};
  return {"+" + count + (octaves == 1 ? " Octave" : " Octaves"), OctaveRightX, OctaveRightY};
}

// The pointers' fills kept from frame to frame: a state without a fill of its own keeps the last one.
struct PointerFills {
  int32_t grid;
  int32_t bar;
  int32_t barEnd;
};
// File-scope storage, so the fills carry over from one frame to the next.
PointerFills Fills = {0, 0, 0};

// The fill of a pointer state; released is gridReleased (4 on the grid, 5 on the bar).
int32_t pointerFill(int32_t state, int32_t released, int32_t previous) {
  switch (state) {
    case 1: return 2;
    case 2: return 3;
    case 4: return released;
    case 0: case 3: case 5: case 6: case 7: case 8: return 0;
    default: return previous;
  }
}

// Formats with long double precision to two decimals, using the C library's rounding.
std::string twoDecimals(long double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2Lf", seconds);
  return text;
}

// Whole milliseconds as seconds with two decimals, the third rounded half away from zero.
std::string millisecondsText(int32_t ms) {
  const int64_t magnitude = std::llabs(int64_t{ms});
  const int64_t centiseconds = (magnitude + 5) / 10;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", ms < 0 ? "-" : "", static_cast<long long>(centiseconds / 100),
                static_cast<long long>(centiseconds % 100));
  return text;
}

// Large text at depth 0, in whatever colour was set last.
void largeText(std::string_view text, int32_t x, int32_t y) { IntroPaint->text(IntroTextKind::Large, text, x, y, 0); }

// Leaves the colour set to the frame colour. Only the line width is set back to 1.
void framedBox(Colour frame, float x0, float y0, float x1, float y1) {
  IntroPaint->colour(frame);
  IntroPaint->lineWidth(FrameWidth);
  paintRectangleLoop(x0, y0, x1, y1, DepthDecorations);
  IntroPaint->lineWidth(1.0f);
}

// Areas are drawn without a pitch shift unless the caller passes one. Only the feedback's drawing
// of the demonstrated answer passes DemoPitchShiftMode.
void drawArea(int32_t area, int32_t fill, int32_t outline, int32_t wobble, int32_t shift = ShiftNone) {
  IntroPaint->gridArea(area, shift, fill, outline, wobble);
}

// An area of the half-step grid drawn while the demonstrated sensitivity is another.
void drawHalfStepArea(int32_t area, int32_t fill, int32_t outline, int32_t wobble) {
  DemoSavedSensitivity = DemoGridSensitivity;
  DemoGridSensitivity = HalfStepGridSensitivity;
  drawArea(area, fill, outline, wobble);
  DemoGridSensitivity = DemoSavedSensitivity;
}

// --- tones ---
void queueTone(double frequency, int32_t lengthMs, uint8_t withTone) {
  DemoToneFrequency = frequency;
  VoiceNote& voice = voiceNote(1);
  voice.frequency = frequency;
  voice.lengthMs = lengthMs;
  queuedVoiceNote(1) = voice;
  countQueuedVoices();
  if (withTone) {
    showAllVoiceNotes();
    startVoiceSequence(PlayVoiceAlone, 0);
  }
}

double areaFrequency(int32_t area) { return getAreaFrequency(IntroductionGrid, static_cast<GridArea>(area)); }

// The jumps that only a continued or ended demonstrated test makes; the lesson never reaches them.
void jumpTo(int32_t frame) {
  DemoScreenJumps += 1;
  setFrameClock(IntroFrameClock, frame);
}

// --- the pieces every screen shares ---
void drawHead() {
  IntroPaint->colour(TitleGrey);
  largeText("Pelmora Test: " + std::to_string(GridSensitivityCents[sensitivityIndex(DemoGridSensitivity)]), TitleX,
            TitleY);
  IntroPaint->gridBackdrop(BackdropX, BackdropY, BackdropKind);
}

// Drawn only for screens 4..6. The time-gone text switches from counted frames to DemoAnswerTime
// once the phase reaches time-out or feedback.
void drawTimeLine() {
  largeText(timeGoneText(DemoPhase, DemoQuestionFrames, DemoAnswerTime), TimeGoneX, TimeGoneY);
  char maxTime[64];
  maxAnswerTimeText(DemoMaxAnswerTime, maxTime, static_cast<int32_t>(sizeof maxTime));
  largeText(maxTime, MaxTimeX, MaxTimeY);
  IntroPaint->smallIcon(SmallIconX, SmallIconY);
}

// drawDemoTestScreen calls this again after every screen, so the boxes are painted last in each
// frame even when a screen has already drawn them.
void drawCounterBoxes() {
  IntroPaint->notesToDoBox();
  IntroPaint->allowedErrorsBox();
}

// Screens 3 and 4: the reference on its area, or on its half-step area below sensitivity 5.
void drawReferenceHighlight() {
  std::string noteName, centsText;
  getAreaLabel(IntroductionGrid, static_cast<GridArea>(DemoReferencePosition), noteName, centsText);
  if (DemoGridSensitivity >= HalfStepGridSensitivity) {
    drawArea(DemoReferencePosition, 1, 0, 0);
    return;
  }
  DemoSavedSensitivity = DemoGridSensitivity;
  DemoGridSensitivity = HalfStepGridSensitivity;
  const int32_t index = parseNoteName(noteName);
  if (index >= GridLowestNote && index <= GridHighestNote) drawArea(FirstHalfStepArea + index - GridLowestNote, 1, 0, 0);
  DemoGridSensitivity = DemoSavedSensitivity;
}

// --- screen 2 ---
void drawReferenceScreen() {
  IntroPaint->answerTimeBar(PhaseBeforeQuestion, 0);
  IntroPaint->colour(ListenBlue);
  largeText("Listen To Reference", HeadingX, HeadingY);
  IntroPaint->colour(BoxWhite);
  paintQuad(280, 370, 675, 450, -7.0f);
  framedBox(FrameBlue, 280, 370, 675, 450);
  IntroPaint->colour(FrameBlue);
  const std::string second = referenceSoundText(DemoGridSensitivity);
  largeText(prepareText(DemoGridSensitivity), 300, 415);
  largeText(second, 300, 380);
  IntroPaint->colour(TitleGrey);
  IntroPaint->phaseTimeBar(DemoPhase, 0);
}

// Frames 0..39 draw the reference area with a wobble that grows with the frame. Frame 40 stops the
// voices and switches to the late stop number. Frames 40..49 draw the area still, and frames from
// 50 on draw nothing.
void drawReferenceTone(int32_t frame) {
  if (frame >= ReferenceStopFrame + 10) return;
  const bool early = frame < ReferenceStopFrame;
  // Area 82 goes with the C4 reference text of sensitivities 1, 2 and 4, and 91 with the A4 text
  // of the others.
  const int32_t area = referenceToneArea(DemoGridSensitivity, early ? ReferenceHighlightStop : ReferenceHighlightLateStop);
  if (frame == ReferenceStopFrame) stopVoiceNotes();
  drawHalfStepArea(area, 1, 3, early ? frame : 0);
}

// --- screen 3 ---
void drawCountDownScreen(int32_t frame) {
  drawReferenceHighlight();
  IntroPaint->answerTimeBar(PhaseBeforeQuestion, 0);
  IntroPaint->colour(GetReadyYellow);
  largeText("Get Ready", HeadingX, HeadingY);
  if (frame > 0) {
    IntroPaint->colour(BoxWhite);
    paintQuad(410, 340, 670, 450, DepthWidgetQuads);
    Colour last = ReadyRed;
    paintText(ReadyRed, IntroTextKind::Large, "Ready", 460, 380);
    if (frame >= 7) {
      paintText(SetYellow, IntroTextKind::Large, "Set", 540, 380);
      last = SetYellow;
    }
    if (frame >= 13) {
      paintText(GoGreen, IntroTextKind::Large, "Go!", 590, 380);
      last = GoGreen;
    }
    framedBox(last, 410, 340, 670, 450);
  }
  IntroPaint->phaseTimeBar(DemoPhase, 0);
}

// --- screen 4 ---
void drawDistancePanel() {
  IntroPaint->distanceBarScale();
  IntroPaint->colour(PanelWhite);
  paintQuad(368, 348, 688, 418, DepthWidgetQuads);
  IntroPaint->colour(DemoAddDistance ? AddRed : FrameBlue);
  IntroPaint->lineWidth(FrameWidth);
  IntroPaint->shape(IntroShapeKind::LineStrip, QuestionBarFrame, static_cast<int32_t>(std::size(QuestionBarFrame)),
                    DepthDecorations);
  IntroPaint->lineWidth(1.0f);
  std::string noteName, centsText;
  getAreaLabel(IntroductionGrid, static_cast<GridArea>(DemoReferencePosition), noteName, centsText);
  IntroPaint->colour(FrameBlue);
  const PanelText lastPitch = lastPitchText(noteName, centsText);
  IntroPaint->text(IntroTextKind::LargeAtDepth, lastPitch.text, lastPitch.x, lastPitch.y, PanelTextDepth);
  // Example at sensitivity 6, with tested 60 and reference 55: the distance is 5, which gives 5/24
  // = 0 octaves, 5/2 = 2 half-steps and (5 % 2)*50 = 50 cents, so the texts read "+2 Halfsteps"
  // and "+50 Cents".
  const AddDistanceTexts texts = addDistanceTexts(DemoGridSensitivity, DemoTestedPosition - DemoReferencePosition);
  if (DemoAddDistance) {
    IntroPaint->colour(AddRed);
    for (const PanelText* t : {&texts.octaves, &texts.halfSteps, &texts.cents}) {
      if (!t->text.empty()) IntroPaint->text(IntroTextKind::LargeAtDepth, t->text, t->x, t->y, PanelTextDepth);
    }
  }
  IntroPaint->arrow(7, 524, 388, 524, 313, 4, PanelTextDepth);
}

// With the clock, the bar follows the frame in every phase. Without it, the scripts' phase
// decides. Before the tone the bar stays at 0. During the tone and extra time it follows the
// frame. After a time-out or answer it shows DemoAnswerTime in ms. Any other phase draws no bar.
void drawQuestionAnswerBar(uint8_t withClock, int32_t frame) {
  if (withClock) {
    IntroPaint->answerTimeBar(DemoPhase, frame);
    return;
  }
  switch (DemoPhase) {
    case PhaseBeforeQuestion: case PhaseGettingReady: IntroPaint->answerTimeBar(DemoPhase, 0); break;
    case PhaseTone: case PhaseExtraTime: IntroPaint->answerTimeBar(DemoPhase, frame); break;
    case PhaseTimeOut: case PhaseFeedback: IntroPaint->answerTimeBar(DemoPhase, DemoAnswerTime); break;
    default: break;
  }
}

// A phase counts as entered when DemoPreviousPhase differs from DemoPhase. The tone therefore
// starts, and the question's start is stamped, on the first tone frame only.
void runQuestionPhase(uint8_t withTone, int32_t frame) {
  const bool entered = DemoPreviousPhase != DemoPhase;
  switch (DemoPhase) {
    case PhaseBeforeQuestion:
      DemoQuestionFrames = 0;
      DemoGridPointerInside = 0;
      break;
    case PhaseGettingReady:
      DemoAnswerStamp = 0;
      break;
    case PhaseTone:
      if (entered) {
        if (withTone) {
          showAllVoiceNotes();
          startVoiceSequence(PlayVoiceAlone, 0);
        }
        DemoQuestionStart = TimerPorts.now();
        DemoAnswerStamp = 0;
        // Set to -1 so that the increment below makes the first tone frame count as 0.
        DemoQuestionFrames = -1;
      }
      DemoQuestionFrames += 1;
      break;
    case PhaseExtraTime:
      if (entered) stopVoiceNotes();
      DemoQuestionFrames += 1;
      break;
    // The time-out writes the answer that the feedback screens read: area 1, a stamp
    // TimeoutResponseMs after the question's start, that same time as the answer time, and the
    // current frame. Then it calls haltWithStop with DemoTimeoutStop.
    case PhaseTimeOut:
      restartFrameSchedule(ScheduleStart::LastDisplay);
      DemoTimeout = 1;
      DemoAnswerArea = 1;
      DemoAnswerStamp = DemoQuestionStart + TimeoutResponseMs;
      DemoAnswerTime = TimeoutResponseMs;
      DemoAnswerFrames = frame;
      haltWithStop(0, DemoTimeoutStop);
    default:
      break;
  }
}

// Mirrors drawQuestionAnswerBar, but after a time-out or answer the phase bar takes
// DemoAnswerFrames, a frame count, rather than the answer time in ms.
int32_t questionPhaseBarFrames(uint8_t withClock, int32_t frame) {
  if (withClock) return frame;
  switch (DemoPhase) {
    case PhaseTone: case PhaseExtraTime: return frame;
    case PhaseTimeOut: case PhaseFeedback: return DemoAnswerFrames;
    default: return 0;
  }
}

// A hit-test result of 0 draws the pointer but returns before any mapping, so DemoAnswerArea and
// DemoExpectedPoint keep their last values. Otherwise distancePointToArea fills in the expected
// point through its reference argument. The area it returns is then moved by octaves relative to
// the reference and tested areas to become the demonstrated answer.
void drawBarPointer() {
  Fills.bar = pointerFill(DemoBarPointerState, 5, Fills.bar);
  DemoDistancePoint = hitTestDistanceBar(IntroductionGrid, DemoGridSensitivity);
  IntroPaint->distancePoint(DemoDistancePoint, Fills.bar, Fills.bar == 5 ? 4 : 0, 0, 0);
  if (DemoDistancePoint == 0) return;
  DistancePoint expected = static_cast<DistancePoint>(DemoExpectedPoint);
  const GridArea area = distancePointToArea(IntroductionGrid, DemoGridSensitivity,
                                            static_cast<GridArea>(DemoReferencePosition),
                                            static_cast<DistancePoint>(DemoDistancePoint), expected);
  DemoExpectedPoint = static_cast<int32_t>(expected);
  DemoAnswerArea = static_cast<int32_t>(shiftAreaByOctaves(
      IntroductionGrid, DemoGridSensitivity, static_cast<DistancePoint>(DemoDistancePoint), area,
      static_cast<GridArea>(DemoReferencePosition), static_cast<GridArea>(DemoTestedPosition)));
}

// With the clock, the old phase is saved before the new one is computed from the frame. The bar
// and runQuestionPhase then both see this frame's phase, and runQuestionPhase can tell that a
// phase has just been entered.
void drawQuestionScreen(uint8_t withTone, uint8_t withClock, int32_t frame) {
  IntroPaint->colour(TestRed);
  largeText("Test", HeadingX, HeadingY);
  drawReferenceHighlight();
  if (DemoDistanceTest) drawDistancePanel();
  drawCounterBoxes();
  if (withClock) {
    DemoPreviousPhase = DemoPhase;
    DemoPhase = phaseOfQuestionFrame(frame);
  }
  drawQuestionAnswerBar(withClock, frame);
  runQuestionPhase(withTone, frame);
  drawTopicButtons();
  IntroPaint->phaseTimeBar(DemoPhase, questionPhaseBarFrames(withClock, frame));
  IntroPaint->choiceList();
  if (DemoGridPointerInside) {
    Fills.grid = pointerFill(DemoGridPointerState, 4, Fills.grid);
    drawArea(DemoAnswerArea, Fills.grid, 0, 0);
  }
  if (DemoBarPointerInside) drawBarPointer();
}

// The bar pointer's fill is updated even after a time-out, but nothing is drawn then. A released
// pointer is drawn with fill 5 and outline 4, the look that screens 3 and 5 give the logged point.
void drawQuestionEnd() {
  if (!DemoDistanceTest) return;
  Fills.barEnd = pointerFill(DemoBarPointerState, 4, Fills.barEnd);
  if (DemoTimeout) return;
  if (Fills.barEnd == 4) {
    IntroPaint->distancePoint(DemoDistancePoint, 5, 4, 0, 0);
  } else {
    IntroPaint->distancePoint(DemoDistancePoint, Fills.barEnd, 0, 0, 0);
  }
}

// --- screens 5 and 6 ---
Colour titleColour(const std::string& title) {
  if (title == "Answer logged") return LoggedYellow;
  if (title == "Feedback: wrong Answer") return WrongRed;
  if (title == "Statistic for Sensitivity") return StatisticBlue;
  return CorrectGreen;
}

// The maximum time is raised only when this answer took longer. Errors are counted only when the
// clock drives the screen.
void runFeedbackCues(const FeedbackFrame& step, uint8_t withTone, uint8_t withClock) {
  if (step.stopVoices) stopVoiceNotes();
  if (step.updateMaxTime && DemoAnswerStamp - DemoQuestionStart > DemoMaxAnswerTime)
    DemoMaxAnswerTime = DemoAnswerStamp - DemoQuestionStart;
  if (step.countError && withClock) DemoAllowedErrors -= 1;
  switch (step.tone) {
    case FeedbackTone::None:
      break;
    case FeedbackTone::Tested:
      queueTone(areaFrequency(DemoTestedPosition), TargetToneMs, withTone);
      break;
    case FeedbackTone::Answer: {
      const double frequency = areaFrequency(DemoAnswerArea);
      // Recorded even when it is 0, so a later AnswerAgain finds 0 and stays silent instead of
      // replaying an older note.
      DemoToneFrequency = frequency;
      if (frequency != 0.0) queueTone(frequency, ChosenToneMs, withTone);
      break;
    }
    case FeedbackTone::AnswerAgain:
      // Replays whatever is still queued, without queueing a new note, and only if the last
      // recorded frequency was non-zero.
      if (DemoToneFrequency != 0.0) {
        countQueuedVoices();
        if (withTone) {
          showAllVoiceNotes();
          startVoiceSequence(PlayVoiceAlone, 0);
        }
      }
      break;
    default:
      haltWithStop(static_cast<int32_t>(step.tone), StepKindStop);
  }
}

// A fill of -1 means the area is not drawn on this frame. The demonstrated answer carries the
// demonstrated pitch shift and the tested area none. Both wobble with the frame only when their
// highlight trembles. The jump comes after the drawing, so this frame is still drawn in full.
void drawFeedback(int32_t frame, uint8_t withTone, uint8_t withClock) {
  const FeedbackFrame step = feedbackFrameOf(feedbackOutcome(DemoTimeout, DemoAnswerArea, DemoTestedPosition), frame);
  runFeedbackCues(step, withTone, withClock);
  if (step.answerFill >= 0)
    drawArea(DemoAnswerArea, step.answerFill, step.answerOutline, step.answerWobbles ? frame : 0, DemoPitchShiftMode);
  if (step.testedFill >= 0)
    drawArea(DemoTestedPosition, step.testedFill, step.testedOutline, step.testedWobbles ? frame : 0);
  if (DemoDistanceTest) {
    if (step.answerPointShown && !DemoTimeout) IntroPaint->distancePoint(DemoDistancePoint, 7, 0, 2, 0);
    if (step.expectedPointShown) IntroPaint->distancePoint(DemoExpectedPoint, 6, 0, 3, 0);
  }
  if (step.jumpTo != 0) jumpTo(step.jumpTo);
  IntroPaint->phaseTimeBar(DemoPhase, DemoAnswerFrames);
}

// Frames 190..339: the statistic after a tenth answer, else "Continue" and the next question.
void drawStatisticOrContinue(int32_t frame) {
  if (frame == StatisticFrame) {
    DemoQuestionsLeft -= 1;
    DemoAnswerCount += 1;
  }
  if (DemoAnswerCount % TargetBlockSize == 0) return;
  jumpTo(ContinueFrame);
  IntroPaint->colour(BoxWhite);
  paintQuad(280, 370, 640, 420, -7.0f);
  paintText(ContinueGrey, IntroTextKind::Large, "Continue", 300, 380);
  if (frame == ContinueFrame) {
    if (DemoQuestionsLeft > 0 && DemoAllowedErrors >= 0) {
      if (DemoQuestionsLeft % TargetBlockSize == 0) {
        if (DemoGridSensitivity >= FinestGridSensitivity) haltWithStop(0, OctaveCountStop);
        DemoGridSensitivity += 1;
      }
      DemoScreenJumps += 1;
      startNextTopic(0);
    } else {
      jumpTo(EndFrame);
    }
  }
  drawCounterBoxes();
  drawTopicButtons();
  IntroPaint->phaseTimeBar(DemoPhase, DemoAnswerFrames);
  IntroPaint->choiceList();
}

// Screen 5 draws the logged answer area, or the time-out overlay, during frames 0..39, while
// screen 6 leaves it out. Both show the answer time, or "Timeout", until frame 190. A frame
// outside 0..340 draws only the shared parts. Frame 340 stops the narration and music sources.
void drawFeedbackScreen(int32_t screen, uint8_t withTone, uint8_t withClock, int32_t frame) {
  const std::string title =
      feedbackTitle(frame, feedbackOutcome(DemoTimeout, DemoAnswerArea, DemoTestedPosition), DemoAnswerCount);
  if (!title.empty()) {
    IntroPaint->colour(titleColour(title));
    largeText(title, FeedbackTitleX, HeadingY);
  }
  IntroPaint->answerTimeBar(DemoPhase, frame);
  if (DemoDistanceTest) {
    IntroPaint->distanceBarScale();
    IntroPaint->colour(FrameBlue);
    IntroPaint->lineWidth(FrameWidth);
    IntroPaint->shape(IntroShapeKind::LineStrip, FeedbackBarFrame, static_cast<int32_t>(std::size(FeedbackBarFrame)),
                      DepthDecorations);
    IntroPaint->lineWidth(1.0f);
  }
  drawCounterBoxes();
  if (frame < StatisticFrame) {
    if (!DemoTimeout) {
      IntroPaint->smallIcon(AnswerIconX, AnswerIconY);
      paintText(ListenBlue, IntroTextKind::Large, answerSecondsText(DemoAnswerTime), AnswerTimeX, AnswerTimeY);
    } else {
      paintText(TimeoutRed, IntroTextKind::Large, "Timeout", AnswerTimeX, AnswerTimeY);
    }
    IntroPaint->texturingOff();
  }
  if (frame < 0 || frame > EndFrame) return;
  if (frame < LoggedFrames) {
    if (screen == ScreenFeedback) {
      if (!DemoTimeout) {
        drawArea(DemoAnswerArea, 5, 4, 0, DemoPitchShiftMode);
      } else {
        IntroPaint->timeoutOverlay();
      }
    }
    if (DemoDistanceTest && !DemoTimeout) IntroPaint->distancePoint(DemoDistancePoint, 5, 4, 0, 0);
    IntroPaint->phaseTimeBar(DemoPhase, DemoAnswerFrames);
  } else if (frame < StatisticFrame) {
    drawFeedback(frame, withTone, withClock);
  } else if (frame < EndFrame) {
    drawStatisticOrContinue(frame);
  } else {
    IntroIo->stopSource(NarrationSource);
    IntroIo->stopSource(MusicSource);
    drawCounterBoxes();
  }
}

// Redraws the logged point on screen 5 after texturing is switched off, on every feedback frame.
void drawFeedbackEnd(int32_t screen) {
  if (screen == ScreenFeedback && DemoDistanceTest && !DemoTimeout)
    IntroPaint->distancePoint(DemoDistancePoint, 5, 4, 0, 0);
}
}  // namespace

// Counts each jump of the clock and each start of the next topic from the feedback.
int32_t DemoScreenJumps = 0;

// Returns the sensitivity unchanged, so GridSensitivityCents and GridSensitivityNames are indexed
// by the sensitivity itself, unlike DistanceTable's sensitivity - 1.
int32_t sensitivityIndex(int32_t sensitivity) {
  if (sensitivity < NoGridSensitivity || sensitivity > PassedAll) haltWithStop(sensitivity, SensitivityNameStop);
  return sensitivity;
}

const char* sensitivityName(int32_t sensitivity) { return GridSensitivityNames[sensitivityIndex(sensitivity)]; }

// Only the getting-ready, tone, extra-time and time-out phases come out of here, so a clock-driven
// question screen never produces the before-question or feedback phase by itself.
int32_t phaseOfQuestionFrame(int32_t frame) {
  const double f = frame;
  if (f <= GetReadyPhaseEnd) return PhaseGettingReady;
  if (f <= TonePhaseEnd) return PhaseTone;
  if (f <= ExtraTimePhaseEnd) return PhaseExtraTime;
  return PhaseTimeOut;
}

// Division truncates toward zero. Example at sensitivity 3, distance -5: -5/4 = -1 octave ("-1
// Octave") and -5*3 = -15 half-steps. Example at sensitivity 6, distance -5: -2 half-steps and (5
// % 2)*50 = 50 cents, written "-50 Cents". The steps and cents go to the right column when the
// octaves are negative, or when there are no octaves and the half-steps, or failing those the
// cents, are positive.
AddDistanceTexts addDistanceTexts(int32_t sensitivity, int32_t distance) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(sensitivity, DistancePanelStop);
  const DistanceConstants& c = DistanceTable[sensitivity - 1];
  const int32_t octaves = distance / c.areasPerOctave;
  AddDistanceTexts texts;
  texts.octaves = octaveText(octaves);
  int32_t halfSteps = 0;
  int32_t cents = 0;
  if (sensitivity <= HalfStepGridSensitivity) {
    halfSteps = distance * c.halfStepsPerArea;
  } else {
    halfSteps = distance / c.areasPerHalfStep;
    cents = (std::abs(distance) % c.areasPerHalfStep) * c.centsPerArea;
  }
  // Positive counts carry a "+", negative ones their "-"; the cents take the distance's sign.
  const std::string stepsText = (halfSteps > 0 ? "+" : "") + std::to_string(halfSteps) + " Halfsteps";
  const std::string centsText = cents == 0 ? "" : (distance < 0 ? "-" : "+") + std::to_string(cents) + " Cents";
  const bool right = octaves < 0 || (octaves == 0 && (halfSteps > 0 || (halfSteps == 0 && cents > 0)));
  const int32_t x = right ? StepsRightX : StepsLeftX;
  texts.halfSteps = {stepsText, x, StepsY};
  if (!centsText.empty()) texts.cents = {centsText, x, CentsY};
  return texts;
}

// A time-out wins even when the answer area equals the tested area.
DemoOutcome feedbackOutcome(uint8_t timeout, int32_t answerArea, int32_t testedArea) {
  if (timeout) return DemoOutcome::Timeout;
  return answerArea == testedArea ? DemoOutcome::Right : DemoOutcome::Wrong;
}

namespace {
// The test's outcome whose feedback the demonstration plays.
FeedbackOutcome testOutcomeOf(DemoOutcome outcome) {
  switch (outcome) {
    case DemoOutcome::Right:
      return CorrectAnswer;
    case DemoOutcome::Timeout:
      return TimedOutAnswer;
    case DemoOutcome::Wrong:
      return WrongAnswer;
    default:
      haltWithStop(static_cast<int32_t>(outcome), StepKindStop);
  }
}

// What an event of the test's feedback does in the demonstration's frames 40..189.
void playFeedbackEvent(FeedbackEvent event, DemoOutcome outcome, FeedbackFrame& f) {
  switch (event) {
    case FirstTonesEvent:
      f.stopVoices = true;
      f.tone = outcome == DemoOutcome::Wrong ? FeedbackTone::Answer : FeedbackTone::Tested;
      f.updateMaxTime = true;
      f.countError = outcome != DemoOutcome::Right;
      break;
    case StopTonesEvent:
      f.stopVoices = true;
      break;
    case ReplayChosenEvent:
      f.tone = FeedbackTone::AnswerAgain;
      break;
    case TargetToneEvent:
      f.stopVoices = true;
      f.tone = FeedbackTone::Tested;
      break;
    case JumpToCountEvent:
      f.jumpTo = StatisticFrame;
      break;
    // The frames of these lie before 40 or from 190 on, which the demonstration draws with steps of its own.
    case ChimeEvent:
    case LoadIconsEvent:
    case RestartScheduleEvent:
    case CountEvent:
    case EndCheckEvent:
    case StopClipsEvent:
    case LeaveEvent:
      break;
    default:
      haltWithStop(event, StepKindStop);
  }
}
}  // namespace

// The demonstration's frame is moved onto the test's timeline, so frame 40 reads the test's frame
// 143. Both fills start at -1, so an area with no highlight on that frame is left undrawn.
FeedbackFrame feedbackFrameOf(DemoOutcome outcome, int32_t frame) {
  const FeedbackOutcome played = testOutcomeOf(outcome);
  const int32_t testFrame = frame + TestFeedbackOffset;
  FeedbackFrame f = {};
  f.answerFill = -1;
  f.testedFill = -1;
  FeedbackEvent event;
  if (feedbackEventAt(testFrame, played, event)) playFeedbackEvent(event, outcome, f);
  const FeedbackHighlights highlights = feedbackHighlightsAt(testFrame, played);
  for (int32_t i = 0; i < highlights.count; ++i) {
    const FeedbackHighlight& area = highlights.areas[i];
    const bool answer = area.area == HighlightAnswer;
    (answer ? f.answerFill : f.testedFill) = area.fillKind;
    (answer ? f.answerOutline : f.testedOutline) = area.outlineKind;
    (answer ? f.answerWobbles : f.testedWobbles) = area.trembles != 0;
  }
  // With the distance test each highlighted area shows its point.
  f.answerPointShown = f.answerFill >= 0;
  f.expectedPointShown = f.testedFill >= 0;
  return f;
}

// Otherwise the line is taken from the test's timeline at the same shifted frame, with blockEnd
// picking the statistic line when the answer count is a multiple of TargetBlockSize.
std::string feedbackTitle(int32_t frame, DemoOutcome outcome, int32_t answerCount) {
  // After a time-out the demonstration keeps its feedback line past the test's, through the statistic step.
  if (outcome == DemoOutcome::Timeout && frame >= LoggedFrames) return std::string(feedbackLineText(CorrectAnswerLine));
  const bool blockEnd = answerCount % TargetBlockSize == 0;
  return std::string(feedbackLineText(feedbackLineAt(frame + TestFeedbackOffset, testOutcomeOf(outcome), blockEnd)));
}

// Before and during the question, the time is counted frames times BlockSamples divided by
// SampleRate, each frame being one block of samples. After a time-out or answer it is the stored
// ms. Any other phase gives an empty line.
std::string timeGoneText(int32_t phase, int32_t questionFrames, int32_t answerTimeMs) {
  if (phase >= PhaseBeforeQuestion && phase <= PhaseExtraTime)
    return "Time gone=" + twoDecimals(questionFrames * static_cast<long double>(BlockSamples) / SampleRate) + " sec";
  if (phase == PhaseTimeOut || phase == PhaseFeedback) return "Time gone=" + millisecondsText(answerTimeMs) + " sec";
  return "";
}

std::string answerSecondsText(int32_t answerTimeMs) { return " = " + millisecondsText(answerTimeMs) + " Sec"; }

// Without a cents part the text starts further right, at LastPitchNoteOnlyX.
PanelText lastPitchText(const std::string& noteName, const std::string& centsText) {
  if (centsText.empty()) return {"Last Pitch=" + noteName, LastPitchNoteOnlyX, LastPitchY};
  return {"Last Pitch=" + noteName + centsText, LastPitchX, LastPitchY};
}

// Sensitivities 1, 2 and 4 use the C4 reference and the rest use A4. Values outside 1..12 halt
// with ReferenceScreenStop.
std::string referenceSoundText(int32_t sensitivity) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(sensitivity, ReferenceScreenStop);
  if (sensitivity == 1 || sensitivity == 2 || sensitivity == 4) return "Reference sound C4 = 261.63 Hz";
  return "Reference sound A4 = 440.00 Hz";
}

// The halt uses the caller's stop number, so the early and late highlights of drawReferenceTone
// report different stops.
int32_t referenceToneArea(int32_t sensitivity, int32_t stopNumber) {
  if (!isGridSensitivity(sensitivity)) haltWithStop(sensitivity, stopNumber);
  return sensitivity == 1 || sensitivity == 2 || sensitivity == 4 ? 82 : 91;
}

std::string prepareText(int32_t sensitivity) {
  return std::string("Prepare for Grid Sensitivity ") + sensitivityName(sensitivity);
}

// Each screen draws its own content first. The time line (screens 4..6), the counter boxes and the
// end of texturing follow. The second switch then draws, untextured, the pieces that must lie on
// top: the reference tone's area, the logged distance point and the released pointers. A screen
// outside 1..6 halts with StepKindStop.
void drawDemoTestScreen(int32_t screen, uint8_t withTone, uint8_t withClock, int32_t frame) {
  drawHead();
  switch (screen) {
    case ScreenIdle:
      IntroPaint->answerTimeBar(PhaseBeforeQuestion, 0);
      IntroPaint->phaseTimeBar(DemoPhase, 0);
      break;
    case ScreenReference:
      drawReferenceScreen();
      break;
    case ScreenCountDown:
      drawCountDownScreen(frame);
      break;
    case ScreenQuestion:
      drawQuestionScreen(withTone, withClock, frame);
      break;
    case ScreenFeedback:
    case ScreenFeedbackOnly:
      drawFeedbackScreen(screen, withTone, withClock, frame);
      break;
    default:
      haltWithStop(screen, StepKindStop);
  }
  if (screen >= ScreenQuestion) drawTimeLine();
  drawCounterBoxes();
  IntroPaint->texturingOff();
  switch (screen) {
    case ScreenReference:
      drawReferenceTone(frame);
      break;
    case ScreenCountDown:
      if (DemoDistanceTest && !DemoTimeout) IntroPaint->distancePoint(DemoDistancePoint, 5, 4, 0, 0);
      break;
    case ScreenQuestion:
      drawQuestionEnd();
      break;
    case ScreenFeedback:
    case ScreenFeedbackOnly:
      drawFeedbackEnd(screen);
      break;
    default:
      break;
  }
}
