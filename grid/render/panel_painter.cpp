// The small panels of the test screens: counter boxes, pictures with their octave bands, time bars.
#include <GL/gl.h>

#include <string>

#include "grid/render/grid_painters.h"
#include "grid/render/paint_state.h"
#include "grid/render/panel_geometry.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/toolkit_state.h"

namespace {

constexpr int32_t PanelFont = CaptionFont;  // the font every screen sets for its texts

void drawCounterBox(const CounterBox& box, int32_t count) {
  setColour(CounterTeal);
  glBegin(GL_LINE_STRIP);
  glVertex3f(static_cast<float>(box.x0), static_cast<float>(CounterBoxTop), AreaPaintDepth);
  glVertex3f(static_cast<float>(box.x1), static_cast<float>(CounterBoxTop), AreaPaintDepth);
  glVertex3f(static_cast<float>(box.x1), static_cast<float>(CounterBoxBottom), AreaPaintDepth);
  glVertex3f(static_cast<float>(box.x0), static_cast<float>(CounterBoxBottom), AreaPaintDepth);
  glVertex3f(static_cast<float>(box.x0), static_cast<float>(CounterBoxTop), AreaPaintDepth);
  glEnd();
  drawText(PanelFont, box.caption, box.captionX, box.captionY);
  drawLargeText(PanelFont, std::to_string(count), box.countX, box.countY);
}

// All bands share one GL_QUADS batch, each wound counter-clockwise with y up so back-face culling
// keeps it; a count of 0 emits an empty batch and draws nothing.
void bandQuads(const BandList& list) {
  setColour(DarkBand);
  glBegin(GL_QUADS);
  for (int32_t i = 0; i < list.count; ++i) {
    const PixelBox& band = list.bands[i];
    glVertex3f(static_cast<float>(band.x0), static_cast<float>(band.y0), DarkBandDepth);
    glVertex3f(static_cast<float>(band.x1), static_cast<float>(band.y0), DarkBandDepth);
    glVertex3f(static_cast<float>(band.x1), static_cast<float>(band.y1), DarkBandDepth);
    glVertex3f(static_cast<float>(band.x0), static_cast<float>(band.y1), DarkBandDepth);
  }
  glEnd();
}

void enablePictureBlending() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Pushes the current matrix; each caller ends with glPopMatrix, and the zero-texture returns
// happen before this call so the stack stays balanced.
void moveTo(int32_t x, int32_t y) {
  glPushMatrix();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

// A large picture with dark bands over the rows left out, blended; texturing off before the bands.
void drawBandedPicture(GLuint texture, const PictureLayout& layout, int32_t x, int32_t y, const BandList& bands) {
  // Texturing goes off before the bands so they are flat colour over the picture; the alpha test
  // stays on, but their 0.4 alpha exceeds the 0.1 cut so they are kept.
  moveTo(x, y);
  setColour(OpaqueWhite);
  enablePictureState();
  enablePictureBlending();
  enableAlphaCut();
  drawPictureQuad(texture, layout.size, layout.depth);
  glDisable(GL_TEXTURE_2D);
  bandQuads(bands);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glPopMatrix();
}

// The panel pictures draw translucent in the caller's blending and leave the alpha test on.
void drawPanel(GLuint texture, const PictureLayout& layout, int32_t x, int32_t y) {
  moveTo(x, y);
  setColour(PanelPictureTint);
  enablePictureState();
  enableAlphaCut();
  drawPictureQuad(texture, layout.size, layout.depth);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

void timeQuad(float left, float bottom, float right, float top, float depth) {
  glBegin(GL_QUADS);
  glVertex3f(left, bottom, depth);
  glVertex3f(right, bottom, depth);
  glVertex3f(right, top, depth);
  glVertex3f(left, top, depth);
  glEnd();
}

// The blue strip spans x 70..430 and y 8..25 at depth -12, the 0.5 s and 6.5 s marks, whatever the
// phase or length.
void drawTimeStrip() {
  setColour(TimeStripBlue);
  timeQuad(TimeStripLeft, TimeStripBottom, TimeStripRight, TimeStripTop, TimeStripDepth);
}

// Any nonzero value behind the instance's flag pointer counts as a time-out, read afresh on each
// call.
bool timedOut(const GridRenderInstance& instance) { return *instance.timeoutFlag != 0; }

}  // namespace

// The counters are read through the grid's pointers at each paint, so the box shows their current
// value.
void drawNotesToDoBox(const GridRenderInstance& instance) { drawCounterBox(NotesToDoBox, *instance.grid->questionsLeft); }

void drawAllowedErrorsBox(const GridRenderInstance& instance) {
  drawCounterBox(AllowedErrorsBox, *instance.grid->allowedErrors);
}

void drawSeparatorLine() {
  setColour(SeparatorMagenta);
  glBegin(GL_LINES);
  glVertex3f(static_cast<float>(SeparatorLine.x0), static_cast<float>(SeparatorLine.y0), SeparatorDepth);
  glVertex3f(static_cast<float>(SeparatorLine.x1), static_cast<float>(SeparatorLine.y1), SeparatorDepth);
  glEnd();
}

// The depth comes from the grid's gridIconDepth rather than the layout; blending, the alpha test
// and texturing go off afterwards, while culling stays on.
void drawGridIcon(const GridRenderInstance& instance, int32_t x, int32_t y, int32_t kind) {
  const GLuint texture = gridIconTexture(*instance.pictures, kind);
  if (texture == 0) return;
  moveTo(x, y);
  setColour(OpaqueWhite);
  enablePictureState();
  enablePictureBlending();
  enableAlphaCut();
  drawPictureQuad(texture, GridIconLayout.size, static_cast<float>(instance.grid->gridIconDepth));
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

// The band list is rebuilt from the current octave mask on each call; rows for which
// octaveRowSelected holds get no band and stay undarkened.
void drawGridBackdrop(const GridRenderInstance& instance, int32_t x, int32_t y, int32_t kind) {
  const GLuint texture = backdropTexture(*instance.pictures, kind);
  if (texture == 0) return;
  drawBandedPicture(texture, BackdropLayout, x, y, backdropBands(*instance.octaveMask));
}

void drawOctaveOptionsPicture(const GridRenderInstance& instance, const IntroductionPanelBinding& panels, int32_t x,
                              int32_t y) {
  const GLuint texture = instance.pictures->testPictures[OctaveOptionsPicture];
  if (texture == 0) return;
  drawBandedPicture(texture, OptionsPictureLayout, x, y, optionsPictureBands(panels.octaveToggles));
}

void drawSmallIcon(const GridRenderInstance& instance, int32_t x, int32_t y) {
  const GLuint texture = instance.pictures->testPictures[SmallIconPicture];
  if (texture == 0) return;
  moveTo(x, y);
  setColour(OpaqueWhite);
  enablePictureState();
  enableAlphaCut();
  drawPictureQuad(texture, SmallIconLayout.size, SmallIconLayout.depth);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

// This uses slot 0 of panelPictures, which drawPanelPictureKind never reaches because its kinds
// start at 1.
void drawPanelPicture(const GridRenderInstance& instance, int32_t x, int32_t y) {
  const GLuint texture = instance.pictures->panelPictures[0];
  if (texture == 0) return;
  drawPanel(texture, PanelPictureLayout, x, y);
}

void drawPanelPictureKind(const GridRenderInstance& instance, int32_t x, int32_t y, int32_t kind) {
  const GLuint texture = panelPictureKindTexture(*instance.pictures, kind);
  if (texture == 0) return;
  drawPanel(texture, PanelPictureKindLayout, x, y);
}

// Labels, axis and ticks draw for every kind; only the red line depends on the length. Tone frames
// covering 2500 ms give 150, ending the line at x 190, the 2.5 s tick; time-out and feedback give
// 390, ending at 430.
void drawAnswerTimeBar(int32_t kind, int32_t frames) {
  const double length = answerTimeBarLength(kind, frames);
  setColour(PitchLabelGreen);
  drawText(PanelFont, "Pitch", PitchLabelX, LabelsY);
  setColour(ExtraTimeLabelMauve);
  drawText(PanelFont, "Extra Time", ExtraTimeLabelX, LabelsY);
  setColour(AnswerScaleGrey);
  glLineWidth(PlainLineWidth);
  glBegin(GL_LINES);
  glVertex3f(static_cast<float>(TimeBarOrigin), AnswerAxisY, AnswerScaleNearDepth);
  glVertex3f(static_cast<float>(TimeStripRight), AnswerAxisY, AnswerScaleFarDepth);
  for (int32_t x : AnswerTickX) {
    glVertex3f(static_cast<float>(x), AnswerTickBottom, AnswerScaleNearDepth);
    glVertex3f(static_cast<float>(x), AnswerTickTop, AnswerScaleFarDepth);
  }
  glEnd();
  // A zero length returns here with the line width already at PlainLineWidth, so both exits leave
  // the same width.
  if (length == 0.0) return;
  glLineWidth(AnswerLineWidth);
  setColour(AnswerLineRed);
  glBegin(GL_LINES);
  glVertex3f(static_cast<float>(TimeBarOrigin), AnswerAxisY, AnswerLineDepth);
  glVertex3f(static_cast<float>(TimeBarOrigin + length), AnswerAxisY, AnswerLineDepth);
  glEnd();
  glLineWidth(PlainLineWidth);
}

// The red block spans x 40 + length to 430, so it shrinks as time passes: length 150 gives
// 190..430, and a time-out's 390 leaves it zero width.
void drawRemainingTimeBar(const GridRenderInstance& instance, int32_t kind, int32_t frames) {
  const double length = questionTimeBarLength(kind, frames, timedOut(instance));
  drawTimeStrip();
  if (length == 0.0) return;
  setColour(TimeBlockRed);
  timeQuad(static_cast<float>(TimeBarOrigin + length), TimeBlockBottom, TimeStripRight, TimeBlockTop, TimeBlockDepth);
}

// The red bar starts at 70 and ends at 40 + length, so length 150 gives 70..190; before the tone
// and in phase 6 the length is 0 and only the strip shows.
void drawPhaseTimeBar(const GridRenderInstance& instance, int32_t kind, int32_t frames) {
  const double length = questionTimeBarLength(kind, frames, timedOut(instance));
  drawTimeStrip();
  if (length == 0.0) return;
  setColour(TimeBlockRed);
  timeQuad(TimeStripLeft, TimeBlockBottom, static_cast<float>(TimeBarOrigin + length), TimeBlockTop, TimeBlockDepth);
}
