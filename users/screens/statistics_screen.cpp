// The statistics screen: the trend of a user's daily best scores.
#include "users/screens/statistics_screen.h"

#include <GL/gl.h>

#include <iterator>
#include <string>

#include "shell/globals.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_drawing.h"
#include "shell/ui/widgets.h"
#include "users/store/timeline.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
// Previous and Next share one row (y 230..248) and sit side by side; Quit sits lower, inside the
// navigation box drawn by drawNavigation (box y -3..45, Quit y 7..25).
constexpr int32_t PageButtonY0 = 230, PageButtonY1 = 248;
constexpr int32_t PreviousX0 = 660, PreviousX1 = 790;
constexpr int32_t NextX0 = 820, NextX1 = 950;
constexpr int32_t QuitX0 = 660, QuitX1 = 709, QuitY0 = 7, QuitY1 = 25;

constexpr int32_t StatisticsPicture = 12;
constexpr char Headline[] = "Recognize Trends";

// The header line and its rule.
constexpr int32_t HeaderY = 705;
// The user's name gets the span from UserNameX to the tessitura label; nameBefore is given both x
// values along with the name.
constexpr int32_t UserLabelX = 130, UserNameX = 190, TessituraLabelX = 330, TessituraX = 430;
constexpr int32_t HeaderRuleX0 = 25, HeaderRuleX1 = 980, HeaderRuleY = 697;

// The navigation box.
constexpr int32_t NavigationLabelX = 470, NavigationLabelY = 52;
constexpr int32_t NavigationX0 = 465, NavigationX1 = 983, NavigationY0 = -3, NavigationY1 = 45;
constexpr int32_t QuitLineX = 470, QuitLineY = 7;

// The chart's texts and axes.
constexpr int32_t ChartTitleX = 30, ChartTitleY = 725;
// The vertical axis runs from 115 to 720: 720 is the day axis (120) plus ChartScoreHeight (600),
// where ChartTopScore lands. The axis also dips 5 pixels below the day axis.
constexpr int32_t VerticalAxisTop = 720, VerticalAxisBottom = 115;
// The day axis ends at 1030, which is day 100: 30 + 100 × ChartPixelsPerDay.
constexpr int32_t DayAxisLeft = 25, DayAxisRight = 1030;
// TickSpacing of 100 pixels is ten days at 10 pixels a day. Each tick runs from 5 pixels below the
// day axis to 5 pixels above it.
constexpr int32_t TickSpacing = 100, TickBottom = 115, TickTop = 125;
constexpr int32_t DayLabelY = 100;
constexpr int32_t DayWordX = 1050, DayWordY = 120;
// Label t is drawn at x = 30 + 100 × t. The extra label "0" marks the origin, which has no tick;
// the static_assert keeps the two counts in step.
constexpr const char* DayLabels[] = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
static_assert(std::size(DayLabels) == ChartTickCount + 1);
constexpr Colour CurveColour = {0.2f, 0.1f, 0.3f, 0.9f};
constexpr float CurveWidth = 3.0f;
constexpr float NormalLineWidth = 1.0f;
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables StatisticsVariables = {};
// StatisticsPage is reset to the first page by every entry step in displayStatistics.
StatisticsWidgetRecords StatisticsWidgets = {};
int32_t StatisticsPage = FirstStatisticsPage;

namespace {
ScreenVariables& V = StatisticsVariables;
StatisticsWidgetRecords& W = StatisticsWidgets;

// The order matters: QuitOnly takes the entry at index QuitButton as a one-entry array, so Quit
// must stay third.
const WidgetBinding Buttons[] = {
    {&W.previousPage, PreviousStatisticsPageCode, "Release Button to get to the previous statistics page",
     "Click to get to the previous statistics page"},
    {&W.nextPage, NextStatisticsPageCode, "Release Button to get to the next statistics page",
     "Click to get to the next statistics page"},
    {&W.quit, ActionLeave, "Release Button to return to the lessons choice menu",
     "Click to return to the lessons choice menu"},
};
constexpr int32_t ButtonCount = 3;
static_assert(std::size(Buttons) == ButtonCount);
constexpr int32_t QuitButton = 2;

bool inWorkingPhase(int32_t phase) { return phase == StatisticsWorkingPhase; }
bool inQuitOnlyPhase(int32_t phase) { return phase == StatisticsQuitOnlyPhase; }

// Only alert kind 1 yields a code in the working phase. The action routine's default case ignores
// that code.
int32_t workingAlertCode(int32_t kind) { return kind == 1 ? StatisticsAlertCode1 : ActionNone; }
int32_t quitOnlyAlertCode(int32_t kind) {
  if (kind == 2) return StatisticsAlertCode2;
  if (kind == 3) return StatisticsAlertCode3;
  return ActionNone;
}

// A key that no field takes only clears AlertKind; it posts nothing.
void keyHint(uint8_t) { AlertKind = 0; }

const ScreenWidgetSet Screen = {Buttons, ButtonCount, &V.ScreenPhase, inWorkingPhase, &V.PendingAction,
                                &V.DeferredAction, QuitButton, workingAlertCode, nullptr, keyHint, 0, 0};
// Phase 2 tries only "quit".
const ScreenWidgetSet QuitOnly = {&Buttons[QuitButton], 1, &V.ScreenPhase, inQuitOnlyPhase, &V.PendingAction,
                                  &V.DeferredAction, 0, quitOnlyAlertCode, nullptr, keyHint, 0, 0};

// The mouse buttons reach "quit" alone in phase 2; every other event goes to the whole set.
const ScreenWidgetSet& setFor(ScreenEvent event) {
  return event == ScreenEvent::Mouse && V.ScreenPhase == StatisticsQuitOnlyPhase ? QuitOnly : Screen;
}
}  // namespace

// --- the chart (pure geometry) -------------------------------------------------------------------
ChartPoint chartPointOf(int32_t day, int32_t score) {
  // The score is converted to double before dividing, since integer division would give 0 for any
  // score below 30240. Example: day 5 with score 15120 gives x = 30 + 50 = 80 and y = 120 + 0.5 ×
  // 600 = 420. Nothing clamps, so a score above 30240 lands above the axis top.
  const double x = ChartOriginX + static_cast<double>(ChartPixelsPerDay) * day;
  const double y = ChartOriginY + static_cast<double>(score) / ChartTopScore * ChartScoreHeight;
  return {static_cast<float>(x), static_cast<float>(y)};
}

ChartAxes chartAxes() {
  ChartAxes axes = {};
  axes.segments[0] = {{ChartOriginX, VerticalAxisBottom}, {ChartOriginX, VerticalAxisTop}};
  axes.segments[1] = {{DayAxisLeft, ChartOriginY}, {DayAxisRight, ChartOriginY}};
  // Segments 0 and 1 are the two axes, and tick t fills slot 1 + t. The ten ticks therefore fill
  // slots 2..11, which is exactly ChartAxisSegmentCount.
  for (int32_t t = 1; t <= ChartTickCount; ++t) {
    const float x = static_cast<float>(ChartOriginX + TickSpacing * t);
    axes.segments[1 + t] = {{x, TickBottom}, {x, TickTop}};
  }
  return axes;
}

ChartCurve chartCurve(const int32_t* scores, int32_t dayCount) {
  ChartCurve curve = {};
  // The curve always starts at the origin, so a single day still draws a line from (30, 120).
  curve.points[curve.count++] = {ChartOriginX, ChartOriginY};
  // Days are capped at 100 so that count stays within the 101 points. A zero or negative dayCount
  // leaves only the origin. Example: 3 days give 4 points.
  const int32_t days = dayCount < ChartDayCapacity ? dayCount : ChartDayCapacity;
  for (int32_t i = 0; i < days; ++i) curve.points[curve.count++] = chartPointOf(i, scores[i]);
  return curve;
}

// A key that no user bears has no timeline, and so no training day: neither a key outside the users'
// keys (0 marks the free records) nor one that no record carries.
int32_t trainingDaysOfCurrentUser() {
  if (CurrentUser < FirstUserKey || CurrentUser > LastUserKey) return 0;
  if (userIndexOf(CurrentUser) == NoUserIndex) return 0;
  return countTrainingDays(CurrentUser);
}

// --- set-up ---------------------------------------------------------------------------------------
void setupStatistics() {
  // EntryPhase makes the next displayStatistics call run the entry step, not draw.
  V.ScreenPhase = EntryPhase;
  // Each widget's last argument is the widget created before it: Next follows Previous, Quit
  // follows Next, and Previous follows none.
  createWidget(0, W.previousPage, KindPushButton, PreviousX0, PreviousX1, PageButtonY0, PageButtonY1, StateNormal, 1,
               "PreviousPage", nullptr);
  createWidget(0, W.nextPage, KindPushButton, NextX0, NextX1, PageButtonY0, PageButtonY1, StateNormal, 1, "NextPage",
               &W.previousPage);
  createWidget(0, W.quit, KindPushButton, QuitX0, QuitX1, QuitY0, QuitY1, StateNormal, 1, "quit", &W.nextPage);
  V.ScreenFont = CaptionFont;
}

// --- widget drawing -------------------------------------------------------------------------------
// The page buttons show only where there is a page to turn to; they react to the pointer all the same.
void drawStatisticsButtons() {
  if (StatisticsPage > FirstStatisticsPage) drawWidget(W.previousPage);
  if (StatisticsPage < FirstStatisticsPage) drawWidget(W.nextPage);
  drawWidget(W.quit);
}

// --- action routine -------------------------------------------------------------------------------
namespace {
// Only page 1 exists: a button turns the page only from beyond it, so it never turns.
void turnPage(Widget& button, int32_t step) {
  toggleValue(button);
  // The page only moves within the first-page bound, so a press never leaves StatisticsPage
  // outside it.
  if (step < 0 && StatisticsPage > FirstStatisticsPage) StatisticsPage += step;
  if (step > 0 && StatisticsPage < FirstStatisticsPage) StatisticsPage += step;
  button.state = StateNormal;
  setShortText(PromptLine, "");
  // displayStatistics runs the action routine whenever PendingAction is set. Clearing it here
  // keeps the turn from repeating every frame.
  V.PendingAction = ActionNone;
}

void leaveStatistics() {
  toggleValue(W.quit);
  W.quit.state = StateNormal;
  clearFocus();
  // Returning to EntryPhase makes the next visit rerun the entry step, which resets the page and
  // puts focus on Quit.
  V.ScreenPhase = EntryPhase;
  ScreenNumber = LessonChoiceScreen;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void takeTypedResult() {
  // While keepTyping reports the entry still open, nothing else happens this frame.
  if (keepTyping(V)) return;
  // This screen creates no text field, so entry number 0 means the typing reached none; the user
  // is told to use the buttons.
  if (TextEntry.entryNumber == 0) {
    setShortText(PromptLine, "");
    setHintLines("Click \"Next\" or \"Previous\" to view all statistics",
                 "or click \"Quit\" to return to the lesson selection menu");
    AlertKind = 0;
    // The widget keeps being the focused one, only without its flag.
    if ((TextEntry.lastKey == KeyReturn || TextEntry.lastKey == KeyTab) && FocusedWidget != nullptr) {
      FocusedWidget->focus = 0;
    }
  }
  endTypingAction(V);
}
}  // namespace

void runStatisticsAction() {
  // A deferred code is turned into a pending one before the switch reads PendingAction.
  takeDeferredAction(Screen);
  switch (V.PendingAction) {
    case PreviousStatisticsPageCode:
      turnPage(W.previousPage, -1);
      break;
    case NextStatisticsPageCode:
      turnPage(W.nextPage, 1);
      break;
    case ActionLeave:
      leaveStatistics();
      break;
    case ActionTyping:
      takeTypedResult();
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      clearFocus();
      leaveFieldOrList(V);
      break;
    case ActionCloseList:
      closeChoiceListAction(V);
      break;
    default:
      break;  // 1, the alert codes and unknown codes do nothing
  }
}

// --- display routine ------------------------------------------------------------------------------
namespace {
void drawSegment(const ChartSegment& s) {
  glVertex3f(s.from.x, s.from.y, DepthWidgetQuads);
  glVertex3f(s.to.x, s.to.y, DepthWidgetQuads);
}

void drawHeader() {
  const int32_t font = V.ScreenFont;
  drawTextIn(TextBlack, font, "User:", UserLabelX, HeaderY);
  drawTextIn(TextBlack, font, nameBefore(CurrentUserName, UserNameX, TessituraLabelX), UserNameX, HeaderY);
  drawTextIn(TextBlack, font, "Tessitura:", TessituraLabelX, HeaderY);
  // The tessitura is range-checked before it indexes TessituraNames; an unknown value shows an
  // empty name.
  const bool known = CurrentTessitura >= 0 && CurrentTessitura < TessituraCount;
  drawTextIn(TextBlack, font, known ? TessituraNames[CurrentTessitura] : "", TessituraX, HeaderY);
  glColor4f(RuleOlive.r, RuleOlive.g, RuleOlive.b, RuleOlive.a);
  glBegin(GL_LINES);
  drawSegment({{HeaderRuleX0, HeaderRuleY}, {HeaderRuleX1, HeaderRuleY}});
  glEnd();
}

void drawChart() {
  const int32_t font = V.ScreenFont;
  const int32_t days = trainingDaysOfCurrentUser();
  // Without training days, the screen shows a message in place of empty axes.
  if (days == 0) {
    drawTextIn(ControlGreen, font, "No Statistics yet", ChartTitleX, ChartTitleY);
    return;
  }
  drawTextIn(TextBlack, font, "Pelmora-Indicator", ChartTitleX, ChartTitleY);
  const ChartAxes axes = chartAxes();
  glBegin(GL_LINES);
  for (const ChartSegment& s : axes.segments) drawSegment(s);
  glEnd();
  for (int32_t t = 0; t <= ChartTickCount; ++t) drawText(font, DayLabels[t], ChartOriginX + TickSpacing * t, DayLabelY);
  drawText(font, "day", DayWordX, DayWordY);

  // Days beyond 100 are never fetched. Only getTrainingDay's returned score is kept; its time,
  // mask and sensitivity outputs are dropped.
  int32_t scores[ChartDayCapacity] = {};
  for (int32_t i = 0; i < days && i < ChartDayCapacity; ++i) {
    double time = 0.0;
    int32_t mask = 0, sensitivity = 0;
    scores[i] = getTrainingDay(CurrentUser, i, time, mask, sensitivity);
  }
  const ChartCurve curve = chartCurve(scores, days);
  glColor4f(CurveColour.r, CurveColour.g, CurveColour.b, CurveColour.a);
  // The curve is drawn 3 pixels wide, and the width goes back to 1 afterwards so that the
  // navigation frame and widgets drawn later stay thin.
  glLineWidth(CurveWidth);
  glBegin(GL_LINE_STRIP);
  for (int32_t i = 0; i < curve.count; ++i) glVertex3f(curve.points[i].x, curve.points[i].y, DepthDecorations);
  glEnd();
  glLineWidth(NormalLineWidth);
}

void drawNavigation() {
  const int32_t font = V.ScreenFont;
  drawTextIn(ControlGreen, font, "Navigation:", NavigationLabelX, NavigationLabelY);
  ShapeList box = {};
  addRectangleFrame(box, ControlGreen, DepthWidgetQuads, NavigationX0, NavigationY0, NavigationX1, NavigationY1);
  renderShapes(box);
  drawTextIn(TextBlack, font, "Quit Statistcs .....", QuitLineX, QuitLineY);
}
}  // namespace

void displayStatistics() {
  // The entry frame only prepares state: it resets hints, page and focus, switches to the working
  // phase and draws nothing.
  if (V.ScreenPhase == EntryPhase) {
    resetScreenHints();
    StatisticsPage = FirstStatisticsPage;
    moveFocusTo(W.quit);
    V.ScreenPhase = StatisticsWorkingPhase;
    return;
  }
  // Any phase other than the working one, including the quit-only phase, draws nothing here.
  if (V.ScreenPhase != StatisticsWorkingPhase) return;
  if (V.PendingAction != ActionNone || V.DeferredAction != ActionNone) runStatisticsAction();
  beginScreenFrame();
  drawFigureOf(V);
  drawHeader();
  if (StatisticsPage == FirstStatisticsPage) drawChart();
  drawNavigation();
  // The choice list, text cursor and alert box are drawn after the buttons, so they lie on top of
  // them.
  drawStatisticsButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(StatisticsPicture, Headline);
  endScreenFrame();
  V.ScreenFrameCounter = nextFrameCounter(V.ScreenFrameCounter);
}

// The screen's display and the widget set in effect for each input event; the screen table binds them to its
// number.
const ScreenRoutines StatisticsRoutines = {.display = displayStatistics, .widgetSetFor = setFor};
