// The three lesson dialogs, selected by setting the screen number: entry steps, buttons that restart the
// dialog, key hints, typed-input hints, the counters, and the listen sample's field check.
#include <string>

#include "main_road_screen_test.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/text_entry.h"
#include "users/screens/lesson_dialogs.h"

namespace {
using namespace screens;

// Indices 0 to 4 give the five names in order; -1 and 5 fall outside the table and give empty
// strings rather than a neighbour's name.
TEST(LessonDialogs, LessonNamesByNumber) {
  const char* expected[] = {"NoLessonSelected", "Introduction", "Lesson1", "Lesson2", "dummy"};
  for (int32_t lesson = 0; lesson < LessonNameCount; ++lesson) EXPECT_STREQ(lessonNameOf(lesson), expected[lesson]);
  EXPECT_STREQ(lessonNameOf(-1), "");
  EXPECT_STREQ(lessonNameOf(5), "");
}

// Exercise info: 0..111; listen sample: 0..495 (23,000 ms in frames of 46.44 ms).
TEST(LessonDialogs, FrameCounters) {
  // Each counter steps by one and wraps to 0 after its top value: 111 leads to 0, so exercise info
  // cycles through 112 counts, and 495 leads to 0, since 23,000 / 46.44 is about 495.3 whole
  // frames.
  EXPECT_EQ(nextExerciseInfoCounter(0), 1);
  EXPECT_EQ(nextExerciseInfoCounter(110), 111);
  EXPECT_EQ(nextExerciseInfoCounter(111), 0);
  EXPECT_EQ(nextListenSampleCounter(494), 495);
  EXPECT_EQ(nextListenSampleCounter(495), 0);
}

// One row per dialog: how to bind and set it up, the button that Return and clicks act on, and the
// hint texts each input must leave; the two bools say whether that input resets AlertKind from 2
// to 0.
struct DialogCase {
  const char* name;
  ScreenHandlers handlers;
  void (*setup)();
  void (*display)();
  int32_t screenNumber;
  Widget* mainButton;
  const char* returnLine1;  // Return without the focus on the main button
  const char* returnLine2;
  const char* keyLine1;     // any other key
  const char* keyLine2;
  bool keysSetAlertKind;
  const char* typedLine2;   // an entry with number 0 finished
  bool typedSetsAlertKind;
  const char* heldHint;
  const char* hoverHint;
};

// Keys reset AlertKind here, but a finished typed entry leaves it at 2.
const DialogCase Overview = {
    "overview",
    {&LessonOverviewRoutines, runLessonOverviewAction, &LessonOverviewVariables},
    setupLessonOverview, displayLessonOverview, LessonOverviewScreen, &LessonOverviewWidgets.start,
    "Click \"Quit\"", "to return", "Click \"Quit\" or hit <Return>", "to return", true,
    "Click \"Quit\" to start exercise", false, "Release Button to start lesson", "Click to start the lesson"};
// The reverse of the overview: keys leave AlertKind at 2, and a finished entry resets it.
const DialogCase ExerciseInfo = {
    "exercise info",
    {&ExerciseInfoRoutines, runExerciseInfoAction, &ExerciseInfoVariables},
    setupExerciseInfo, displayExerciseInfo, ExerciseInfoScreen, &ExerciseInfoCloseButton,
    "Click \"Quit\" to return", "", "Click \"Quit\" or hit <Return>", "", false,
    "Click \"Quit\" to return to the exercise choices menu", true,
    "Release Button to return to the exercise choices", "Click to return to the exercise choices"};
const DialogCase ListenSample = {
    "listen sample",
    {&ListenSampleRoutines, runListenSampleAction, &ListenSampleVariables},
    setupListenSample, displayListenSample, ListenSampleScreen, &ListenSampleCloseButton,
    "Click \"Quit\" to return", "", "Click \"Quit\" or hit <Return>", "to return", true,
    "Click \"Quit\" to stop and return to the exercise choices menu", true,
    "Release Button to return to exercise choices", "Click to return to exercise choices"};
// The loops below go through the dialogs in this order, so a failure message names the dialog
// through its name field.
const DialogCase* const AllDialogs[] = {&Overview, &ExerciseInfo, &ListenSample};

class LessonDialogsTest : public ScreenTest {
 protected:
  // The dialog in its working phase with its main button focused, as its entry step leaves it; the
  // listen sample's entry step needs OpenAL and is run by the rig test.
  void open(const DialogCase& d) {
    // Binding first routes the framework's frames and input to this dialog; clearing its variables
    // then starts it from the entry phase with no pending action.
    bind(d.handlers);
    *d.handlers.variables = {};
    d.setup();
    ScreenNumber = d.screenNumber;
    // This branch sets by hand the state the entry step would leave: hints reset, the close button
    // focused, the working phase. Later checks then see the same start as with the other two
    // dialogs.
    if (&d == &ListenSample) {
      resetScreenHints();
      moveFocusTo(*d.mainButton);
      d.handlers.variables->ScreenPhase = DialogWorkingPhase;
    } else {
      d.display();
    }
  }
};

// An old alert and AlertKind 2 are set before each opening, so the test shows that the entry step
// clears both.
TEST_F(LessonDialogsTest, EntryStepFocusesTheMainButton) {
  for (const DialogCase* d : {&Overview, &ExerciseInfo}) {
    setAlert("old", "hint", "");
    AlertKind = 2;
    open(*d);
    EXPECT_EQ(d->handlers.variables->ScreenPhase, DialogWorkingPhase) << d->name;
    EXPECT_EQ(FocusedWidget, d->mainButton) << d->name;
    EXPECT_EQ(AlertKind, 0) << d->name;
    EXPECT_TRUE(line1().empty() && line2().empty()) << d->name;
  }
}

// Return on the focused main button, or a click on any button, starts the same dialog again.
TEST_F(LessonDialogsTest, ButtonsRestartTheDialog) {
  for (const DialogCase* d : {&Overview, &ExerciseInfo}) {
    open(*d);
    // Return on the focused main button sends the phase back to entry and clears the focus and the
    // button's value; the next display call runs the entry step again and refocuses the button.
    keyAndRun(KeyReturn);
    EXPECT_EQ(ScreenNumber, d->screenNumber) << d->name;
    EXPECT_EQ(d->handlers.variables->ScreenPhase, EntryPhase) << d->name;
    EXPECT_EQ(FocusedWidget, nullptr) << d->name;
    EXPECT_EQ(d->mainButton->value, 0) << d->name;
    d->display();
    EXPECT_EQ(FocusedWidget, d->mainButton) << d->name;
  }
  // A click on ChangeLesson also restarts the overview on its own screen instead of leaving it.
  open(Overview);
  clickAndRun(LessonOverviewWidgets.changeLesson);
  EXPECT_EQ(LessonOverviewVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(LessonOverviewWidgets.changeLesson.value, 0);
  EXPECT_EQ(ScreenNumber, LessonOverviewScreen);
}

TEST_F(LessonDialogsTest, KeyHints) {
  for (const DialogCase* d : AllDialogs) {
    open(*d);
    // With no focus, Return is not on the main button, so it gives the dialog's Return hint and
    // not a restart.
    clearFocus();
    AlertKind = 2;
    key(KeyReturn);
    EXPECT_EQ(line1(), d->returnLine1) << d->name;
    EXPECT_EQ(line2(), d->returnLine2) << d->name;
    EXPECT_EQ(AlertKind, d->keysSetAlertKind ? 0 : 2) << d->name;
    key(KeyEscape);  // dismisses the alert like a left release
    EXPECT_TRUE(line1().empty()) << d->name;
    AlertKind = 2;
    key('q');
    EXPECT_EQ(line1(), d->keyLine1) << d->name;
    EXPECT_EQ(line2(), d->keyLine2) << d->name;
    EXPECT_EQ(AlertKind, d->keysSetAlertKind ? 0 : 2) << d->name;
    // Neither Return nor another key queues an action; they only write hints.
    EXPECT_EQ(d->handlers.variables->PendingAction, ActionNone) << d->name;
  }
  // "ChangeLesson" is not the overview's Return button.
  open(Overview);
  // Focus on ChangeLesson gives the same hint as no focus, so Return starts nothing from that
  // button.
  moveFocusTo(LessonOverviewWidgets.changeLesson);
  key(KeyReturn);
  EXPECT_EQ(line1(), "Click \"Quit\"");
  EXPECT_EQ(LessonOverviewVariables.PendingAction, ActionNone);
}

TEST_F(LessonDialogsTest, FinishedEntryShowsTheDialogsHint) {
  for (const DialogCase* d : AllDialogs) {
    open(*d);
    TextEntry.finished = 1;
    TextEntry.entryNumber = 0;
    AlertKind = 2;
    setShortText(PromptLine, "typing");
    d->handlers.variables->PendingAction = ActionTyping;
    frame();
    EXPECT_TRUE(line1().empty()) << d->name;
    EXPECT_EQ(line2(), d->typedLine2) << d->name;
    EXPECT_EQ(AlertKind, d->typedSetsAlertKind ? 0 : 2) << d->name;
    EXPECT_TRUE(prompt().empty()) << d->name;
    EXPECT_EQ(d->handlers.variables->PendingAction, ActionNone) << d->name;
  }
}

TEST_F(LessonDialogsTest, Hints) {
  for (const DialogCase* d : AllDialogs) {
    open(*d);
    hover(centreX(*d->mainButton), centreY(*d->mainButton));
    EXPECT_EQ(std::string(textOf(HoverHint)), d->hoverHint) << d->name;
    press(centreX(*d->mainButton), centreY(*d->mainButton));
    // routeMotion takes GLUT's window coordinates, so the y value is converted; motion over the
    // pressed button turns the hover hint into the held hint.
    routeMotion(*d->handlers.routines, centreX(*d->mainButton), glutY(centreY(*d->mainButton)));
    EXPECT_EQ(std::string(textOf(HoverHint)), d->heldHint) << d->name;
    // Releasing at 0,0 lands off the button, so the press ends without a click before the next
    // dialog opens.
    release(0, 0);
  }
  open(Overview);
  hover(centreX(LessonOverviewWidgets.changeLesson), centreY(LessonOverviewWidgets.changeLesson));
  EXPECT_EQ(std::string(textOf(HoverHint)), "Click to return to the lesson select menu");
}

// Codes the dialogs do not know stay pending; 1 as well.
TEST_F(LessonDialogsTest, UnknownCodesStayPending) {
  for (const DialogCase* d : AllDialogs) {
    open(*d);
    // Codes the dialog has no case for are neither run nor cleared, and the phase stays working.
    for (int32_t code : {1, 26, 40}) {
      // Skipped only if ChangeLessonCode equals one of these codes, since that code does act on
      // the overview.
      if (d == &Overview && code == ChangeLessonCode) continue;
      d->handlers.variables->PendingAction = code;
      frame();
      EXPECT_EQ(d->handlers.variables->PendingAction, code) << d->name;
      EXPECT_EQ(d->handlers.variables->ScreenPhase, DialogWorkingPhase) << d->name;
    }
  }
}

TEST_F(LessonDialogsTest, ListenSampleHaltsOnAFieldOfAnotherScreen) {
  open(ListenSample);
  Widget field = {};
  // A text field whose entry number is 1, while this dialog's own entries are numbered 0.
  createWidget(1, field, KindTextField, 0, 10, 0, 10, StateNormal, 1, "", nullptr);
  TextEntry.editing = 1;
  TextEntry.entryNumber = 1;
  TextEntry.field = &field;
  ListenSampleVariables.PendingAction = ActionLeaveField;
  // Leaving that field ends the process: the exit code is the stop number modulo 250, and the
  // output must name the stop number.
  EXPECT_EXIT(runListenSampleAction(), ::testing::ExitedWithCode(StopListenSampleField % 250), "stopNumber=8510");
}

}  // namespace
