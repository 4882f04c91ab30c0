// The lesson choice screen: "Start Test" with its sensitivity menu and EasyTest, "Introduction",
// "Change User", "Exit", the octave picture, and the undrawn lesson rows that Up, Down and Return reach.
#include "users/screens/lesson_choice_screen.h"

#include <GL/gl.h>

#include <iterator>
#include <string>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_tables.h"
#include "shell/dispatcher.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/image_pack.h"
#include "shell/media/packed_texture.h"
#include "shell/media/picture_bounds.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"
#include "singing/replay_options_state.h"
#include "test/test_media.h"
#include "test/test_state.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/score_file.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
// Each lesson row and its intro toggle share one y band, LessonRowY0[r - 1] to that value plus
// RowHeight; the row spans x 30..290 and the toggle x 300..400.
constexpr int32_t LessonRowX0 = 30, LessonRowX1 = 290;
constexpr int32_t ToggleX0 = 300, ToggleX1 = 400;
// Row 1 has the largest y and each later row sits lower, so row 1 is the top row of the list.
constexpr int32_t LessonRowY0[] = {568, 546, 524, 502, 480, 458, 438, 416};  // rows 1..8
// createLessonChoiceWidgets and the Up and Down handlers index this table by r - 1 for r in
// 1..LessonRowCount, so its length must match.
static_assert(std::size(LessonRowY0) == LessonRowCount);
// A row whose top is 568 spans y 568..586.
constexpr int32_t RowHeight = 18;
constexpr int32_t PageButtonY0 = 354, PageButtonY1 = 372;
constexpr int32_t PreviousPageX0 = 30, PreviousPageX1 = 150, NextPageX0 = 170, NextPageX1 = 290;
constexpr int32_t BottomRowY0 = 135, BottomRowY1 = 153;
constexpr int32_t StartTestX0 = 835, StartTestX1 = 985;
constexpr int32_t OptionsX0 = 505, OptionsX1 = 525, OptionsY0 = 303, OptionsY1 = 321;
constexpr int32_t EasyTestX0 = 800, EasyTestX1 = 820;
constexpr int32_t MenuX0 = 930, MenuX1 = 1030, MenuY0 = 470, MenuY1 = 490;
constexpr int32_t IntroductionX0 = 30, IntroductionX1 = 150;
constexpr int32_t ExitX0 = 870, ExitX1 = 919, ExitY0 = 48, ExitY1 = 66;
constexpr int32_t ChangeUserX0 = 870, ChangeUserX1 = 980, ChangeUserY0 = 26, ChangeUserY1 = 44;
// Links the stored lesson to its page and the page to its first lesson. enterLessonChoice gives
// lesson 9 page (9 - 1) / 8 + 1 = 2, and enterLessonChoiceScreen gives page 2 the first lesson 8 *
// 2 - 7 = 9.
constexpr int32_t LessonsPerPage = 8;
// chooseSensitivity turns item i into CoarsestGridSensitivity + i, and openSensitivityList
// captions item i with that sensitivity's name.
constexpr int32_t SensitivityItemCount = 12;  // item i stands for sensitivity i + 1
// The octave picture is drawn with its origin translated to (110, 180); the shade rows are placed
// relative to that origin.
constexpr int32_t OctavePictureX = 110, OctavePictureY = 180;
// Index into LessonChoicePictures, which holds four pictures; only this one is drawn here.
constexpr int32_t DrawnOctavePicture = 3;

// Passed to drawAlertBox on every working frame as the alert box's headline.
constexpr char Headline[] = "Select Starting Grid Sensitivity";
// drawLargeText takes no colour, so drawPage sets this colour with glColor4f just before it draws
// the title.
constexpr Colour TitleBlack = {0.0f, 0.0f, 0.0f, 0.8f};

// A fixed caption that drawPage draws on every working frame, in its own colour and at its own
// position.
struct PageText {
  const char* text;
  Colour colour;
  int32_t x, y;
};
// The user's name is drawn from x 90, and headerUserName cuts it at the "Tessitura:" label's x of
// 300 so it cannot run into the label.
constexpr int32_t UserNameX = 90, TessituraLabelX = 300, TessituraX = 400, UserLineY = 735;
constexpr PageText PageTexts[] = {
    {"User:", TextBlack, 30, UserLineY},
    {"Tessitura:", TextBlack, TessituraLabelX, UserLineY},
    {"Select Starting ", ControlGreen, 935, 524},
    {"Grid Sensitivity ", ControlGreen, 935, 504},
    {"EasyTest: ", ControlGreen, 715, 141},
    {"Quit Program .....", TextBlack, 690, 48},
    {"Change User ......", TextBlack, 690, 26},
};
// Kept equal to the table's length by the static_assert below.
constexpr int32_t PageTextCount = 7;
static_assert(std::size(PageTexts) == PageTextCount);
constexpr int32_t TitleX = 110, TitleY = 680;

// The octave picture: each flag's row, relative to the picture's origin; f1 (the lowest) first.
constexpr int32_t ShadeX0 = 9, ShadeX1 = 790;
// One octave row's vertical band within the octave picture, in the picture's own coordinates.
struct ShadeRow {
  int32_t y0, y1;
};
// Indexed like OctaveFlags, so index 0 is the lowest row, f1. With the flags {0, 1, 1, 1},
// octaveShadeShapes shades only the band 6..123.
constexpr ShadeRow ShadeRows[] = {{6, 123}, {124, 241}, {242, 359}, {360, 477}};
static_assert(std::size(ShadeRows) == OctaveRowCount);
// Deselected rows are covered with black at 40% opacity, so the picture stays visible beneath
// them.
constexpr Colour Shade = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr float PictureDepth = -8.0f, ShadeDepth = -7.0f;
// The picture is drawn as a 1024 by 1024 quad from the translated origin.
constexpr int32_t PictureSide = 1024;
// With GL_ALPHA_TEST and GL_GREATER, texels whose alpha is 0.1 or less are discarded instead of
// blended.
constexpr float PictureAlphaThreshold = 0.1f;
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables LessonChoiceVariables = {};
LessonChoiceWidgetRecords LessonChoiceWidgets = {};
// Indexed by lesson number; lessonTitle guards the range and returns "" for any lesson outside
// 0..4.
const char* const LessonTitles[LessonTitleCount] = {
    "NoLessonSelected",     // 0
    "Introducing the QRN",  // 1
    "Select Notes",         // 2
    "Pitch Ability Test",   // 3
    "dummy",                // 4
};
// Only enterLessonChoice and turnPage change it; enterLessonChoiceScreen halts if it lies outside
// 1..LastLessonPage.
int32_t LessonPage = 1;
// Set from LessonPage at each entry step. chooseLessonRow and toggleIntro add the row offset to it
// to find a row's lesson.
int32_t FirstLessonOfPage = 1;
// enterLessonChoice loads it from the user and chooseSensitivity sets it;
// createLessonChoiceWidgets halts if it is not a grid sensitivity, because it indexes
// GridSensitivityNames.
int32_t ChosenStartingSensitivity = CoarsestGridSensitivity;
uint8_t OctaveFlags[OctaveRowCount] = {};
// One flag per row, where 1 means the row skips its introduction. The row's intro toggle always
// holds the opposite value.
uint8_t RowSkipIntro[LessonRowCount] = {};
// startTest copies these fields into the test's globals; no handler on this screen writes them.
TestOptionsRecord ChosenTestOptions = {};

namespace {
// Short aliases for the screen's own variables and widget records, used by every handler in this
// file.
ScreenVariables& V = LessonChoiceVariables;
LessonChoiceWidgetRecords& W = LessonChoiceWidgets;

// The six drawn widgets, the only ones the pointer reaches. The menu posts its code on the press.
const WidgetBinding Buttons[] = {
    {&W.easyTest, EasyTestCode, "Release Button to select/clear easyTest", "Click Button to select/clear easyTest"},
    {&W.sensitivityMenu, SensitivityMenuCode, "Release Button to set Starting Grid Sensitivity",
     "Click to set Starting Grid Sensitivity"},
    {&W.introduction, IntroductionCode, "Release Button to Start the Introduction", "Click to start the Introduction"},
    {&W.startTest, StartTestCode, "Release Button to Start the Exercise", "Click to start the Exercise"},
    {&W.exit, LessonChoiceExitCode, "Release Button to exit the program", "Click to ext program"},
    {&W.changeUser, ChangeUserCode, "Release Button to select another User",
     "Click to return to the User selection dialog"},
};
// Kept equal to the table's length by the static_assert below; the widget set receives this count
// with the table.
constexpr int32_t ButtonCount = 6;
static_assert(std::size(Buttons) == ButtonCount);

// The widget set passes events on only while the screen is in its working phase, not in its entry
// step.
bool inWorkingPhase(int32_t phase) { return phase == LessonChoiceWorkingPhase; }

// The row number 1..8 of a focused lesson row, 0 for any other widget.
int32_t focusedLessonRow() {
  // Compares addresses, so only the eight row widgets themselves match and the intro toggles never
  // do.
  for (int32_t r = 1; r <= LessonRowCount; ++r) {
    if (FocusedWidget == &W.lessonRows[r - 1]) return r;
  }
  return 0;
}

// Return acts on the focused lesson row, page button or "Start Test"; any other key only explains.
void handleOtherKey(uint8_t key) {
  if (key == KeyReturn) {
    const int32_t r = focusedLessonRow();
    if (r != 0) {
      // Row r posts LessonRowCodeBase + r: row 1 posts 10 and row 8 posts 17.
      // runLessonChoiceAction turns the code back into the row number.
      V.PendingAction = LessonRowCodeBase + r;
      return;
    }
    if (FocusedWidget == &W.previousPage) {
      V.PendingAction = PreviousPageCode;
      return;
    }
    if (FocusedWidget == &W.nextPage) {
      V.PendingAction = NextPageCode;
      return;
    }
    if (FocusedWidget == &W.startTest) {
      V.PendingAction = StartTestCode;
      return;
    }
    // Reached when Return is pressed while focus is on anything other than a row, a page button or
    // "Start Test".
    setAlert("Click a leeson", "to start the lesson", "or \"Quit\" to return");
  } else {
    setAlert("Click a lesson or hit <Return>", "to start the lesson", "or \"Quit\" to return");
  }
  // Kind 0 is the only alert kind this screen sets, which is why the widget set has no alert
  // handler.
  AlertKind = 0;
}

// Binds the six drawn buttons to the screen's phase and to its pending and deferred action slots,
// with no default widget. Keys that the widget set does not handle go to handleOtherKey.
const ScreenWidgetSet Screen = {
    Buttons, ButtonCount, &V.ScreenPhase, inWorkingPhase, &V.PendingAction, &V.DeferredAction, NoDefaultWidget,
    nullptr,  // every alert kind this screen sets dismisses with 0
    nullptr, handleOtherKey, 0, 0};
}  // namespace

// Counts up by one for each row after the first, but stops at LastLessonWithScreen. With first
// lesson 1, rows 1..3 show lessons 1..3 and rows 4..8 show lesson 3 again. With first lesson 9,
// every row stays at 9, which lessonTitle turns into "".
int32_t lessonOfRowCaption(int32_t firstLessonOfPage, int32_t row) {
  int32_t lesson = firstLessonOfPage;
  for (int32_t r = 1; r < row; ++r) {
    if (lesson < LastLessonWithScreen) ++lesson;
  }
  return lesson;
}

const char* lessonTitle(int32_t lesson) {
  // A lesson beyond the table, such as 9 on page 2, yields an empty caption instead of an
  // out-of-range read.
  if (lesson < 0 || lesson >= LessonTitleCount) return "";
  return LessonTitles[lesson];
}

std::string_view headerUserName(std::string_view name) {
  // Uses the same x positions at which drawPage places the name and the "Tessitura:" label, so the
  // cut matches the layout.
  return nameBefore(name, UserNameX, TessituraLabelX);
}

int32_t octaveMaskOf(const uint8_t (&flags)[OctaveRowCount]) {
  int32_t mask = 0;
  // A zero flag adds no bit, so four zero flags give 0, which startTest refuses with an alert.
  for (int32_t i = 0; i < OctaveRowCount; ++i) mask |= flags[i] != 0 ? octaveRowBit(i) : 0;
  return mask;
}

ShapeList octaveShadeShapes(const uint8_t (&flags)[OctaveRowCount]) {
  // Produces one quad per deselected row and none at all when every flag is set.
  ShapeList list = {};
  for (int32_t i = 0; i < OctaveRowCount; ++i) {
    if (flags[i] != 0) continue;
    const ShadeRow& row = ShadeRows[i];
    // The coordinates are relative to the picture, because drawOctaveSelectionPicture renders the
    // list inside its translated matrix.
    addShape(list, ShapeFilledQuad, Shade, ShadeDepth,
             {{ShadeX0, row.y0}, {ShadeX1, row.y0}, {ShadeX1, row.y1}, {ShadeX0, row.y1}});
  }
  return list;
}

// --- set-up ---------------------------------------------------------------------------------------
void enterLessonChoice() {
  // Loads CurrentUser's settings into this screen's state; the widgets themselves are built later,
  // at the entry step of displayLessonChoice.
  const int32_t lesson = getUserLesson(CurrentUser);
  // Integer division truncates toward zero, so lesson 0 and lessons 1..8 give page 1, and lesson
  // 20 gives page 3. A lesson above 120 gives a page beyond 15, and the entry step then halts.
  LessonPage = (lesson - 1) / LessonsPerPage + 1;
  UserLesson = lesson;
  int32_t mask = 0;
  int32_t sensitivity = 0;
  uint8_t distanceTest = 0;
  getUserTestSettings(CurrentUser, mask, sensitivity, distanceTest);
  // If the stored mask is out of range, OctaveFlags keep their earlier values: the previous user's
  // flags, or all zero on a first visit.
  if (mask >= 0 && mask < OctaveMaskCount) {
    for (int32_t i = 0; i < OctaveRowCount; ++i) OctaveFlags[i] = octaveRowSelected(mask, i) ? 1 : 0;
  }
  // Stored without a check here; createLessonChoiceWidgets halts on an invalid value at the next
  // entry step.
  ChosenStartingSensitivity = sensitivity;
  TestResult.passed = {NoGridSensitivity, 0.0};
  // Lesson 0 is "NoLessonSelected" in LessonTitles; a lesson is set again only when startLesson
  // runs.
  CurrentLesson = 0;
  // The next displayLessonChoice frame rebuilds the widgets from the state set above.
  V.ScreenPhase = EntryPhase;
  V.ScreenFont = CaptionFont;
}

namespace {
// The entry step's widgets, in their fixed order, from the page, the flags and the chosen sensitivity.
void createLessonChoiceWidgets() {
  if (!isGridSensitivity(ChosenStartingSensitivity)) haltWithStop(ChosenStartingSensitivity, StopStartingSensitivity);
  // Each widget is created with the widget made just before it, which chains all 25 in a fixed
  // order: row 1, toggle 1, row 2, and so on to toggle 8, then the page buttons, "Start Test", the
  // options toggle, EasyTest, the menu, "Introduction", "Exit" and "Change User".
  Widget* previous = nullptr;
  for (int32_t r = 1; r <= LessonRowCount; ++r) {
    const int32_t lesson = lessonOfRowCaption(FirstLessonOfPage, r);
    const int32_t y0 = LessonRowY0[r - 1];
    Widget& row = W.lessonRows[r - 1];
    createWidget(0, row, KindPushButton, LessonRowX0, LessonRowX1, y0, y0 + RowHeight, StateNormal, 1,
                 lessonTitle(lesson), previous);
    // The skip flags exist for the stored lessons only.
    const bool stored = lesson >= FirstLesson && lesson <= LastStoredLesson;
    // A row whose lesson lies outside the stored range always starts with its introduction shown.
    RowSkipIntro[r - 1] = stored ? getSkipIntro(lesson, CurrentUser) : 0;
    Widget& toggle = W.introToggles[r - 1];
    // A toggle's value is 0 when the row skips its introduction, and its caption reads "skip";
    // otherwise the value is 1 and the caption reads "Intro".
    createWidget(0, toggle, KindToggleBox, ToggleX0, ToggleX1, y0, y0 + RowHeight, StateNormal,
                 RowSkipIntro[r - 1] ? 0 : 1, RowSkipIntro[r - 1] ? "skip" : "Intro", &row);
    previous = &toggle;
  }
  createWidget(0, W.previousPage, KindPushButton, PreviousPageX0, PreviousPageX1, PageButtonY0, PageButtonY1,
               StateNormal, 1, "PreviousPage", previous);
  createWidget(0, W.nextPage, KindPushButton, NextPageX0, NextPageX1, PageButtonY0, PageButtonY1, StateNormal, 1,
               "NextPage", &W.previousPage);
  createWidget(0, W.startTest, KindPushButton, StartTestX0, StartTestX1, BottomRowY0, BottomRowY1, StateNormal, 1,
               "Start Test", &W.nextPage);
  createWidget(0, W.optionsToggle, KindToggleBox, OptionsX0, OptionsX1, OptionsY0, OptionsY1, StateNormal,
               ShowExerciseOptions ? 0 : 1, "", &W.startTest);
  createWidget(0, W.easyTest, KindToggleBox, EasyTestX0, EasyTestX1, BottomRowY0, BottomRowY1, StateNormal,
               OctaveFlags[OctaveRowCount - 1] == 0 ? 1 : 0, " ", &W.optionsToggle);
  createWidget(0, W.sensitivityMenu, KindMenuButton, MenuX0, MenuX1, MenuY0, MenuY1, StateNormal, 1,
               GridSensitivityNames[ChosenStartingSensitivity], &W.easyTest);
  createWidget(0, W.introduction, KindPushButton, IntroductionX0, IntroductionX1, BottomRowY0, BottomRowY1,
               StateNormal, 1, "Introduction", &W.sensitivityMenu);
  createWidget(0, W.exit, KindPushButton, ExitX0, ExitX1, ExitY0, ExitY1, StateNormal, 1, "Exit", &W.introduction);
  createWidget(0, W.changeUser, KindPushButton, ChangeUserX0, ChangeUserX1, ChangeUserY0, ChangeUserY1, StateNormal,
               1, "Change User", &W.exit);
}
}  // namespace

// --- input handlers -------------------------------------------------------------------------------

namespace {
// Up and Down move the focus among the undrawn lesson rows and page buttons.
Widget& focusAfterUp() {
  // Going Up from row 1 wraps to a page button: "NextPage" on page 1, otherwise "PreviousPage".
  // Going Up from either page button lands on row 8, and Up from any other widget lands on row 1.
  const int32_t r = focusedLessonRow();
  if (r == 1) return LessonPage == 1 ? W.nextPage : W.previousPage;
  if (r >= 2) return W.lessonRows[r - 2];
  if (FocusedWidget == &W.previousPage || FocusedWidget == &W.nextPage) return W.lessonRows[LessonRowCount - 1];
  return W.lessonRows[0];
}

Widget& focusAfterDown() {
  const int32_t r = focusedLessonRow();
  // Row r for r in 1..7 moves to row r + 1; the array index r is that next row.
  if (r >= 1 && r < LessonRowCount) return W.lessonRows[r];
  // The page never advances from the last row: "NextPage" would need a page below 1.
  if (r == LessonRowCount) return W.previousPage;
  // From the page buttons or any drawn widget, Down starts again at row 1.
  return W.lessonRows[0];
}
}  // namespace

void handleLessonChoiceSpecialKey(int key, int x, int y) {
  // While an alert shows, special keys are swallowed here, before the widget set sees them.
  if (alertShowing()) return;
  if (key != SpecialKeyUp && key != SpecialKeyDown) {
    handleWidgetSetSpecialKey(Screen, key, x, y);
    return;
  }
  clearAlertLines();
  // Up and Down do nothing during the entry step or while a text entry with a non-zero number is
  // active.
  if (!inWorkingPhase(V.ScreenPhase) || TextEntry.entryNumber != 0) return;
  moveFocusTo(key == SpecialKeyUp ? focusAfterUp() : focusAfterDown());
  setShortText(PromptLine, "");
  // Moving the focus cancels any action still pending from the widget that lost it.
  V.PendingAction = ActionNone;
}

void handleLessonChoiceMouse(int button, int state, int x, int y) {
  // The sensitivity menu acts on the press itself; every other button is left to the widget set's
  // usual press and release.
  if (pressMenuWidget(Screen, button, state, x, y)) return;
  handleWidgetSetMouse(Screen, button, state, x, y);
}

// --- widget drawing -------------------------------------------------------------------------------
void drawLessonChoiceButtons() { drawWidgetSet(Screen); }

// --- action routine -------------------------------------------------------------------------------
namespace {
// Shows a button released after its action: it flips the button's value and resets its state.
void pressButton(Widget& button) {
  toggleValue(button);
  button.state = StateNormal;
}

// Every way out: no focus, the next visit starts with the entry step.
void leaveFor(int32_t nextScreen) {
  // Returning to this screen later therefore rebuilds it from the entry step, with nothing focused
  // from the earlier visit.
  clearFocus();
  V.ScreenPhase = EntryPhase;
  ScreenNumber = nextScreen;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void startLesson(int32_t lesson) {
  // CurrentLesson is set before the loading screen's set-up runs and before the screen number
  // switches.
  CurrentLesson = lesson;
  setupScreen(LessonLoadingScreen);
  leaveFor(LessonLoadingScreen);
}

bool lessonOpens(int32_t lesson) { return lesson >= FirstLessonWithScreen && lesson <= LastLessonWithScreen; }

// A lesson row starts its lesson only when the lesson choice opens it; other rows do nothing.
void chooseLessonRow(int32_t r) {
  // The row is shown as released even when its lesson does not open.
  toggleValue(W.lessonRows[r - 1]);
  W.lessonRows[r - 1].state = StateNormal;
  // The lesson is computed directly from the row offset, not taken from the row's caption: on page
  // 1, row 2 is lesson 2 and opens, while row 4 is lesson 4 and only clears the pending action.
  const int32_t lesson = FirstLessonOfPage + r - 1;
  if (!lessonOpens(lesson)) {
    V.PendingAction = ActionNone;
    return;
  }
  startLesson(lesson);
}

// "Introduction" also makes the introduction the user's lesson; its row (Down and Return) does not.
void startIntroduction() {
  // Differs from the row path: the lesson rows never change UserLesson.
  pressButton(W.introduction);
  UserLesson = IntroductionLesson;
  startLesson(IntroductionLesson);
}

void openSensitivityList() {
  Widget& menu = W.sensitivityMenu;
  // The list is tagged with SensitivityListOwner so that chooseSensitivity answers only its own
  // list.
  openChoiceList(SensitivityListOwner, menu, SensitivityItemCount);
  menu.value = 2;
  menu.state = StateNormal;
  ChoiceList.header = menu;
  for (int32_t i = 0; i < SensitivityItemCount; ++i) {
    // Each item receives the menu's own rectangle and the name of the sensitivity it stands for.
    setChoiceItem(i, KindPushButton, MenuX0, MenuX1, MenuY0, MenuY1, StateNormal, 1,
                  GridSensitivityNames[CoarsestGridSensitivity + i]);
  }
  setShortText(PromptLine, "Choose your Starting Grid Sensitivity from the menu");
  V.PendingAction = ActionNone;
}

void chooseSensitivity() {
  // A list that belongs to another owner leaves everything here unchanged.
  if (ChoiceList.owner != SensitivityListOwner) return;
  const int32_t chosen = ChoiceList.selected;
  // The pointer may have left the list between the release on a row and this frame: nothing is chosen.
  if (chosen < 0 || chosen >= choiceRowCount()) {
    V.PendingAction = ActionNone;
    return;
  }
  Widget& menu = W.sensitivityMenu;
  menu.value = 1;
  // Marks the chosen item with value 0 and every other item with 1.
  for (int32_t i = 0; i < choiceRowCount(); ++i) choiceRow(i).value = 1;
  choiceRow(chosen).value = 0;
  // Item 0 maps to CoarsestGridSensitivity and item 11 to CoarsestGridSensitivity + 11.
  ChosenStartingSensitivity = CoarsestGridSensitivity + chosen;
  menu.caption = choiceRow(chosen).caption;
  V.PendingAction = ActionNone;
  // Clearing the owner together with the open flag means a late ActionChooseItem falls through the
  // owner check.
  ChoiceList.owner = 0;
  ChoiceList.open = 0;
}

void leaveFieldOrMenu() {
  clearFocus();
  // A text field being edited goes to the shared leave routine; otherwise an open list is closed
  // here and the menu returns to its resting value.
  if (TextEntry.editing) {
    leaveFieldOrList(V);
    return;
  }
  if (ChoiceList.open) {
    ChoiceList.open = 0;
    W.sensitivityMenu.state = StateNormal;
    W.sensitivityMenu.value = 1;
    V.PendingAction = ActionNone;
  }
}

void typeIntoField() {
  // While keepTyping reports that the entry goes on, nothing else happens; Return or Tab ends it
  // and moves the focus to "Start Test".
  if (keepTyping(V)) return;
  if (TextEntry.lastKey == KeyReturn || TextEntry.lastKey == KeyTab) moveFocusTo(W.startTest);
  endTypingAction(V);
}

// "Start Test": the octave rows and the starting sensitivity go to the test and into the user's record.
void startTest() {
  toggleValue(W.startTest);
  W.startTest.state = StateNormal;
  // OctaveMask is written before the check, so it holds 0 even when the alert stops the test.
  OctaveMask = octaveMaskOf(OctaveFlags);
  if (OctaveMask == 0) {
    // Stays pending until the alert is dismissed.
    setAlert("At least one octave must be selected", "", "");
    return;
  }
  // The chosen settings reach the test's globals before setUserTestSettings stores them and before
  // startLesson leaves the screen.
  StartingGridSensitivity = ChosenStartingSensitivity;
  IdentifyGridDistance = ChosenTestOptions.IdentifyGridDistance;
  DistanceTest = ChosenTestOptions.DistanceTest;
  ShowGridPosition = ChosenTestOptions.ShowGridPosition;
  EqualTemperedCenter = ChosenTestOptions.EqualTemperedCenter;
  FixedNote = ChosenTestOptions.FixedNote;
  setUserTestSettings(CurrentUser, OctaveMask, ChosenStartingSensitivity, DistanceTest);
  startLesson(PelmoraTestLesson);
}

// EasyTest switches between all four octave rows and the three upper ones.
void toggleEasyTest() {
  Widget& toggle = W.easyTest;
  toggle.state = StateNormal;
  // Value 1 selects all four rows; value 0 clears only the lowest row, f1.
  toggle.value = toggle.value == 0 ? 1 : 0;
  const uint8_t lowest = toggle.value == 1 ? 1 : 0;
  OctaveFlags[0] = lowest;
  // Because the three upper rows are always set, the mask can never be 0 after EasyTest has been
  // toggled.
  for (int32_t i = 1; i < OctaveRowCount; ++i) OctaveFlags[i] = 1;
  clearFocus();
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void toggleIntro(int32_t r) {
  Widget& toggle = W.introToggles[r - 1];
  toggle.state = StateNormal;
  // The value flips first and the skip flag is derived from it: value 0 means skip, the caption
  // "skip".
  toggle.value = toggle.value == 0 ? 1 : 0;
  RowSkipIntro[r - 1] = toggle.value == 0 ? 1 : 0;
  setShortText(toggle.caption, RowSkipIntro[r - 1] ? "skip" : "Intro");
  const int32_t lesson = FirstLessonOfPage + r - 1;
  // Only lessons in the stored range are written to the user's record; for other rows the change
  // lasts only until the next rebuild.
  if (lesson >= FirstLesson && lesson <= LastStoredLesson) setSkipIntro(lesson, CurrentUser, RowSkipIntro[r - 1]);
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void toggleExerciseOptions() {
  Widget& toggle = W.optionsToggle;
  toggle.state = StateNormal;
  toggle.value = toggle.value == 0 ? 1 : 0;
  // The toggle's value 0 means the exercise options are shown.
  ShowExerciseOptions = toggle.value == 0 ? 1 : 0;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

// The page buttons rebuild the screen; the page stays 1, since "NextPage" needs a page below 1.
void turnPage(int32_t code) {
  Widget& button = code == PreviousPageCode ? W.previousPage : W.nextPage;
  toggleValue(button);
  button.state = StateNormal;
  // Only "PreviousPage" changes the page, and never below 1; "NextPage" just rebuilds the current
  // page.
  if (code == PreviousPageCode && LessonPage > 1) --LessonPage;
  // Setting EntryPhase makes the next frame rebuild the widgets for the current page.
  V.ScreenPhase = EntryPhase;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void stepLesson(int32_t code) {
  // Keeps UserLesson within FirstLesson..LastLessonWithScreen; at lesson 3, for example, "next"
  // does nothing.
  if (code == PreviousLessonCode && UserLesson > FirstLesson) --UserLesson;
  if (code == NextLessonCode && UserLesson < LastLessonWithScreen) ++UserLesson;
  V.ScreenPhase = EntryPhase;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}
}  // namespace

void runLessonChoiceAction() {
  // The deferred action is handled through the widget set before PendingAction is read below.
  takeDeferredAction(Screen);
  const int32_t code = V.PendingAction;
  // Codes 10..17 are lesson rows, so code 12 is row 3. Code 17 is claimed here before the intro
  // toggle range is tested.
  if (code > LessonRowCodeBase && code <= LessonRowCodeBase + LessonRowCount) {
    chooseLessonRow(code - LessonRowCodeBase);
    return;
  }
  // Codes 18..25 are intro toggles, so code 18 is row 1's toggle.
  if (code > IntroToggleCodeBase && code <= IntroToggleCodeBase + LessonRowCount) {
    toggleIntro(code - IntroToggleCodeBase);
    return;
  }
  switch (code) {
    case ActionChooseItem:
      chooseSensitivity();
      break;
    case ActionCloseList:
      closeChoiceListAction(V);
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveFieldOrMenu();
      break;
    case ActionTyping:
      typeIntoField();
      break;
    case StatisticsCode:
      leaveFor(StatisticsScreen);
      break;
    case OptionsToggleCode:
      toggleExerciseOptions();
      break;
    case PreviousPageCode:
    case NextPageCode:
      turnPage(code);
      break;
    case PreviousLessonCode:
    case NextLessonCode:
      stepLesson(code);
      break;
    case IntroductionCode:
      startIntroduction();
      break;
    case StartTestCode:
      startTest();
      break;
    case LessonChoiceExitCode:
      pressButton(W.exit);
      leaveFor(ExitRequest);
      break;
    case ChangeUserCode:
      pressButton(W.changeUser);
      leaveFor(UserManagementScreen);
      break;
    case EasyTestCode:
      toggleEasyTest();
      break;
    case SensitivityMenuCode:
      pressButton(W.sensitivityMenu);
      openSensitivityList();
      break;
    default:
      break;  // codes this screen does not know stay pending
  }
}

// --- display routine ------------------------------------------------------------------------------
void drawOctaveSelectionPicture(int32_t x, int32_t y) {
  // The push and pop confine the translation to this picture and its shades.
  glPushMatrix();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  // Back-facing polygons are skipped, so only front-facing quads draw.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  // Standard alpha blending lets the picture's translucent parts and the 40% shades show what lies
  // behind them.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, LessonChoicePictures[DrawnOctavePicture]);
  glEnable(GL_ALPHA_TEST);
  // Texels at or below the threshold are discarded, even where blending would have shown them
  // faintly.
  glAlphaFunc(GL_GREATER, PictureAlphaThreshold);
  drawPictureQuadAt(LessonChoicePictures[DrawnOctavePicture], 0.0f, 0.0f, PictureSide, PictureSide, PictureDepth);
  // Texturing is turned off before the shades so that they draw in their flat colour.
  glDisable(GL_TEXTURE_2D);
  renderShapes(octaveShadeShapes(OctaveFlags));
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glPopMatrix();
}

namespace {
// The entry step without the pictures: the widgets anew and "Start Test" focused.
void enterLessonChoiceScreen() {
  AlertKind = 0;
  // The frame schedule is restarted from the current moment at each entry step.
  restartFrameSchedule(ScheduleStart::Now);
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  clearAlertLines();
  // Page 1 starts at lesson 1, and page p in 2..15 starts at 8p - 7, so page 2 starts at 9 and
  // page 15 at 113. Any other page halts.
  if (LessonPage == 1) {
    FirstLessonOfPage = 1;
  } else if (LessonPage >= 2 && LessonPage <= LastLessonPage) {
    FirstLessonOfPage = LessonsPerPage * LessonPage - (LessonsPerPage - 1);
  } else {
    haltWithStop(LessonPage, StopLessonPage);
  }
  // Runs after FirstLessonOfPage is set, because the row captions and skip flags are taken from
  // it.
  createLessonChoiceWidgets();
}

void finishEntry() {
  CaptureRunning = 0;
  // From now on the widget set accepts input, and Return on the focused "Start Test" starts the
  // test.
  V.ScreenPhase = LessonChoiceWorkingPhase;
  moveFocusTo(W.startTest);
}

const char* tessituraName(int32_t tessitura) {
  // An out-of-range tessitura draws nothing instead of reading past the names.
  if (tessitura < 0 || tessitura >= TessituraCount) return "";
  return TessituraNames[tessitura];
}

void drawPage() {
  for (const PageText& text : PageTexts) drawTextIn(text.colour, V.ScreenFont, text.text, text.x, text.y);
  drawTextIn(TextBlack, V.ScreenFont, headerUserName(CurrentUserName), UserNameX, UserLineY);
  drawTextIn(TextBlack, V.ScreenFont, tessituraName(CurrentTessitura), TessituraX, UserLineY);
  ShapeList lines = {};
  // The olive rule runs under the header, at y 728, below the user line at 735.
  addShape(lines, ShapeLines, RuleOlive, DepthWidgetQuads, {{25, 728}, {985, 728}});
  // Draws a closed frame around the "Quit Program" and "Change User" lines, which lie at y 48 and
  // 26.
  addShape(lines, ShapeLineStrip, ControlGreen, DepthWidgetQuads, {{685, 68}, {983, 68}, {983, 20}, {685, 20}, {685, 68}});
  renderShapes(lines);
  drawOctaveSelectionPicture(OctavePictureX, OctavePictureY);
  glColor4f(TitleBlack.r, TitleBlack.g, TitleBlack.b, TitleBlack.a);
  drawLargeText(V.ScreenFont, "Pelmora Test", TitleX, TitleY);
}
}  // namespace

void displayLessonChoice() {
  // The entry frame draws nothing: it builds the widgets, waits for any pictures still loading,
  // and enters the working phase, so drawing starts on the next frame.
  if (V.ScreenPhase == EntryPhase) {
    enterLessonChoiceScreen();
    loadLessonChoicePictures();
    finishEntry();
    return;
  }
  if (V.ScreenPhase != LessonChoiceWorkingPhase) return;
  // Actions run before drawing, so the frame already shows their effect, even when an action has
  // just left the screen or set EntryPhase.
  if (V.PendingAction != ActionNone || V.DeferredAction != ActionNone) runLessonChoiceAction();
  beginScreenFrame();
  drawPage();
  drawLessonChoiceButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(UserChoicePicture, Headline);
  endScreenFrame();
  // The counter advances only on frames that were drawn.
  V.ScreenFrameCounter = nextFrameCounter(V.ScreenFrameCounter);
}

// The screen's display, its own handlers and its widget set, which takes the other input events; the screen
// table binds them to its number.
const ScreenRoutines LessonChoiceRoutines = {
    .display = displayLessonChoice, .specialKey = handleLessonChoiceSpecialKey, .mouse = handleLessonChoiceMouse,
    .widgetSet = &Screen};
