// The area painter: drawGridArea with its colour setters, the area badge and the time-out overlay.
#include <GL/gl.h>

#include "grid/render/area_geometry.h"
#include "grid/render/area_layout.h"
#include "grid/render/grid_painters.h"
#include "grid/render/paint_codes.h"
#include "grid/render/paint_state.h"
#include "grid/render/panel_geometry.h"
#include "shell/halt.h"

namespace {

// The boxes for answers below and above the grid and the time-out overlay.
constexpr Colour OffGridRed = {1.0f, 0.0f, 0.0f, 0.4f};

// Every vertex of the area paint lies at depth −6, in front of the grid.
void vertex(int32_t x, int32_t y) {
  glVertex3f(static_cast<float>(x), static_cast<float>(y), AreaPaintDepth);
}

// A full stop takes the fill kind's colour, and setAreaFillColour halts on an unknown kind; any
// other stop is FadeWhite.
void setStopColour(const GridRenderInstance& instance, bool full, int32_t fillKind) {
  if (full) {
    setAreaFillColour(instance, fillKind);
  } else {
    setColour(FadeWhite);
  }
}

// Quads between neighbouring stops, each corner in its stop's colour, smoothly shaded along x.
void fillCell(const GridRenderInstance& instance, const AreaCell& cell, int32_t fillKind) {
  glBegin(GL_QUADS);
  // There is one quad per pair of neighbouring stops. A three-stop shaded cell, fading, full and
  // fading, gives two quads; a plain cell gives one quad of one colour.
  for (int32_t i = 0; i + 1 < cell.stopCount; ++i) {
    const FillStop& left = cell.stops[i];
    const FillStop& right = cell.stops[i + 1];
    setStopColour(instance, left.full, fillKind);
    vertex(left.x, cell.y0);
    // The colour is only switched when the two stops differ, because GL keeps the current colour
    // for the next vertex.
    if (right.full != left.full) setStopColour(instance, right.full, fillKind);
    vertex(right.x, cell.y0);
    vertex(right.x, cell.y1);
    // The top-left corner must return to the left stop's colour, or the quad would end in the
    // right stop's colour on that side.
    if (right.full != left.full) setStopColour(instance, left.full, fillKind);
    vertex(left.x, cell.y1);
  }
  glEnd();
}

void outlineCell(const AreaCell& cell) {
  // A line strip joins only the listed points, so the outline is closed only when the last point
  // repeats the first.
  glBegin(GL_LINE_STRIP);
  for (int32_t i = 0; i < cell.outlineCount; ++i) vertex(cell.outline[i].x, cell.outline[i].y);
  glEnd();
}

void badgeCell(const GridRenderInstance& instance, const AreaCell& cell, WobbleOffset offset) {
  // The wobble moves the badge only; fills and outlines stay in place.
  drawAreaBadge(instance, cell.badge.x + offset.dx, cell.badge.y + offset.dy);
}

// Sensitivities 1 to 4: both fills before both badges, then both outlines in one colour.
void paintShaded(const GridRenderInstance& instance, const AreaPaint& paint, int32_t fillKind, int32_t outlineKind,
                 WobbleOffset offset) {
  for (int32_t i = 0; i < paint.cellCount; ++i) fillCell(instance, paint.cells[i], fillKind);
  for (int32_t i = 0; i < paint.cellCount; ++i) badgeCell(instance, paint.cells[i], offset);
  // One outline colour is set for all cells, since no fill or badge is drawn between the outlines.
  setAreaOutlineColour(instance, outlineKind);
  glLineWidth(AreaOutlineWidth);
  for (int32_t i = 0; i < paint.cellCount; ++i) outlineCell(paint.cells[i]);
  // The width goes back to 1 so that later lines are drawn thin.
  glLineWidth(PlainLineWidth);
}

// Every other drawer: each cell complete before the next.
void paintPlain(const GridRenderInstance& instance, const AreaPaint& paint, int32_t fillKind, int32_t outlineKind,
                WobbleOffset offset) {
  for (int32_t i = 0; i < paint.cellCount; ++i) {
    fillCell(instance, paint.cells[i], fillKind);
    badgeCell(instance, paint.cells[i], offset);
    // The outline colour is set again for each cell, because the fill and the badge, which sets
    // OpaqueWhite, change the current colour.
    setAreaOutlineColour(instance, outlineKind);
    glLineWidth(AreaOutlineWidth);
    outlineCell(paint.cells[i]);
    glLineWidth(PlainLineWidth);
  }
}

void drawRedBox(const PixelBox& box) {
  // The red is 40% opaque, so the grid below it stays visible.
  setColour(OffGridRed);
  glBegin(GL_QUADS);
  vertex(box.x0, box.y0);
  vertex(box.x1, box.y0);
  vertex(box.x1, box.y1);
  vertex(box.x0, box.y1);
  glEnd();
}

}  // namespace

void setAreaFillColour(const GridRenderInstance& instance, int32_t fillKind) {
  Colour colour{};
  // A kind with no colour halts with the grid instance's own stop number, its offset plus
  // AreaFillStop.
  if (!areaFillColour(fillKind, colour)) haltWithStop(0, instance.grid->stopOffset + AreaFillStop);
  setColour(colour);
}

void setAreaOutlineColour(const GridRenderInstance& instance, int32_t outlineKind) {
  Colour colour{};
  if (!areaOutlineColour(outlineKind, colour)) haltWithStop(0, instance.grid->stopOffset + AreaOutlineStop);
  setColour(colour);
}

void drawGridArea(const GridRenderInstance& instance, int32_t area, int32_t shiftMode, int32_t fillKind,
                  int32_t outlineKind, int32_t wobbleDirection) {
  // All of the paint lies between these two calls, so the boxes and cells are blended.
  beginTranslucentPaint();
  const WobbleOffset offset = wobbleOffset(wobbleDirection);
  const GridInstance& grid = *instance.grid;
  const AreaPaint paint = areaPaint(*grid.gridSensitivity, *grid.distanceTest, static_cast<GridArea>(area), shiftMode);
  switch (paint.pattern) {
    case AreaPattern::Nothing:
      break;
    case AreaPattern::BelowBox:
      drawRedBox(BelowGridBox);
      break;
    case AreaPattern::AboveBox:
      drawRedBox(AboveGridBox);
      break;
    case AreaPattern::Shaded:
      paintShaded(instance, paint, fillKind, outlineKind, offset);
      break;
    case AreaPattern::Plain:
      paintPlain(instance, paint, fillKind, outlineKind, offset);
      break;
    default:
      // Only a pattern value outside the enum reaches this halt.
      haltWithStopText(static_cast<int32_t>(paint.pattern), CellGeometryStop, "drawGridArea: pattern");
  }
  endTranslucentPaint();
}

void drawAreaBadge(const GridRenderInstance& instance, int32_t x, int32_t y) {
  const GLuint badge = instance.pictures->testPictures[AreaBadgePicture];
  // With no picture loaded (id 0), the badge is skipped and the rest of the area is still drawn.
  if (badge == 0) return;
  glPushMatrix();
  // The push and pop keep this translation from moving later drawing.
  glTranslatef(static_cast<float>(x - BadgeLeftOfAnchor), static_cast<float>(y + BadgeAboveAnchor), 0.0f);
  setColour(OpaqueWhite);
  enablePictureState();
  enableAlphaCut();
  drawPictureQuad(badge, BadgeLayout.size, BadgeLayout.depth);
  // Alpha testing and texturing are switched off again so that later fills and outlines are drawn
  // untextured.
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

void drawTimeoutOverlay() {
  beginTranslucentPaint();
  // The overlay covers the whole grid, x 24..1025 and y 52..659.
  drawRedBox(TimeoutOverlayBox);
  endTranslucentPaint();
}
