// The introduction's painter in the window: OpenGL, the toolkit's drawers and the grid painters bound to
// the introduction's instance.
#include <GL/gl.h>

#include "grid/render/grid_painters.h"
#include "grid/render/paint_state.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_media.h"
#include "intro/intro_paint.h"
#include "intro/intro_stops.h"
#include "notation/grand_staff.h"
#include "shell/halt.h"
#include "shell/media/figure.h"
#include "shell/startup.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/widget_drawing.h"

namespace {
// The teacher's quad: 190 x 210 from the figure's lower left corner, the picture's first row on top.
constexpr float TeacherWidth = 190.0f;
constexpr float TeacherHeight = 210.0f;
constexpr float TeacherTint = 0.4f;       // the colour's alpha, which the textures modulate
constexpr float TeacherAlphaCut = 0.1f;   // texels at or below it after modulation are not drawn

// The colour buffer is cleared too: a frame drawn over the last one would leave the moving teacher's trail.
void beginFrame() {
  // Clearing the depth buffer as well lets each frame's depths start afresh; otherwise a shape
  // farther back than one from the last frame would fail the depth test.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // With GL_LEQUAL, a shape at the same depth as one drawn earlier in the frame still passes, so
  // for equal depths the later step wins, as the teacher's mouth layer does over the body when
  // both share a depth.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

void endFrame() { showFrame(); }

void texturingOff() { glDisable(GL_TEXTURE_2D); }
void colour(Colour c) { glColor4f(c.r, c.g, c.b, c.a); }
void lineWidth(float width) { glLineWidth(width); }

// Only LargeAtDepth uses depth; the other kinds ignore it. An unknown kind halts with StepKindStop
// and the kind's numeric value.
void text(IntroTextKind kind, std::string_view line, double x, double y, int32_t depth) {
  switch (kind) {
    case IntroTextKind::Plain:
      drawText(CaptionFont, line, x, y);
      break;
    case IntroTextKind::OnTop:
      drawTextOnTop(CaptionFont, line, x, y);
      break;
    case IntroTextKind::Large:
      drawLargeText(LargeFont, line, x, y);
      break;
    case IntroTextKind::LargeAtDepth:
      drawLargeTextAtDepth(LargeFont, line, depth, x, y);
      break;
    default:
      haltWithStop(static_cast<int32_t>(kind), StepKindStop);
  }
}

// FilledQuad and BlendedQuad map to the same GL_QUADS; they differ only in the translucent bracket
// that shape() puts around the latter. An unknown kind halts with StepKindStop.
GLenum primitiveOf(IntroShapeKind kind) {
  switch (kind) {
    case IntroShapeKind::FilledQuad:
    case IntroShapeKind::BlendedQuad:
      return GL_QUADS;
    case IntroShapeKind::FilledTriangle:
      return GL_TRIANGLES;
    case IntroShapeKind::LineStrip:
      return GL_LINE_STRIP;
    case IntroShapeKind::LineLoop:
      return GL_LINE_LOOP;
    case IntroShapeKind::Lines:
      return GL_LINES;
    default:
      haltWithStop(static_cast<int32_t>(kind), StepKindStop);
  }
}

void shape(IntroShapeKind kind, const IntroPoint* points, int32_t count, float depth) {
  // The translucent bracket wraps glBegin/glEnd rather than sitting inside it, since OpenGL allows
  // only vertex-related calls between the two. Every point shares the one depth, and a count of
  // zero gives an empty primitive.
  const bool blended = kind == IntroShapeKind::BlendedQuad;
  if (blended) beginTranslucentPaint();
  glBegin(primitiveOf(kind));
  for (int32_t i = 0; i < count; ++i) glVertex3f(points[i].x, points[i].y, depth);
  glEnd();
  if (blended) endTranslucentPaint();
}

void teacherQuad(const TeacherLayer& layer) {
  // A layer whose set is None draws nothing, so the teacher can show a body without a mouth, or
  // neither layer.
  if (layer.set == TeacherSet::None) return;
  glBindTexture(GL_TEXTURE_2D, teacherTexture(layer.set, layer.slot));
  // The test runs on alpha after the 0.4 tint modulates it. A texel of alpha 0.25 becomes 0.1 and
  // is dropped, while one of 0.3 becomes 0.12 and is drawn, so only texels above 0.25 show.
  glAlphaFunc(GL_GREATER, TeacherAlphaCut);
  glEnable(GL_ALPHA_TEST);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, layer.depth);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(TeacherWidth, 0.0f, layer.depth);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(TeacherWidth, TeacherHeight, layer.depth);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(0.0f, TeacherHeight, layer.depth);
  glEnd();
}

// The figure's bracket: moved to (x, y), white at alpha 0.4, textured, back faces culled; face culling
// and the alpha test stay on afterwards.
void teacher(int32_t x, int32_t y, const TeacherLayers& layers) {
  // The push and pop keep the translation to the teacher's two quads. The body is drawn before the
  // mouth, so at equal depth the mouth covers it.
  glPushMatrix();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, TeacherTint);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  teacherQuad(layers.body);
  teacherQuad(layers.mouth);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

// Every grid wrapper below forwards to the grid painters with this instance, and statisticPage and
// octaveOptionsPicture also pass IntroductionPanels, so the painter table's entries need neither
// argument.
const GridRenderInstance& R = IntroductionGridRender;
void gridArea(int32_t a, int32_t s, int32_t f, int32_t o, int32_t w) { drawGridArea(R, a, s, f, o, w); }
void distancePoint(int32_t p, int32_t f, int32_t o, int32_t i, int32_t w) { drawDistancePoint(R, p, f, o, i, w); }
void distanceBarScale() { drawDistanceBarScale(R); }
void areaStatisticBar(int32_t s, int32_t a, int32_t n, int32_t t, int32_t above, int32_t below) {
  drawAreaStatisticBar(R, s, a, n, t, above, below);
}
void statisticPage(int32_t mode, uint8_t flag, int32_t frames) {
  drawSensitivityStatisticPage(R, IntroductionPanels, mode, flag, frames);
}
void gridBackdrop(int32_t x, int32_t y, int32_t kind) { drawGridBackdrop(R, x, y, kind); }
void gridIcon(int32_t x, int32_t y, int32_t kind) { drawGridIcon(R, x, y, kind); }
void smallIcon(int32_t x, int32_t y) { drawSmallIcon(R, x, y); }
void panelPicture(int32_t x, int32_t y) { drawPanelPicture(R, x, y); }
void panelPictureKind(int32_t x, int32_t y, int32_t kind) { drawPanelPictureKind(R, x, y, kind); }
void octaveOptionsPicture(int32_t x, int32_t y) { drawOctaveOptionsPicture(R, IntroductionPanels, x, y); }
void notesToDoBox() { drawNotesToDoBox(R); }
void allowedErrorsBox() { drawAllowedErrorsBox(R); }
void phaseTimeBar(int32_t kind, int32_t frames) { drawPhaseTimeBar(R, kind, frames); }
}  // namespace

// Aggregate initialisation is positional, so these entries must stay in the order of
// IntroPainter's members. Local wrappers and the toolkit's drawers sit side by side where their
// signatures already fit.
constinit const IntroPainter WindowPainter = {
    beginFrame, endFrame, texturingOff, colour, lineWidth, text, shape, drawEllipse, drawArrowAtDepth,
    drawWidget, drawChoiceList, drawAlertBoxNarrow, drawAlertBox, drawAlertBoxSized, drawFigureFrame,
    drawSeparatorLine,
    teacher,
    gridArea, distancePoint, distanceBarScale, areaStatisticBar, statisticPage, gridBackdrop, gridIcon, smallIcon,
    panelPicture, panelPictureKind, octaveOptionsPicture, notesToDoBox, allowedErrorsBox, phaseTimeBar,
    drawAnswerTimeBar, drawTimeoutOverlay,
};
