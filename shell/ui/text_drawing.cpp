// Text drawing and the give-way rule of the open choice list.
#include "shell/ui/text_drawing.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <iterator>

#include "shell/halt.h"
#include "shell/ui/shapes.h"
#include "shell/ui/short_text.h"
#include "shell/ui/toolkit_state.h"

namespace {
struct FontRow {
  int32_t number;
  void* font;
};
// The bitmap fonts the program draws with, by their classic GLUT numbers.
const FontRow FontTable[] = {
    {CaptionFont, GLUT_BITMAP_9_BY_15},       // 2
    {LargeFont, GLUT_BITMAP_TIMES_ROMAN_24},  // 5
};
constexpr int32_t FontCount = 2;
static_assert(std::size(FontTable) == FontCount);

// The list's margin around its rows within which texts give way.
constexpr float GiveWayMargin = 2.0f;

// Texturing is switched off so the bitmap is not drawn with a bound texture. Each
// glutBitmapCharacter call moves the raster position on, so the characters follow one another from
// (x, y, z). The unsigned char cast keeps bytes above 127 from reaching GLUT as negative numbers.
void drawCharacters(void* font, std::string_view text, float x, float y, float z) {
  glDisable(GL_TEXTURE_2D);
  glRasterPos3f(x, y, z);
  for (const char c : cutToShortText(text)) glutBitmapCharacter(font, static_cast<unsigned char>(c));
}

// Only the starting point, narrowed to float, is tested, so a text that starts just outside the
// list's rows is drawn whole even across them.
void drawGivingWay(void* font, std::string_view text, double x, double y, float z) {
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  if (textGivesWay(fx, fy)) return;
  drawCharacters(font, text, fx, fy, z);
}
}  // namespace

void* glutFontOf(int32_t font) {
  for (const FontRow& row : FontTable) {
    if (row.number == font) return row.font;
  }
  haltWithStop(font, StopFontNumber);
}

// For example, 17 pixels give 1 character and 18 give 2. Zero or negative widths give none rather
// than a negative count.
int32_t charactersWithin(int32_t pixels) { return pixels > 0 ? pixels / CaptionFontAdvance : 0; }

std::string_view textWithin(std::string_view text, int32_t pixels) {
  return text.substr(0, static_cast<size_t>(charactersWithin(pixels)));
}

// Taking one advance off the width leaves a blank: x 100 and x end 190 leave 81 pixels, which is 9
// characters.
std::string_view nameBefore(std::string_view name, int32_t x, int32_t xEnd) {
  return textWithin(name, xEnd - x - CaptionFontAdvance);
}

// For example, "abcdefghij" in 54 pixels: 6 fit and the mark takes 3, so the end is "hij", and
// "..." plus "hij" fill the 6 places. At 27 pixels only the mark would fit, so the text stays
// whole.
TextEnd textEndWithin(std::string_view text, int32_t pixels) {
  const size_t fitting = static_cast<size_t>(charactersWithin(pixels));
  const size_t mark = std::size(CutMark) - 1;
  if (text.size() <= fitting || fitting <= mark) return {text, false};
  return {text.substr(text.size() - (fitting - mark)), true};
}

// The upper bound lies 2 pixels below the header's bottom, while the other edges reach 2 pixels
// outside.
bool textGivesWay(float x, float y) {
  if (!ChoiceList.open) return false;
  const Widget& header = ChoiceList.header;
  return static_cast<float>(header.x0) - GiveWayMargin < x && x < static_cast<float>(header.x1) + GiveWayMargin &&
         static_cast<float>(choiceListBottom()) - GiveWayMargin < y && y < static_cast<float>(header.y0) - GiveWayMargin;
}

void drawText(int32_t font, std::string_view text, double x, double y) {
  drawGivingWay(glutFontOf(font), text, x, y, DepthDecorations);
}

void drawTextBehind(int32_t font, std::string_view text, double x, double y) {
  drawGivingWay(glutFontOf(font), text, x, y, DepthBehindTexts);
}

// The font argument is ignored here and in drawLargeTextAtDepth; both always use LargeFont.
void drawLargeText(int32_t, std::string_view text, double x, double y) {
  drawGivingWay(glutFontOf(LargeFont), text, x, y, DepthDecorations);
}

void drawLargeTextAtDepth(int32_t, std::string_view text, int32_t depth, double x, double y) {
  drawGivingWay(glutFontOf(LargeFont), text, x, y, static_cast<float>(depth));
}

void drawTextOnTop(int32_t font, std::string_view text, double x, double y) {
  drawCharacters(glutFontOf(font), text, static_cast<float>(x), static_cast<float>(y), DepthOnTop);
}

void drawUnderscores(int32_t font, int32_t count, double x, double y) {
  // The font is looked up before the count test, so an unknown font number halts even when the
  // count is zero.
  void* glutFont = glutFontOf(font);
  if (count <= 0) return;
  glDisable(GL_TEXTURE_2D);
  glRasterPos3f(static_cast<float>(x), static_cast<float>(y), DepthDecorations);
  for (int32_t i = 0; i < count; ++i) glutBitmapCharacter(glutFont, '_');
}
