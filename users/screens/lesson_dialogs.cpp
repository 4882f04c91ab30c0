// The lesson dialogs: one engine for the overview, exercise-info and listen-sample screens, bound three times.
#include "users/screens/lesson_dialogs.h"

#include <AL/al.h>

#include <iterator>

#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"
#include "users/store/user_data.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
// "Start" and "ChangeLesson" share the same x range and stack vertically, 20 pixels apart; each
// dialog's "Close" button uses the separate Close rectangle.
constexpr int32_t StartX0 = 660, StartX1 = 780, StartY0 = 158, StartY1 = 176;
constexpr int32_t ChangeLessonY0 = 138, ChangeLessonY1 = 156;
constexpr int32_t CloseX0 = 130, CloseX1 = 193, CloseY0 = 270, CloseY1 = 288;

// Passed to drawAlertBox by all three dialogs.
constexpr int32_t DialogPicture = 3;
// The listen-sample screen rewinds the first of the shared sources.
constexpr int32_t RewoundSource = 1;

// The page, in window pixels.
constexpr int32_t OverviewTitleX = 20, OverviewTitleY = 702;
constexpr int32_t TitleRuleX0 = 15, TitleRuleX1 = 1100, TitleRuleY = 697;
constexpr int32_t UserLineY = 620, UserLabelX = 130, UserNameX = 190, TessituraLabelX = 330, TessituraX = 430;
constexpr int32_t LessonLineY = 590, LessonLabelX = 130, LessonNameX = 196;
constexpr int32_t LessonRuleX0 = 25, LessonRuleX1 = 980, LessonRuleY = 585;
constexpr int32_t ControlLineX = 350, StartLineY = 158, ChangeLineY = 136;
// The white panel drawn behind the text of the exercise-info and listen-sample pages; the overview
// has no panel.
constexpr int32_t PanelX0 = 90, PanelY0 = 310, PanelX1 = 910, PanelY1 = 560;
constexpr int32_t StartLessonX = 130, StartLessonY = 290;

// The engine compares kind only, to tell the three bindings apart.
enum DialogKind : int32_t { OverviewDialog = 14, ExerciseInfoDialog = 15, ListenSampleDialog = 16 };

// What one dialog binds to the engine.
struct DialogBinding {
  DialogKind kind;
  // Each dialog has its own ScreenVariables, so phases, pending actions and frame counters never
  // mix between them.
  ScreenVariables* variables;
  const ScreenWidgetSet* set;
  Widget* mainButton;    // code 25, Return, the focus on entry
  Widget* changeLesson;  // code 26, the overview only
  const char* headline;
  const char* typedHint;     // alert line 2 once an entry with number 0 has finished
  bool typedSetsAlertKind;
  bool updatesTyping;        // shows the text and cursor of an unfinished entry
  // Advances the dialog's frame counter after each fully drawn frame; the exercise-info and
  // listen-sample counters wrap to 0.
  int32_t (*nextCounter)(int32_t counter);
};
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables LessonOverviewVariables = {};
LessonOverviewWidgetRecords LessonOverviewWidgets = {};
ScreenVariables ExerciseInfoVariables = {};
Widget ExerciseInfoCloseButton = {};
ScreenVariables ListenSampleVariables = {};
Widget ListenSampleCloseButton = {};
// Fresh names are generated at each listen-sample entry; a non-zero first name means a set from an
// earlier entry is still held.
ALuint ListenSampleBuffers[ListenSampleBufferCount] = {};

namespace {
// All three widget sets accept input only in the working phase, not in the entry step.
bool inWorkingPhase(int32_t phase) { return phase == DialogWorkingPhase; }

// "Start" posts ActionLeave, the same code as the Close buttons, so runDialogAction answers it
// through restartDialog.
const WidgetBinding OverviewButtons[] = {
    {&LessonOverviewWidgets.start, ActionLeave, "Release Button to start lesson", "Click to start the lesson"},
    {&LessonOverviewWidgets.changeLesson, ChangeLessonCode, "Release Button to return to the lesson select menu",
     "Click to return to the lesson select menu"},
};
// The count 2 in OverviewSet must match this table's length.
static_assert(std::size(OverviewButtons) == 2);
const WidgetBinding ExerciseInfoButtons[] = {
    {&ExerciseInfoCloseButton, ActionLeave, "Release Button to return to the exercise choices",
     "Click to return to the exercise choices"},
};
const WidgetBinding ListenSampleButtons[] = {
    {&ListenSampleCloseButton, ActionLeave, "Release Button to return to exercise choices",
     "Click to return to exercise choices"},
};

// A key with no field edited, other than Return on the focused button.
void overviewKey(uint8_t key) {
  if (key == KeyReturn) {
    setAlert("Click \"Quit\"", "to return", "");
  } else {
    setAlert("Click \"Quit\" or hit <Return>", "to return", "");
  }
  // The overview and listen-sample keys reset the alert kind to 0; exerciseInfoKey leaves it as it
  // is.
  AlertKind = 0;
}
void exerciseInfoKey(uint8_t key) {
  setAlert(key == KeyReturn ? "Click \"Quit\" to return" : "Click \"Quit\" or hit <Return>", "", "");
}
void listenSampleKey(uint8_t key) {
  if (key == KeyReturn) {
    setAlert("Click \"Quit\" to return", "", "");
  } else {
    setAlert("Click \"Quit\" or hit <Return>", "to return", "");
  }
  AlertKind = 0;
}

// None of the three sets has a default widget or an alert handler, and each sends unhandled keys
// to its own key routine.
const ScreenWidgetSet OverviewSet = {OverviewButtons, 2, &LessonOverviewVariables.ScreenPhase, inWorkingPhase,
                                     &LessonOverviewVariables.PendingAction, &LessonOverviewVariables.DeferredAction,
                                     0, nullptr, nullptr, overviewKey, 0, 0};
const ScreenWidgetSet ExerciseInfoSet = {ExerciseInfoButtons, 1, &ExerciseInfoVariables.ScreenPhase, inWorkingPhase,
                                         &ExerciseInfoVariables.PendingAction, &ExerciseInfoVariables.DeferredAction,
                                         0, nullptr, nullptr, exerciseInfoKey, 0, 0};
const ScreenWidgetSet ListenSampleSet = {ListenSampleButtons, 1, &ListenSampleVariables.ScreenPhase, inWorkingPhase,
                                         &ListenSampleVariables.PendingAction, &ListenSampleVariables.DeferredAction,
                                         0, nullptr, nullptr, listenSampleKey, 0, 0};

// Overview: a finished typed entry leaves the alert kind alone, and an unfinished entry is not
// redrawn.
const DialogBinding Overview = {OverviewDialog,
                                &LessonOverviewVariables,
                                &OverviewSet,
                                &LessonOverviewWidgets.start,
                                &LessonOverviewWidgets.changeLesson,
                                "Read the Introduction to the lesson",
                                "Click \"Quit\" to start exercise",
                                false,
                                false,
                                nextFrameCounter};
// Exercise info: it resets the alert kind after typing and refreshes an unfinished entry with its
// frame counter.
const DialogBinding ExerciseInfo = {ExerciseInfoDialog,
                                    &ExerciseInfoVariables,
                                    &ExerciseInfoSet,
                                    &ExerciseInfoCloseButton,
                                    nullptr,
                                    "Info about Song/Exercise",
                                    "Click \"Quit\" to return to the exercise choices menu",
                                    true,
                                    true,
                                    nextExerciseInfoCounter};
// Listen sample: it resets the alert kind after typing but does not refresh an unfinished entry.
const DialogBinding ListenSample = {ListenSampleDialog,
                                    &ListenSampleVariables,
                                    &ListenSampleSet,
                                    &ListenSampleCloseButton,
                                    nullptr,
                                    "Listen to Song/Exercisesample",
                                    "Click \"Quit\" to stop and return to the exercise choices menu",
                                    true,
                                    false,
                                    nextListenSampleCounter};
}  // namespace

int32_t nextExerciseInfoCounter(int32_t counter) {
  // Counts 0..ExerciseInfoCycleFrames - 1 and then wraps to 0.
  const int32_t next = counter + 1;
  return next >= ExerciseInfoCycleFrames ? 0 : next;
}

int32_t nextListenSampleCounter(int32_t counter) {
  const int32_t next = counter + 1;
  // Wraps after the sample's length plus the cycle pause, converted to frames; the integer
  // division drops any partial frame.
  return next >= (ListenSampleLength + ListenSampleCycleMs) / FramePeriod ? 0 : next;
}

// --- set-up ---------------------------------------------------------------------------------------
void setupLessonOverview() {
  // Only EntryPhase is set here; the focus and the working phase come from enterDialog on the
  // first display frame.
  LessonOverviewVariables.ScreenPhase = EntryPhase;
  // Created without a previous widget, so the two overview buttons are not chained.
  createWidget(0, LessonOverviewWidgets.start, KindPushButton, StartX0, StartX1, StartY0, StartY1, StateNormal, 1,
               "Start", nullptr);
  createWidget(0, LessonOverviewWidgets.changeLesson, KindPushButton, StartX0, StartX1, ChangeLessonY0,
               ChangeLessonY1, StateNormal, 1, "ChangeLesson", nullptr);
  LessonOverviewVariables.ScreenFont = CaptionFont;
}

void setupExerciseInfo() {
  ExerciseInfoVariables.ScreenPhase = EntryPhase;
  createWidget(0, ExerciseInfoCloseButton, KindPushButton, CloseX0, CloseX1, CloseY0, CloseY1, StateNormal, 1,
               "Close", nullptr);
  ExerciseInfoVariables.ScreenFont = CaptionFont;
}

void setupListenSample() {
  ListenSampleVariables.ScreenPhase = EntryPhase;
  createWidget(0, ListenSampleCloseButton, KindPushButton, CloseX0, CloseX1, CloseY0, CloseY1, StateNormal, 1,
               "Close", nullptr);
  ListenSampleVariables.ScreenFont = CaptionFont;
}

// --- input handlers -------------------------------------------------------------------------------
// --- widget drawing -------------------------------------------------------------------------------
void drawLessonOverviewButtons() { drawWidgetSet(OverviewSet); }
void drawExerciseInfoButtons() { drawWidgetSet(ExerciseInfoSet); }
void drawListenSampleButtons() { drawWidgetSet(ListenSampleSet); }

// --- action routines ------------------------------------------------------------------------------
namespace {
// The listen sample's source goes back to its first sample.
void rewindListenSample() {
  // Resetting the counter restarts the cycle together with the rewound sound.
  ListenSampleVariables.ScreenFrameCounter = 0;
  stopSource(SoundSources[RewoundSource]);
  alSourcei(SoundSources[RewoundSource], AL_SAMPLE_OFFSET, 0);
  // Any OpenGL AL error raised by the stop or the rewind halts the program.
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, StopListenSampleRewind);
}

// A button of the dialog: the dialog starts again with its entry step; the screen stays.
void restartDialog(const DialogBinding& d, Widget& button) {
  // The screen number is left unchanged, so the next display frame runs enterDialog again; for the
  // listen sample that also regenerates its buffers.
  ScreenVariables& v = *d.variables;
  toggleValue(button);
  button.state = StateNormal;
  clearFocus();
  v.ScreenPhase = EntryPhase;
  setShortText(PromptLine, "");
  v.PendingAction = ActionNone;
  if (d.kind == ListenSampleDialog) rewindListenSample();
}

void takeTypedResult(const DialogBinding& d) {
  ScreenVariables& v = *d.variables;
  if (!TextEntry.finished) {
    // While the entry is unfinished, only the exercise-info dialog redraws the edited field, using
    // the frame counter.
    if (d.updatesTyping) updateTextEntry(editedField(), v.ScreenFrameCounter);
    return;
  }
  if (TextEntry.entryNumber == 0) {
    setShortText(PromptLine, "");
    setAlert("", d.typedHint, "");
    if (d.typedSetsAlertKind) AlertKind = 0;
  }
  endTypingAction(v);
}

void runDialogAction(const DialogBinding& d) {
  ScreenVariables& v = *d.variables;
  takeDeferredAction(*d.set);
  switch (v.PendingAction) {
    case ActionLeave:
      restartDialog(d, *d.mainButton);
      break;
    case ChangeLessonCode:
      // The two dialogs without a change-lesson button ignore ChangeLessonCode.
      if (d.changeLesson != nullptr) restartDialog(d, *d.changeLesson);
      break;
    case ActionTyping:
      takeTypedResult(d);
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      clearFocus();
      // The listen sample has no field of its own to finish.
      if (d.kind == ListenSampleDialog && TextEntry.editing && TextEntry.entryNumber != 0) {
        haltWithStop(TextEntry.entryNumber, StopListenSampleField);
      }
      leaveFieldOrList(v);
      break;
    case ActionCloseList:
      closeChoiceListAction(v);
      break;
    default:
      break;  // 1 and unknown codes do nothing
  }
}
}  // namespace

void runLessonOverviewAction() { runDialogAction(Overview); }
void runExerciseInfoAction() { runDialogAction(ExerciseInfo); }
void runListenSampleAction() { runDialogAction(ListenSample); }

// --- display routines -----------------------------------------------------------------------------
namespace {
// Each entry makes three new buffer names; the names of the entry before are given back first.
void makeListenSampleBuffers() {
  // The earlier set is deleted first, so a new entry does not keep the old names.
  if (ListenSampleBuffers[0] != 0) alDeleteBuffers(ListenSampleBufferCount, ListenSampleBuffers);
  alGenBuffers(ListenSampleBufferCount, ListenSampleBuffers);
  // Failing to generate the buffer names halts the program.
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, StopListenSampleBuffers);
}

void enterDialog(const DialogBinding& d) {
  ScreenVariables& v = *d.variables;
  if (d.kind == ListenSampleDialog) {
    makeListenSampleBuffers();
    v.ScreenFrameCounter = 0;
  }
  // The entry frame draws nothing; it clears the hints and focuses the main button, so Return
  // presses it on the first working frame.
  resetScreenHints();
  moveFocusTo(*d.mainButton);
  v.ScreenPhase = DialogWorkingPhase;
}

void drawDialogPage(const DialogBinding& d) {
  const int32_t font = d.variables->ScreenFont;
  ShapeList shapes = {};
  // Only the overview gets the "Lesson Overview" title and the rule beneath it, both placed in the
  // same shape list.
  if (d.kind == OverviewDialog) {
    drawTextIn(TextBlack, font, "Lesson Overview ", OverviewTitleX, OverviewTitleY);
    addShape(shapes, ShapeLines, RuleOlive, DepthBehindTexts, {{TitleRuleX0, TitleRuleY}, {TitleRuleX1, TitleRuleY}});
  }
  drawTextIn(TextBlack, font, "User:", UserLabelX, UserLineY);
  drawTextIn(TextBlack, font, nameBefore(CurrentUserName, UserNameX, TessituraLabelX), UserNameX, UserLineY);
  drawTextIn(TextBlack, font, "Tessitura:", TessituraLabelX, UserLineY);
  const bool known = CurrentTessitura >= 0 && CurrentTessitura < TessituraCount;
  drawTextIn(TextBlack, font, known ? TessituraNames[CurrentTessitura] : "", TessituraX, UserLineY);
  drawTextIn(TextBlack, font, "Lesson:", LessonLabelX, LessonLineY);
  drawTextIn(TextBlack, font, lessonNameOf(CurrentLesson), LessonNameX, LessonLineY);
  addShape(shapes, ShapeLines, RuleOlive, DepthWidgetQuads, {{LessonRuleX0, LessonRuleY}, {LessonRuleX1, LessonRuleY}});
  // The overview renders its shapes and control lines and returns before the panel, so it never
  // gets the white panel.
  if (d.kind == OverviewDialog) {
    renderShapes(shapes);
    drawControlBox(font, "Close Info box and start lesson ..");
    drawTextIn(TextBlack, font, "Choose new lesson ................", ControlLineX, ChangeLineY);
    return;
  }
  addShape(shapes, ShapeFilledQuad, PanelWhite, DepthBehindTexts,
           {{PanelX0, PanelY0}, {PanelX1, PanelY0}, {PanelX1, PanelY1}, {PanelX0, PanelY1}});
  renderShapes(shapes);
  drawTextIn(PageTextBlack, font, "start lesson", StartLessonX, StartLessonY);
}

void displayDialog(const DialogBinding& d) {
  ScreenVariables& v = *d.variables;
  if (v.ScreenPhase == EntryPhase) {
    enterDialog(d);
    return;
  }
  if (v.ScreenPhase != DialogWorkingPhase) return;
  const bool pending = v.PendingAction != ActionNone || v.DeferredAction != ActionNone;
  // The overview answers an action with its buttons alone, drawn over the picture before.
  if (d.kind == OverviewDialog && pending) {
    runDialogAction(d);
    drawWidgetSet(*d.set);
    endScreenFrame();
    return;
  }
  // The other dialogs run the action, then redraw the whole page, so the frame shows its result.
  if (pending) runDialogAction(d);
  beginScreenFrame();
  drawFigureOf(v);
  drawDialogPage(d);
  drawWidgetSet(*d.set);
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(DialogPicture, d.headline);
  endScreenFrame();
  v.ScreenFrameCounter = d.nextCounter(v.ScreenFrameCounter);
}
}  // namespace

void displayLessonOverview() { displayDialog(Overview); }
void displayExerciseInfo() { displayDialog(ExerciseInfo); }
void displayListenSample() { displayDialog(ListenSample); }

// The dialogs' displays and widget sets, which take every input event; the screen table binds them to their
// numbers.
const ScreenRoutines LessonOverviewRoutines = {.display = displayLessonOverview, .widgetSet = &OverviewSet};
// Only the display routine and the widget set are given; these dialogs have no special-key or
// mouse handler of their own.
const ScreenRoutines ExerciseInfoRoutines = {.display = displayExerciseInfo, .widgetSet = &ExerciseInfoSet};
const ScreenRoutines ListenSampleRoutines = {.display = displayListenSample, .widgetSet = &ListenSampleSet};
