// OpenGL steps shared by the painters.
#include "grid/render/paint_state.h"

#include "grid/render/panel_geometry.h"
#include "shell/media/picture_bounds.h"

void beginTranslucentPaint() {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void endTranslucentPaint() {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void setColour(const Colour& colour) { glColor4f(colour.r, colour.g, colour.b, colour.a); }

// Binds the texture and passes size as both extents from the origin: size 64 gives a 64 by 64 quad
// at the caller's pushed translation.
void drawPictureQuad(GLuint texture, int32_t size, float depth) {
  const float extent = static_cast<float>(size);
  glBindTexture(GL_TEXTURE_2D, texture);
  drawPictureQuadAt(texture, 0.0f, 0.0f, extent, extent, depth);
}

void enablePictureState() {
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
}

// Texels with alpha at or below PictureAlphaCut are discarded until the caller disables
// GL_ALPHA_TEST.
void enableAlphaCut() {
  glAlphaFunc(GL_GREATER, PictureAlphaCut);
  glEnable(GL_ALPHA_TEST);
}
