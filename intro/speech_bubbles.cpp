// Speech bubbles and the caption box.
#include "intro/speech_bubbles.h"

#include <algorithm>

#include "intro/intro_stops.h"
#include "shell/globals.h"
#include "shell/halt.h"

namespace {
// Every bubble colour has alpha 0.5, so the fill, text and outline are all half transparent.
constexpr Colour BubbleWhite = {1.0f, 1.0f, 1.0f, 0.5f};
constexpr Colour BubbleTextBlue = {0.0f, 0.0f, 1.0f, 0.5f};
constexpr Colour BubbleOutlineBlack = {0.0f, 0.0f, 0.0f, 0.5f};
constexpr float BubbleDepth = -3.0f;
constexpr float BubbleOutlineDepth = -2.0f;
constexpr int32_t BubbleTextX = 5;
// Line i (0..2) stands at y + height - 20 * (i + 1). With a height under 60, the third line falls
// below the box.
constexpr int32_t BubbleLineStep = 20;  // the lines stand 20, 40 and 60 pixels under the top edge
// The tail: its base 12 pixels wide, its tip 7 pixels along it.
constexpr int32_t TailBaseWidth = 12;
// A float copy of the base width for the point arithmetic; tailAlong clamps with the integer
// TailBaseWidth.
constexpr float TailBase = TailBaseWidth;
constexpr float TailTipAlong = 7.0f;
constexpr float TailBelowDepth = 10.0f;
constexpr float TailAboveHeight = 50.0f;
constexpr float TailRightReach = 18.0f;

constexpr Colour CaptionWhite = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr Colour CaptionMauve = {0.8f, 0.4f, 0.6f, 1.0f};
constexpr float CaptionBoxDepth = -6.0f;
constexpr float CaptionFrameDepth = -5.0f;
constexpr float CaptionFrameWidth = 5.0f;
constexpr int32_t CaptionTextX = 8;
constexpr int32_t CaptionLowLineY = 10;
constexpr int32_t CaptionHighLineY = 35;

// The least shift that brings [low, low + size] inside [0, limit]; a box larger than the window keeps its
// low edge in.
int32_t shiftInside(int32_t low, int32_t size, int32_t limit) {
  // Worked with the 1124-wide window: low -30 gives +30. low 1100 with size 100 gives max(1024, 0)
  // - 1100 = -76. A box of size 1200 at 10 gives 0 - 10, so its low edge lands at 0 and its high
  // edge still passes the limit.
  if (low < 0) return -low;
  if (low + size > limit) return std::max(limit - size, 0) - low;
  return 0;
}

// A tail moved by `shift` along its edge, back within the edge.
int32_t tailAlong(int32_t tail, int32_t shift, int32_t edge) {
  // Keeps the 12-pixel base on the edge: the tail lies in [0, edge - 12]. For example, tail 40
  // with shift -76 clamps to 0, and an edge narrower than 12 forces 0.
  return std::clamp(tail + shift, 0, std::max(edge - TailBaseWidth, 0));
}

IntroPoint moved(IntroPoint p, int32_t x, int32_t y) {
  return {p.x + static_cast<float>(x), p.y + static_cast<float>(y)};
}
}  // namespace

// Points have y growing upwards from the lower left corner, and each outline ends on its first
// point so the line strip closes. For Below and Above the base spans t..t+12 along the bottom or
// top edge; for Right it spans h-t-12..h-t, so t counts down from the top.
BubbleShape bubbleShape(BubbleTail variant, int32_t width, int32_t height, int32_t tail) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float t = static_cast<float>(tail);
  switch (variant) {
    case BubbleTail::Below:
      // The tip is at (t+7, -10). The outline walks the bottom edge left to right through the
      // tail, then up and around.
      return {{{t, 0}, {t + TailTipAlong, -TailBelowDepth}, {t + TailBase, 0}},
              {{0, 0}, {t, 0}, {t + TailTipAlong, -TailBelowDepth}, {t + TailBase, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}};
    case BubbleTail::Above:
      // The tail lies on the top edge, which the outline walks right to left, so the base's right
      // end (t+12) comes before the tip at (t+7, h+50).
      return {{{t, h}, {t + TailBase, h}, {t + TailTipAlong, h + TailAboveHeight}},
              {{0, 0}, {w, 0}, {w, h}, {t + TailBase, h}, {t + TailTipAlong, h + TailAboveHeight}, {t, h}, {0, h},
               {0, 0}}};
    case BubbleTail::Right:
    default:
      // default shares this case, so an unknown variant gets a right-hand tail here instead of
      // halting as placeBubble does.
      return {{{w, h - t - TailBase}, {w + TailRightReach, h - t - TailTipAlong}, {w, h - t}},
              {{0, 0}, {w, 0}, {w, h - t - TailBase}, {w + TailRightReach, h - t - TailTipAlong}, {w, h - t}, {w, h},
               {0, h}, {0, 0}}};
  }
}

BubblePlace placeBubble(BubbleTail variant, int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail) {
  const int32_t dx = shiftInside(x, width, InitialWindowWidth);
  const int32_t dy = shiftInside(y, height, InitialWindowHeight);
  // A box already inside keeps its tail unchanged.
  if (dx == 0 && dy == 0) return {x, y, tail};
  switch (variant) {
    case BubbleTail::Below:
    case BubbleTail::Above:
      // measured from the left edge: a box moved right by dx takes its tail dx back
      return {x + dx, y + dy, dx == 0 ? tail : tailAlong(tail, -dx, width)};
    case BubbleTail::Right:
      // measured from the top edge downwards: a box moved up by dy takes its tail dy down
      return {x + dx, y + dy, dy == 0 ? tail : tailAlong(tail, dy, height)};
    default:
      // An unknown variant halts with StepKindStop, passing the variant's number as the first
      // argument.
      haltWithStop(static_cast<int32_t>(variant), StepKindStop);
  }
}

CaptionLines captionLines(int32_t x, int32_t y, std::string_view line2) {
  const float left = static_cast<float>(x + CaptionTextX);
  // With one line the second point is (0, 0) and unused. With two lines, line1 stands 25 pixels
  // above line2, since y grows upwards.
  if (line2.empty()) return {1, {left, static_cast<float>(y + CaptionLowLineY)}, {0, 0}};
  return {2, {left, static_cast<float>(y + CaptionHighLineY)}, {left, static_cast<float>(y + CaptionLowLineY)}};
}

// Drawn at absolute positions: the same pixels as the box translated to (x, y).
void drawSpeechBubble(BubbleTail variant, int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail,
                      std::string_view line1, std::string_view line2, std::string_view line3) {
  // Placement comes first and the shape is built from the placed tail, so the tail fits the moved
  // box.
  const BubblePlace place = placeBubble(variant, x, y, width, height, tail);
  x = place.x;
  y = place.y;
  const BubbleShape shape = bubbleShape(variant, width, height, place.tail);
  IntroPoint triangle[3];
  // bubbleShape's points are relative; adding the placed corner makes them absolute.
  for (int32_t i = 0; i < 3; ++i) triangle[i] = moved(shape.tail[i], x, y);
  IntroPoint outline[BubbleOutlinePointCount];
  for (int32_t i = 0; i < BubbleOutlinePointCount; ++i) outline[i] = moved(shape.outline[i], x, y);

  // Draw order: the fill and tail, then the text, and the outline last.
  IntroPaint->colour(BubbleWhite);
  paintQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
            static_cast<float>(y + height), BubbleDepth);
  IntroPaint->shape(IntroShapeKind::FilledTriangle, triangle, 3, BubbleDepth);
  IntroPaint->colour(BubbleTextBlue);
  // No text is drawn when line1 is empty, even if line2 or line3 hold text. Otherwise all three
  // lines are drawn, empty ones included.
  if (!line1.empty()) {
    const std::string_view lines[] = {line1, line2, line3};
    for (int32_t i = 0; i < 3; ++i) {
      IntroPaint->text(IntroTextKind::OnTop, lines[i], x + BubbleTextX, y + height - BubbleLineStep * (i + 1), 0);
    }
  }
  IntroPaint->colour(BubbleOutlineBlack);
  IntroPaint->shape(IntroShapeKind::LineStrip, outline, BubbleOutlinePointCount, BubbleOutlineDepth);
}

void drawSpeechBubbleBelow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, std::string_view line1,
                           std::string_view line2, std::string_view line3) {
  drawSpeechBubble(BubbleTail::Below, x, y, width, height, tail, line1, line2, line3);
}

void drawSpeechBubbleAbove(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, std::string_view line1,
                           std::string_view line2, std::string_view line3) {
  drawSpeechBubble(BubbleTail::Above, x, y, width, height, tail, line1, line2, line3);
}

void drawSpeechBubbleRight(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, std::string_view line1,
                           std::string_view line2, std::string_view line3) {
  drawSpeechBubble(BubbleTail::Right, x, y, width, height, tail, line1, line2, line3);
}

// Unlike the bubbles, the caption box is drawn exactly where it is given, with no shift into the
// window.
void drawCaptionBox(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view line1,
                    std::string_view line2) {
  const float x0 = static_cast<float>(x);
  const float y0 = static_cast<float>(y);
  const float x1 = static_cast<float>(x + width);
  const float y1 = static_cast<float>(y + height);
  IntroPaint->colour(CaptionWhite);
  paintQuad(x0, y0, x1, y1, CaptionBoxDepth);
  IntroPaint->colour(CaptionMauve);
  const CaptionLines lines = captionLines(x, y, line2);
  IntroPaint->text(IntroTextKind::Large, line1, lines.first.x, lines.first.y, 0);
  // line2 is drawn only when captionLines counted two lines, that is when it is non-empty.
  if (lines.lineCount == 2) IntroPaint->text(IntroTextKind::Large, line2, lines.second.x, lines.second.y, 0);
  // The frame is drawn 5 pixels wide, and the width is set back to 1.0 afterwards, so later lines
  // are drawn 1 wide whatever width was set before.
  IntroPaint->lineWidth(CaptionFrameWidth);
  paintRectangleLoop(x0, y0, x1, y1, CaptionFrameDepth);
  IntroPaint->lineWidth(1.0f);
}
