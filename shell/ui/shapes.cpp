// Shape lists and their drawing.
#include "shell/ui/shapes.h"

#include <GL/gl.h>

#include "shell/halt.h"
#include "shell/media/picture_bounds.h"
#include "shell/ui/toolkit_state.h"

void addShape(ShapeList& list, int32_t kind, Colour colour, float z, std::initializer_list<ShapePoint> points) {
  // A full list halts with its count. More than ShapePointCapacity points also halts, before any
  // slot is written.
  if (list.count >= ShapeListCapacity) haltWithStop(list.count, StopShapeList);
  if (points.size() > ShapePointCapacity) haltWithStop(static_cast<int32_t>(points.size()), StopShapeList);
  Shape& shape = list.shapes[list.count];
  shape.kind = kind;
  shape.colour = colour;
  shape.z = z;
  // pointCount is reset because the slot may hold an earlier shape's points.
  shape.pointCount = 0;
  for (const ShapePoint& point : points) shape.points[shape.pointCount++] = point;
  ++list.count;
}

void addRectangleFrame(ShapeList& list, Colour colour, float z, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Five points, the last repeating the first, close the strip into a loop.
  addShape(list, ShapeLineStrip, colour, z, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

static GLenum primitiveOf(int32_t kind) {
  switch (kind) {
    case ShapeFilledQuad:
    case ShapeTexturedQuad:
      return GL_QUADS;
    case ShapeFilledTriangle:
      return GL_TRIANGLES;
    case ShapeLineStrip:
      return GL_LINE_STRIP;
    case ShapeLines:
      return GL_LINES;
    default:
      // An unknown shape kind halts with the kind as the value.
      haltWithStop(kind, StopShapeList);
  }
}

// Texture coordinates of a textured quad's corners, in the order they are given.
static constexpr float QuadTextureS[4] = {0.0f, 1.0f, 1.0f, 0.0f};
// With corners given lower left, lower right, upper right, upper left, s runs 0,1,1,0 and t is 1
// at the two lower corners and 0 at the upper ones.
static constexpr float QuadTextureT[4] = {1.0f, 1.0f, 0.0f, 0.0f};

namespace {
// A textured quad whose corners run from the lower left counter-clockwise, as the toolkit adds them.
bool isUprightRectangle(const Shape& shape) {
  const ShapePoint* p = shape.points;
  // The test requires a horizontal bottom, a vertical right side, a horizontal top, a vertical
  // left side, and positive width and height. Any other textured quad falls back to the plain
  // vertex path.
  return shape.pointCount == 4 && p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x &&
         p[0].x < p[1].x && p[0].y < p[3].y;
}

// The picture of the bound texture over the rectangle, cut to its opaque texels under the alpha test.
void renderPictureRectangle(const Shape& shape) {
  GLint texture = 0;
  // The texture used is whatever is bound now, as drawLayout binds it just before rendering its
  // picture.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  const ShapePoint* p = shape.points;
  // p[0] is the lower left and p[2] the upper right corner of the rectangle the test accepted.
  drawPictureQuadAt(static_cast<GLuint>(texture), static_cast<float>(p[0].x), static_cast<float>(p[0].y),
                    static_cast<float>(p[2].x), static_cast<float>(p[2].y), shape.z);
}
}  // namespace

void renderShapes(const ShapeList& list) {
  for (int32_t i = 0; i < list.count; ++i) {
    const Shape& shape = list.shapes[i];
    const bool textured = shape.kind == ShapeTexturedQuad;
    if (textured) {
      // Texturing is switched for each shape, so a textured quad in a list does not texture the
      // shapes after it.
      glEnable(GL_TEXTURE_2D);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    glColor4f(shape.colour.r, shape.colour.g, shape.colour.b, shape.colour.a);
    if (textured && isUprightRectangle(shape)) {
      renderPictureRectangle(shape);
      continue;
    }
    glBegin(primitiveOf(shape.kind));
    for (int32_t p = 0; p < shape.pointCount; ++p) {
      // Texture coordinates cycle every four points, so a textured shape with more points repeats
      // the quad corners.
      if (textured) glTexCoord2f(QuadTextureS[p % 4], QuadTextureT[p % 4]);
      glVertex3f(static_cast<float>(shape.points[p].x), static_cast<float>(shape.points[p].y), shape.z);
    }
    glEnd();
  }
  // Texturing is left off after every list, whatever its last shape was.
  glDisable(GL_TEXTURE_2D);
}
