// The grid painters, written once and bound to an instance: areas, distance bar, statistic bars, panels.
#pragma once

#include <cstdint>

#include "grid/render/render_instance.h"

// The introduction's stop numbers; an instance adds its stopOffset (the Pelmora Test's lie 11,500 higher).
inline constexpr int32_t AreaFillStop = 7010;          // AreaFillKind outside 0..7
inline constexpr int32_t AreaOutlineStop = 7011;       // AreaOutlineKind outside 0..4
inline constexpr int32_t PointFillStop = 7013;         // point fill code outside 0..7
inline constexpr int32_t PointOutlineStop = 7014;      // point outline code outside 0..4
inline constexpr int32_t PointSensitivityStop = 7018;  // a distance point at a sensitivity outside 1..12
inline constexpr int32_t StatisticPageStop = 7024;     // the statistic page at a sensitivity outside 0..13

// Every painter that switches blending on leaves it off, the depth test on and texturing off; the
// picture painters leave back-face culling on, so every quad is given counter-clockwise.

// --- areas --------------------------------------------------------------------------------------
// Paints one area at the instance's sensitivity: fill, badge (moved by the wobble offset) and outline;
// areas 0 and 1136 as the red boxes beside the grid; an area without a cell at that sensitivity
// draws nothing. Bad fill or outline codes halt while the cell is painted.
void drawGridArea(const GridRenderInstance& instance, int32_t area, int32_t shiftMode, int32_t fillKind,
                  int32_t outlineKind, int32_t wobbleDirection);
void setAreaFillColour(const GridRenderInstance& instance, int32_t fillKind);
void setAreaOutlineColour(const GridRenderInstance& instance, int32_t outlineKind);
// The 128 x 128 badge hung 25 px left of and 24 px above the anchor.
void drawAreaBadge(const GridRenderInstance& instance, int32_t x, int32_t y);
// Translucent red over the whole grid after a time-out.
void drawTimeoutOverlay();

// --- the distance bar -------------------------------------------------------------------------------
// Paints one point of the instance's sensitivity: fill, cross with the icon of kind 1..3, outline.
// Point 0 does nothing; a point of another sensitivity draws nothing; the wobble moves nothing.
void drawDistancePoint(const GridRenderInstance& instance, int32_t point, int32_t fillCode, int32_t outlineCode,
                       int32_t iconKind, int32_t wobbleDirection);
void setPointFillColour(const GridRenderInstance& instance, int32_t fillCode);
void setPointOutlineColour(const GridRenderInstance& instance, int32_t outlineCode);
// The band, ticks and labels in the blending and depth state the caller leaves.
void drawDistanceBarScale(const GridRenderInstance& instance);

// --- answer statistics ----------------------------------------------------------------------------
// One stacked bar per rectangle of the area: below red, correct green, above yellow, timed out white.
// No answers draw nothing.
void drawAreaStatisticBar(const GridRenderInstance& instance, int32_t sensitivity, int32_t area, int32_t answers,
                          int32_t timeouts, int32_t above, int32_t below);
// The introduction's demonstration page "Statistic for Sensitivity" (mode 1; the flag is not used).
void drawSensitivityStatisticPage(const GridRenderInstance& instance, const IntroductionPanelBinding& panels,
                                  int32_t mode, uint8_t flag, int32_t frames);

// --- panels and pictures ----------------------------------------------------------------------------
void drawNotesToDoBox(const GridRenderInstance& instance);
void drawAllowedErrorsBox(const GridRenderInstance& instance);
void drawSeparatorLine();
// Unknown kinds and pictures that were never loaded draw nothing.
void drawGridIcon(const GridRenderInstance& instance, int32_t x, int32_t y, int32_t kind);
void drawGridBackdrop(const GridRenderInstance& instance, int32_t x, int32_t y, int32_t kind);
void drawSmallIcon(const GridRenderInstance& instance, int32_t x, int32_t y);
void drawPanelPicture(const GridRenderInstance& instance, int32_t x, int32_t y);
void drawPanelPictureKind(const GridRenderInstance& instance, int32_t x, int32_t y, int32_t kind);
void drawOctaveOptionsPicture(const GridRenderInstance& instance, const IntroductionPanelBinding& panels, int32_t x,
                              int32_t y);

// --- time bars: kind is the question phase 0..5, frames count from the question's start --------------
// The scale with "Pitch" and "Extra Time" and a red line that grows along it.
void drawAnswerTimeBar(int32_t kind, int32_t frames);
// The blue strip with a red block that shrinks as the answer time runs out.
void drawRemainingTimeBar(const GridRenderInstance& instance, int32_t kind, int32_t frames);
// The introduction's question bar: the blue strip with a red bar growing from its left end.
void drawPhaseTimeBar(const GridRenderInstance& instance, int32_t kind, int32_t frames);
