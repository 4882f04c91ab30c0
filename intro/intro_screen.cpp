// The introduction screen: its widgets, input handlers, action routine and the state machine that loads the
// media, waits for the timer and plays the topics.
//
// One entry, frame by frame:
//   state 0  clock 0..80   one loading step per frame, the schedule origin held 20 s in the past
//   state 1                nothing until the timer waits 20 ms again; then the demonstrated test is set up and
//   state 2  clock 0       in the same frame only the common elements are drawn; the tick brings the clock to 1
//   states 2..23           the topic's script on the clock; its last frame starts the next topic
//   after topic 22         the media released, the user's octave selection given back, the lesson choice
#include "intro/intro_screen.h"

#include <iterator>
#include <string>

#include "grid/model/grid_tables.h"
#include "intro/demo_state.h"
#include "intro/demo_test_screen.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_media.h"
#include "intro/intro_paint.h"
#include "intro/intro_ports.h"
#include "intro/intro_stops.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "intro/topic_player.h"
#include "notation/voice_notes.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_set.h"
#include "shell/ui/widgets.h"
#include "singing/replay_state.h"
#include "test/pelmora_test_logic.h"

// --- constants ---------------------------------------------------------------------------------------------
namespace {

constexpr char UnknownStateText[] = "unknown lessonprogress";

// Sources (SoundSources entries).
constexpr int32_t NarrationSource = 1;
constexpr int32_t MusicSource = 4;
constexpr int32_t FirstFinishSource = 2, LastFinishSource = 7;

// --- the loading page ---
constexpr int32_t LastSlowFigureFrame = 65;  // the figure steps every 5 frames, then every frame
constexpr int32_t FramesPerFigurePicture = 5;
constexpr int32_t SoundsLineFrame = 65;
constexpr Colour LoadingPanelWhite = {1.0f, 1.0f, 1.0f, 0.5f};
constexpr Colour LoadingTextBlack = {0.0f, 0.0f, 0.0f, 0.5f};
constexpr float LoadingPanelDepth = -11.0f;
constexpr float BarX0 = 615.0f, BarX1 = 865.0f, BarY0 = 100.0f, BarY1 = 120.0f, BarLength = 250.0f;
constexpr float BarGrooveDepth = -9.0f, BarFillDepth = -6.0f;
constexpr Colour BarGroove = {0.5f, 0.0f, 0.3f, 0.9f};
constexpr Colour BarFill = {1.0f, 0.0f, 0.3f, 0.9f};
constexpr char LoadingHeadline[] = "Please wait: Initializing";
constexpr char WelcomeHeadline[] = "Learn how the program works";
constexpr int32_t LoadingPicture = 1;
constexpr int32_t WelcomePicture = 3;
constexpr char LoadingImagesHint[] = "Please wait - loading animation images";

// --- navigation ---
constexpr Colour NavigationGreen = {0.1f, 0.5f, 0.1f, 0.4f};
constexpr Colour NavigationGrey = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr float NavigationDepth = -6.0f;
constexpr int32_t WideNavigation = 1, NarrowNavigation = 2;

// --- the octave selection as state 1 sets it up ---
constexpr int32_t AllOctaves = 15;
}  // namespace

// --- state -----------------------------------------------------------------------------------------------
IntroductionScreenVariables IntroductionVariables = {};

namespace {
IntroductionScreenVariables& V = IntroductionVariables;

// Input is taken in the loading and in the topics.
bool takesInput(int32_t state) { return state == IntroPreparation || (state >= FirstTopicState && state <= LastTopicState); }

constexpr int32_t NextTopicButtonIndex = 1;  // Return posts its code while it holds the focus

const ScreenWidgetSet TopicButtonSet = {
    TopicButtons, TopicButtonCount, &lessonprogress, takesInput, &V.PendingAction, &V.DeferredAction,
    NextTopicButtonIndex,
    nullptr,  // a dismissed alert posts nothing
    nullptr,
    nullptr,  // keys only clear the alert lines
    0, 0};

struct FixedNoteCaption {
  int32_t noteIndex;
  const char* caption;
};
constexpr FixedNoteCaption FixedNoteCaptions[] = {{3, "C2"}, {15, "C3"}, {27, "C4"}, {39, "C5"}, {NoFixedNote, "No"}};

// A toggle shows its cross (value 0) while its option is set.
int32_t toggleValueOf(uint8_t flag) { return flag ? 0 : 1; }

void createLiveButtons() {
  createWidget(0, PreviousTopicButton, KindPushButton, 1045, 1075, 50, 68, StateNormal, 1, "<<", nullptr);
  createWidget(0, NextTopicButton, KindPushButton, 1080, 1110, 50, 68, StateNormal, 1, ">>", &PreviousTopicButton);
  createWidget(0, QuitIntroductionButton, KindPushButton, 1045, 1094, 28, 46, StateNormal, 1, "Quit", &NextTopicButton);
}

void createOptionPageWidgets() {
  createWidget(0, IntroStartTestButton, KindPushButton, 835, 955, 135, 153, StateNormal, 1, "Start Test", nullptr);
  createWidget(0, IntroStatisticsButton, KindPushButton, 30, 225, 110, 128, StateNormal, 1, "Statistics last test",
               &IntroStartTestButton);
  createWidget(0, IntroIntroductionButton, KindPushButton, 30, 150, 135, 153, StateNormal, 1, "Introduction",
               &IntroStatisticsButton);
  createWidget(0, IntroIdentifyGridDistanceToggle, KindToggleBox, 310, 330, 135, 153, StateNormal,
               toggleValueOf(IntroIdentifyGridDistance), "", &IntroIntroductionButton);
  createWidget(0, IntroDistanceTestToggle, KindToggleBox, 520, 540, 135, 153, StateNormal,
               toggleValueOf(IntroDistanceTest), "", &IntroIdentifyGridDistanceToggle);
  createWidget(0, IntroShowGridPositionToggle, KindToggleBox, 520, 540, 115, 133, StateNormal,
               toggleValueOf(IntroShowGridPosition), "", &IntroDistanceTestToggle);
  constexpr const char* OctaveCaptions[] = {"2", "3", "4", "5"};
  Widget* previous = &IntroShowGridPositionToggle;
  for (int32_t i = 0; i < OctaveToggleCount; ++i) {
    const int32_t x0 = 710 + 30 * i;
    createWidget(0, IntroOctaveToggles[i], KindToggleBox, x0, x0 + 20, 135, 153, StateNormal,
                 toggleValueOf(IntroOctaveFlags[i]), OctaveCaptions[i], previous);
    previous = &IntroOctaveToggles[i];
  }
  createWidget(0, IntroEqualTemperedCenterToggle, KindToggleBox, 770, 790, 112, 130, StateNormal,
               toggleValueOf(IntroEqualTemperedCenter), "", previous);
  for (const FixedNoteCaption& note : FixedNoteCaptions) {
    if (note.noteIndex != IntroFixedNote) continue;
    createWidget(0, IntroFixedNoteMenu, KindMenuButton, 910, 950, 112, 130, StateNormal, 1, note.caption,
                 &IntroEqualTemperedCenterToggle);
  }
  createWidget(0, IntroSensitivityMenu, KindMenuButton, 930, 1030, 470, 490, StateNormal, 1,
               sensitivityName(IntroStartSensitivity), &IntroFixedNoteMenu);
}

void createScoreAndTimelineWidgets() {
  DemoScorePageWidgets& s = DemoScorePage;
  createWidget(0, s.exit, KindPushButton, 650, 770, 146, 164, StateNormal, 1, "Exit", nullptr);
  createWidget(1, s.number, KindTextField, 510, 555, 290, 308, StateNormal, 1, "8", &s.exit);
  createWidget(0, s.previous, KindPushButton, 480, 500, 290, 308, StateNormal, 1, "<", &s.number);
  createWidget(0, s.next, KindPushButton, 565, 585, 290, 308, StateNormal, 1, ">", &s.previous);
  createWidget(0, s.startTest, KindPushButton, 605, 725, 290, 308, StateNormal, 1, "Start Test", &s.next);
  createWidget(0, s.newTest, KindPushButton, 650, 770, 124, 142, StateNormal, 1, "New Test", &s.startTest);
  createWidget(0, s.repeatTest, KindPushButton, 785, 905, 124, 142, StateNormal, 1, "Repeat Test", &s.newTest);
  DemoTimelineWidgets& t = DemoTimelinePage;
  createWidget(2, t.day, KindTextField, 620, 665, 30, 48, StateNormal, 1, "0", nullptr);
  createWidget(0, t.previous, KindPushButton, 590, 610, 30, 48, StateNormal, 1, "<", &t.day);
  createWidget(0, t.next, KindPushButton, 675, 695, 30, 48, StateNormal, 1, ">", &t.previous);
  createWidget(0, t.show, KindPushButton, 710, 760, 30, 48, StateNormal, 1, "Show", &t.next);
  createWidget(0, t.exportDay, KindPushButton, 880, 950, 30, 48, StateNormal, 1, "Export", &t.show);
}

// Leaving the screen: "Quit" also stops the narration and empties the music's source.
void leaveIntroduction(bool stopSources) {
  if (stopSources) {
    IntroIo->stopSource(NarrationSource);
    IntroIo->stopSourceChecked(MusicSource, QuitStopMusicStop);
    IntroIo->detachBuffer(MusicSource, QuitDetachMusicStop);
  }
  IntroIo->stopCapture();
  restartFrameSchedule(ScheduleStart::Now);
  IntroFrameClock.value = 0;
  returnToLessonChoice();
  QuitIntroductionButton.state = StateNormal;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void changeTopic(Widget& button, int32_t step) {
  if (lessonprogress != IntroPreparation) {
    if (step < 0 && IntroTopic > 1) IntroTopic -= 1;
    if (step > 0 && IntroTopic < TopicsEnded + 1) IntroTopic += 1;
    startNextTopic(1);
  }
  button.state = StateNormal;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

// Codes 3 and 4: a field being edited is finished and typing goes on; else an open list closes.
void leaveFieldOrList() {
  clearFocus();
  if (TextEntry.editing) {
    TextEntry.finished = 1;
    editedField().state = StateNormal;
    TextEntry.lastKey = KeyNone;
    V.PendingAction = ActionTyping;
  } else if (ChoiceList.open) {
    ChoiceList.open = 0;
    V.PendingAction = ActionNone;
  }
}

void keepTypingOrEnd() {
  if (!TextEntry.finished) {
    updateTextEntry(editedField(), IntroFrameClock.value);
    return;
  }
  if (TextEntry.entryNumber == 0) {
    setShortText(PromptLine, "");
    setAlert("", "Click \"Quit\" to finish introduction", "");
  }
  if (endTextEntry()) return;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}
}  // namespace


// --- set-up ------------------------------------------------------------------------------------------------
void createIntroductionWidgets() {
  IntroTopic = 1;
  lessonprogress = IntroPreparation;
  createLiveButtons();
  createOptionPageWidgets();
  createScoreAndTimelineWidgets();
  V.TextFont = CaptionFont;
}

// --- input handlers ------------------------------------------------------------------------------------------

// --- widget drawing ------------------------------------------------------------------------------------------
void drawIntroNavigation(int32_t kind) {
  if (kind != WideNavigation && kind != NarrowNavigation) return;
  const float left = kind == WideNavigation ? 880.0f : 1040.0f;
  const IntroPoint box[] = {{left, 70}, {1117, 70}, {1117, 22}, {left, 22}, {left, 70}};
  IntroPaint->colour(NavigationGreen);
  if (kind == WideNavigation) IntroPaint->text(IntroTextKind::Plain, "Navigation:", 885, 77, 0);
  IntroPaint->shape(IntroShapeKind::LineStrip, box, static_cast<int32_t>(std::size(box)), NavigationDepth);
  IntroPaint->colour(NavigationGrey);
  if (kind == WideNavigation) {
    IntroPaint->text(IntroTextKind::Plain, "Change Topic ....", 885, 50, 0);
    IntroPaint->text(IntroTextKind::Plain, "Quit Introduction", 885, 28, 0);
  }
}


void introFrameHook() {}

// --- action routine --------------------------------------------------------------------------------------------
void runIntroductionAction() {
  takeDeferredAction(TopicButtonSet);
  const int32_t code = V.PendingAction;
  switch (code) {
    case ActionNone:
      break;
    case ActionChooseItem:
      V.PendingAction = ActionNone;
      break;
    case ActionCloseList:
      ChoiceList.open = 0;
      V.PendingAction = ActionNone;
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveFieldOrList();
      break;
    case ActionTyping:
      keepTypingOrEnd();
      break;
    case LeaveQuietlyCode:
      leaveIntroduction(false);
      break;
    case MarkBlockCode:
      V.BlockMarked = 1;
      setShortText(PromptLine, "");
      V.PendingAction = ActionNone;
      break;
    case PreviousTopicCode:
      changeTopic(PreviousTopicButton, -1);
      break;
    case NextTopicCode:
      changeTopic(NextTopicButton, +1);
      break;
    case QuitIntroductionCode:
      leaveIntroduction(true);
      break;
    default:
      if (code < FirstChoiceCode || code > LastChoiceCode) haltWithStop(code, UnknownActionStop);
      setShortText(PromptLine, "");
      V.PendingAction = ActionNone;
  }
}


// --- display routine ---------------------------------------------------------------------------------------------
namespace {
bool actionPending() { return V.PendingAction != ActionNone || V.DeferredAction != ActionNone; }

void drawLoadingPage(int32_t frame) {
  IntroPaint->figureFrame(frame <= LastSlowFigureFrame ? frame / FramesPerFigurePicture : frame);
  IntroPaint->separatorLine();
  IntroPaint->colour(LoadingPanelWhite);
  paintQuad(100, 230, 940, 650, LoadingPanelDepth);
  IntroPaint->colour(LoadingTextBlack);
  IntroPaint->text(IntroTextKind::Plain,
                   "The introductory lesson contains a lot of animations. Depending on your computers ", 130, 620, 0);
  IntroPaint->text(IntroTextKind::Plain, "performance this may take a while to load. Please be patient.", 130, 600,
                   0);
  IntroPaint->text(IntroTextKind::Plain, "loading animation images ...", 130, 560, 0);
  if (frame >= SoundsLineFrame) IntroPaint->text(IntroTextKind::Plain, "loading animation sounds ...", 130, 540, 0);
}

void drawProgressBar(int32_t frame) {
  IntroPaint->colour(BarGroove);
  paintQuad(BarX0, BarY0, BarX1, BarY1, BarGrooveDepth);
  IntroPaint->colour(BarFill);
  paintQuad(BarX0, BarY0, BarX0 + static_cast<float>(frame) / LastLoadingFrame * BarLength, BarY1, BarFillDepth);
}

// Loading frame 0: the lesson starts again at topic 1.
void startLoading() {
  IntroTopic = 1;
  IntroClipBuffersMade = 0;
  resetTakeStart(0);
  restartFrameSchedule(ScheduleStart::Now);
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  setAlert("", LoadingImagesHint, "");
}

void endLoading() {
  restartFrameSchedule(ScheduleStart::Now);
  setAlert("", "", "");
  lessonprogress = IntroWaitInitialisation;
  moveFocusTo(NextTopicButton);
}

// State 0: the user's octave selection is kept before anything else, so that leaving at once gives it back.
void runLoadingFrame() {
  AlertKind = 0;
  const int32_t frame = IntroFrameClock.value;
  if (frame == 0) OctaveMaskOnEntry = OctaveMask;
  if (actionPending()) {
    runIntroductionAction();
    return;
  }
  IntroPaint->beginFrame();
  drawLoadingPage(frame);
  runLoadingStep(frame);
  if (frame == 0) startLoading();
  if (frame == LastLoadingFrame) endLoading();
  drawIntroNavigation(WideNavigation);
  drawTopicButtons();
  introFrameHook();
  IntroPaint->choiceList();
  IntroPaint->alertBoxNarrow(LoadingPicture, LoadingHeadline);
  drawProgressBar(frame);
  V.Shown = {IntroPreparation, frame};
  IntroPaint->endFrame();
  tickFrameClock(IntroFrameClock);
  if (lessonprogress == IntroPreparation) holdFrameSchedule();
}

void runTopicFrame(int32_t state);

// State 1: the demonstrated test and the song position start from their first values; topic 1's first frame is
// drawn in the same frame, so that no frame goes by empty.
void runWaitFrame() {
  if (TimerInterval < WaitedTimerInterval) return;
  OctaveMask = AllOctaves;
  resetDemonstration();
  resetSongPosition();
  CountOffBeat = 0;
  DelayRequest.flag = 0;
  IntroFrameClock.value = 0;
  lessonprogress = FirstTopicState;
  runTopicFrame(FirstTopicState);
}

void runTopicFrame(int32_t state) {
  if (actionPending()) {
    runIntroductionAction();
    return;
  }
  const TopicInfo& topic = topicOfState(state);
  V.Shown = {state, IntroFrameClock.value};
  // The clips of the cues ahead are made ready, those passed let go.
  keepClipsAt(topic.topic, IntroFrameClock.value);
  IntroPaint->beginFrame();
  if (topic.welcomeFrame) {
    IntroPaint->separatorLine();
    drawIntroNavigation(WideNavigation);
  } else {
    drawIntroNavigation(NarrowNavigation);
  }
  drawTopicButtons();
  IntroPaint->texturingOff();
  runTopicScript(*IntroTopicScripts[topic.topic], topic.teacher);
  IntroPaint->texturingOff();
  if (topic.welcomeFrame) IntroPaint->alertBoxNarrow(WelcomePicture, WelcomeHeadline);
  introFrameHook();
  if (!topic.welcomeFrame) {
    advanceNoteWobble(NoteWobble.counter);
    stepVoiceSequence();
  }
  IntroPaint->endFrame();
  tickFrameClock(IntroFrameClock);
}

// State 24, which nothing enters: the sound bank's sources fall silent.
void runFinishFrame() {
  for (int32_t entry = FirstFinishSource; entry <= LastFinishSource; ++entry) IntroIo->stopSource(entry);
}
}  // namespace

ShownPage shownIntroductionPage() { return V.Shown; }

void displayIntroduction() {
  const char* name = introStateName(lessonprogress);
  if (name == nullptr) {
    LessonProgressName = std::to_string(lessonprogress) + UnknownStateText;
    haltWithStop(0, LessonProgressStop);
  }
  LessonProgressName = name;
  switch (lessonprogress) {
    case IntroPreparation:
      runLoadingFrame();
      break;
    case IntroWaitInitialisation:
      runWaitFrame();
      break;
    case IntroFinish:
      runFinishFrame();
      break;
    default:
      runTopicFrame(lessonprogress);
  }
}

// The screen's display, shown page and widget set, which takes every input event; the screen table binds them to
// its number.
const ScreenRoutines IntroductionRoutines = {
    .display = displayIntroduction, .page = shownIntroductionPage, .widgetSet = &TopicButtonSet};
