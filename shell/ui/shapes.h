// Flat shapes of the toolkit's drawing: the pure routines build lists of them, one GL routine draws them.
#pragma once

#include <cstdint>
#include <initializer_list>

// RGBA in single precision.
struct Colour {
  float r, g, b, a;
};

inline constexpr float Translucent = 0.4f;  // the toolkit's translucency

// The named colours of the toolkit.
inline constexpr Colour FrameGrey = {0.1f, 0.1f, 0.1f, Translucent};
inline constexpr Colour FocusRed = {1.0f, 0.0f, 0.0f, Translucent};
inline constexpr Colour FieldBlue = {0.6f, 0.6f, 0.9f, Translucent};
inline constexpr Colour KnobBlue = {0.5f, 0.5f, 1.0f, Translucent};
inline constexpr Colour KnobBlack = {0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Colour SliderGrey = {0.3f, 0.3f, 0.3f, Translucent};
inline constexpr Colour OpaqueWhite = {1.0f, 1.0f, 1.0f, 1.0f};

// Depths of the orthographic projection; a greater z lies in front.
inline constexpr float DepthBehindBoxes = -12.0f;
inline constexpr float DepthBehindTexts = -11.0f;
inline constexpr float DepthWidgetQuads = -6.0f;
inline constexpr float DepthDecorations = -5.0f;  // also the ordinary texts
inline constexpr float DepthListBackdrop = -4.0f;
inline constexpr float DepthListRows = -3.0f;
inline constexpr float DepthOnTop = -2.0f;        // the rows' decorations, texts on top, the text cursor

enum ShapeKind : int32_t {
  ShapeFilledQuad = 0,      // four corners
  ShapeFilledTriangle = 1,  // three corners
  ShapeLineStrip = 2,       // connected points
  ShapeLines = 3,           // separate segments, two points each
  ShapeTexturedQuad = 4,    // four corners with texture coordinates (0,1) (1,1) (1,0) (0,0): the first row on top
};

struct ShapePoint {
  int32_t x, y;
};

inline constexpr int32_t ShapePointCapacity = 10;  // the framed toggle's strip is the longest
inline constexpr int32_t ShapeListCapacity = 8;

struct Shape {
  int32_t kind;  // a ShapeKind
  Colour colour;
  float z;
  int32_t pointCount;
  ShapePoint points[ShapePointCapacity];
};

// Shapes in drawing order.
struct ShapeList {
  int32_t count;
  Shape shapes[ShapeListCapacity];
};

// Adds a shape; more than the capacity of shapes or points halts with StopShapeList.
void addShape(ShapeList& list, int32_t kind, Colour colour, float z, std::initializer_list<ShapePoint> points);
// The closed strip through a rectangle's four corners.
void addRectangleFrame(ShapeList& list, Colour colour, float z, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Draws the shapes in order with the current texture binding; texturing is switched off for the
// plain shapes and on for the textured quads, and left off at the end.
void renderShapes(const ShapeList& list);
