// Widget drawing's geometry: the shapes of each kind and state, the choice-list rows, the knob marker.
#include <vector>

#include "shell/ui/widget_drawing.h"
#include "shell/ui/widgets.h"
#include "toolkit_fixture.h"

namespace {
// One shape that widgetShapes or choiceItemShapes should return: its kind, colour and depth, and
// its points in drawing order.
struct ExpectedShape {
  int32_t kind;
  Colour colour;
  float z;
  std::vector<ShapePoint> points;
};

// Compares all four channels exactly, alpha included, with no tolerance, so an expected colour
// must use the very same float literal as the drawing code (hence 0.53333336f in Green).
bool sameColour(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Checks the list shape by shape and in order. The count is asserted first so the loop never
// indexes past the expected vector, and SCOPED_TRACE tags every failure with the index of the
// shape.
void expectShapes(const ShapeList& list, const std::vector<ExpectedShape>& expected) {
  ASSERT_EQ(list.count, static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < list.count; ++i) {
    SCOPED_TRACE(i);
    const Shape& s = list.shapes[i];
    const ExpectedShape& e = expected[i];
    EXPECT_EQ(s.kind, e.kind);
    EXPECT_TRUE(sameColour(s.colour, e.colour)) << s.colour.r << " " << s.colour.g << " " << s.colour.b << " " << s.colour.a;
    EXPECT_EQ(s.z, e.z);
    // The point counts must agree before the points are read, because a shorter expected vector
    // would otherwise be read out of range.
    ASSERT_EQ(s.pointCount, static_cast<int32_t>(e.points.size()));
    for (int32_t p = 0; p < s.pointCount; ++p) {
      EXPECT_EQ(s.points[p].x, e.points[p].x) << "point " << p;
      EXPECT_EQ(s.points[p].y, e.points[p].y) << "point " << p;
    }
  }
}

// The state quads share alpha 0.4 and differ only in their green and blue channels, so a wrong
// state shows up in those channels.
constexpr Colour Normal = {0.6f, 0.8f, 0.5f, 0.4f};
constexpr Colour Over = {0.6f, 0.8f, 0.9f, 0.4f};
constexpr Colour Pressed = {0.6f, 0.8f, 0.3f, 0.4f};
constexpr Colour Edited = {0.6f, 0.6f, 0.9f, 0.4f};
constexpr Colour Yellow = {1.0f, 1.0f, 0.0f, 0.4f};
constexpr Colour Green = {0.0f, 0.53333336f, 0.0f, 0.8f};

// The rectangle 100..160 x 200..220 of every test widget.
const ExpectedShape quadAt(Colour c, float z) { return {ShapeFilledQuad, c, z, {{100, 200}, {160, 200}, {160, 220}, {100, 220}}}; }
// Lies 2 pixels inside the left and bottom edges but 3 inside the right and top: 100+2=102,
// 160-3=157, 200+2=202, 220-2=218. The fifth point repeats the first to close the strip.
const ExpectedShape insetFrame(Colour c, float z) {
  return {ShapeLineStrip, c, z, {{102, 202}, {157, 202}, {157, 218}, {102, 218}, {102, 202}}};
}
// Traces the widget's own edges in FrameGrey at depth -5, whatever the depth of its quad.
const ExpectedShape fullFrame() {
  return {ShapeLineStrip, FrameGrey, -5.0f, {{100, 200}, {160, 200}, {160, 220}, {100, 220}, {100, 200}}};
}

// All tests in this class build on ToolkitTest, so every global the drawing reads (PressedWidget,
// for one) starts from the same value.
class DrawingTest : public ToolkitTest {
 protected:
  // Every widget spans 100..160 x 200..220 and has the pointer at (130,210). The relative offsets
  // place the slider's grey line at 100+25=125 when it runs along x and at 200+6=206 when it runs
  // along y.
  Widget make(int32_t kind, int32_t state = StateNormal, int32_t value = 0) {
    Widget w = {};
    createWidget(0, w, kind, 100, 160, 200, 220, state, value, "", nullptr);
    w.pointerX = 130;
    w.pointerY = 210;
    w.relativeX = 25;
    w.relativeY = 6;
    return w;
  }
};

// Only states 1, 2 and 8 have a colour of their own. Every other value, including the out-of-range
// 99, falls back to Normal.
TEST_F(DrawingTest, StateColours) {
  struct Case { int32_t state; Colour colour; };
  const Case cases[] = {{0, Normal}, {1, Over}, {2, Pressed}, {4, Normal}, {5, Normal}, {7, Normal}, {8, Edited}, {99, Normal}};
  for (const Case& c : cases) EXPECT_TRUE(sameColour(stateColour(c.state), c.colour)) << c.state;
}

// Focus changes only the colour of the inset frame; the quad and its depth stay the same.
TEST_F(DrawingTest, PushButtonFrameIsRedOnlyWithFocus) {
  Widget w = make(KindPushButton, StatePointerOver);
  expectShapes(widgetShapes(w), {quadAt(Over, -6), insetFrame(FrameGrey, -5)});
  w.focus = 1;
  expectShapes(widgetShapes(w), {quadAt(Over, -6), insetFrame(FocusRed, -5)});
}

// At value 0 the two diagonals are drawn as line pairs. Any other value (3 here) draws two upright
// bars at the inset x positions 102 and 157.
TEST_F(DrawingTest, ToggleBoxShowsACrossAtZeroAndBarsOtherwise) {
  Widget w = make(KindToggleBox, StateNormal, 0);
  expectShapes(widgetShapes(w), {quadAt(Normal, -6), {ShapeLines, FrameGrey, -5, {{100, 200}, {160, 220}, {160, 200}, {100, 220}}}});
  w.value = 3;
  expectShapes(widgetShapes(w), {quadAt(Normal, -6), {ShapeLines, FrameGrey, -5, {{102, 200}, {102, 220}, {157, 200}, {157, 220}}}});
}

// Without a press there is no knob, only the grey line, which reaches 3 pixels past the widget
// (197..223). Pressed and released knobs sit at the pointer x 130 and run from 20 below to 40
// above the widget (180..260); they are blue while pressed and black once released.
TEST_F(DrawingTest, SliderKnobByStateAndItsGreyLineAtTheRelativePosition) {
  const ExpectedShape grey = {ShapeLines, SliderGrey, -5, {{125, 197}, {125, 223}}};
  expectShapes(widgetShapes(make(KindSliderAlongX, StateNormal)), {quadAt(Normal, -6), grey});
  expectShapes(widgetShapes(make(KindSliderAlongX, StateLeftPressed)),
               {quadAt(Pressed, -6), {ShapeLines, KnobBlue, -5, {{130, 180}, {130, 260}}}, grey});
  expectShapes(widgetShapes(make(KindSliderAlongX, StateLeftReleased)),
               {quadAt(Normal, -6), {ShapeLines, KnobBlack, -5, {{130, 180}, {130, 260}}}, grey});
  // The upright slider's released knob lies behind, and reaches out on both sides.
  const ExpectedShape across = {ShapeLines, SliderGrey, -5, {{97, 206}, {163, 206}}};
  // Here the knob follows the pointer y 210 and the grey line crosses at y 206 from x 97 to 163.
  expectShapes(widgetShapes(make(KindSliderAlongY, StateLeftPressed)),
               {quadAt(Pressed, -6), {ShapeLines, KnobBlue, -5, {{80, 210}, {120, 210}}}, across});
  expectShapes(widgetShapes(make(KindSliderAlongY, StateLeftReleased)),
               {quadAt(Normal, -6), {ShapeLines, KnobBlack, -6, {{80, 210}, {180, 210}}}, across});
}

// The fill and the line use relativeX (100+25=125) until w.self is the PressedWidget. From then on
// they follow the pointer x 130 and a blue knob is added. The fill colour has alpha 0.
TEST_F(DrawingTest, ProgressBarFollowsThePointerOnlyWhileItIsThePressedWidget) {
  Widget w = make(KindProgressBar, StateLeftPressed);
  const Colour fill = {1.0f, 0.4f, 0.4f, 0.0f};
  expectShapes(widgetShapes(w), {quadAt(Pressed, -6), {ShapeLines, SliderGrey, -5, {{125, 200}, {125, 220}}},
                                 {ShapeFilledQuad, fill, -5, {{100, 202}, {125, 202}, {125, 218}, {100, 218}}}});
  // The drawing compares PressedWidget with w.self, not with the address of this copy.
  PressedWidget = w.self;
  expectShapes(widgetShapes(w), {quadAt(Pressed, -6), {ShapeLines, KnobBlue, -5, {{130, 180}, {130, 260}}},
                                 {ShapeLines, SliderGrey, -5, {{130, 200}, {130, 220}}},
                                 {ShapeFilledQuad, fill, -5, {{100, 202}, {130, 202}, {130, 218}, {100, 218}}}});
}

// The menu triangle sits in the widget's right end. The password field draws its four edges as
// separate line pairs, in FieldBlue, or in FocusRed once it has focus. A plain box is its quad
// alone.
TEST_F(DrawingTest, MenuButtonFieldsAndBoxes) {
  expectShapes(widgetShapes(make(KindMenuButton)),
               {quadAt(Normal, -6), {ShapeFilledTriangle, FieldBlue, -5, {{148, 218}, {154, 202}, {158, 218}}}});
  Widget field = make(KindPasswordField, StateBeingEdited);
  const std::vector<ShapePoint> lines = {{100, 200}, {160, 200}, {100, 220}, {160, 220}, {100, 200}, {100, 220}, {160, 200}, {160, 220}};
  expectShapes(widgetShapes(field), {quadAt(Edited, -6), {ShapeLines, FieldBlue, -5, lines}});
  field.focus = 1;
  expectShapes(widgetShapes(field), {quadAt(Edited, -6), {ShapeLines, FocusRed, -5, lines}});
  expectShapes(widgetShapes(make(KindPlainBox)), {quadAt(Normal, -6)});
  // The boxes have no state quad; 13 to 15 lie behind everything.
  expectShapes(widgetShapes(make(KindYellowBox, StateLeftPressed)), {quadAt(Yellow, -6), insetFrame(FrameGrey, -5)});
  // The green box keeps its fixed colour in every state, just as the yellow box stays yellow while
  // left-pressed.
  expectShapes(widgetShapes(make(KindGreenBox)), {quadAt(Green, -6), insetFrame(FrameGrey, -5)});
  // The behind box takes its state colour; right-pressed gives OpaqueWhite.
  expectShapes(widgetShapes(make(KindBehindBox, StatePointerOver)), {quadAt(Over, -12), fullFrame()});
  expectShapes(widgetShapes(make(KindBehindBox, StateRightPressed)), {quadAt(OpaqueWhite, -12), fullFrame()});
  expectShapes(widgetShapes(make(KindBehindYellowBox)), {quadAt(Yellow, -12), fullFrame()});
  expectShapes(widgetShapes(make(KindBehindGreenBox)), {quadAt(Green, -12), fullFrame()});
  // Unknown kinds draw only their caption.
  expectShapes(widgetShapes(make(16)), {});
  expectShapes(widgetShapes(make(-1)), {});
}

// One strip traces the inset outline first and then the full outline. It is dark blue at value 0
// and light blue at value 1, and the strip runs out to x 160, not to the inset's 157.
TEST_F(DrawingTest, FramedToggleDrawsItsDoubleStripInBlueByValue) {
  Widget w = make(KindFramedToggle, StateNormal, 0);
  const std::vector<ShapePoint> strip = {{102, 202}, {160, 202}, {160, 220}, {102, 220}, {102, 202},
                                         {100, 200}, {160, 200}, {160, 220}, {100, 220}, {100, 200}};
  expectShapes(widgetShapes(w), {quadAt(Normal, -6), {ShapeLineStrip, {0.2f, 0.4f, 0.8f, 0.4f}, -5, strip}});
  w.value = 1;
  expectShapes(widgetShapes(w), {quadAt(Normal, -6), {ShapeLineStrip, {0.6f, 0.8f, 1.0f, 0.4f}, -5, strip}});
}

// The textured quad is sized from the off picture (100+128=228, 200+64=264) even at value 1 with a
// 32x32 on picture. Only left-pressed tints it; normal and right-released draw it untinted.
TEST_F(DrawingTest, PictureToggleUsesTheOffPictureSizeAndIsTintedByState) {
  Widget w = make(KindPictureToggle, StateNormal, 1);
  w.offWidth = 128;
  w.offHeight = 64;
  w.onWidth = 32;
  w.onHeight = 32;
  const std::vector<ShapePoint> corners = {{100, 200}, {228, 200}, {228, 264}, {100, 264}};
  expectShapes(widgetShapes(w), {{ShapeTexturedQuad, OpaqueWhite, -6, corners}});
  w.state = StateLeftPressed;
  expectShapes(widgetShapes(w), {{ShapeTexturedQuad, Pressed, -6, corners}});
  w.state = StateRightReleased;
  expectShapes(widgetShapes(w), {{ShapeTexturedQuad, OpaqueWhite, -6, corners}});
}

// Choice rows move to depths -3 and -2 so they lie in front of the screen's widgets, and they keep
// a grey frame even when focused.
TEST_F(DrawingTest, ChoiceRowsDrawInFrontAndIgnoreTheFocus) {
  Widget row = make(KindPushButton, StatePointerOver);
  row.focus = 1;
  expectShapes(choiceItemShapes(row), {quadAt(Over, -3), insetFrame(FrameGrey, -2)});
  // A slider row also draws a black knob at -3 before its quad, under the blue pressed knob.
  Widget slider = make(KindSliderAlongX, StateLeftPressed);
  expectShapes(choiceItemShapes(slider), {{ShapeLines, KnobBlack, -3, {{130, 180}, {130, 260}}}, quadAt(Pressed, -3),
                                          {ShapeLines, KnobBlue, -2, {{130, 180}, {130, 260}}},
                                          {ShapeLines, SliderGrey, -2, {{125, 197}, {125, 223}}}});
  Widget framed = make(KindFramedToggle);
  // A framed toggle row keeps the strip's usual depth of -5; only its quad moves forward.
  EXPECT_EQ(choiceItemShapes(framed).shapes[1].z, -5.0f);
  // A yellow-box row draws only a quad in the Normal state colour, not yellow, and no frame.
  expectShapes(choiceItemShapes(make(KindYellowBox)), {quadAt(Normal, -3)});
}

// Drawing a slider in state 2 or 4 takes the pointer as its marker; without a window the GL calls do nothing.
TEST_F(DrawingTest, DrawnSliderTakesThePointerAsItsMarker) {
  // In states 0 and 1 the marker stays at the widget's lower-left corner (100,200). In 2 and 4 it
  // takes the pointer (130,210).
  for (const int32_t state : {StateNormal, StatePointerOver, StateLeftPressed, StateLeftReleased}) {
    Widget w = make(KindSliderAlongX, state);
    drawWidget(w);
    const bool takes = state == StateLeftPressed || state == StateLeftReleased;
    EXPECT_EQ(w.markerX, takes ? 130 : 100) << state;
    EXPECT_EQ(w.markerY, takes ? 210 : 200) << state;
  }
  // A progress bar only while it is the pressed widget.
  Widget bar = make(KindProgressBar, StateLeftReleased);
  drawWidget(bar);
  EXPECT_EQ(bar.markerX, 100);
  PressedWidget = bar.self;
  drawWidget(bar);
  EXPECT_EQ(bar.markerX, 130);
}

// A slider dragged along: the knob follows the pointer through press, drag and release.
TEST_F(DrawingTest, SliderDragFrameByFrame) {
  // A wider slider, 100..300, so every drag position below stays inside it.
  Widget w = {};
  createWidget(0, w, KindSliderAlongX, 100, 300, 200, 210, StateNormal, 0, "", nullptr);
  int32_t out = 0;
  struct Step { int32_t x; int32_t state; Colour knob; };
  // glutY turns the bottom-up 205 into GLUT's top-down y, which the click handler expects. The
  // press must be accepted before any drag means anything.
  ASSERT_TRUE(clickWidget(LeftButton, ButtonDown, 150, glutY(205), w, 0, 0, 9, 0, out));
  // Every drag step expects the widget still left-pressed with a blue knob.
  const Step steps[] = {{150, StateLeftPressed, KnobBlue}, {180, StateLeftPressed, KnobBlue}, {260, StateLeftPressed, KnobBlue}};
  // After each drag the knob (shape 1) and the grey line (shape 2) are both at the dragged x, so
  // dragging updates the relative position to x minus x0 as well.
  for (const Step& s : steps) {
    dragWidget(s.x, glutY(205), w, 0, 0);
    const ShapeList list = widgetShapes(w);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.shapes[1].points[0].x, s.x);
    EXPECT_TRUE(sameColour(list.shapes[1].colour, s.knob));
    EXPECT_EQ(list.shapes[2].points[0].x, s.x);  // the grey line at x0 + relative x
  }
  // The release is accepted and out ends at 9, the same number both calls pass.
  ASSERT_TRUE(clickWidget(LeftButton, ButtonUp, 270, glutY(205), w, 0, 0, 9, 0, out));
  EXPECT_EQ(out, 9);
  drawWidget(w);
  // Drawing after the release copies the release point 270 into the marker, and the knob turns
  // black.
  EXPECT_EQ(w.markerX, 270);
  const ShapeList released = widgetShapes(w);
  EXPECT_TRUE(sameColour(released.shapes[1].colour, KnobBlack));
}
}  // namespace
