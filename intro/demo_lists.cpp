// The demonstrated lists and the timeline page.
#include "intro/demo_lists.h"

#include <iterator>
#include <string>

#include "grid/model/grid_tables.h"
#include "grid/render/panel_geometry.h"
#include "intro/demo_panels.h"
#include "intro/demo_test_screen.h"
#include "intro/intro_paint.h"
#include "intro/intro_state.h"
#include "shell/ui/choice_list.h"
#include "users/store/user_data.h"

// The 99 sample scores drawn as the chart's curve, one per day. Each is scaled by
// TimelineFullScore to the chart's 600 pixels: 15100 / 30240 * 600 ≈ 299.6, so that day's point
// sits at y ≈ 419.6, above the baseline at 120.
const int32_t TimelineSampleScores[TimelineDayCount] = {
    100,   200,   300,   400,   500,   600,   700,   800,   900,   1000,  1100,  1200,  1300,  1500,  1700,
    1900,  2100,  2300,  2500,  2800,  3100,  3400,  3700,  4000,  3800,  4200,  4600,  5000,  5400,  5800,
    5800,  6100,  6400,  6000,  6200,  6500,  6800,  7000,  7100,  7200,  7000,  7200,  7400,  7600,  7900,
    8200,  8500,  8800,  9000,  9200,  9400,  9600,  9800,  10000, 10200, 10400, 10600, 10800, 11000, 11200,
    11200, 11300, 11400, 11500, 11600, 11700, 11900, 12100, 12500, 12600, 12700, 12800, 12300, 12400, 12500,
    12600, 12700, 12800, 12900, 13000, 13050, 13100, 13150, 13200, 13400, 13600, 17700, 14900, 15000, 15100,
    15150, 15200, 15300, 15400, 15500, 15600, 15700, 15800, 15900,
};
static_assert(std::size(TimelineSampleScores) == TimelineDayCount);

namespace {
// Row k of the fixed-note list shows caption k. The static_assert ties the count to
// FixedNoteListRows, so fixedNoteRowCaption can index any row that fillRows asks for.
constexpr const char* FixedNoteCaptions[] = {"No", "C2", "C3", "C4", "C5"};
static_assert(std::size(FixedNoteCaptions) == FixedNoteListRows);

// The sample day of page 2: its outcomes on the 300-cent grid (areas without answers get no bar).
struct SampleArea {
  // One area's outcome counts as handed to areaStatisticBar: the area number on the grid, then
  // answers, timeouts, above and below.
  int32_t area, answers, timeouts, above, below;
};
constexpr SampleArea SampleDay[] = {
    {18, 1, 0, 0, 1},  // F#2, below
    {22, 1, 1, 0, 0},  // F#3, timed out
    {24, 1, 0, 0, 0},  // C4
    {25, 1, 0, 0, 0},  // D#4
    {26, 1, 0, 1, 0},  // F#4, above
    {27, 1, 0, 0, 0},  // A4
    {28, 1, 0, 0, 0},  // C5
    {29, 1, 0, 0, 0},  // D#5
    {30, 1, 0, 0, 0},  // F#5
    {32, 1, 0, 0, 0},  // C6
};
// Guards the count of bars that drawTimelineDay paints, which is one per entry.
static_assert(std::size(SampleDay) == 10);
constexpr char SampleDate[] = "15-Aug-2017";
constexpr int32_t SampleSensitivity = 3;
constexpr int32_t SampleScore = 6000;
constexpr int32_t SampleMaxTimeMs = 4685;

constexpr Colour PageGrey = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour RuleOlive = {0.5f, 0.5f, 0.1f, 0.4f};
constexpr Colour CurvePurple = {0.2f, 0.1f, 0.3f, 0.9f};
constexpr Colour ControlGreen = {0.1f, 0.5f, 0.1f, 0.4f};
constexpr float PageDepth = -6.0f;
constexpr float CurveDepth = -5.0f;
constexpr float CurveWidth = 3.0f;
// The chart's origin is (30, 120) and its full score is 600 pixels high. Days are 10 pixels apart,
// so days 0..98 span x 30..1010.
constexpr int32_t ChartX = 30, ChartY = 120, ChartHeight = 600, DayWidth = 10;
constexpr IntroPoint TimelineRule[] = {{25, 697}, {980, 697}};
constexpr IntroPoint TimelineAxes[] = {{30, 115}, {30, 720}, {25, 120}, {1030, 120}};
constexpr IntroPoint NavigationFrame[] = {{465, 51}, {983, 51}, {983, 3}, {465, 3}};
constexpr int32_t TickCount10 = 10;  // ticks at x 130..1030 and labels "0".."100" every 100 pixels

// Plain text at (x, y), with 0 as the paint's last argument, the same as every other label on
// these pages.
void text(const char* line, int32_t x, int32_t y) { IntroPaint->text(IntroTextKind::Plain, line, x, y, 0); }

// Overwrites the toolkit's one shared ChoiceList: its header, owner and count, then every row. All
// rows get the menu's own rectangle. The row equal to crossedRow gets value 0 and every other row
// gets 1, so passing -1 leaves no row at 0.
void fillRows(Widget& menu, int32_t count, int32_t selected, int32_t crossedRow, const char* (*caption)(int32_t)) {
  ChoiceList.header = menu;
  ChoiceList.owner = DemoListOwner;
  ChoiceList.count = count;
  for (int32_t row = 0; row < count; ++row) {
    setChoiceItem(row, KindPushButton, menu.x0, menu.x1, menu.y0, menu.y1, StateNormal, row == crossedRow ? 0 : 1,
                  caption(row));
  }
  // A selected row outside 0..count-1, such as -1, leaves every row StateNormal.
  if (selected >= 0 && selected < count) choiceRow(selected).state = StatePointerOver;
}

// Row 0 is CoarsestGridSensitivity and row k is k levels past it.
const char* sensitivityRowCaption(int32_t row) { return sensitivityName(row + CoarsestGridSensitivity); }
const char* fixedNoteRowCaption(int32_t row) { return FixedNoteCaptions[row]; }

void drawTimelineChart() {
  IntroPaint->colour(PageGrey);
  text("User:", 130, 705);
  text("Zibbo", 190, 705);
  text("Tessitura:", 330, 705);
  text(tessituraNameOf(CurrentTessitura), 430, 705);
  IntroPaint->colour(RuleOlive);
  IntroPaint->shape(IntroShapeKind::Lines, TimelineRule, 2, PageDepth);
  IntroPaint->colour(PageGrey);
  text("Pelmora-Indicator", 30, 725);
  IntroPaint->shape(IntroShapeKind::Lines, TimelineAxes, 4, PageDepth);
  // Each tick is a pair of points for Lines, a segment from y 115 to 125 that crosses the x axis
  // at 120.
  IntroPoint ticks[2 * TickCount10];
  for (int32_t k = 0; k < TickCount10; ++k) {
    const float x = static_cast<float>(ChartX + 100 * (k + 1));
    ticks[2 * k] = {x, 115};
    ticks[2 * k + 1] = {x, 125};
  }
  IntroPaint->shape(IntroShapeKind::Lines, ticks, 2 * TickCount10, PageDepth);
  // Eleven labels "0", "10" … "100" at x 30..1030. The loop includes k = 0, so "0" sits at the
  // origin while the ticks start at 130.
  for (int32_t k = 0; k <= TickCount10; ++k) text(std::to_string(10 * k).c_str(), ChartX + 100 * k, 100);
  text("day", 1050, 120);
  // One more point than there are days: point 0 is the origin at the baseline. Day 0 also has x
  // 30, so the strip first rises straight up to day 0's score.
  IntroPoint curve[TimelineDayCount + 1];
  curve[0] = {static_cast<float>(ChartX), static_cast<float>(ChartY)};
  for (int32_t i = 0; i < TimelineDayCount; ++i) {
    // The division is done in double, so a score below TimelineFullScore still gives a fractional
    // height instead of truncating to 0.
    const double height = static_cast<double>(TimelineSampleScores[i]) / TimelineFullScore * ChartHeight;
    curve[i + 1] = {static_cast<float>(ChartX + DayWidth * i), static_cast<float>(ChartY + height)};
  }
  IntroPaint->colour(CurvePurple);
  // The wider line is set only for the curve and put back to 1.0 before the navigation frame is
  // drawn.
  IntroPaint->lineWidth(CurveWidth);
  IntroPaint->shape(IntroShapeKind::LineStrip, curve, TimelineDayCount + 1, CurveDepth);
  IntroPaint->lineWidth(1.0f);
  IntroPaint->colour(ControlGreen);
  text("Navigation:", 470, 58);
  IntroPaint->shape(IntroShapeKind::LineLoop, NavigationFrame, 4, PageDepth);
  IntroPaint->colour(PageGrey);
  text("Quit Statistcs .....", 470, 10);
  text("Stats for day ", 470, 33);
  text("Export ", 815, 33);
  // The page's widgets are drawn in this order, after the frame and its captions.
  for (Widget* w : {&DemoTimelinePage.day, &DemoTimelinePage.previous, &DemoTimelinePage.next, &DemoTimelinePage.show,
                    &DemoTimelinePage.exportDay}) {
    IntroPaint->widget(*w);
  }
  IntroPaint->alertBox(12, "Recognize Trends");
}

void drawTimelineDay() {
  IntroPaint->gridBackdrop(20, 50, 1);
  IntroPaint->colour(PageGrey);
  // The title joins the sample date, the name of sensitivity 3 and the score 6000 into one Large
  // line.
  const std::string title = std::string("Pelmora Stats for ") + SampleDate + "    GridSensitivity=" +
                            sensitivityName(SampleSensitivity) + "    Score=" + std::to_string(SampleScore);
  IntroPaint->text(IntroTextKind::Large, title, 30, 690, 0);
  // One bar per listed area. Areas absent from SampleDay get none.
  for (const SampleArea& a : SampleDay)
    IntroPaint->areaStatisticBar(SampleSensitivity, a.area, a.answers, a.timeouts, a.above, a.below);
  char maxTime[64];
  // The buffer's size is passed with it, so maxAnswerTimeText is bounded to 64 bytes.
  maxAnswerTimeText(SampleMaxTimeMs, maxTime, static_cast<int32_t>(sizeof maxTime));
  IntroPaint->text(IntroTextKind::Large, maxTime, 710, 17, 0);
  IntroPaint->smallIcon(760, 4);
  IntroPaint->alertBoxSized(13, "", 0);
}
}  // namespace

void fillSensitivityList(int32_t selected) {
  fillRows(IntroSensitivityMenu, SensitivityListRows, selected, CrossedSensitivityRow, sensitivityRowCaption);
}

void fillFixedNoteList(int32_t selected) {
  fillRows(IntroFixedNoteMenu, FixedNoteListRows, selected, -1, fixedNoteRowCaption);
}

// Any page other than 1 or 2 draws nothing. The frame argument is ignored.
void drawDemoTimeline(int32_t page, int32_t /*frame: not used*/) {
  if (page == 1) drawTimelineChart();
  if (page == 2) drawTimelineDay();
}
