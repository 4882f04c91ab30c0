// The demonstrated pull-down lists and the demonstrated timeline page. The lists fill the toolkit's one
// ChoiceList for a settings page that the caller draws while it holds the list open within one frame.
#pragma once

#include <cstdint>

inline constexpr int32_t SensitivityListRows = 12;
inline constexpr int32_t FixedNoteListRows = 5;
inline constexpr int32_t DemoListOwner = 2;
inline constexpr int32_t CrossedSensitivityRow = 7;  // "Grid25", the list's mark of the current choice

// The sensitivity list under a copy of IntroSensitivityMenu; row selected (0..11) looks hovered.
void fillSensitivityList(int32_t selected);
// The fixed-note list ("No", "C2".."C5") under a copy of IntroFixedNoteMenu; row selected (0..4) hovered.
void fillFixedNoteList(int32_t selected);

// The timeline's sample scores of days 0..98 and the score the chart's full height stands for.
inline constexpr int32_t TimelineDayCount = 99;
inline constexpr int32_t TimelineFullScore = 30240;
extern const int32_t TimelineSampleScores[TimelineDayCount];

// Page 1 the chart of 100 training days, page 2 the statistic of one sample day; another page draws nothing.
void drawDemoTimeline(int32_t page, int32_t frame);
