// The Pelmora Test screen's input side: its set-up, the key, mouse and motion handlers that record the pointer
// over the grid or the distance bar and stamp answering releases, its action routine, its Quit button and the
// loaders of its pictures.
#include <AL/al.h>

#include <algorithm>
#include <iterator>

#include "grid/model/distance_bar.h"
#include "grid/model/grid_layout.h"
#include "grid/model/grid_tables.h"
#include "notation/voice_notes.h"
#include "shell/capture.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/image_pack.h"
#include "shell/media/packed_texture.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/ui/toolkit.h"
#include "test/exercise_options_screen.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/pelmora_test_frames.h"
#include "test/pelmora_test_screen.h"
#include "test/test_media.h"
#include "users/screens/lesson_choice_state.h"

PelmoraTestScreenVariables PelmoraTestVariables = {0, 0, CaptionFont};
Widget TestQuitButton = {};
uint8_t GridIconsLoaded = 0;
uint8_t TestPicturesLoaded = 0;
GLuint GridIconPackTextures[GridIconPackCount] = {};

namespace {
// The icons on their way from the preparation's first frame to its frame that loads them.
PictureBatch GridIconBatch;
}  // namespace

namespace {
// --- the Quit button ---
constexpr int32_t QuitX0 = 970, QuitX1 = 1019, QuitY0 = 28, QuitY1 = 46;
constexpr char QuitHeldHint[] = "Release Button to return to the lessons choice menu";
constexpr char QuitHoverHint[] = "Click to return to the lessons choice menu";

// --- the bands in which the pointer answers (window pixels from the bottom, exclusive) ---
constexpr int32_t BarBandLeft = 28, BarBandRight = 1024, BarBandBottom = 131, BarBandTop = 196;

// --- the picture packs ---
static_assert(picturesIn(GridIconRuns, std::size(GridIconRuns)) == GridIconPackCount);
static_assert(picturesIn(TestPictureRuns, std::size(TestPictureRuns)) == TestPictureCount);

constexpr char IdleHint[] = "Click \"Quit\" to return to the lessons choice menu";

// Every handler decides by lessonprogress itself; the widget set serves whenever it is called.
bool alwaysWorking(int32_t) { return true; }

// The Quit button posts 55 outside a question, 62 while a question or its feedback runs.
const WidgetBinding QuitBindings[] = {{&TestQuitButton, QuitTestCode, QuitHeldHint, QuitHoverHint}};
const WidgetBinding StopBindings[] = {{&TestQuitButton, StopTestCode, QuitHeldHint, QuitHoverHint}};
const ScreenWidgetSet QuitSet = {QuitBindings, 1, &lessonprogress, alwaysWorking, &PelmoraTestVariables.PendingAction,
                                 &PelmoraTestVariables.DeferredAction, 0, nullptr, nullptr, nullptr, 0, 0};
const ScreenWidgetSet StopSet = {StopBindings, 1, &lessonprogress, alwaysWorking, &PelmoraTestVariables.PendingAction,
                                 &PelmoraTestVariables.DeferredAction, 0, nullptr, nullptr, nullptr, 0, 0};

const ScreenWidgetSet& quitSetOf(int32_t progress) {
  return progress == GetExerciseAnswer || progress == ExerciseFeedback ? StopSet : QuitSet;
}

bool keysCount(int32_t progress) { return progress >= Welcome && progress <= TestFinish; }
bool mouseCounts(int32_t progress) { return progress != SoundReferenceA4 && progress >= 0 && progress <= TestFinish; }
bool motionCounts(int32_t progress) {
  return progress == Preparation || (progress >= GetExerciseAnswer && progress <= TestFinish);
}

// The band of the control that answers: the distance bar with DistanceTest, else the grid (wider at 8).
bool insideBand(int32_t x, int32_t yBottomUp) {
  if (DistanceTest) return x > BarBandLeft && x < BarBandRight && yBottomUp > BarBandBottom && yBottomUp < BarBandTop;
  constexpr int32_t QuarterGridSensitivity = 8;
  const bool wide = TestGridSensitivity == QuarterGridSensitivity;
  const int32_t left = wide ? QuarterGridLeft : GridLeft;
  const int32_t right = wide ? QuarterGridRight : GridRight;
  return x > left && x < right && yBottomUp > GridBottom && yBottomUp < GridTop;
}

PointerRecord& bandPointer() { return DistanceTest ? BarPointer : GridPointer; }
int32_t& bandPointerState() { return DistanceTest ? BarPointerState : GridPointerState; }

// The answering release: its time, and the area or point under the pointer then.
void stampRelease() {
  AnswerTimeStamp = TimerPorts.now();
  if (DistanceTest) {
    AnswerControl = BarControl;
    ReleasedPoint = hitTestDistanceBar(ExerciseGrid, TestGridSensitivity);
  } else {
    AnswerControl = GridControl;
    ReleasedArea = static_cast<int32_t>(hitTestGrid(TestGridSensitivity, GridPointer));
  }
}

// The pointer over the answering band: its place, and that it is inside.
void recordBandPointer(int32_t x, int32_t yBottomUp) {
  PointerRecord& pointer = bandPointer();
  pointer.x = x;
  pointer.y = yBottomUp;
  pointer.inside = 1;
}

// The pointer off the band; the alert lines of a bar test go with it.
void leaveBand(bool clearAlertLines) {
  bandPointer().inside = 0;
  if (TextEntry.editing) {
    editedField().state = StateBeingEdited;
    PelmoraTestVariables.PendingAction = ActionTyping;
  } else {
    setShortText(PromptLine, "");
  }
  setShortText(HoverHint, "");
  if (clearAlertLines) setAlert("", "", "");
}

// --- actions ---
void quitTest() {
  stopCapture();
  stopSource(SoundSources[ChimeSource]);
  stopVoiceNotes();
  alSourceStop(SoundSources[ClipSource]);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, QuitStopSourceStop);
  alSourcei(SoundSources[ClipSource], AL_BUFFER, 0);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, QuitDetachStop);
  stopClipSource();
  clearTestFocus();
  setFrameClock(TestFrameClock, 0);
  lessonprogress = Preparation;
  if (BlockGridSensitivity != 0) {
    // A completed block is booked: the feedback's end leads to the score overview.
    setFrameClock(TestFrameClock, FeedbackEndFrame);
    lessonprogress = ExerciseFeedback;
  } else {
    endTestRun();
    setupExerciseOptions();
    ScreenNumber = LessonChoiceScreen;
  }
  TestQuitButton.state = StateNormal;
  setShortText(PromptLine, "");
  PelmoraTestVariables.PendingAction = ActionNone;
}

void requestStop() {
  stopCapture();
  stopSource(SoundSources[ChimeSource]);
  stopVoiceNotes();
  StopRequest = 1;
  TestQuitButton.state = StateNormal;
  setShortText(PromptLine, "");
  PelmoraTestVariables.PendingAction = ActionNone;
}

void continueTyping() {
  if (TextEntry.editing && !TextEntry.finished) {
    updateTextEntry(editedField(), TestFrameClock.value);
    return;
  }
  if (TextEntry.entryNumber == 0) {
    setShortText(PromptLine, "");
    setAlert("", IdleHint, "");
  }
  if (TextEntry.editing && endTextEntry()) return;
  setShortText(PromptLine, "");
  PelmoraTestVariables.PendingAction = ActionNone;
}

void leaveFieldOrList() {
  clearTestFocus();
  if (TextEntry.editing) {
    TextEntry.finished = 1;
    editedField().state = StateNormal;
    TextEntry.lastKey = KeyNone;
    PelmoraTestVariables.PendingAction = ActionTyping;
  } else if (ChoiceList.open) {
    if (ChoiceList.owner == 0) haltWithStop(0, ChoiceOwnerStop);
    ChoiceList.open = 0;
    PelmoraTestVariables.PendingAction = ActionNone;
  }
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------------------
void setupPelmoraTestScreen() {
  NextTestStep = ToAnswer;
  TestFrameClock.skip = 0;
  lessonprogress = Preparation;
  GridPointer = {0, 0, 0};
  BarPointer.inside = 0;
  createWidget(0, TestQuitButton, KindPushButton, QuitX0, QuitX1, QuitY0, QuitY1, StateNormal, 1, "Quit", nullptr);
  PelmoraTestVariables.TextFont = CaptionFont;
}

// --- input handlers ---------------------------------------------------------------------------------------------
// Only Return on the focused "Quit" acts. The pages where keys count draw no alert box, so another key
// raises no alert: an unseen alert would take the next click, the answer included, to dismiss it.
void handlePelmoraTestKey(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (!keysCount(lessonprogress) || TextEntry.editing) return;
  if (key == KeyReturn && FocusedWidget == &TestQuitButton) PelmoraTestVariables.PendingAction = QuitTestCode;
}

void handlePelmoraTestSpecialKey(int key, int x, int y) {
  (void)key;
  (void)x;
  (void)y;
}

void handlePelmoraTestMouse(int button, int state, int x, int y) {
  if (!mouseCounts(lessonprogress)) return;
  const int32_t yBottomUp = bottomUpY(y);
  // While an answer is expected a click in the band is the answer, whatever alert lines are left over.
  const bool answers = lessonprogress == GetExerciseAnswer && insideBand(x, yBottomUp) &&
                       !pointerInside(TestQuitButton, x, yBottomUp);
  if (answers && alertShowing()) setAlert("", "", "");
  // The alert, the list, the field and the Quit button go first, as on every screen.
  const bool handledByWidgets = alertShowing() || ChoiceList.open || TextEntry.editing ||
                        pointerInside(TestQuitButton, x, yBottomUp);
  handleWidgetSetMouse(quitSetOf(lessonprogress), button, state, x, y);
  if (handledByWidgets) return;
  if (!insideBand(x, yBottomUp)) {
    leaveBand(true);
    return;
  }
  recordBandPointer(x, yBottomUp);
  if (lessonprogress != GetExerciseAnswer) return;
  if (state == ButtonUp) {
    bandPointerState() = PointerReleased;
    stampRelease();
  } else {
    bandPointerState() = PointerPressed;
  }
  PelmoraTestVariables.PendingAction = DistanceTest ? BarClickCode : GridClickCode;
}

void handlePelmoraTestMotion(int x, int y) {
  if (!motionCounts(lessonprogress)) return;
  const int32_t yBottomUp = bottomUpY(y);
  const bool handledByWidgets = ChoiceList.open || pointerInside(TestQuitButton, x, yBottomUp);
  handleWidgetSetMotion(quitSetOf(lessonprogress), x, y);
  if (handledByWidgets) return;
  if (!insideBand(x, yBottomUp)) {
    leaveBand(DistanceTest != 0);
    return;
  }
  recordBandPointer(x, yBottomUp);
  bandPointerState() = PointerPressed;
  PelmoraTestVariables.PendingAction = DistanceTest ? BarDragCode : GridDragCode;
}

void handlePelmoraTestPassiveMotion(int x, int y) {
  if (!motionCounts(lessonprogress)) return;
  const int32_t yBottomUp = bottomUpY(y);
  const bool handledByWidgets = ChoiceList.open || pointerInside(TestQuitButton, x, yBottomUp);
  handleWidgetSetPassiveMotion(quitSetOf(lessonprogress), x, y);
  if (handledByWidgets) return;
  if (!insideBand(x, yBottomUp)) {
    if (lessonprogress == GetExerciseAnswer) bandPointerState() = PointerNone;
    leaveBand(DistanceTest != 0);
    return;
  }
  recordBandPointer(x, yBottomUp);
  bandPointerState() = PointerResting;
  PelmoraTestVariables.PendingAction = DistanceTest ? BarHoverCode : GridHoverCode;
}

// --- widget drawing -----------------------------------------------------------------------------------------------
void drawPelmoraTestButtons() { drawWidget(TestQuitButton); }

// --- the action routine ---------------------------------------------------------------------------------------------
void runPelmoraTestAction() {
  takeDeferredAction(QuitSet);
  switch (PelmoraTestVariables.PendingAction) {
    case QuitTestCode:
      quitTest();
      break;
    case StopTestCode:
      requestStop();
      break;
    case GridHoverCode:
    case GridDragCode:
    case GridClickCode:
    case BarHoverCode:
    case BarDragCode:
    case BarClickCode:
      PelmoraTestVariables.PendingAction = ActionNone;
      break;
    case ActionTyping:
      continueTyping();
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveFieldOrList();
      break;
    case ActionCloseList:
      ChoiceList.open = 0;
      PelmoraTestVariables.PendingAction = ActionNone;
      break;
    default:
      // Any other code stays until a handler overwrites it.
      break;
  }
}

// --- pictures and the clip source -------------------------------------------------------------------------------------
void prepareGridIcons() {
  if (GridIconsLoaded || pictureBatchStarted(GridIconBatch)) return;
  startPictureBatch(GridIconBatch, ImagesFolder + GridIconPack,
                    squarePictureOrders(GridIconRuns, std::size(GridIconRuns), GridIconCount, PictureUse::OwnSize));
}

void loadGridIcons() {
  if (GridIconsLoaded) return;
  prepareGridIcons();
  takeAllPictures(GridIconBatch, GridIconPackTextures, GridIconPackCount);
  for (int32_t i = 0; i < GridIconCount; ++i) ExercisePictures.gridIcons[i] = GridIconPackTextures[i];
  GridIconsLoaded = 1;
}

void prepareTestPictures() {
  if (!TestPicturesLoaded) prepareLessonChoicePictures();
}

void loadTestPictures() {
  if (TestPicturesLoaded) return;
  // "Images53" is read once for the program: the lesson choice's pictures are the test's.
  loadLessonChoicePictures();
  static_assert(LessonChoicePictureCount == TestPictureCount);
  std::copy(std::begin(LessonChoicePictures), std::end(LessonChoicePictures), ExercisePictures.testPictures);
  TestPicturesLoaded = 1;
}

void stopClipSource() {
  alSourceStop(SoundSources[ClipSource]);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, ClipSourceStop);
}
