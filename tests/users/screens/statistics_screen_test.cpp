// The statistics screen: the chart's geometry, a key without a user record, the entry step, "quit", the
// page buttons that turn no page, and the two phases of the mouse handler.
#include <string>

#include "main_road_screen_test.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/text_entry.h"
#include "users/screens/statistics_screen.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/users_file.h"

namespace {
using namespace screens;

TEST(StatisticsChart, PointsOfTheDaysScores) {
  const int32_t scores[] = {0, 15120, 30240};
  const ChartCurve curve = chartCurve(scores, 3);
  ASSERT_EQ(curve.count, 4);
  const ChartPoint expected[] = {{30, 120}, {30, 120}, {40, 420}, {50, 720}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(curve.points[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(curve.points[i].y, expected[i].y) << i;
  }
  // A higher score than the top lies above the vertical axis; the hundredth day at the axis' end.
  EXPECT_FLOAT_EQ(chartPointOf(99, 60480).x, 1020.0f);
  EXPECT_FLOAT_EQ(chartPointOf(99, 60480).y, 1320.0f);
  const ChartCurve none = chartCurve(scores, 0);
  EXPECT_EQ(none.count, 1);
}

TEST(StatisticsChart, Axes) {
  const ChartAxes axes = chartAxes();
  const ChartSegment& vertical = axes.segments[0];
  EXPECT_EQ(vertical.from.x, 30);
  EXPECT_EQ(vertical.from.y, 115);
  EXPECT_EQ(vertical.to.y, 720);
  const ChartSegment& days = axes.segments[1];
  EXPECT_EQ(days.from.x, 25);
  EXPECT_EQ(days.to.x, 1030);
  EXPECT_EQ(days.from.y, 120);
  for (int32_t t = 1; t <= ChartTickCount; ++t) {
    const ChartSegment& tick = axes.segments[1 + t];
    EXPECT_EQ(tick.from.x, 30 + 100 * t) << t;
    EXPECT_EQ(tick.from.y, 115) << t;
    EXPECT_EQ(tick.to.y, 125) << t;
  }
}

class StatisticsScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bind({&StatisticsRoutines, runStatisticsAction, &StatisticsVariables});
    StatisticsVariables = {};
    StatisticsPage = 0;
    setupStatistics();
    ScreenNumber = StatisticsScreen;
    displayStatistics();  // the entry step draws nothing
  }
  StatisticsWidgetRecords& W = StatisticsWidgets;
};

// A key that no user record bears has no training day; the screen does not look into a timeline for it.
TEST_F(StatisticsScreenTest, TrainingDaysWithAndWithoutUserRecord) {
  for (int32_t key : {0, 7, -1, 11}) {
    CurrentUser = key;
    EXPECT_EQ(trainingDaysOfCurrentUser(), 0) << key;
  }
  createUsersFile("Mia", "ZuLanterns");
  CurrentUser = 1;
  EXPECT_EQ(trainingDaysOfCurrentUser(), 0);
  const GridStatisticsBlock block{};
  recordTrainingDayOn(45000.0, 1, 100, 15, 900.0, 3, block);
  recordTrainingDayOn(45001.0, 1, 200, 15, 800.0, 4, block);
  EXPECT_EQ(trainingDaysOfCurrentUser(), 2);
}

TEST_F(StatisticsScreenTest, EntryStepShowsPageOneWithQuitFocused) {
  EXPECT_EQ(StatisticsVariables.ScreenPhase, StatisticsWorkingPhase);
  EXPECT_EQ(StatisticsPage, FirstStatisticsPage);
  EXPECT_EQ(FocusedWidget, &W.quit);
  EXPECT_EQ(W.quit.focus, 1);
  EXPECT_EQ(W.previousPage.next, &W.nextPage);
  EXPECT_EQ(W.nextPage.next, &W.quit);
  EXPECT_EQ(W.quit.next, nullptr);
}

TEST_F(StatisticsScreenTest, ReturnRightAfterEnteringGoesBackToTheLessonChoice) {
  keyAndRun(KeyReturn);
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(StatisticsVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(FocusedWidget, nullptr);
  EXPECT_EQ(W.quit.value, 0);
  EXPECT_EQ(StatisticsVariables.PendingAction, ActionNone);
}

TEST_F(StatisticsScreenTest, OtherKeysShowNoAlert) {
  AlertKind = 3;
  keyAndRun('x');
  EXPECT_EQ(AlertKind, 0);
  EXPECT_TRUE(line1().empty());
  EXPECT_EQ(ScreenNumber, StatisticsScreen);
}

// The page buttons are not drawn on page 1 but still take the pointer: they toggle and turn no page.
TEST_F(StatisticsScreenTest, PageButtonsTurnNoPage) {
  for (Widget* button : {&W.previousPage, &W.nextPage}) {
    const int32_t value = button->value;
    clickAndRun(*button);
    EXPECT_EQ(StatisticsPage, FirstStatisticsPage);
    EXPECT_EQ(button->value, 1 - value);
    EXPECT_EQ(button->state, StateNormal);
    EXPECT_EQ(ScreenNumber, StatisticsScreen);
  }
}

TEST_F(StatisticsScreenTest, Hints) {
  struct Case {
    Widget* widget;
    const char* held;
    const char* hover;
  };
  const Case cases[] = {
      {&W.previousPage, "Release Button to get to the previous statistics page",
       "Click to get to the previous statistics page"},
      {&W.nextPage, "Release Button to get to the next statistics page", "Click to get to the next statistics page"},
      {&W.quit, "Release Button to return to the lessons choice menu", "Click to return to the lessons choice menu"},
  };
  for (const Case& c : cases) {
    hover(centreX(*c.widget), centreY(*c.widget));
    EXPECT_EQ(std::string(textOf(HoverHint)), c.hover);
    press(centreX(*c.widget), centreY(*c.widget));
    routeMotion(StatisticsRoutines, centreX(*c.widget), glutY(centreY(*c.widget)));
    EXPECT_EQ(std::string(textOf(HoverHint)), c.held);
    release(0, 0);
  }
}

// Phase 1 maps alert kind 1 to 50; phase 2 tries only "quit" and maps kinds 2 and 3 to 51 and 52.
TEST_F(StatisticsScreenTest, AlertCodesAndButtonsByPhase) {
  struct Case {
    int32_t phase;
    int32_t kind;
    int32_t code;
  };
  const Case cases[] = {{1, 0, 0}, {1, 1, 50}, {1, 2, 0}, {2, 1, 0}, {2, 2, 51}, {2, 3, 52}, {2, 4, 0}};
  for (const Case& c : cases) {
    StatisticsVariables.ScreenPhase = c.phase;
    StatisticsVariables.PendingAction = 99;
    setAlert("Note", "", "");
    AlertKind = c.kind;
    release(500, 500);
    EXPECT_EQ(StatisticsVariables.PendingAction, c.code) << c.phase << " " << c.kind;
    EXPECT_TRUE(line1().empty());
  }
  StatisticsVariables.ScreenPhase = StatisticsQuitOnlyPhase;
  StatisticsVariables.PendingAction = 77;
  click(W.previousPage);
  EXPECT_EQ(StatisticsVariables.PendingAction, 77);
  click(W.quit);
  EXPECT_EQ(StatisticsVariables.PendingAction, ActionLeave);
}

}  // namespace
