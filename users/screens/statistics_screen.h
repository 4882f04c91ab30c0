// The statistics screen (screen 20): the chosen user's training days as a line chart of each day's best score.
#pragma once

#include <cstdint>

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/toolkit_state.h"

inline constexpr int32_t StatisticsWorkingPhase = 1;
inline constexpr int32_t StatisticsQuitOnlyPhase = 2;  // known to the mouse handler; nothing sets it
inline constexpr int32_t FirstStatisticsPage = 1;      // the chart's page, and the only one

inline constexpr int32_t PreviousStatisticsPageCode = 23;
inline constexpr int32_t NextStatisticsPageCode = 24;
// Alert kinds' codes on dismissal; the action routine ignores them.
inline constexpr int32_t StatisticsAlertCode1 = 50;
inline constexpr int32_t StatisticsAlertCode2 = 51;
inline constexpr int32_t StatisticsAlertCode3 = 52;

// --- the chart (pure geometry) -------------------------------------------------------------------
inline constexpr int32_t ChartOriginX = 30;         // the vertical axis
inline constexpr int32_t ChartOriginY = 120;        // the day axis
inline constexpr int32_t ChartPixelsPerDay = 10;
inline constexpr int32_t ChartTopScore = 30240;     // lies 600 pixels above the day axis
inline constexpr int32_t ChartScoreHeight = 600;
inline constexpr int32_t ChartTickCount = 10;
inline constexpr int32_t ChartDayCapacity = 100;    // a timeline's training days

struct ChartPoint {
  float x, y;
};
// Day i's point for its best score.
ChartPoint chartPointOf(int32_t day, int32_t score);

struct ChartSegment {
  ChartPoint from, to;
};
inline constexpr int32_t ChartAxisSegmentCount = 2 + ChartTickCount;
// The vertical axis, the day axis and its ten ticks.
struct ChartAxes {
  ChartSegment segments[ChartAxisSegmentCount];
};
ChartAxes chartAxes();
// The curve: (30, 120) and then one point per day.
struct ChartCurve {
  int32_t count;
  ChartPoint points[ChartDayCapacity + 1];
};
ChartCurve chartCurve(const int32_t* scores, int32_t dayCount);

// Training days of CurrentUser; 0 when no user record bears the key.
int32_t trainingDaysOfCurrentUser();

// --- kept for the program's life ------------------------------------------------------------------
struct StatisticsWidgetRecords {
  Widget previousPage;  // drawn only above page 1
  Widget nextPage;      // drawn only below page 1
  Widget quit;
};
extern ScreenVariables StatisticsVariables;
extern StatisticsWidgetRecords StatisticsWidgets;
extern int32_t StatisticsPage;

void setupStatistics();
void drawStatisticsButtons();
void runStatisticsAction();
void displayStatistics();
extern const ScreenRoutines StatisticsRoutines;  // bound to StatisticsScreen by the screen table
