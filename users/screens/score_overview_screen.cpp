// The score overview (screen 22): books a finished run once (singing statistics, the users file, the score
// file) and shows the lesson, the user, the personal best, the high score and the Pelmora Test's result.
#include "users/screens/score_overview_screen.h"

#include <GL/gl.h>

#include <cstdio>
#include <iterator>

#include "grid/model/grid_tables.h"
#include "notation/exercise_parts.h"
#include "platform/locale.h"
#include "shell/dispatcher.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/figure.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/ui/toolkit.h"
#include "singing/replay_options_state.h"
#include "singing/sung_take.h"
#include "singing/take_statistics.h"
#include "test/test_state.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_data.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

// Three alert lines that enterScoreOverview shows when HundredthTrainingDayReached is set; it
// clears the flag afterwards, so they appear on one entry only.
const char* const HundredthDayLines[3] = {
    "Congratulations this is your 100th Training day! We would highly appreciate if you export",
    "the Timeline Statistics and mail it to us as an attachment",
    "for our study (see https://hexbrook.example/pelmora-study)",
};

// --- constants ------------------------------------------------------------------------------------
namespace {
// Exit sits above New Test in the 650..770 column, and Repeat Test sits beside New Test at
// 785..905 on the same 124..142 row.
constexpr int32_t ButtonX0 = 650, ButtonX1 = 770, RepeatX0 = 785, RepeatX1 = 905;
constexpr int32_t ExitY0 = 146, ExitY1 = 164, TestY0 = 124, TestY1 = 142;
constexpr char Headline[] = "Check Your Progress";
// Index into SoundSources of the chime that leaveFor stops on every departure from this screen.
constexpr int32_t ChimeSourceEntry = 1;
// One digit after the decimal point in result times, so 4.56 seconds shows as 4.6, or 4,6 with a
// comma separator.
constexpr int32_t SingleDigitPrecision = 1;

// --- the page ---
constexpr int32_t LeftX = 30, TypeX = 470;
constexpr int32_t TitleY = 650, UserY = 630, UserNameX = 90, TessituraLabelX = 470, TessituraX = 605;
constexpr int32_t RuleY = 623, RuleX0 = 25, RuleX1 = 930;
constexpr int32_t OverviewY = 587, OverviewBoxX0 = 25, OverviewBoxX1 = 912, OverviewBoxY0 = 532, OverviewBoxY1 = 580;
constexpr int32_t HeadRowY = 560, ValueRowY = 540;
constexpr int32_t PersonalX = 300, PersonalTessituraX = 430, HighX = 530, HighTessituraX = 620, WhoX = 710;
constexpr int32_t ResultY = 325, ScoreY = 300, ScoreValueX = 290, ScoreBoxY0 = 280, ScoreBoxY1 = 348;
constexpr int32_t NavigationX = 410, NavigationY = 177, ExitLineY = 150, DelayLineY = 128;
// The fifth point repeats the first, so a line strip through all five points closes the box's
// fourth side.
constexpr ShapePoint NavigationBox[] = {{405, 170}, {912, 170}, {912, 122}, {405, 122}, {405, 170}};
constexpr float LineDepth = -6.0f;
constexpr Colour FailedRed = {1.0f, 0.0f, 0.0f, 0.4f};

// Pairs an exercise type with its label; exerciseTypeText searches the table in order and returns
// the first match.
struct TypeText {
  int32_t type;
  const char* text;
};
// Several types share a label: song and both interval kinds all show as Pitch.
constexpr TypeText TypeTexts[] = {
    {PitchExercise, "Exercise Type: Pitch"},
    {RhythmExercise, "Exercise Type: Rhythm"},
    {LoudnessExercise, "Exercise Type: Loudness"},
    {NoteOkExercise, "Exercise Type: NoteOk"},
    {SongExercise, "Exercise Type: Pitch"},
    {IntervalFirstExercise, "Exercise Type: Pitch"},
    {IntervalLastExercise, "Exercise Type: Pitch"},
    {NameIntervalExercise, "Exercise Type: Interval"},
    {LeftOrRightExercise, "Exercise Type: LeftOrRight"},
    {HowManyNotesExercise, "Exercise Type: HowManyNotes"},
    {WhichNoteExercise, "Exercise Type: WhichNote"},
    {NoteInChordExercise, "Exercise Type: NoteInChord"},
    {SingleChordNoteExercise, "Exercise Type: SingleChordNote"},
    {EarTrainingExercise, "Exercise Type: EarTraining"},
    {TriadExercise, "Exercise Type: Triad"},
    {SeventhChordExercise, "Exercise Type: Seventh"},
    {MoveNotesExercise, "Exercise Type: Move Notes"},
    {LearningBoxExercise, "Exercise Type: LearningBox"},
    {SingleNoteRecognitionExercise, "Exercise Type: SingleNoteRecognition"},
    {IntervalRecognitionExercise, "Exercise Type: IntervalRecognition"},
    {SamePitchExercise, "Exercise Type: SamePitch"},
    {AbsolutePitchTestExercise, "Exercise Type: Absolute Pitch Test"},
    {PelmoraTestExercise, "Exercise Type: Pelmora Test"},
};
// A type missing from these 23 rows gets an empty label rather than a halt.
static_assert(std::size(TypeTexts) == 23);

// Indexed by rating 0..RatingCount-1; ratings 0 and 1 share the same blue, and ratingColour maps
// out-of-range ratings to row 0.
constexpr Colour RatingColours[] = {
    {0.0f, 0.0f, 1.0f, 0.4f},        // 0
    {0.0f, 0.0f, 1.0f, 0.4f},        // 1
    {0.0f, 0.7529412f, 0.0f, 0.4f},  // 2
    {0.65f, 0.65f, 0.0f, 0.4f},      // 3
    {1.0f, 0.0f, 0.0f, 0.4f},        // 4
};
static_assert(std::size(RatingColours) == RatingCount);

}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables ScoreOverviewVariables = {};
ScoreOverviewWidgetRecords ScoreOverviewWidgets = {};

namespace {
// Short aliases for the screen's exported state, used by every routine in this file.
ScreenVariables& V = ScoreOverviewVariables;
ScoreOverviewWidgetRecords& W = ScoreOverviewWidgets;

// Each binding ties a widget to the action code its release posts and to two hint texts; Exit has
// only the second one.
const WidgetBinding Buttons[] = {
    {&W.exit, ScoreExitCode, nullptr, "Click to exit"},
    {&W.newTest, NewTestCode, "Release Button to go to the lesson select menu", "Click to go to the lesson select menu"},
    {&W.repeatTest, RepeatTestCode, "Release Button to repeat lesson", "Click to go to repeat the lesson"},
};
constexpr int32_t ButtonCount = 3;
static_assert(std::size(Buttons) == ButtonCount);
// Index into Buttons of New Test, given to Screen as the button that Return activates while it has
// the focus.
constexpr int32_t NewTestWidget = 1;

bool inWorkingPhase(int32_t phase) { return phase == ScoreOverviewWorkingPhase; }

// Only alert kind 1, the silence-period alert, posts an action when dismissed; every other kind,
// including the 0 that this screen sets, dismisses with ActionNone.
int32_t alertDismissCode(int32_t alertKind) {
  constexpr int32_t SilencePeriodAlert = 1;
  return alertKind == SilencePeriodAlert ? SilencePeriodCode : ActionNone;
}

// Number-field key filter: digits always pass, '+' passes only as the first character while the
// entry is empty, and the editing and leaving keys pass; the entry number plays no part.
bool numberFieldKeyPasses(int32_t entryNumber, uint8_t key) {
  (void)entryNumber;
  if (key >= '0' && key <= '9') return true;
  if (key == '+') return TextEntry.length == 0;
  return key == KeyBackspace || key == KeyTab || key == KeyLineFeed || key == KeyReturn || key == KeyEscape ||
         key == KeyDelete;
}

// Takes a key the widget set does not handle: Return with Repeat Test focused posts
// RepeatTestCode; any other key raises an alert on how to leave, and AlertKind 0 gives that alert
// no dismiss action.
void showKeyAlert(uint8_t key) {
  if (key == KeyReturn && W.repeatTest.focus) {
    V.PendingAction = RepeatTestCode;
    return;
  }
  if (key == KeyReturn) {
    setAlert("Click \"Quit\"", "to return to the lessons choice menu", "");
  } else {
    setAlert("Click \"Quit\" or hit <Return>", "to return to the lessons choice menu", "");
  }
  AlertKind = 0;
}

// The widget set the framework drives for this screen; its phase, pending and deferred action
// slots point into V, so framework and action routine share one state.
const ScreenWidgetSet Screen = {Buttons,
                                ButtonCount,
                                &V.ScreenPhase,
                                inWorkingPhase,
                                &V.PendingAction,
                                &V.DeferredAction,
                                NewTestWidget,  // Return on a focused "New Test"
                                alertDismissCode,
                                numberFieldKeyPasses,
                                showKeyAlert,
                                0,
                                0};
}  // namespace

// --- pure -----------------------------------------------------------------------------------------
std::string_view exerciseTypeText(int32_t exerciseType) {
  for (const TypeText& row : TypeTexts) {
    if (row.type == exerciseType) return row.text;
  }
  // An unlisted type yields an empty view, so drawHeader prints nothing in the type's place.
  return {};
}

// False for types outside PitchExercise..PelmoraTestExercise and for those strictly between
// IntervalLastExercise and NameIntervalExercise; with custom options on,
// LearningBoxExercise..IntervalRecognitionExercise submit nothing either, since they only count
// under the standard options.
bool submitsScore(int32_t exerciseType, bool customOptions) {
  constexpr int32_t FirstCustomType = LearningBoxExercise, LastCustomType = IntervalRecognitionExercise;
  if (exerciseType < PitchExercise || exerciseType > PelmoraTestExercise) return false;
  if (exerciseType > IntervalLastExercise && exerciseType < NameIntervalExercise) return false;
  return !(customOptions && exerciseType >= FirstCustomType && exerciseType <= LastCustomType);
}

// Prints with one decimal, then swaps each '.' for the locale's separator; the 64-byte buffer
// holds any double printed this way.
std::string formatResultSeconds(double seconds, char decimalSeparator) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", SingleDigitPrecision, seconds);
  std::string result = text;
  for (char& c : result) {
    if (c == '.') c = decimalSeparator;
  }
  return result;
}

// NoGridSensitivity in the passed slot means the run failed, and the line reports the failed
// sensitivity and time; a passed grid sensitivity is named with its time; PassedAll gives a line
// without a sensitivity name; any other passed value halts with UnknownPassedStop.
ResultLine resultLineOf(int32_t passedSensitivity, double passedSeconds, int32_t failedSensitivity,
                        double failedSeconds, char decimalSeparator) {
  const std::string timeUsed = " Your Maximum Time used: ";
  ResultLine line;
  if (passedSensitivity == NoGridSensitivity) {
    // Halts when the failed value lies outside NoGridSensitivity..PassedAll.
    if (failedSensitivity < NoGridSensitivity || failedSensitivity > PassedAll) haltWithStop(0, UnknownFailedStop);
    line.passed = false;
    line.text = std::string("You failed the Pelmora Test for a grid sensitivite of ") +
                GridSensitivityNames[failedSensitivity] + timeUsed +
                formatResultSeconds(failedSeconds, decimalSeparator) + " sec;";
  } else if (isGridSensitivity(passedSensitivity)) {
    line.passed = true;
    line.text = std::string("You passed the Pelmora Test for a grid sensitivite of ") +
                GridSensitivityNames[passedSensitivity] + timeUsed +
                formatResultSeconds(passedSeconds, decimalSeparator) + " sec;";
  } else if (passedSensitivity == PassedAll) {
    line.passed = true;
    line.text = "Unknown Grid Sensitivity" + timeUsed + formatResultSeconds(passedSeconds, decimalSeparator) + " sec;";
  } else {
    haltWithStop(0, UnknownPassedStop);
  }
  // The assembled text goes through cutToShortText before it is returned, so the line fits the
  // short-text limit.
  line.text = std::string(cutToShortText(line.text));
  return line;
}

Colour ratingColour(int32_t rating) {
  if (rating < 0 || rating >= RatingCount) return RatingColours[0];
  return RatingColours[rating];
}

// --- set-up ---------------------------------------------------------------------------------------
void setupScoreOverview() {
  // Creates the three buttons and sets EntryPhase, so the next display call books the run before
  // anything is drawn.
  createWidget(0, W.exit, KindPushButton, ButtonX0, ButtonX1, ExitY0, ExitY1, StateNormal, 1, "Exit", nullptr);
  createWidget(0, W.newTest, KindPushButton, ButtonX0, ButtonX1, TestY0, TestY1, StateNormal, 1, "New Test", nullptr);
  createWidget(0, W.repeatTest, KindPushButton, RepeatX0, RepeatX1, TestY0, TestY1, StateNormal, 1, "Repeat Test",
               nullptr);
  V.ScreenPhase = EntryPhase;
  V.ScreenFont = CaptionFont;
}

int32_t releaseScoreOverviewButton(Widget& widget) {
  // Puts the replay-overview, repeat-lesson and silence-period widgets back to normal unless one
  // of them is the released widget, then lets the widget set release it and return its result.
  for (Widget* other : {&W.replayOverview, &W.repeatLesson, &W.silencePeriod}) {
    if (other != &widget) other->state = StateNormal;
  }
  return releaseWidgetSetButton(Screen, widget);
}

// --- input handlers -------------------------------------------------------------------------------

void handleScoreOverviewSpecialKey(int key, int x, int y) {
  (void)key;
  (void)x;
  (void)y;
  // While an alert shows, special keys change nothing; otherwise they clear the alert lines. The
  // key and pointer position are not used.
  if (alertShowing()) return;
  clearAlertLines();
}


// --- widget drawing -------------------------------------------------------------------------------
void drawScoreOverviewButtons() { drawWidgetSet(Screen); }

// --- action routine -------------------------------------------------------------------------------
namespace {
// When the exercise options are set up: before the focus goes (New Test) or after it (the lesson loads again).
enum OptionsSetUp : int32_t { NoOptions, OptionsFirst, OptionsAfterFocus };

// Shared exit path: toggles and resets the button, stops the chime, sets up the exercise options
// before or after the focus is cleared as asked, and hands over to nextScreen with the prompt and
// pending action cleared.
void leaveFor(Widget& button, int32_t nextScreen, OptionsSetUp options) {
  toggleValue(button);
  button.state = StateNormal;
  stopSource(SoundSources[ChimeSourceEntry]);
  if (options == OptionsFirst) setupScreen(ExerciseOptionsScreen);
  clearFocus();
  // Returning to EntryPhase makes the next arrival on this screen book its own run again.
  V.ScreenPhase = EntryPhase;
  if (options == OptionsAfterFocus) setupScreen(ExerciseOptionsScreen);
  ScreenNumber = nextScreen;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

// While keepTyping reports the entry still open, nothing else happens; once it ends, entry 0 also
// gets a hint to pick a lesson before endTypingAction closes the field.
void takeTypedEntry() {
  if (keepTyping(V)) return;
  if (TextEntry.entryNumber == 0) {
    setShortText(PromptLine, "");
    setHintLines("Click \"Change\" ", "to select a lesson");
    AlertKind = 0;
  }
  endTypingAction(V);
}
}  // namespace

void runScoreOverviewAction() {
  // Lets the widget set take its deferred action before the pending code is dispatched below.
  takeDeferredAction(Screen);
  switch (V.PendingAction) {
    case ScoreExitCode:
      leaveFor(W.exit, ExitRequest, NoOptions);
      break;
    case NewTestCode:
      // The lesson choice is shown without its entry step, so that TestResult keeps the run's values.
      leaveFor(W.newTest, LessonChoiceScreen, OptionsFirst);
      break;
    case RepeatTestCode:
      leaveFor(W.repeatTest, LessonLoadingScreen, OptionsAfterFocus);
      break;
    case RepeatLessonCode:
      // Repeating the user's lesson sets CurrentLesson back to UserLesson before the lesson loads.
      CurrentLesson = UserLesson;
      leaveFor(W.repeatLesson, LessonLoadingScreen, OptionsFirst);
      break;
    case SilencePeriodCode:
      // Opens the silence-period field empty and switches to typing; later calls then pass through
      // takeTypedEntry until the entry ends.
      openEmptyField(W.silencePeriod, "Enter the new SilencePeriod ", V);
      V.PendingAction = ActionTyping;
      break;
    case ActionCloseList:
      closeChoiceListAction(V);
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      // The focus is dropped before the field or list is left, so no widget keeps it afterwards.
      clearFocus();
      leaveFieldOrList(V);
      break;
    case ActionTyping:
      takeTypedEntry();
      break;
    default:
      // 1 and the codes nothing here handles stay pending.
      break;
  }
}

// --- display routine ------------------------------------------------------------------------------
namespace {
// The run is booked once, in the entry frame, which draws nothing; the running schedule is kept, so the page
// shows on the next tick.
void enterScoreOverview() {
  AlertKind = 0;
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  // Without a showing alert, an empty one is set, so the alert box starts blank.
  if (!alertShowing()) setAlert("", "", "");
  // The test draws no alert box: its hundredth-day message is shown here.
  if (HundredthTrainingDayReached) {
    setAlert(HundredthDayLines[0], HundredthDayLines[1], HundredthDayLines[2]);
    AlertKind = 0;
    HundredthTrainingDayReached = 0;
  }
  // Statistics are booked only when the run left a sung take; SungTakeOfRun is cleared below, so a
  // second entry books none.
  if (SungTakeOfRun != nullptr) bookTakeStatistics(UserRecords[CurrentUserIndex], *SungTakeOfRun, ExerciseType);
  // The run's statistics and its score are one save: a crash keeps both or neither.
  if (submitsScore(ExerciseType, CustomOptionsMode != 0)) {
    bookRun(CurrentLesson, CurrentUser, CurrentTessitura, runScoreOf(ExerciseType, TestRunScore, SungTakeOfRun));
  } else {
    // Runs that submit no score still save the users file, which keeps the booked statistics.
    saveUsersFile();
  }
  // A take is booked once.
  SungTakeOfRun = nullptr;
  // Switches to the working phase and restarts the frame counter that drives the figure's
  // animation.
  V.ScreenPhase = ScoreOverviewWorkingPhase;
  V.ScreenFrameCounter = 0;
  // New Test takes the focus, so Return on this page goes to the lesson choice.
  moveFocusTo(W.newTest);
}

void drawLine(Colour colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  ShapeList list = {};
  addShape(list, ShapeLines, colour, LineDepth, {{x0, y0}, {x1, y1}});
  renderShapes(list);
}

// A box's outline as four lines: top, right, bottom, left.
void drawBoxLines(Colour colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  ShapeList list = {};
  // Point pairs, each pair one segment: top, right, bottom, left.
  addShape(list, ShapeLines, colour, LineDepth,
           {{x0, y1}, {x1, y1}, {x1, y1}, {x1, y0}, {x1, y0}, {x0, y0}, {x0, y0}, {x0, y1}});
  renderShapes(list);
}

void drawHeader(int32_t font) {
  // An out-of-range lesson falls back to title 0 instead of indexing past LessonTitles.
  const int32_t lesson = CurrentLesson >= 0 && CurrentLesson < LessonTitleCount ? CurrentLesson : 0;
  drawTextIn(TextBlack, font, std::string("Exercise Title: ") + LessonTitles[lesson], LeftX, TitleY);
  drawText(font, exerciseTypeText(ExerciseType), TypeX, TitleY);
  // The figure's picture changes every FramesPerFigurePicture frames and repeats every
  // FigureCycleFrames frames.
  drawFigureFrame((V.ScreenFrameCounter % FigureCycleFrames) / FramesPerFigurePicture);
  const int32_t tessitura = CurrentTessitura >= 0 && CurrentTessitura < TessituraCount ? CurrentTessitura : 0;
  drawTextIn(TextBlack, font, "User:", LeftX, UserY);
  // nameBefore fits the user name into the space between its x and the tessitura label.
  drawText(font, nameBefore(CurrentUserName, UserNameX, TessituraLabelX), UserNameX, UserY);
  drawText(font, "Tessitura:", TessituraLabelX, UserY);
  drawText(font, TessituraNames[tessitura], TessituraX, UserY);
  drawLine(RuleOlive, RuleX0, RuleY, RuleX1, RuleY);
}

void drawScores(int32_t font) {
  drawTextIn(ControlGreen, font, "Score Overview: ", LeftX, OverviewY);
  drawBoxLines(ControlGreen, OverviewBoxX0, OverviewBoxY0, OverviewBoxX1, OverviewBoxY1);
  drawTextIn(TextBlack, font, "Lesson:", LeftX, HeadRowY);
  const int32_t lesson = CurrentLesson >= 0 && CurrentLesson < LessonTitleCount ? CurrentLesson : 0;
  drawText(font, LessonTitles[lesson], LeftX, ValueRowY);
  drawText(font, "PersonalScore", PersonalX, HeadRowY);
  drawText(font, "Tessit.", PersonalTessituraX, HeadRowY);
  drawText(font, "HighScore ", HighX, HeadRowY);
  drawText(font, "Tessit. ", HighTessituraX, HeadRowY);
  drawText(font, "Who: ", WhoX, HeadRowY);
  // An out-of-range tessitura shows as an empty name instead of indexing past TessituraNames.
  const auto tessituraName = [](int32_t t) { return t >= 0 && t < TessituraCount ? TessituraNames[t] : ""; };
  int32_t personalTessitura = 0;
  // getPersonalScore returns the score and fills personalTessitura through its reference.
  const int32_t personal = getPersonalScore(CurrentLesson, CurrentUser, personalTessitura);
  drawText(font, std::to_string(personal), PersonalX, ValueRowY);
  drawText(font, tessituraName(personalTessitura), PersonalTessituraX, ValueRowY);
  int32_t leaderKey = 0, leaderTessitura = 0, rating = 0;
  std::string leaderName;
  // getHighScore returns the high score and fills in the leader's key, tessitura, name and rating
  // through its references.
  const int32_t high = getHighScore(CurrentLesson, leaderKey, leaderTessitura, leaderName, rating);
  drawTextIn(TextBlack, font, std::to_string(high), HighX, ValueRowY);
  drawText(font, tessituraName(leaderTessitura), HighTessituraX, ValueRowY);
  // The leader's name ends inside the box, in its rating's colour when the leader is another user.
  const Colour leaderColour = leaderKey == CurrentUser ? TextBlack : ratingColour(rating);
  drawTextIn(leaderColour, font, nameBefore(leaderName, WhoX, OverviewBoxX1), WhoX, ValueRowY);
  // Sets the GL colour back to black after the coloured leader name.
  glColor4f(TextBlack.r, TextBlack.g, TextBlack.b, TextBlack.a);
}

void drawResult(int32_t font) {
  const ResultLine line = resultLineOf(TestResult.passed.gridSensitivity, TestResult.passed.maximumResponsTime,
                                       TestResult.failed.gridSensitivity, TestResult.failed.maximumResponsTime,
                                       platform::localeDecimalSeparator());
  // Green for a pass and translucent red for a fail; the score box below uses the same colour.
  const Colour colour = line.passed ? ControlGreen : FailedRed;
  drawTextIn(colour, font, line.text, LeftX, ResultY);
  drawText(font, "Your score for this session: ", LeftX, ScoreY);
  char score[16];
  // The leading space separates the number from its label; 16 bytes hold any int32 printed this
  // way.
  std::snprintf(score, sizeof score, " %d", TestRunScore);
  drawLargeText(font, score, ScoreValueX, ScoreY);
  drawBoxLines(colour, OverviewBoxX0, ScoreBoxY0, OverviewBoxX1, ScoreBoxY1);
}

void drawNavigation(int32_t font) {
  drawTextIn(ControlGreen, font, "Navigation:", NavigationX, NavigationY);
  ShapeList list = {};
  // All five points of NavigationBox go into one line strip, which draws the closed box.
  addShape(list, ShapeLineStrip, ControlGreen, LineDepth, {NavigationBox[0], NavigationBox[1], NavigationBox[2],
                                                          NavigationBox[3], NavigationBox[4]});
  renderShapes(list);
  drawTextIn(TextBlack, font, "Exit Program ....", NavigationX, ExitLineY);
  drawText(font, "Choose new Delay  ......", NavigationX, DelayLineY);
}
}  // namespace

void displayScoreOverview() {
  // The entry frame only books the run and draws nothing; drawing starts on the next call.
  if (V.ScreenPhase == EntryPhase) {
    enterScoreOverview();
    return;
  }
  if (!inWorkingPhase(V.ScreenPhase)) return;
  // Pending or deferred actions run before drawing, so a departure takes effect within this frame.
  if (V.PendingAction != ActionNone || V.DeferredAction != ActionNone) runScoreOverviewAction();
  beginScreenFrame();
  const int32_t font = V.ScreenFont;
  drawHeader(font);
  drawScores(font);
  drawResult(font);
  drawNavigation(font);
  drawScoreOverviewButtons();
  drawChoiceList();
  drawTextCursor();
  // The alert box goes last before the frame ends, so it lies over the page and the buttons.
  drawAlertBox(ScoreOverviewPicture, Headline);
  endScreenFrame();
  // The counter runs 0..ScoreOverviewFrameWrap-1 and then starts again from 0.
  V.ScreenFrameCounter = V.ScreenFrameCounter + 1 >= ScoreOverviewFrameWrap ? 0 : V.ScreenFrameCounter + 1;
}

// The screen's display, its own handlers and its widget set, which takes the other input events; the screen
// table binds them to its number.
const ScreenRoutines ScoreOverviewRoutines = {
    .display = displayScoreOverview, .specialKey = handleScoreOverviewSpecialKey, .widgetSet = &Screen};
