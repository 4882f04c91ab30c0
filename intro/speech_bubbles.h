// What the teacher says, written on the screen: speech bubbles of up to three lines with a tail towards
// the teacher, and the caption box of one or two lines in large type. Both keep no state.
#pragma once

#include <cstdint>
#include <string_view>

#include "intro/intro_paint.h"

enum class BubbleTail : int32_t {
  Below = 0,  // the tail's tip 10 pixels under the bottom edge, tail measured from the left edge
  Above = 1,  // 50 pixels over the top edge, measured from the left edge
  Right = 2,  // 18 pixels right of the right edge, measured from the top edge downwards
};

inline constexpr int32_t BubbleOutlinePointCount = 8;
// Relative to the bubble's lower left corner.
struct BubbleShape {
  IntroPoint tail[3];                             // the filled triangle
  IntroPoint outline[BubbleOutlinePointCount];    // one closed line loop around box and tail
};
// Pure: the tail and outline of a bubble.
BubbleShape bubbleShape(BubbleTail variant, int32_t width, int32_t height, int32_t tail);

// Where a bubble stands in the window of 1124 by 765 pixels. A box that would pass an edge moves inside by
// the least distance, and its tail slides back along the box's edge so that its tip stays where it was, as
// far as the edge reaches: the tail keeps pointing at the teacher. A box inside the window stays as given.
struct BubblePlace {
  int32_t x, y;  // the box's lower left corner
  int32_t tail;  // the tail's place along its edge
};
BubblePlace placeBubble(BubbleTail variant, int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail);

// Pure: where the caption's lines stand: one line low in the box, two lines above each other.
struct CaptionLines {
  int32_t lineCount;
  IntroPoint first;
  IntroPoint second;
};
CaptionLines captionLines(int32_t x, int32_t y, std::string_view line2);

void drawSpeechBubble(BubbleTail variant, int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail,
                      std::string_view line1, std::string_view line2, std::string_view line3);
void drawSpeechBubbleBelow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, std::string_view line1,
                           std::string_view line2, std::string_view line3);
void drawSpeechBubbleAbove(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, std::string_view line1,
                           std::string_view line2, std::string_view line3);
void drawSpeechBubbleRight(int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail, std::string_view line1,
                           std::string_view line2, std::string_view line3);
void drawCaptionBox(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view line1,
                    std::string_view line2);
