// The initialisation screen: the first frame's pictures and users-file test, then one loading step per
// frame under the standard page frame, the loading lines and the progress bar.
#include "users/screens/initialisation_screen.h"

#include <GL/gl.h>

#include <initializer_list>
#include <iterator>

#include "intro/intro_screen.h"
#include "platform/memory.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/clip_batch.h"
#include "shell/media/figure.h"
#include "shell/media/image_steps.h"
#include "shell/media/picture_sets.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/startup.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"
#include "shell/utilities.h"
#include "singing/recording.h"
#include "singing/replay_screen.h"
#include "test/exercise_pause_screen.h"
#include "test/note_pictures.h"
#include "test/pelmora_test_screen.h"
#include "users/screens/about_screen.h"
#include "users/screens/first_time_use_screen.h"
#include "users/screens/lesson_dialogs.h"
#include "users/screens/score_overview_screen.h"
#include "users/screens/statistics_screen.h"
#include "users/screens/user_management_screen.h"
#include "users/store/kept_files.h"
#include "users/store/score_file.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
constexpr int32_t LoadingPhase = 1;
constexpr int32_t HandOverPhase = 2;
constexpr int32_t ExitX0 = 580, ExitX1 = 643, ExitY0 = 158, ExitY1 = 176;
constexpr int32_t TextX = 130;
constexpr int32_t VersionLabelY = 340, VersionY = 320;
constexpr char Headline[] = "Please wait: Initializing";
constexpr int32_t NotePicturesPerSpareFrame = 8;  // about 3 ms under llvmpipe

struct LoadingStage {
  int32_t firstFrame;
  int32_t lastFrame;
  LoadingWork work;
  int32_t linesShown;
};
constexpr LoadingStage LoadingSchedule[] = {
    {0, 0, LoadingNothing, 0},
    {1, 1, StartLoadingSong, 1},
    {2, 2, SetUpFirstTimeUse, 1},
    {3, 3, LoadingNothing, 1},
    {4, 85, LoadImages6, 1},
    {86, 86, LoadingNothing, 2},
    {87, 185, ContinueImages6, 2},
    {186, 186, LoadingNothing, 3},
    {187, 302, LoadImages7, 3},
    {303, 318, LoadingNothing, 4},
    {319, 319, LoadingNothing, 5},
    {320, 357, LoadSoundBank, 5},
    {358, 358, LoadingNothing, 6},
    {359, 359, SetUpOtherScreens, 6},
};
constexpr int32_t LoadingStageCount = 14;
static_assert(std::size(LoadingSchedule) == LoadingStageCount);

struct LoadingLine {
  const char* text;
  int32_t y;
};
constexpr LoadingLine LoadingLines[] = {
    {"Loading Images part1 ...", 580},  // A
    {"Loading Images part2 ...", 560},  // B
    {"Loading Images part3 ...", 540},  // C
    {"Loading Images part4 ...", 520},  // D
    {"Loading Sounds part  ...", 500},  // E
    {"Initializing Modules ...", 480},  // F
};
constexpr int32_t LoadingLineCount = 6;
static_assert(std::size(LoadingLines) == LoadingLineCount);

// The alert pictures' pack is read whole in the first frame, by its own steps.
constexpr int32_t FirstAlertPictureStep = FirstImages9Step;
constexpr int32_t LastAlertPictureStep = LastImages9Step;

// The progress bar: its groove behind, its fill in front.
constexpr float BarX0 = 345.0f, BarY0 = 100.0f, BarY1 = 120.0f;
constexpr float BarLength = 250.0f;
constexpr float BarGrooveDepth = -9.0f;
constexpr Colour BarGroove = {0.5f, 0.0f, 0.3f, 0.9f};
constexpr Colour BarFill = {1.0f, 0.0f, 0.3f, 0.9f};
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables InitialisationVariables = {};
Widget InitialisationExitButton = {};
int32_t NextScreenAfterLoading = FirstTimeUseScreen;
ALuint LoadingSongBuffers[2] = {};
ALuint LoadingSongSources[2] = {};
std::string LoadingSongFile;
uint8_t FirstPicturesLoaded = 0;

namespace {
const WidgetBinding Buttons[] = {
    {&InitialisationExitButton, ActionLeave, "Release Button to exit program", "Click to exit program"},
};
constexpr int32_t ButtonCount = 1;
static_assert(std::size(Buttons) == ButtonCount);

bool inWorkingPhase(int32_t phase) { return phase == LoadingPhase; }

const ScreenWidgetSet Screen = {
    Buttons, ButtonCount, &InitialisationVariables.ScreenPhase, inWorkingPhase,
    &InitialisationVariables.PendingAction, &InitialisationVariables.DeferredAction, NoDefaultWidget,
    nullptr,  // every alert kind dismisses with 0
    nullptr,
    nullptr,  // keys only clear the alert lines
    0, 0};

// The loading song is chosen and decoded on a worker while the first frame reads its pictures, so that the
// frame that starts it only hands the samples to OpenAL.
// Its clip is there from the start of the decoding until OpenAL has the samples.
ClipBatch LoadingSongDecoding;

void startLoadingSongDecoding() {
  LoadingSongFile = SoundsFolder + loadingSongName(randomBelow(LoadingSongCount));
  startClipBatch(LoadingSongDecoding, {LoadingSongFile});
}

const LoadingStage& loadingStageOf(int32_t frame) {
  for (const LoadingStage& stage : LoadingSchedule) {
    if (frame >= stage.firstFrame && frame <= stage.lastFrame) return stage;
  }
  haltWithStop(frame, LoadingFrameStop);
}
}  // namespace

LoadingWork loadingWorkOf(int32_t frame) { return loadingStageOf(frame).work; }
int32_t loadingLinesShown(int32_t frame) { return loadingStageOf(frame).linesShown; }

float progressBarLength(int32_t frame) {
  return static_cast<float>(frame) / static_cast<float>(LoadingFrameCount) * BarLength;
}

// --- set-up ---------------------------------------------------------------------------------------
void setupInitialisation() {
  InitialisationVariables.ScreenPhase = EntryPhase;
  createWidget(0, InitialisationExitButton, KindPushButton, ExitX0, ExitX1, ExitY0, ExitY1, StateNormal, 1, "Exit",
               nullptr);
  InitialisationVariables.ScreenFont = CaptionFont;
}

// --- input handlers: none of its own; its routine record names its widget set ----------------------

// --- widget drawing -------------------------------------------------------------------------------
void drawInitialisationButtons() { drawWidgetSet(Screen); }

// --- action routine -------------------------------------------------------------------------------
void runInitialisationAction() {
  ScreenVariables& screen = InitialisationVariables;
  takeDeferredAction(Screen);
  switch (screen.PendingAction) {
    case ActionLeave:
      toggleValue(InitialisationExitButton);
      InitialisationExitButton.state = StateNormal;
      setShortText(PromptLine, "");
      ScreenNumber = ExitRequest;
      screen.PendingAction = ActionNone;
      break;
    case ActionTyping:
      if (keepTyping(screen)) break;
      if (TextEntry.entryNumber == 0) {
        setShortText(PromptLine, "");
        setAlertLine2("Click \"Exit\" to quit the program");
      }
      endTypingAction(screen);
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveFieldOrList(screen);
      break;
    case ActionCloseList:
      closeChoiceListAction(screen);
      break;
    default:
      break;  // codes this screen does not know stay pending
  }
}

// --- display routine ------------------------------------------------------------------------------
// Files of the set that the first-time use would write over are kept aside first.
void chooseScreenAfterLoading() {
  if (!usersFileIsUsable()) {
    keepUnusableUserFiles();
    NextScreenAfterLoading = FirstTimeUseScreen;
    return;
  }
  loadUsersFile();
  loadScoreFile();
  NextScreenAfterLoading = UserManagementScreen;
}

void loadFigureAndAlertPictures() {
  if (FirstPicturesLoaded) return;
  loadFigureFrames();
  for (int32_t step = FirstAlertPictureStep; step <= LastAlertPictureStep; ++step) loadImages9Step(step);
  FirstPicturesLoaded = 1;
}

namespace {
// Stage 0, the program's first frame: nothing is drawn.
void runFirstStage(ScreenVariables& screen) {
  resetScreenHints();
  startLoadingSongDecoding();
  loadFigureAndAlertPictures();
  // The exercise pause takes the note pictures in frame 359; the workers read them after the loading's packs.
  prepareNotePictures();
  chooseScreenAfterLoading();
  screen.ScreenPhase = LoadingPhase;
}

void startLoadingSong() {
  alGenBuffers(2, LoadingSongBuffers);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, LoadingSongBuffersStop);
  alGenSources(2, LoadingSongSources);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, LoadingSongSourcesStop);
  initSource(LoadingSongSources[0]);
  if (LoadingSongDecoding.clips.empty()) startLoadingSongDecoding();
  finishClipBatch(LoadingSongDecoding);
  if (loadDecodedClip(LoadingSongDecoding.clips[0], LoadingSongBuffers[0]) != 1) haltWithStop(0, LoadingSongFileStop);
  LoadingSongDecoding.clips.clear();  // OpenAL holds the samples now
  playSound(LoadingSongSources[0], LoadingSongBuffers[0]);
}

// Frame 359: the song ends and the screens that the loader builds are set up.
void setUpOtherScreens() {
  stopSource(LoadingSongSources[0]);
  alDeleteSources(2, LoadingSongSources);
  alDeleteBuffers(2, LoadingSongBuffers);
  clearAlertLines();
  clearRecordingHead();
  createIntroductionWidgets();
  setupUserManagement();
  setupAbout();
  setupLessonOverview();
  setupExerciseInfo();
  setupListenSample();
  setupExercisePause();
  setupPelmoraTestScreen();
  setupScoreOverview();
  setupReplay();
  setupStatistics();
}

void runLoadingWork(int32_t frame) {
  switch (loadingWorkOf(frame)) {
    case LoadingNothing:
      // A frame with time to spare takes note pictures that are ready, so that few are left for frame 359.
      handOverReadyNotePictures(NotePicturesPerSpareFrame);
      break;
    case StartLoadingSong:
      startLoadingSong();
      setAlert("", "Please wait while I load pictures and sounds", "");
      break;
    case SetUpFirstTimeUse:
      setupFirstTimeUse();
      break;
    case LoadImages6:
      loadImages6Step(frame);
      break;
    case ContinueImages6:
      continueImages6Step(frame);
      break;
    case LoadImages7:
      loadImages7Step(frame);
      break;
    case LoadSoundBank:
      loadSoundBankStep(frame);
      break;
    case SetUpOtherScreens:
      setUpOtherScreens();
      break;
    default:
      haltWithStop(frame, LoadingFrameStop);
  }
}

void drawLoadingLines(int32_t frame, int32_t font) {
  const int32_t shown = loadingLinesShown(frame);
  for (int32_t i = 0; i < shown; ++i) drawTextIn(PageTextBlack, font, LoadingLines[i].text, TextX, LoadingLines[i].y);
}

void drawProgressBar(int32_t frame) {
  const float fillX1 = BarX0 + progressBarLength(frame);
  glBegin(GL_QUADS);
  glColor4f(BarGroove.r, BarGroove.g, BarGroove.b, BarGroove.a);
  glVertex3f(BarX0, BarY0, BarGrooveDepth);
  glVertex3f(BarX0 + BarLength, BarY0, BarGrooveDepth);
  glVertex3f(BarX0 + BarLength, BarY1, BarGrooveDepth);
  glVertex3f(BarX0, BarY1, BarGrooveDepth);
  glColor4f(BarFill.r, BarFill.g, BarFill.b, BarFill.a);
  glVertex3f(BarX0, BarY0, DepthWidgetQuads);
  glVertex3f(fillX1, BarY0, DepthWidgetQuads);
  glVertex3f(fillX1, BarY1, DepthWidgetQuads);
  glVertex3f(BarX0, BarY1, DepthWidgetQuads);
  glEnd();
}

// What a loading frame draws outside its changing part: when none of it changed since the frame before, only
// the figure and the progress bar are drawn again.
struct LoadingLook {
  int32_t windowWidth, windowHeight;
  int32_t linesShown;
  int32_t font;
  int32_t widgetFont;
  int32_t button[10];
  std::string texts;  // the button's caption, then what the alert box may show
  bool overlay;       // a choice list or a text cursor: drawn over the page, the whole is drawn
  bool operator==(const LoadingLook&) const = default;
};

LoadingLook loadingLookOf(const ScreenVariables& screen, int32_t frame) {
  const Widget& b = InitialisationExitButton;
  LoadingLook look = {WindowSize.width, WindowSize.height, loadingLinesShown(frame), screen.ScreenFont, WidgetFont,
                      {b.kind, b.x0, b.x1, b.y0, b.y1, b.state, b.value, b.focus, b.markerX, b.markerY}, {}, false};
  for (const ShortText* text : std::initializer_list<const ShortText*>{&b.caption, &AlertLines.line1, &AlertLines.line2, &AlertLines.line3, &HoverHint, &PromptLine}) {
    look.texts.append(textOf(*text));
    look.texts.push_back('\n');
  }
  look.overlay = ChoiceList.open != 0 || TextEntry.editing != 0 || TextEntry.textCursorX != 0;
  return look;
}

// The figure and the progress bar, with a margin for their edges' pixels.
constexpr WindowPart ChangingPart = {56, 96, 544, 108};
static_assert(ChangingPart.x <= FigureCentreX - FigureHalfWidth && ChangingPart.y <= BarY0 &&
              ChangingPart.y <= FigureCentreY - FigureHalfHeight &&
              ChangingPart.x + ChangingPart.width >= BarX0 + BarLength &&
              ChangingPart.y + ChangingPart.height >= FigureCentreY + FigureHalfHeight);

LoadingLook LookShown = {};

void drawLoadingPageWith(ScreenVariables& screen, int32_t frame, bool withWork) {
  beginScreenFrame();
  drawFigureFrame(frame / FramesPerFigurePicture);
  drawStandardPage(screen.ScreenFont, "Pelmora-Test ", PageTextBlack, "Initialisation");
  if (withWork) runLoadingWork(frame);
  drawLoadingLines(frame, screen.ScreenFont);
  drawTextIn(PageTextBlack, screen.ScreenFont, "Version", TextX, VersionLabelY);
  drawTextIn(PageTextBlack, screen.ScreenFont, ProgramVersion, TextX, VersionY);
  drawControlBox(screen.ScreenFont, "Exit Program ............");
  drawInitialisationButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(InitialisationPicture, Headline);
  drawProgressBar(frame);
}

// Stage 1: one loading frame, or only the pending action and the button. Most loading frames change only the
// figure and the progress bar: while the back buffer still holds the frame before, only that part is drawn
// and shown, which costs a fraction of the whole window.
void runLoadingFrame(ScreenVariables& screen) {
  if (screen.PendingAction != ActionNone || screen.DeferredAction != ActionNone) {
    runInitialisationAction();
    drawInitialisationButtons();
    endScreenFrame();
    return;
  }
  const int32_t frame = screen.ScreenFrameCounter;
  const LoadingLook before = loadingLookOf(screen, frame);
  bool part = backBufferHoldsShownFrame() && !before.overlay && before == LookShown;
  if (part) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(ChangingPart.x, ChangingPart.y, ChangingPart.width, ChangingPart.height);
  }
  drawLoadingPageWith(screen, frame, true);
  LookShown = loadingLookOf(screen, frame);
  if (part) {
    glDisable(GL_SCISSOR_TEST);
    // A frame whose work changed the page (the song's start, a screen's set-up) is drawn again whole.
    if (LookShown != before) {
      glClear(GL_DEPTH_BUFFER_BIT);
      drawLoadingPageWith(screen, frame, false);
      part = false;
    }
  }
  showFramePart(part ? ChangingPart : WindowPart{0, 0, WindowSize.width, WindowSize.height});
  screen.ScreenFrameCounter = frame + 1;
  if (screen.ScreenFrameCounter >= LoadingFrameCount) screen.ScreenPhase = HandOverPhase;
  // The last loading frame keeps it there too, so that the hand-over follows at once.
  holdFrameSchedule();
}

// Stage 2: the next screen's entry comes in the next frame. The schedule starts again from now: the count
// has run far ahead while every tick was due, and would make the timer sleep its longest waits.
void handOver() {
  platform::giveFreedMemoryBack();
  restartFrameSchedule(ScheduleStart::Now);
  ScreenNumber = NextScreenAfterLoading;
}
}  // namespace

void drawLoadingPage(int32_t frame) { drawLoadingPageWith(InitialisationVariables, frame, false); }

void displayInitialisation() {
  ScreenVariables& screen = InitialisationVariables;
  switch (screen.ScreenPhase) {
    case EntryPhase:
      runFirstStage(screen);
      break;
    case LoadingPhase:
      runLoadingFrame(screen);
      break;
    case HandOverPhase:
      handOver();
      break;
    default:
      break;  // no other phase draws anything
  }
}

// The screen's display and its widget set, which takes every input event; the screen table binds them to its
// number.
const ScreenRoutines InitialisationRoutines = {.display = displayInitialisation, .widgetSet = &Screen};
