// The drawing primitives of the song sheet's layers.
#include <iterator>

#include "notation/song_model.h"
#include "shell/media/picture_sets.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"

namespace {
constexpr SheetColour PictureColour = {1.0f, 1.0f, 1.0f, 0.4f};
constexpr float AlphaCut = 0.1f;

GLuint textureOf(const GLuint* table, int32_t count, int32_t picture) {
  // An index outside 0 .. count - 1 yields texture 0, which the quad and picture calls treat as
  // nothing to draw.
  return picture >= 0 && picture < count ? table[picture] : 0;
}
}  // namespace

void setSheetColour(const SheetColour& colour) { glColor4f(colour.r, colour.g, colour.b, colour.a); }

SheetAxis currentSheetAxis() { return {SheetView.spacedStart, SheetScrollSpeed, StaffNoteStartX}; }

GLuint notationTexture(int32_t picture) { return textureOf(NotationTextures, NotationTextureCount, picture); }
GLuint singerTexture(int32_t picture) { return textureOf(SingerTextures, SingerTextureCount, picture); }

// Pair this with endSheetPictures. Culling is on, so a quad shows only while its vertex order
// makes it front-facing, and texels of alpha 0.1 or less are dropped.
void beginSheetPictures() {
  setSheetColour(PictureColour);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, AlphaCut);
}

// The picture's first row lies at the top: texture (0, 1) at the lower left.
void sheetPictureQuad(GLuint texture, double x, double y, double width, double height, float z) {
  // A zero texture returns here without touching the state set by beginSheetPictures.
  if (texture == 0) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3d(x, y, z);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3d(x + width, y, z);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3d(x + width, y + height, z);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3d(x, y + height, z);
  glEnd();
}

void endSheetPictures(int32_t end) {
  // KeepCullingAndAlphaTest leaves culling and the alpha test on; texturing is switched off in
  // every case.
  if (end != KeepCullingAndAlphaTest) {
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
  }
  glDisable(GL_TEXTURE_2D);
}

void drawSheetPicture(GLuint texture, double x, double y, double width, double height, float z) {
  // Zero is checked first, so a missing picture changes no GL state at all.
  if (texture == 0) return;
  beginSheetPictures();
  sheetPictureQuad(texture, x, y, width, height, z);
  endSheetPictures(PicturesOff);
}
