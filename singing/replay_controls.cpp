// The replay screen's controls: Quit, Pause/Resume and the position slider, their handlers and hints, the two
// action routines the frames run, and the navigation frame.
#include "singing/replay_controls.h"

#include <GL/freeglut.h>

#include <iterator>

#include "platform/rounding.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/shapes.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_drawing.h"
#include "shell/ui/widget_set.h"
#include "shell/ui/widgets.h"
#include "singing/block_analysis.h"
#include "singing/replay_screen_state.h"
#include "singing/replay_sounds.h"
#include "singing/replay_take.h"

// --- constants ---------------------------------------------------------------------------------------------
namespace {
// Edges in the order createWidget takes them: the two x edges, then the two y edges.
struct Rect {
  int32_t x0, x1, y0, y1;
};
// Quit and Pause share one column, with Quit 25 pixels above Pause; the slider spans 450 pixels
// across the navigation frame.
constexpr Rect QuitRect = {640, 703, 40, 60};
constexpr Rect PauseRect = {640, 703, 15, 35};
constexpr Rect SliderRect = {490, 940, 70, 90};

constexpr Colour NavigationGreen = {0.1f, 0.5f, 0.1f, 0.4f};
constexpr Colour NavigationBlack = {0.0f, 0.0f, 0.0f, 0.4f};
// QuitLineY and PauseLineY equal the y0 of QuitRect and PauseRect, so each navigation label sits
// on the baseline of its button.
constexpr int32_t NavigationX = 470, NavigationY = 102, QuitLineY = 40, PauseLineY = 15;
constexpr float NavigationDepth = -6.0f;

ReplayWidgetRecords& W = ReplayWidgets;

// What the pointer does to each control: its codes and its two hints.
struct ControlBinding {
  Widget* widget;
  int32_t pressCode;    // left press
  int32_t releaseCode;  // left release
  int32_t dragCode;     // motion with the left button held
  const char* heldHint;
  const char* hoverHint;
};
// The handlers walk this table in order and stop at the first widget that takes the event. Pause
// and Quit act only on release, while the slider sends SliderPressCode both on press and while
// dragged, so a drag keeps re-issuing the press code.
const ControlBinding Controls[] = {
    {&W.pause, ActionNone, PauseReplayCode, ActionNone, "Release Button to start / stop replay",
     "Click to start / stop replay"},
    {&W.quit, ActionNone, QuitReplayCode, ActionNone, "Release Button to return to the lessons choice menu",
     "Click to return to the lessons choice menu"},
    {&W.slider, SliderPressCode, SliderReleaseCode, SliderPressCode,
     "Release Button to move analyze cursor to desired location", "Click to move analyze cursor to desired location"},
};
constexpr int32_t ControlCount = 3;
static_assert(std::size(Controls) == ControlCount);

// Pointer and key input counts only while counting off, playing or frozen; in every other state
// the handlers return at once.
bool handlesInput(int32_t state) {
  return state == BarCountOff || state == ReplayPlaying || state == ReplayFrozen;
}

// The three widgets as a set: their states are reset together, and the key handler's Return goes to "Quit".
const WidgetBinding SetWidgets[] = {
    {&W.pause, PauseReplayCode, nullptr, nullptr},
    {&W.quit, QuitReplayCode, nullptr, nullptr},
    {&W.slider, SliderReleaseCode, nullptr, nullptr},
};
static_assert(std::size(SetWidgets) == ControlCount);
// Handed to releaseWidgetSetButton by each pointer handler, which reaches replayprogress and both
// action codes through these pointers.
const ScreenWidgetSet ReplaySet = {SetWidgets,           ControlCount, &replayprogress, handlesInput,
                                   &ReplayPendingAction, &ReplayDeferredAction, 1, nullptr, nullptr, nullptr, 0, 0};

// Runs on any button release while an alert shows, and on Return or Escape through
// handleReplayMouse. It drops any queued action as well as the text entry, prompt, alert, hint and
// focus.
void dismissAlert() {
  TextEntry.editing = 0;
  setShortText(PromptLine, "");
  setAlert("", "", "");
  setShortText(HoverHint, "");
  clearFocus();
  ReplayPendingAction = ActionNone;
}

// Moves the deferred code only when one is set, so a pending code is never overwritten with
// ActionNone; both action routines call this first.
void takeDeferred() {
  if (ReplayDeferredAction == ActionNone) return;
  ReplayPendingAction = ReplayDeferredAction;
  ReplayDeferredAction = ActionNone;
}

void finishAction() {
  setShortText(PromptLine, "");
  ReplayPendingAction = ActionNone;
}

// Codes 3 and 4: a field being edited is finished and typing goes on; else an open list closes.
void leaveField() {
  clearFocus();
  // While a field is being edited, ActionTyping stays queued so that the next run reaches
  // keepTypingOrFinish, which ends the entry.
  if (TextEntry.editing) {
    TextEntry.finished = 1;
    editedField().state = StateNormal;
    TextEntry.lastKey = KeyNone;
    ReplayPendingAction = ActionTyping;
    return;
  }
  ChoiceList.open = 0;
  finishAction();
}

// Until the entry is finished, each run feeds it one more step and leaves ActionTyping queued, so
// it runs again on the next frame.
void keepTypingOrFinish() {
  if (!TextEntry.finished) {
    updateTextEntry(editedField(), 0);
    return;
  }
  if (TextEntry.entryNumber == 0) setAlert("", "Click \"Quit\" to select", "new lesson");
  // When endTextEntry returns true, typing stays queued; otherwise the action is done and the
  // prompt is cleared.
  if (endTextEntry()) {
    ReplayPendingAction = ActionTyping;
  } else {
    finishAction();
  }
}

// Pause and the slider freeze a playing replay; the Pause button must show "Pause" then.
void freeze(int32_t stopNumber) {
  // A pause value other than 1 means the replay was not playing, and the program halts with the
  // caller's stop number.
  if (W.pause.value != 1) haltWithStop(0, stopNumber);
  W.pause.value = 0;
  setShortText(W.pause.caption, "Resume");
  releaseReplayAudio();
  // The frozen frames redraw the sheet from this snapshot, so it must be taken before the state
  // switches.
  FrozenView = {CaptureClock, NextMelodyNote, NextChord};
  restartFrameSchedule(ScheduleStart::Now);
  setShortText(PromptLine, "");
  replayprogress = ReplayFrozen;
}

// Example: block 50 of 200 recorded blocks puts the slider a quarter of SliderTravel along. With
// no recorded blocks the position stays where it was, which avoids dividing by zero, but the
// slider is still drawn.
void placeSlider(int32_t block) {
  if (RecordedBlocks > 0) {
    W.slider.relativeX = platform::roundHalfEven32(static_cast<long double>(block) / RecordedBlocks * SliderTravel);
  }
  drawWidget(W.slider);
}
}  // namespace

// --- set-up --------------------------------------------------------------------------------------------------
void createReplayWidgets() {
  // The widgets are made Quit first, and each later widget names the one made just before it as
  // its last argument.
  createWidget(0, W.quit, KindPushButton, QuitRect.x0, QuitRect.x1, QuitRect.y0, QuitRect.y1, StateNormal, 1, "Quit",
               nullptr);
  createWidget(0, W.pause, KindPushButton, PauseRect.x0, PauseRect.x1, PauseRect.y0, PauseRect.y1, StateNormal, 1,
               "Pause", &W.quit);
  createWidget(0, W.slider, KindSliderAlongX, SliderRect.x0, SliderRect.x1, SliderRect.y0, SliderRect.y1, StateNormal,
               1, "", &W.pause);
  ReplayFont = CaptionFont;
}

// --- input handlers --------------------------------------------------------------------------------------------
void handleReplayKey(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  // While an alert shows, only Return and Escape do anything: they act as a left-button release
  // and so dismiss the alert.
  if (alertShowing()) {
    if (key == KeyReturn || key == KeyEscape) handleReplayMouse(LeftButton, ButtonUp, 0, 0);
    return;
  }
  setAlert("", "", "");
  // Keys are ignored outside the three input states and while any text entry is in use.
  if (!handlesInput(replayprogress) || TextEntry.entryNumber != 0) return;
  // Preparation and the wait for initialisation move focus to Quit, so Return normally queues the
  // quit.
  if (key == KeyReturn && W.quit.focus) {
    ReplayPendingAction = QuitReplayCode;
    return;
  }
  // Return without focus on Quit gets a hint without the <Return> option; any other key gets the
  // hint that offers it.
  if (key == KeyReturn) {
    setAlert("Click \"Quit\"", "to select new lesson", "");
  } else {
    setAlert("Click \"Quit\" or hit <Return>", "to select new lesson", "");
  }
  AlertKind = 0;
}

void handleReplaySpecialKey(int key, int x, int y) {
  (void)key;
  (void)x;
  (void)y;
  // Special keys never act; they only clear an alert slot when no alert is showing.
  if (!alertShowing()) setAlert("", "", "");
}

void handleReplayMouse(int button, int state, int x, int y) {
  // An alert swallows every button event, and only the release dismisses it.
  if (alertShowing()) {
    if (state == ButtonUp) dismissAlert();
    return;
  }
  if (!handlesInput(replayprogress)) return;
  for (const ControlBinding& control : Controls) {
    if (clickWidget(button, state, x, y, *control.widget, control.pressCode, ActionNone, control.releaseCode,
                    ActionNone, ReplayDeferredAction)) {
      ReplayPendingAction = releaseWidgetSetButton(ReplaySet, *control.widget);
      setShortText(HoverHint, "");
      return;
    }
  }
  // A click outside every control keeps the prompt while a field is being edited.
  if (!TextEntry.editing) setShortText(PromptLine, "");
  setAlert("", "", "");
  setShortText(HoverHint, "");
}

void handleReplayMotion(int x, int y) {
  if (!handlesInput(replayprogress)) return;
  for (const ControlBinding& control : Controls) {
    // Only the slider has a drag code, so only it queues anything while dragged.
    if (dragWidget(x, y, *control.widget, control.dragCode, ActionNone)) {
      ReplayPendingAction = releaseWidgetSetButton(ReplaySet, *control.widget);
      setShortText(HoverHint, control.heldHint);
      return;
    }
  }
  setShortText(PromptLine, "");
  setShortText(HoverHint, "");
}

void handleReplayPassiveMotion(int x, int y) {
  if (!handlesInput(replayprogress)) return;
  for (const ControlBinding& control : Controls) {
    if (hoverWidget(x, y, *control.widget, ActionNone)) {
      ReplayPendingAction = releaseWidgetSetButton(ReplaySet, *control.widget);
      setShortText(HoverHint, control.hoverHint);
      return;
    }
  }
  setShortText(PromptLine, "");
  setShortText(HoverHint, "");
}

// --- action routines --------------------------------------------------------------------------------------------
void quitReplay() {
  // These are the same steps endTakeWhenOver takes at the end of a take, plus clearing the prompt
  // and the queued action.
  releaseReplayAudio();
  restartFrameSchedule(ScheduleStart::Now);
  clearFocus();
  replayprogress = ReplayPreparation;
  ScreenNumber = ReplayOverviewScreen;
  bindReplayTakeForScores();
  finishAction();
}

void runReplayAction() {
  takeDeferred();
  const bool countingIn = replayprogress == BarCountOff;
  switch (ReplayPendingAction) {
    case ActionCloseList:
      ChoiceList.open = 0;
      ReplayPendingAction = ActionNone;
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveField();
      break;
    case ActionTyping:
      keepTypingOrFinish();
      break;
    case QuitReplayCode:
      quitReplay();
      break;
    case PauseReplayCode:
      // The Pause code is cleared after freezing, so the frozen frames do not resume at once;
      // resuming needs a second press.
      if (!countingIn) freeze(StopPauseNotPlaying);
      ReplayPendingAction = ActionNone;
      break;
    case SliderPressCode:
      // The code stays: the frozen frames carry it out.
      if (countingIn) {
        ReplayPendingAction = ActionNone;
      } else {
        freeze(StopSliderPressNotPlaying);
      }
      break;
    case SliderReleaseCode:
      if (countingIn) {
        finishAction();
      } else {
        // The release code stays queued, so the first frozen frame turns it into a seek.
        freeze(StopSliderReleaseNotPlaying);
      }
      break;
    default:
      break;  // other codes do nothing here
  }
}

void runFrozenReplayAction() {
  takeDeferred();
  switch (ReplayPendingAction) {
    case QuitReplayCode:
      quitReplay();
      break;
    case PauseReplayCode:
      // Freeze leaves the pause value at 0, so any other value here halts the program.
      // ResumeReplay then hands over to the resume frame, which sets the playback offsets from
      // BlockCounter.
      if (W.pause.value != 0) haltWithStop(0, StopResumeNotFrozen);
      W.pause.value = 1;
      setShortText(W.pause.caption, "Pause");
      replayprogress = ResumeReplay;
      finishAction();
      break;
    case SliderPressCode:
      // While the slider is held, it is redrawn at RescoreBlock and the frame is ended here.
      drawRescoreSlider();
      endScreenFrame();
      finishAction();
      break;
    case SliderReleaseCode:
      if (W.pause.value != 0) haltWithStop(0, StopSeekNotFrozen);
      // runFreezeFrame checks SeekRequested after running the action, so the seek happens in the
      // same frame as the release.
      SeekRequested = 1;
      finishAction();
      break;
    default:
      break;  // other codes are left alone
  }
}

// --- drawing ------------------------------------------------------------------------------------------------------
void drawReplayNavigation() {
  drawTextIn(NavigationGreen, ReplayFont, "Navigation:", NavigationX, NavigationY);
  ShapeList frame = {};
  // The first point is repeated to close the rectangle around the controls.
  addShape(frame, ShapeLineStrip, NavigationGreen, NavigationDepth,
           {{465, 95}, {983, 95}, {983, 9}, {465, 9}, {465, 95}});
  renderShapes(frame);
  drawTextIn(NavigationBlack, ReplayFont, "Quit Replay .....", NavigationX, QuitLineY);
  drawText(ReplayFont, "Pause ...........", NavigationX, PauseLineY);
}

void drawReplayButtons() {
  // Pause is hidden during the count-off, when runReplayAction ignores its code.
  if (replayprogress != BarCountOff) drawWidget(W.pause);
  drawWidget(W.quit);
}

// While playing, the slider follows BlockCounter; while dragging, it follows RescoreBlock.
void drawReplaySlider() { placeSlider(BlockCounter); }
void drawRescoreSlider() { placeSlider(RescoreBlock); }
