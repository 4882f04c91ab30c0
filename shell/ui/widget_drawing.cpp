// Widget drawing.
#include "shell/ui/widget_drawing.h"

#include <GL/gl.h>

#include <iterator>

#include "shell/halt.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"

namespace {
// Turns a widget record into a list of shapes and draws them, then its caption. widgetShapes picks
// one of three paths by kind. Plain kinds get a quad coloured by state, then knob lines, then
// decorations for their kind. The picture toggle gets one textured quad tinted by state, and the
// box kinds get a fixed fill and a frame. choiceItemShapes builds rows of the open list at list
// and on-top depths instead. drawWidget and drawChoiceItem render these lists, copy the pointer
// into the marker when a knob line was drawn, and then draw the caption in FrameGrey.
struct StateColourRow {
  int32_t state;
  Colour colour;
};
// This colour is used for the normal and the left-released rows, and stateColour falls back to it,
// so a released widget looks like one at rest.
constexpr Colour NormalColour = {0.6f, 0.8f, 0.5f, Translucent};
constexpr StateColourRow StateColours[] = {
    {StateNormal, NormalColour},                               // 0
    {StatePointerOver, {0.6f, 0.8f, 0.9f, Translucent}},       // 1
    {StateLeftPressed, {0.6f, 0.8f, 0.3f, Translucent}},       // 2
    {StateLeftReleased, NormalColour},                         // 4
    {StateBeingEdited, {0.6f, 0.6f, 0.9f, Translucent}},       // 8
};
// The static_assert below keeps this count equal to the number of table rows, so adding a state
// row means raising it too.
constexpr int32_t StateColourCount = 5;
static_assert(std::size(StateColours) == StateColourCount);

constexpr Colour FramedToggleOff = {0.2f, 0.4f, 0.8f, Translucent};
constexpr Colour FramedToggleOn = {0.6f, 0.8f, 1.0f, Translucent};
constexpr Colour ProgressFill = {1.0f, 0.4f, 0.4f, 0.0f};  // alpha 0: under blending only the line shows
constexpr Colour YellowFill = {1.0f, 1.0f, 0.0f, Translucent};
constexpr Colour GreenFill = {0.0f, 0.53333336f, 0.0f, 0.8f};

// Knob lines reach below and above the slider, and out to its sides.
constexpr int32_t KnobBelow = 20;
constexpr int32_t KnobAbove = 40;
constexpr int32_t KnobSide = 20;
constexpr int32_t SliderLineOverhang = 3;
// The inset frame lies 2 pixels inside, 3 on the right.
constexpr int32_t InsetLeft = 2;
constexpr int32_t InsetRight = 3;
// The menu button's arrow at the right end.
constexpr int32_t ArrowLeft = 12;
constexpr int32_t ArrowTip = 6;
constexpr int32_t ArrowRight = 2;
// The caption starts this far inside the rectangle.
constexpr int32_t CaptionInset = 4;
// A picture toggle's pictures are drawn where alpha passes this.
constexpr float PictureAlphaThreshold = 0.1f;

// Only left pressed (2) and left released (4) count; the right-button states never get a knob line
// or take a marker.
bool knobState(int32_t state) { return state == StateLeftPressed || state == StateLeftReleased; }

Colour frameColour(const Widget& w) { return w.focus ? FocusRed : FrameGrey; }

void addStateQuad(ShapeList& list, const Widget& w, Colour colour, float z) {
  // The corners go counter-clockwise when y counts upward, which keeps the quad front-facing under
  // OpenGL's default winding when drawPictureToggle turns on back-face culling.
  addShape(list, ShapeFilledQuad, colour, z, {{w.x0, w.y0}, {w.x1, w.y0}, {w.x1, w.y1}, {w.x0, w.y1}});
}

void addInsetFrame(ShapeList& list, const Widget& w, Colour colour, float z) {
  // Example: a widget spanning 10..110 by 20..50 gets a frame spanning 12..107 by 22..48.
  addRectangleFrame(list, colour, z, w.x0 + InsetLeft, w.y0 + InsetLeft, w.x1 - InsetRight, w.y1 - InsetLeft);
}

// The knob line of kind 3 (and 4) at the pointer's x.
void addKnobAlongX(ShapeList& list, const Widget& w, Colour colour, float z) {
  // Example: with y0 = 100 and y1 = 120 the vertical line runs from y 80 to y 160 at the pointer's
  // x.
  addShape(list, ShapeLines, colour, z, {{w.pointerX, w.y0 - KnobBelow}, {w.pointerX, w.y1 + KnobAbove}});
}

void addToggleMarks(ShapeList& list, const Widget& w, Colour colour, float z) {
  // Value 0 draws the two diagonals as a cross (ShapeLines pairs the vertices). Any other value
  // draws two vertical lines just inside the left and right edges.
  if (w.value == 0) {
    addShape(list, ShapeLines, colour, z, {{w.x0, w.y0}, {w.x1, w.y1}, {w.x1, w.y0}, {w.x0, w.y1}});
  } else {
    addShape(list, ShapeLines, colour, z,
             {{w.x0 + InsetLeft, w.y0}, {w.x0 + InsetLeft, w.y1}, {w.x1 - InsetRight, w.y0}, {w.x1 - InsetRight, w.y1}});
  }
}

void addFramedToggle(ShapeList& list, const Widget& w, float z) {
  const Colour colour = w.value == 0 ? FramedToggleOff : FramedToggleOn;
  // A single strip traces the inset rectangle, then jumps to the outer corner and traces the full
  // outline. The inset's left and bottom sides are moved in by InsetLeft, while its right and top
  // sides lie on the outer edges.
  addShape(list, ShapeLineStrip, colour, z,
           {{w.x0 + InsetLeft, w.y0 + InsetLeft}, {w.x1, w.y0 + InsetLeft}, {w.x1, w.y1}, {w.x0 + InsetLeft, w.y1},
            {w.x0 + InsetLeft, w.y0 + InsetLeft}, {w.x0, w.y0}, {w.x1, w.y0}, {w.x1, w.y1}, {w.x0, w.y1}, {w.x0, w.y0}});
}

void addSliderLineAlongX(ShapeList& list, const Widget& w, float z) {
  // relativeX is whatever the last hit recorded, so the line stays where the pointer last met the
  // widget. Example: x0 = 100 and relativeX = 35 put it at x 135, reaching 3 pixels past y0 and
  // y1.
  const int32_t x = w.x0 + w.relativeX;
  addShape(list, ShapeLines, SliderGrey, z, {{x, w.y0 - SliderLineOverhang}, {x, w.y1 + SliderLineOverhang}});
}

void addMenuArrow(ShapeList& list, const Widget& w, float z) {
  // The base runs along the top, 2 pixels down, and the tip sits 2 pixels above the bottom.
  // Example: x1 = 200 puts the corners at x 188, 194 and 198.
  addShape(list, ShapeFilledTriangle, FieldBlue, z,
           {{w.x1 - ArrowLeft, w.y1 - InsetLeft}, {w.x1 - ArrowTip, w.y0 + InsetLeft}, {w.x1 - ArrowRight, w.y1 - InsetLeft}});
}

void addFieldLines(ShapeList& list, const Widget& w, Colour colour, float z) {
  // Four vertex pairs give the bottom, top, left and right edges, with no inset.
  addShape(list, ShapeLines, colour, z,
           {{w.x0, w.y0}, {w.x1, w.y0}, {w.x0, w.y1}, {w.x1, w.y1}, {w.x0, w.y0}, {w.x0, w.y1}, {w.x1, w.y0}, {w.x1, w.y1}});
}

// Step 2 of the plain kinds: the knob lines of a pressed or released slider or progress bar.
void addKnobLines(ShapeList& list, const Widget& w) {
  if (!knobState(w.state)) return;
  const bool pressed = w.state == StateLeftPressed;
  switch (w.kind) {
    case KindSliderAlongX:
      addKnobAlongX(list, w, pressed ? KnobBlue : KnobBlack, DepthDecorations);
      break;
    case KindSliderAlongY:
      // When pressed, a short line spans 20 pixels either side of x0 at DepthDecorations. When
      // released, the line runs from 20 left of x0 to 20 right of x1 at the quad's depth.
      if (pressed) {
        addShape(list, ShapeLines, KnobBlue, DepthDecorations, {{w.x0 - KnobSide, w.pointerY}, {w.x0 + KnobSide, w.pointerY}});
      } else {
        addShape(list, ShapeLines, KnobBlack, DepthWidgetQuads, {{w.x0 - KnobSide, w.pointerY}, {w.x1 + KnobSide, w.pointerY}});
      }
      break;
    case KindProgressBar:
      // PressedWidget is set only by a left press in clickWidget, so a bar shows its knob only
      // while it holds that press.
      if (PressedWidget == w.self) addKnobAlongX(list, w, pressed ? KnobBlue : KnobBlack, DepthDecorations);
      break;
    case KindPushButton:
    case KindToggleBox:
    case KindFramedToggle:
    case KindMenuButton:
    case KindTextField:
    case KindPasswordField:
    case KindPlainBox:
      break;  // no knob
    default:
      // Any kind without a case here stops the program, with the kind as the stop value.
      haltWithStop(w.kind, StopWidgetKind);
  }
}

// Step 3 of the plain kinds (0 to 9): the decorations at depth -5.
void addDecorations(ShapeList& list, const Widget& w) {
  const float z = DepthDecorations;
  switch (w.kind) {
    case KindPushButton:
      addInsetFrame(list, w, frameColour(w), z);
      break;
    case KindToggleBox:
      addToggleMarks(list, w, frameColour(w), z);
      break;
    case KindFramedToggle:
      addFramedToggle(list, w, z);
      break;
    case KindSliderAlongX:
      addSliderLineAlongX(list, w, z);
      break;
    case KindProgressBar: {
      // While this bar holds the press, the fill follows the live pointer; otherwise it uses the
      // last recorded position. Example: x0 = 50 and relativeX = 30 give p = 80, so the fill spans
      // x 50..80, 2 pixels in from the top and bottom.
      const int32_t p = PressedWidget == w.self ? w.pointerX : w.x0 + w.relativeX;
      addShape(list, ShapeLines, SliderGrey, z, {{p, w.y0}, {p, w.y1}});
      addShape(list, ShapeFilledQuad, ProgressFill, z,
               {{w.x0, w.y0 + InsetLeft}, {p, w.y0 + InsetLeft}, {p, w.y1 - InsetLeft}, {w.x0, w.y1 - InsetLeft}});
      break;
    }
    case KindSliderAlongY: {
      // This is the vertical counterpart of addSliderLineAlongX: a horizontal line at the last
      // recorded height, reaching 3 pixels past both sides.
      const int32_t y = w.y0 + w.relativeY;
      addShape(list, ShapeLines, SliderGrey, z, {{w.x0 - SliderLineOverhang, y}, {w.x1 + SliderLineOverhang, y}});
      break;
    }
    case KindMenuButton:
      addMenuArrow(list, w, z);
      break;
    case KindTextField:
    case KindPasswordField:
      addFieldLines(list, w, w.focus ? FocusRed : FieldBlue, z);
      break;
    case KindPlainBox:
      break;
    default:
      haltWithStop(w.kind, StopWidgetKind);
  }
}

// States 0, 1, 2, 4 and 8 have colours of their own; the right button's states borrow the normal one.
bool hasStateColour(int32_t state) {
  for (const StateColourRow& row : StateColours) {
    if (row.state == state) return true;
  }
  return false;
}

// A picture shows untinted at rest and in the states without a colour of their own.
Colour pictureTint(int32_t state) {
  // StateNormal is excluded on purpose even though it has a row. Example: state 0 gives white,
  // state 1 gives the pointer-over colour, and a state missing from the table gives white.
  return state != StateNormal && hasStateColour(state) ? stateColour(state) : OpaqueWhite;
}

// Kinds 10, 11 and 13 to 15: a fill without the state quad, and a frame.
void addBox(ShapeList& list, const Widget& w) {
  switch (w.kind) {
    case KindYellowBox:
      addStateQuad(list, w, YellowFill, DepthWidgetQuads);
      addInsetFrame(list, w, FrameGrey, DepthDecorations);
      break;
    case KindGreenBox:
      addStateQuad(list, w, GreenFill, DepthWidgetQuads);
      addInsetFrame(list, w, FrameGrey, DepthDecorations);
      break;
    case KindBehindBox: {
      // Unlike the other boxes, this fill follows the state. A state with no row fills opaque
      // white rather than the normal colour that stateColour would return.
      const Colour fill = hasStateColour(w.state) ? stateColour(w.state) : OpaqueWhite;
      addStateQuad(list, w, fill, DepthBehindBoxes);
      addRectangleFrame(list, FrameGrey, DepthDecorations, w.x0, w.y0, w.x1, w.y1);
      break;
    }
    case KindBehindYellowBox:
      addStateQuad(list, w, YellowFill, DepthBehindBoxes);
      addRectangleFrame(list, FrameGrey, DepthDecorations, w.x0, w.y0, w.x1, w.y1);
      break;
    case KindBehindGreenBox:
      addStateQuad(list, w, GreenFill, DepthBehindBoxes);
      addRectangleFrame(list, FrameGrey, DepthDecorations, w.x0, w.y0, w.x1, w.y1);
      break;
    default:
      haltWithStop(w.kind, StopWidgetKind);
  }
}

void addPicture(ShapeList& list, const Widget& w) {
  // Both pictures are drawn at the off picture's size, taken from offWidth and offHeight.
  const int32_t x1 = w.x0 + w.offWidth;
  const int32_t y1 = w.y0 + w.offHeight;
  addShape(list, ShapeTexturedQuad, pictureTint(w.state), DepthWidgetQuads, {{w.x0, w.y0}, {x1, w.y0}, {x1, y1}, {w.x0, y1}});
}

void drawPictureToggle(const Widget& w, const ShapeList& shapes) {
  // Texturing, blending and the alpha test are turned off again afterwards, but back-face culling
  // stays on for whatever is drawn next.
  glEnable(GL_TEXTURE_2D);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Value 0 binds the off picture; any other value binds the on picture.
  glBindTexture(GL_TEXTURE_2D, w.value == 0 ? w.offPicture : w.onPicture);
  glAlphaFunc(GL_GREATER, PictureAlphaThreshold);
  glEnable(GL_ALPHA_TEST);
  renderShapes(shapes);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
}

void takeMarker(Widget& w) {
  w.markerX = w.pointerX;
  w.markerY = w.pointerY;
}
}  // namespace

Colour stateColour(int32_t state) {
  // This is a linear scan of the five rows. Any state missing from the table, such as a
  // right-button state, gets the normal colour.
  for (const StateColourRow& row : StateColours) {
    if (row.state == state) return row.colour;
  }
  return NormalColour;
}

ShapeList widgetShapes(const Widget& w) {
  ShapeList list = {};
  // Kinds outside all three ranges give an empty list, so drawWidget draws only the caption.
  if (w.kind >= KindPushButton && w.kind <= KindPlainBox) {
    // The order of the list is the drawing order: quad, then knob lines, then decorations.
    addStateQuad(list, w, stateColour(w.state), DepthWidgetQuads);
    addKnobLines(list, w);
    addDecorations(list, w);
  } else if (w.kind == KindPictureToggle) {
    addPicture(list, w);
  } else if (w.kind >= KindYellowBox && w.kind <= KindBehindGreenBox) {
    addBox(list, w);
  }
  return list;
}

// These conditions match those in addKnobLines, so the marker is taken exactly when a knob line
// was drawn.
bool drawingTakesMarker(const Widget& w) {
  if (!knobState(w.state)) return false;
  return w.kind == KindSliderAlongX || w.kind == KindSliderAlongY || (w.kind == KindProgressBar && PressedWidget == w.self);
}

// The decorations of a row after its quad.
static void addItemDecorations(ShapeList& list, const Widget& w) {
  switch (w.kind) {
    case KindPushButton:
      addInsetFrame(list, w, FrameGrey, DepthOnTop);
      break;
    case KindToggleBox:
      addToggleMarks(list, w, FrameGrey, DepthOnTop);
      break;
    case KindFramedToggle:
      addFramedToggle(list, w, DepthDecorations);
      break;
    case KindSliderAlongX:
      if (knobState(w.state)) addKnobAlongX(list, w, KnobBlue, DepthOnTop);
      addSliderLineAlongX(list, w, DepthOnTop);
      break;
    case KindMenuButton:
      addMenuArrow(list, w, DepthOnTop);
      break;
    case KindTextField:
    case KindPasswordField:
      addFieldLines(list, w, FieldBlue, DepthOnTop);
      break;
    case KindProgressBar:
    case KindSliderAlongY:
    case KindPlainBox:
    case KindYellowBox:
    case KindGreenBox:
    case KindPictureToggle:
    case KindBehindBox:
    case KindBehindYellowBox:
    case KindBehindGreenBox:
      break;  // a row of these kinds shows only its quad
    default:
      haltWithStop(w.kind, StopWidgetKind);
  }
}

ShapeList choiceItemShapes(const Widget& w) {
  ShapeList list = {};
  // Only the x slider gets a knob inside the list. While pressed it sits at the row's depth; once
  // released it goes on top.
  const bool knob = w.kind == KindSliderAlongX && knobState(w.state);
  if (knob) addKnobAlongX(list, w, KnobBlack, w.state == StateLeftPressed ? DepthListRows : DepthOnTop);
  addStateQuad(list, w, stateColour(w.state), DepthListRows);
  // Rows of kinds beyond the known ones show only their quad.
  if (w.kind >= KindPushButton && w.kind <= KindBehindGreenBox) addItemDecorations(list, w);
  return list;
}

bool choiceItemTakesMarker(const Widget& w) { return w.kind == KindSliderAlongX && knobState(w.state); }

void drawWidget(Widget& widget) {
  const ShapeList shapes = widgetShapes(widget);
  if (widget.kind == KindPictureToggle) {
    drawPictureToggle(widget, shapes);
  } else {
    renderShapes(shapes);
  }
  // The marker is copied only after drawing, from the pointer position the last hit recorded.
  if (drawingTakesMarker(widget)) takeMarker(widget);
  if (isEmptyText(widget.caption)) return;
  // The caption's colour comes from the current GL colour, set just before drawText.
  glColor4f(FrameGrey.r, FrameGrey.g, FrameGrey.b, FrameGrey.a);
  // The caption starts 4 pixels in from the lower-left corner and uses shownCaption rather than
  // the raw caption text.
  drawText(WidgetFont, shownCaption(widget), widget.x0 + CaptionInset, widget.y0 + CaptionInset);
}

void drawChoiceItem(Widget& item) {
  renderShapes(choiceItemShapes(item));
  if (choiceItemTakesMarker(item)) takeMarker(item);
  if (isEmptyText(item.caption)) return;
  glColor4f(FrameGrey.r, FrameGrey.g, FrameGrey.b, FrameGrey.a);
  // Rows pass the raw caption text to drawTextOnTop.
  drawTextOnTop(WidgetFont, textOf(item.caption), item.x0 + CaptionInset, item.y0 + CaptionInset);
}
