// Where drawGridArea paints an area: the cells of every sensitivity's drawer, as pure geometry.
#pragma once

#include <cstdint>

#include "grid/model/grid_areas.h"

// Window pixels, y counted upwards. The area paint lies at depth -6, its badge at -8.
inline constexpr float AreaPaintDepth = -6.0f;
inline constexpr int32_t AreaOutlineWidth = 4;   // pixels; every drawer sets the width back to 1
inline constexpr int32_t PlainLineWidth = 1;

struct PixelPoint {
  int32_t x;
  int32_t y;
};

// A fill is quads between neighbouring stops, each stop in the fill colour or in FadeWhite.
struct FillStop {
  int32_t x;
  bool full;
};
inline constexpr int32_t FillStopCapacity = 3;
inline constexpr int32_t OutlinePointCapacity = 5;

// One rectangle of an area in one octave row: its fill, badge anchor and outline strip.
struct AreaCell {
  int32_t y0;  // the row's band
  int32_t y1;
  int32_t stopCount;
  FillStop stops[FillStopCapacity];
  PixelPoint badge;  // before the wobble offset
  int32_t outlineCount;
  PixelPoint outline[OutlinePointCapacity];
};

// How a drawer paints its cells.
enum class AreaPattern : uint8_t {
  Nothing,   // no cell at this sensitivity (area 1, another sensitivity's area, no sensitivity)
  BelowBox,  // area 0: the red box left of the lowest row
  AboveBox,  // area 1136: the red box right of the top row
  Shaded,    // sensitivities 1 to 4: every fill, then every badge, then one outline colour and every outline
  Plain,     // the other drawers: fill, badge and outline cell by cell
};

// An area in two rows (an inner C, or at sensitivity 8 the quarter tone above it) has two cells, in
// the order they are painted.
inline constexpr int32_t AreaCellCapacity = 2;
struct AreaPaint {
  AreaPattern pattern;
  int32_t cellCount;
  AreaCell cells[AreaCellCapacity];
};

// The paint of an area at the instance's sensitivity, with its distance-test flag and the call's
// pitch-shift mode (read only by the distance-test cells; a mode outside 0..4 shifts nothing).
// The area is taken as unsigned, so a negative number lies above every range.
AreaPaint areaPaint(int32_t sensitivity, uint8_t distanceTest, GridArea area, int32_t shiftMode);

// The sensitivity-7 area whose cell an area of 9..12 takes (area - 147 s + 979), and the sensitivity-9
// area of the distance-test cells (area - 147 s + 1323); NoArea where the result lies outside
// 204..350 or 548..694, as it does for an area of another sensitivity.
GridArea thirdsCellArea(int32_t sensitivity, GridArea area);
GridArea distanceTestCellArea(int32_t sensitivity, GridArea area);

// The cells of the three fine drawers, by their own area numbers; no cells outside their ranges.
AreaPaint grid33Cells(GridArea area);
AreaPaint grid25Cells(GridArea area);
AreaPaint distanceTestCells(GridArea area, int32_t shiftMode);
// The cells of sensitivities 1 to 6.
AreaPaint pitchCells(int32_t sensitivity, GridArea area);

// The fill's horizontal extent of a cell.
inline int32_t cellLeft(const AreaCell& cell) { return cell.stops[0].x; }
inline int32_t cellRight(const AreaCell& cell) { return cell.stops[cell.stopCount - 1].x; }

// The two boxes that stand for areas 0 and 1136, and the time-out overlay over the whole grid.
struct PixelBox {
  int32_t x0;
  int32_t y0;
  int32_t x1;
  int32_t y1;
};
inline constexpr PixelBox BelowGridBox = {4, 52, 24, 203};
inline constexpr PixelBox AboveGridBox = {1025, 508, 1045, 659};
inline constexpr PixelBox TimeoutOverlayBox = {24, 52, 1025, 659};
