// The alert box and the alert lines.
#include "shell/ui/alert_box.h"

#include <GL/gl.h>

#include <string>

#include "shell/halt.h"
#include "shell/media/picture_sets.h"
#include "shell/ui/text_drawing.h"

namespace {
constexpr int32_t BoxOriginX = 12;
constexpr int32_t BoxOriginY = 12;
constexpr int32_t FrameLeft = 124;
constexpr int32_t BoxTop = 82;
constexpr int32_t HeadlineRule = 62;
constexpr int32_t PictureWidth = 119;
constexpr int32_t PictureHeight = 82;
constexpr int32_t TextX = 129;
constexpr int32_t TextMargin = 4;  // an alert's line ends this far inside the frame
constexpr int32_t HeadlineY = 68;
// The alert's lines and the dismiss text.
constexpr int32_t AlertLineY[4] = {68, 53, 38, 23};
// The slots below the headline, filled in order by the hint, the prompt and alert lines 2 and 3.
constexpr int32_t SlotY[4] = {48, 33, 18, 3};
constexpr float PictureAlphaThreshold = 0.1f;

constexpr Colour AlertFrameRed = {1.0f, 0.0f, 0.0f, Translucent};
constexpr Colour FrameBlack = {0.0f, 0.0f, 0.0f, Translucent};
constexpr Colour PictureColour = {1.0f, 1.0f, 1.0f, Translucent};
constexpr Colour TextBlack = {0.0f, 0.0f, 0.0f, Translucent};
constexpr Colour AlertGrey = {0.9f, 0.9f, 0.9f, Translucent};

void addText(AlertBoxLayout& layout, std::string_view text, int32_t y) {
  layout.texts[layout.textCount++] = {text, y, false};
}

// An alert's line within the frame; a frame that ends left of the text (the sized box at 0) leaves it whole.
void addAlertLine(AlertBoxLayout& layout, std::string_view text, int32_t y, int32_t rightEdge) {
  // A right edge at or left of TextX leaves no width to fit text into, so the line is kept whole
  // and uncut; the sized box at 0 with an alert showing lands here.
  if (rightEdge <= TextX) {
    addText(layout, text, y);
    return;
  }
  // For the wide box the width is 973 - 4 - 129 = 840 pixels. textEndWithin gives an end of the
  // text that fits that width and whether anything was cut; the cut flag makes drawLayout put
  // CutMark in front.
  const TextEnd shown = textEndWithin(text, rightEdge - TextMargin - TextX);
  layout.texts[layout.textCount++] = {shown.end, y, shown.cut};
}

// The alert test comes before framed, so a sized box with an alert draws the red strip even at
// right edge 0. The red strip runs top, right side, bottom. The black strip runs along the top,
// down the right side only to the headline rule at 62, back along the rule, then down the left
// side to 0.
void layoutFrame(AlertBoxLayout& layout, bool alert, bool framed, int32_t rightEdge) {
  if (alert) {
    addShape(layout.frame, ShapeLineStrip, AlertFrameRed, DepthWidgetQuads,
             {{FrameLeft, BoxTop}, {rightEdge, BoxTop}, {rightEdge, 0}, {FrameLeft, 0}});
  } else if (framed) {
    addShape(layout.frame, ShapeLineStrip, FrameBlack, DepthWidgetQuads,
             {{FrameLeft, BoxTop}, {rightEdge, BoxTop}, {rightEdge, HeadlineRule}, {FrameLeft, HeadlineRule}, {FrameLeft, 0}});
  }
}

void layoutTexts(AlertBoxLayout& layout, std::string_view headline, int32_t rightEdge) {
  // The path is chosen by the picture number, not by the alert flag: a box given picture 0 without
  // an alert also lays out the alert lines.
  if (layout.picture == AlertPicture) {
    addAlertLine(layout, textOf(AlertLines.line1), AlertLineY[0], rightEdge);
    addAlertLine(layout, textOf(AlertLines.line2), AlertLineY[1], rightEdge);
    addAlertLine(layout, textOf(AlertLines.line3), AlertLineY[2], rightEdge);
    // The dismiss text is never shortened to the frame.
    addText(layout, DismissText, AlertLineY[3]);
    return;
  }
  // The headline and the slot lines are added whole, without fitting them to the frame.
  addText(layout, headline, HeadlineY);
  int32_t slot = 0;
  if (!isEmptyText(HoverHint)) addText(layout, textOf(HoverHint), SlotY[slot++]);
  if (!isEmptyText(PromptLine)) addText(layout, textOf(PromptLine), SlotY[slot++]);
  addText(layout, textOf(AlertLines.line2), SlotY[slot++]);
  addText(layout, textOf(AlertLines.line3), SlotY[slot++]);
}

void drawLayout(const AlertBoxLayout& layout) {
  glPushMatrix();
  // The box origin is applied inside a pushed matrix, so drawing after the box is not shifted.
  glTranslatef(static_cast<float>(BoxOriginX), static_cast<float>(BoxOriginY), 0.0f);
  renderShapes(layout.frame);
  // The picture: culling and the alpha test stay on after it.
  ShapeList picture = {};
  // The corners run counter-clockwise from the lower left. The quad therefore survives back-face
  // culling, and renderShapes draws it as an upright picture rectangle.
  addShape(picture, ShapeTexturedQuad, PictureColour, DepthWidgetQuads,
           {{0, 0}, {PictureWidth, 0}, {PictureWidth, PictureHeight}, {0, PictureHeight}});
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  // Another picture number binds nothing and leaves the last texture bound.
  if (layout.picture >= 0 && layout.picture < AlertPictureCount) glBindTexture(GL_TEXTURE_2D, AlertPictures[layout.picture]);
  glAlphaFunc(GL_GREATER, PictureAlphaThreshold);
  glEnable(GL_ALPHA_TEST);
  renderShapes(picture);
  for (int32_t i = 0; i < layout.textCount; ++i) {
    const AlertBoxText& line = layout.texts[i];
    // Each line draws in the translucent black; an empty text takes its place and shows nothing.
    glColor4f(TextBlack.r, TextBlack.g, TextBlack.b, TextBlack.a);
    if (line.cut) {
      // A cut line is drawn as CutMark followed by the kept end, built as a temporary string.
      drawText(CaptionFont, std::string(CutMark) + std::string(line.text), TextX, line.y);
    } else {
      drawText(CaptionFont, line.text, TextX, line.y);
    }
  }
  glPopMatrix();
}
}  // namespace

void setAlert(std::string_view line1, std::string_view line2, std::string_view line3) {
  setShortText(AlertLines.line1, line1);
  setShortText(AlertLines.line2, line2);
  setShortText(AlertLines.line3, line3);
  // The grey becomes the current GL colour, so anything drawn next in the current colour is grey.
  glColor4f(AlertGrey.r, AlertGrey.g, AlertGrey.b, AlertGrey.a);
}

AlertBoxLayout layoutAlertBox(int32_t variant, int32_t picture, std::string_view headline, int32_t rightEdge) {
  AlertBoxLayout layout = {};
  bool alert = false;
  bool framed = true;
  switch (variant) {
    case AlertBoxWide:
      alert = alertShowing();
      break;
    case AlertBoxNarrow:
      break;
    case AlertBoxSized:
      alert = alertShowing();
      // Only a right edge of exactly 0 drops the frame; any other value, even a small or negative
      // one, still frames.
      framed = rightEdge != 0;
      break;
    default:
      // Any variant other than the three halts, with the variant as the value.
      haltWithStop(variant, StopAlertBoxVariant);
  }
  // A showing alert overrides the caller's picture with picture 0.
  layout.picture = alert ? AlertPicture : picture;
  layoutFrame(layout, alert, framed, rightEdge);
  layoutTexts(layout, headline, rightEdge);
  return layout;
}

void drawAlertBox(int32_t picture, std::string_view headline) {
  drawLayout(layoutAlertBox(AlertBoxWide, picture, headline, WideBoxRightEdge));
}

void drawAlertBoxNarrow(int32_t picture, std::string_view headline) {
  drawLayout(layoutAlertBox(AlertBoxNarrow, picture, headline, NarrowBoxRightEdge));
}

void drawAlertBoxSized(int32_t picture, std::string_view headline, int32_t rightEdge) {
  drawLayout(layoutAlertBox(AlertBoxSized, picture, headline, rightEdge));
}
