// Text drawing with GLUT bitmap fonts: one family of routines differing in depth, font and giving way to the open list.
#pragma once

#include <cstdint>
#include <string_view>

// None of them sets a colour: the caller does. x and y are window pixels (taken in single precision);
// texts are cut at 255 characters. The routines that give way draw nothing while the text's
// starting point lies in the rows of the open choice list.
void drawText(int32_t font, std::string_view text, double x, double y);              // depth -5
void drawTextBehind(int32_t font, std::string_view text, double x, double y);        // depth -11
void drawLargeText(int32_t font, std::string_view text, double x, double y);         // depth -5, always Times Roman 24
void drawLargeTextAtDepth(int32_t font, std::string_view text, int32_t depth, double x, double y);  // Times Roman 24
void drawTextOnTop(int32_t font, std::string_view text, double x, double y);         // depth -2, never gives way
void drawUnderscores(int32_t font, int32_t count, double x, double y);               // depth -5, never gives way

// The give-way rule: the list is open and header x0 - 2 < x < header x1 + 2 and
// last row's y0 - 2 < y < header y0 - 2, all strict.
bool textGivesWay(float x, float y);

// --- fitting texts of the 9 by 15 font into a width (pure) ---
inline constexpr int32_t CaptionFontAdvance = 9;  // every character of the 9 by 15 font is 9 pixels wide
inline constexpr char CutMark[] = "...";
// How many whole characters fit in a width of pixels (none in a width below one character).
int32_t charactersWithin(int32_t pixels);
// A text cut to its first characters that fit in a width.
std::string_view textWithin(std::string_view text, int32_t pixels);
// A name drawn from x on a line whose next text or box edge stands at x end: its first characters that leave
// a blank before x end, so that a long name (40 characters) runs neither into the next label nor out of its box.
std::string_view nameBefore(std::string_view name, int32_t x, int32_t xEnd);
// A text too long for a width, shortened from the left: "..." and as much of its end as fits after it, so
// that its end (a file's name at the end of its path) shows. A text that fits, or a width of no more than
// "...", stays whole.
struct TextEnd {
  std::string_view end;  // the text, or its end after the cut
  bool cut;              // "..." stands before the end
};
TextEnd textEndWithin(std::string_view text, int32_t pixels);

// The GLUT bitmap font of a font number (2 the 9 by 15 font, 5 Times Roman 24); another number halts.
void* glutFontOf(int32_t font);
