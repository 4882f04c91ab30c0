// The painter that draws nothing, the painter in use, and the drawers' shorthands.
#include "intro/intro_paint.h"

namespace {
// Each empty function matches the signature of one or more IntroPainter slots, so one function can
// fill several slots: noBox fills both alert boxes, and noFive fills gridArea and distancePoint.
void none() {}
void noColour(Colour) {}
void noWidth(float) {}
void noText(IntroTextKind, std::string_view, double, double, int32_t) {}
void noShape(IntroShapeKind, const IntroPoint*, int32_t, float) {}
void noEllipse(int32_t, int32_t, int32_t, double, double, int32_t) {}
void noArrow(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void noWidget(Widget&) {}
void noBox(int32_t, std::string_view) {}
void noSizedBox(int32_t, std::string_view, int32_t) {}
void noFrame(int32_t) {}
void noTeacher(int32_t, int32_t, const TeacherLayers&) {}
void noFive(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void noSix(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void noPage(int32_t, uint8_t, int32_t) {}
void noThree(int32_t, int32_t, int32_t) {}
void noTwo(int32_t, int32_t) {}
}  // namespace

// The entries follow the order in which IntroPainter declares its 33 members, and constinit makes
// this painter constant-initialised.
constinit const IntroPainter SilentPainter = {
    none, none, none, noColour, noWidth, noText, noShape, noEllipse, noArrow,
    noWidget, none, noBox, noBox, noSizedBox, noFrame, none,
    noTeacher,
    noFive, noFive, none, noSix, noPage, noThree, noThree, noTwo,
    noTwo, noThree, noTwo, none, none, noTwo,
    noTwo, none,
};

// Every drawer reaches the screen through this pointer, so setting it to SilentPainter keeps the
// logic running while nothing is drawn.
const IntroPainter* IntroPaint = &WindowPainter;

void paintQuad(float x0, float y0, float x1, float y1, float depth) {
  // The corners go around the rectangle: (0,0) to (2,1) gives (0,0), (2,0), (2,1), (0,1).
  const IntroPoint corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  IntroPaint->shape(IntroShapeKind::FilledQuad, corners, 4, depth);
}

void paintRectangleLoop(float x0, float y0, float x1, float y1, float depth) {
  const IntroPoint corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  IntroPaint->shape(IntroShapeKind::LineLoop, corners, 4, depth);
}

void paintText(Colour colour, IntroTextKind kind, std::string_view text, double x, double y) {
  // The colour is set first because text draws in the current colour, and the text depth is 0.
  IntroPaint->colour(colour);
  IntroPaint->text(kind, text, x, y, 0);
}
