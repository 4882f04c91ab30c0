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

// The GLUT bitmap font of a font number (2 the 9 by 15 font, 5 Times Roman 24); another number halts.
void* glutFontOf(int32_t font);
