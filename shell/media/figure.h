// The small animated figure of most screens, and the ellipse outline of the introduction.
#pragma once

#include <cstdint>

#include "shell/media/picture_sets.h"

// Where the figure stands: its picture's centre in window pixels, its half extents and depth.
inline constexpr float FigureCentreX = 175.0f;
inline constexpr float FigureCentreY = 150.0f;
inline constexpr float FigureHalfWidth = 115.0f;
inline constexpr float FigureHalfHeight = 50.0f;
inline constexpr float FigureDepth = -6.0f;
inline constexpr float FigureAlpha = 0.4f;           // the colour's alpha, which the texture modulates
inline constexpr float FigureAlphaThreshold = 0.1f;  // texels at or below it after modulation are not drawn

// One corner of the figure's quad, relative to its centre, with its texture coordinates.
struct FigureCorner {
  float x, y, s, t;
};
// Counter-clockwise from the lower left; t = 0 (the picture's first row) is the top edge.
inline constexpr FigureCorner FigureQuad[] = {
    {-FigureHalfWidth, -FigureHalfHeight, 0.0f, 1.0f},  // lower left
    {FigureHalfWidth, -FigureHalfHeight, 1.0f, 1.0f},   // lower right
    {FigureHalfWidth, FigureHalfHeight, 1.0f, 0.0f},    // upper right
    {-FigureHalfWidth, FigureHalfHeight, 0.0f, 0.0f},   // upper left
};
inline constexpr int32_t NoFigureFrame = -1;

// Pure: the FigureFrameTextures entry of a frame number (modulo 38 with the dividend's sign);
// NoFigureFrame for a negative remainder, which leaves the texture bound before.
int32_t figureFrameIndex(int32_t frame);

// Draws one frame of the figure; leaves the alpha test (> 0.1) and back-face culling enabled.
void drawFigureFrame(int32_t frame);

// Walks the points of an ellipse: the first on the positive x axis, counter-clockwise, each step a
// rotation of the previous direction by 2 pi / the point count.
struct EllipseWalk {
  double c, s;              // direction of the next point
  double cosStep, sinStep;  // rotation by one step
};
struct EllipsePoint {
  float x, y;
};
EllipseWalk startEllipse(int32_t pointCount);
// The next point of walk around (centreX, centreY), after which walk turns by one step.
EllipsePoint nextEllipsePoint(EllipseWalk& walk, int32_t centreX, int32_t centreY, double radiusX, double radiusY);

// Draws the closed outline with pointCount points in the current colour; no vertex for a count of 0 or less.
void drawEllipse(int32_t centreX, int32_t centreY, int32_t pointCount, double radiusX, double radiusY,
                 int32_t lineWidth);
