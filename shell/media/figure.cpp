// The animated figure's frames and the ellipse outline.
#include "shell/media/figure.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

int32_t figureFrameIndex(int32_t frame) {
  const int32_t index = frame % FigureFrameCount;
  return index < 0 ? NoFigureFrame : index;
}

// The quad's corners run counter-clockwise as seen, so they stay front-facing under the back-face
// culling enabled here.
void drawFigureFrame(int32_t frame) {
  glPushMatrix();
  glTranslatef(FigureCentreX, FigureCentreY, 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, FigureAlpha);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  const int32_t index = figureFrameIndex(frame);
  if (index != NoFigureFrame) glBindTexture(GL_TEXTURE_2D, FigureFrameTextures[index]);
  // The colour's alpha 0.4 modulates each texel's alpha: a texel of alpha 0.25 ends at 0.1, which
  // does not pass, so only texels above 0.25 show.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, FigureAlphaThreshold);
  glBegin(GL_QUADS);
  for (const FigureCorner& corner : FigureQuad) {
    glTexCoord2f(corner.s, corner.t);
    glVertex3f(corner.x, corner.y, FigureDepth);
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

EllipseWalk startEllipse(int32_t pointCount) {
  // No point count, no turn: drawEllipse then emits no vertex.
  const double step = pointCount > 0 ? 2 * std::numbers::pi / pointCount : 0.0;
  // The walk starts at direction (1, 0). For 4 points the step is pi/2, so the points fall on +x,
  // +y, -x and -y.
  return {1.0, 0.0, std::cos(step), std::sin(step)};
}

EllipsePoint nextEllipsePoint(EllipseWalk& walk, int32_t centreX, int32_t centreY, double radiusX, double radiusY) {
  const EllipsePoint point = {static_cast<float>(centreX + radiusX * walk.c),
                              static_cast<float>(centreY + radiusY * walk.s)};
  // The new cosine goes into a temporary because the sine's update below still needs the old
  // cosine.
  const double c = walk.c * walk.cosStep - walk.s * walk.sinStep;
  walk.s = walk.c * walk.sinStep + walk.s * walk.cosStep;
  walk.c = c;
  return point;
}

void drawEllipse(int32_t centreX, int32_t centreY, int32_t pointCount, double radiusX, double radiusY,
                 int32_t lineWidth) {
  EllipseWalk walk = startEllipse(pointCount);
  glLineWidth(static_cast<GLfloat>(lineWidth));
  glBegin(GL_LINE_LOOP);
  for (int32_t i = 0; i < pointCount; ++i) {
    const EllipsePoint point = nextEllipsePoint(walk, centreX, centreY, radiusX, radiusY);
    glVertex2f(point.x, point.y);
  }
  glEnd();
  // Resets the width to 1 so that lines drawn afterwards do not keep lineWidth.
  glLineWidth(1.0f);
}
