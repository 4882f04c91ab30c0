// The answer-statistic bars on the grid, and the introduction's demonstrated statistic page.
#include <GL/gl.h>

#include <string>

#include "grid/model/grid_tables.h"
#include "grid/render/area_layout.h"
#include "grid/render/grid_painters.h"
#include "grid/render/paint_state.h"
#include "grid/render/panel_geometry.h"
#include "grid/render/statistic_geometry.h"
#include "shell/halt.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/toolkit_state.h"

namespace {

constexpr int32_t PageFont = CaptionFont;  // ignored by the large texts
constexpr Colour PageTitleBlue = {0.0f, 0.0f, 1.0f, 1.0f};
// Page positions are absolute pixels and, unlike the distance bar, take no barDrawShiftY.
constexpr PixelPoint PageTitleAt = {30, 690};
constexpr PixelPoint PageHeadingAt = {280, 680};
constexpr PixelPoint MaxTimeAt = {710, 17};
constexpr PixelPoint PageBackdropAt = {20, 50};
constexpr PixelPoint PageSmallIconAt = {760, 4};
constexpr int32_t PageBackdropKind = 1;
constexpr int32_t MaxTimeTextCapacity = 64;

// Adds one quad's four vertices across the part's full width between two boundary heights; it must
// be called inside a GL_QUADS batch.
void stackQuad(const StatisticBarPart& part, float lower, float upper) {
  glVertex3f(static_cast<float>(part.x0), lower, AreaPaintDepth);
  glVertex3f(static_cast<float>(part.x1), lower, AreaPaintDepth);
  glVertex3f(static_cast<float>(part.x1), upper, AreaPaintDepth);
  glVertex3f(static_cast<float>(part.x0), upper, AreaPaintDepth);
}

// One bar part: the four stacked quads, the badge over them and the blue frame.
void drawStackedStatisticBar(const GridRenderInstance& instance, const StatisticBarPart& part,
                             const StatisticShares& shares) {
  // Boundaries stack upward from part.y0; for example, shares 0.1, 0.6, 0.1 and 0.2 on a band from
  // 100 to 150 give 100, 105, 135, 140 and 150.
  const StackedBoundaries bounds = stackedBoundaries(shares, part.y0, part.y1);
  // Four quads, one per outcome, in one batch: a colour set between quads holds for the next.
  glBegin(GL_QUADS);
  for (int32_t i = 0; i < StatisticOutcomeCount; ++i) {
    setColour(StatisticColours[i]);
    stackQuad(part, bounds.y[i], bounds.y[i + 1]);
  }
  glEnd();
  // The badge is drawn after the fills so it lies over them, and before the frame.
  drawAreaBadge(instance, part.badge.x, part.badge.y);
  setColour(StatisticFrameBlue);
  glLineWidth(AreaOutlineWidth);
  const FrameStrip frame = statisticFrame(part);
  // A frame style outside the three known ones gives a count of 0, and then no strip is begun.
  if (frame.count > 0) {
    glBegin(GL_LINE_STRIP);
    for (int32_t i = 0; i < frame.count; ++i) {
      glVertex3f(static_cast<float>(frame.points[i].x), static_cast<float>(frame.points[i].y), AreaPaintDepth);
    }
    glEnd();
  }
  glLineWidth(PlainLineWidth);
}

// The areas the page walks: the sensitivity's range, or area 1 alone at 0 and 13.
AreaRange pageAreas(int32_t sensitivity) {
  if (isGridSensitivity(sensitivity)) return gridAreaRange(sensitivity);
  AreaRange none{};
  none.first = NoArea;
  none.last = NoArea;
  return none;
}

}  // namespace

void drawAreaStatisticBar(const GridRenderInstance& instance, int32_t sensitivity, int32_t area, int32_t answers,
                          int32_t timeouts, int32_t above, int32_t below) {
  beginTranslucentPaint();
  // statisticBarLayout returns NoParts for a sensitivity outside the grid or an area without
  // cells, so such a call draws nothing.
  const StatisticBarLayout layout = statisticBarLayout(sensitivity, static_cast<GridArea>(area));
  switch (layout.lookup) {
    case StatisticLookup::Parts: {
      const StatisticShares shares = statisticShares(answers, timeouts, above, below);
      // Zero or negative answer counts give no shares and no bar.
      if (!shares.drawn) break;
      // An area spanning two rows draws both parts with the same shares, each stacked over its own
      // row's band.
      for (int32_t i = 0; i < layout.partCount; ++i) drawStackedStatisticBar(instance, layout.parts[i], shares);
      break;
    }
    case StatisticLookup::NoParts:
      break;
    default:
      // Any lookup value beyond the two enumerators is passed to haltWithStopText as the stop
      // value.
      haltWithStopText(static_cast<int32_t>(layout.lookup), CellGeometryStop, "drawAreaStatisticBar: lookup");
  }
  endTranslucentPaint();
}

void drawSensitivityStatisticPage(const GridRenderInstance& instance, const IntroductionPanelBinding& panels,
                                  int32_t mode, uint8_t /*flag: not used*/, int32_t frames) {
  const GridInstance& grid = *instance.grid;
  const int32_t sensitivity = *grid.gridSensitivity;
  // The accepted span NoGridSensitivity..PassedAll is what the cents lookup below is read with.
  if (sensitivity < NoGridSensitivity || sensitivity > PassedAll) {
    haltWithStopText(sensitivity, grid.stopOffset + StatisticPageStop, "drawSensitivityStatisticPage: sensitivity");
  }
  const std::string title = "Pelmora Test: " + std::to_string(GridSensitivityCents[sensitivity]);
  drawLargeText(PageFont, title, PageTitleAt.x, PageTitleAt.y);
  // The title is drawn in whatever colour is already current; only the heading after it is set to
  // blue.
  setColour(PageTitleBlue);
  drawLargeText(PageFont, "Statistic for Sensitivity", PageHeadingAt.x, PageHeadingAt.y);
  *panels.phase = PhaseFeedback;
  drawAnswerTimeBar(PhaseFeedback, frames);
  drawGridBackdrop(instance, PageBackdropAt.x, PageBackdropAt.y, PageBackdropKind);
  drawNotesToDoBox(instance);
  drawAllowedErrorsBox(instance);
  const AreaRange areas = pageAreas(sensitivity);
  for (GridArea area = areas.first; area <= areas.last; ++area) {
    const AreaAnswers answers = demonstratedAnswers(mode, area);
    // Outside mode 1, demonstratedAnswers returns zero answers for every area, so no bars are
    // drawn.
    if (answers.answers <= 0) continue;
    drawAreaStatisticBar(instance, sensitivity, static_cast<int32_t>(area), answers.answers, answers.timeouts,
                         answers.above, answers.below);
  }
  // In the colour the page has reached: the last bar's frame blue, else the counter boxes' teal.
  char maxTime[MaxTimeTextCapacity];
  // The longest answer time is formatted into the local buffer, with its capacity passed along,
  // then drawn large near the bottom.
  maxAnswerTimeText(*panels.maxAnswerTime, maxTime, MaxTimeTextCapacity);
  drawLargeText(PageFont, maxTime, MaxTimeAt.x, MaxTimeAt.y);
  drawSmallIcon(instance, PageSmallIconAt.x, PageSmallIconAt.y);
}
