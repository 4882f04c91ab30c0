// The distance-bar painters: one point of the instance's sensitivity, and the bar's scale.
#include <GL/gl.h>

#include "grid/model/grid_tables.h"
#include "grid/render/grid_painters.h"
#include "grid/render/paint_codes.h"
#include "grid/render/paint_state.h"
#include "grid/render/point_geometry.h"
#include "shell/halt.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/toolkit_state.h"

namespace {

constexpr Colour CrossBlack = {0.0f, 0.0f, 0.0f, 0.8f};
constexpr Colour ScaleGrey = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour CentreLabelBlue = {0.0f, 0.0f, 0.8f, 0.4f};
// The font every screen sets for its texts, the 9 by 15 one.
constexpr int32_t ScaleFont = CaptionFont;

// A side marked full takes the point's fill colour looked up by fillCode; any other side takes
// FadeWhite, so a quad whose sides differ blends between the two across its width.
void setQuadSideColour(const GridRenderInstance& instance, bool full, int32_t fillCode) {
  if (full) {
    setPointFillColour(instance, fillCode);
  } else {
    setColour(FadeWhite);
  }
}

// Every quad of the paint goes into one GL_QUADS batch at AreaPaintDepth, with its corners in the
// order x0 bottom, x1 bottom, x1 top, x0 top.
void fillPoint(const GridRenderInstance& instance, const DistancePointPaint& paint, int32_t fillCode) {
  glBegin(GL_QUADS);
  for (int32_t i = 0; i < paint.quadCount; ++i) {
    const PointFillQuad& quad = paint.quads[i];
    setQuadSideColour(instance, quad.fullAtX0, fillCode);
    glVertex3f(quad.x0, paint.y0, AreaPaintDepth);
    // The colour is set again only when the two sides differ, because the current colour carries
    // over to the next vertices; a uniform quad needs the first setting alone.
    if (quad.fullAtX1 != quad.fullAtX0) setQuadSideColour(instance, quad.fullAtX1, fillCode);
    glVertex3f(quad.x1, paint.y0, AreaPaintDepth);
    glVertex3f(quad.x1, paint.y1, AreaPaintDepth);
    // Switching back before the fourth vertex gives both x0 corners the x0 colour; without it, the
    // top-left corner would keep the x1 colour.
    if (quad.fullAtX1 != quad.fullAtX0) setQuadSideColour(instance, quad.fullAtX0, fillCode);
    glVertex3f(quad.x0, paint.y1, AreaPaintDepth);
  }
  glEnd();
}

// The two diagonals of the cross's box, then the icon beside it; an icon leaves blending off, so the
// outline after it is drawn opaque.
void drawPointCross(const GridRenderInstance& instance, const DistancePointPaint& paint, int32_t iconKind) {
  const float x0 = static_cast<float>(paint.crossX0);
  const float x1 = static_cast<float>(paint.crossX1);
  // The cross uses PointCrossLineWidth, and the width goes back to PlainLineWidth before the icon
  // because line width stays in GL state and would otherwise widen whatever is drawn next.
  glLineWidth(PointCrossLineWidth);
  glBegin(GL_LINES);
  // Corner (x0,y0) joins (x1,y1), then (x0,y1) joins (x1,y0): the two diagonals of a 20 px wide
  // box that spans the cell's full height.
  glVertex3f(x0, paint.y0, PointMarkDepth);
  glVertex3f(x1, paint.y1, PointMarkDepth);
  glVertex3f(x0, paint.y1, PointMarkDepth);
  glVertex3f(x1, paint.y0, PointMarkDepth);
  glEnd();
  glLineWidth(PlainLineWidth);
  drawGridIcon(instance, paint.icon.x, paint.icon.y, iconKind);
}

// Draws one line strip through the paint's outline points; an end point's open side comes from
// distancePointPaint leaving that edge out of the list.
void outlinePoint(const DistancePointPaint& paint) {
  glLineWidth(AreaOutlineWidth);
  glBegin(GL_LINE_STRIP);
  for (int32_t i = 0; i < paint.outlineCount; ++i) glVertex3f(paint.outline[i].x, paint.outline[i].y, AreaPaintDepth);
  glEnd();
  glLineWidth(PlainLineWidth);
}

// Adds only the two vertices of a line, so the caller must be inside a GL_LINES batch; this lets
// every tick of one width share a single batch.
void verticalLine(float x, float y0, float y1) {
  glVertex3f(x, y0, PointMarkDepth);
  glVertex3f(x, y1, PointMarkDepth);
}

void drawScaleLabels(const BarScale& scale) {
  for (const BarLabel& label : BarLabels) {
    // Only the centre label switches to blue and back to ScaleGrey, so every other label relies on
    // the caller having set ScaleGrey first.
    if (label.centre) setColour(CentreLabelBlue);
    if (label.large) {
      drawLargeText(ScaleFont, label.text, label.x, scale.labelY);
    } else {
      drawText(ScaleFont, label.text, label.x, scale.labelY);
    }
    if (label.centre) setColour(ScaleGrey);
  }
}

}  // namespace

void setPointFillColour(const GridRenderInstance& instance, int32_t fillCode) {
  Colour colour{};
  if (!pointFillColour(fillCode, colour)) haltWithStop(0, instance.grid->stopOffset + PointFillStop);
  setColour(colour);
}

void setPointOutlineColour(const GridRenderInstance& instance, int32_t outlineCode) {
  Colour colour{};
  if (!areaOutlineColour(outlineCode, colour)) haltWithStop(0, instance.grid->stopOffset + PointOutlineStop);
  setColour(colour);
}

void drawDistancePoint(const GridRenderInstance& instance, int32_t point, int32_t fillCode, int32_t outlineCode,
                       int32_t iconKind, int32_t /*wobbleDirection: points never move*/) {
  // NoDistancePoint returns before beginTranslucentPaint, so it leaves the paint state untouched.
  if (point == NoDistancePoint) return;
  beginTranslucentPaint();
  const GridInstance& grid = *instance.grid;
  const int32_t sensitivity = *grid.gridSensitivity;
  // A sensitivity outside 1..12 halts here; distancePointPaint alone would just return a paint
  // with drawn false.
  if (!isGridSensitivity(sensitivity)) haltWithStop(0, grid.stopOffset + PointSensitivityStop);
  // Every y in the paint already includes barDrawShiftY, so the test's lower bar needs no further
  // offset here.
  const DistancePointPaint paint = distancePointPaint(sensitivity, point, *grid.referenceArea, grid.barDrawShiftY);
  if (paint.drawn) {
    fillPoint(instance, paint, fillCode);
    setColour(CrossBlack);
    drawPointCross(instance, paint, iconKind);
    // The outline colour is set after the cross, so it replaces CrossBlack before the strip is
    // drawn.
    setPointOutlineColour(instance, outlineCode);
    outlinePoint(paint);
  }
  endTranslucentPaint();
}

void drawDistanceBarScale(const GridRenderInstance& instance) {
  // The sensitivity is not checked here; outside 6..12, distanceBarScale just leaves fineTickCount
  // at 0.
  const BarScale scale = distanceBarScale(*instance.grid->gridSensitivity, instance.grid->barDrawShiftY);
  // The white band sits at AreaPaintDepth, behind the grey lines and ticks drawn at
  // PointMarkDepth.
  setColour(OpaqueWhite);
  glBegin(GL_QUADS);
  glVertex3f(static_cast<float>(scale.band.x0), static_cast<float>(scale.band.y0), AreaPaintDepth);
  glVertex3f(static_cast<float>(scale.band.x1), static_cast<float>(scale.band.y0), AreaPaintDepth);
  glVertex3f(static_cast<float>(scale.band.x1), static_cast<float>(scale.band.y1), AreaPaintDepth);
  glVertex3f(static_cast<float>(scale.band.x0), static_cast<float>(scale.band.y1), AreaPaintDepth);
  glEnd();

  setColour(ScaleGrey);
  // The baseline, half-step ticks and fine ticks share one batch at the plain width; fine ticks
  // are shorter, 304..307 against 300..310 before the shift.
  glBegin(GL_LINES);
  glVertex3f(scale.baselineX0, scale.baselineY, PointMarkDepth);
  glVertex3f(scale.baselineX1, scale.baselineY, PointMarkDepth);
  for (float x : scale.halfStepTickX) verticalLine(x, scale.tickY0, scale.tickY1);
  for (int32_t i = 0; i < scale.fineTickCount; ++i) verticalLine(scale.fineTickX[i], scale.fineTickY0, scale.fineTickY1);
  glEnd();

  // Accented ticks are drawn again over the half-step ticks at the same x in width 3, so -12, -7,
  // -4, 0, +4, +7 and +12 stand out.
  glLineWidth(AccentedTickWidth);
  glBegin(GL_LINES);
  for (float x : scale.accentedTickX) verticalLine(x, scale.tickY0, scale.tickY1);
  glEnd();
  glLineWidth(PlainLineWidth);

  // The labels come last, while ScaleGrey set above is still the current colour.
  drawScaleLabels(scale);
}
