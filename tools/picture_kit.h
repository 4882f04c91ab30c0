// Drawing helpers shared by the picture drawers: fonts (DejaVu for text, LilyPond's Emmentaler for music),
// colours and a few shapes. The fonts are opened once, before any drawing thread starts.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/raster.h"

struct Rgb {
  double red;
  double green;
  double blue;
};

// --- the palette of the pictures --------------------------------------------------------------
inline constexpr Rgb InkBlack = {0.08, 0.08, 0.10};
inline constexpr Rgb PaperWhite = {1.0, 1.0, 1.0};
inline constexpr Rgb FurOrange = {0.96, 0.62, 0.25};
inline constexpr Rgb FurStripe = {0.82, 0.44, 0.14};
inline constexpr Rgb FurCream = {1.0, 0.93, 0.80};
inline constexpr Rgb FurOutline = {0.30, 0.17, 0.07};
inline constexpr Rgb NosePink = {0.93, 0.50, 0.58};
inline constexpr Rgb MouthRed = {0.55, 0.12, 0.15};
inline constexpr Rgb EyeGreen = {0.30, 0.62, 0.25};
inline constexpr Rgb SkyBlue = {0.20, 0.45, 0.80};
inline constexpr Rgb LeafGreen = {0.20, 0.60, 0.25};
inline constexpr Rgb SignalRed = {0.85, 0.15, 0.12};
inline constexpr Rgb SunYellow = {0.98, 0.80, 0.15};
inline constexpr Rgb SlateGrey = {0.45, 0.48, 0.52};

enum class TextWeight { Regular, Bold };

// Loads DejaVu Sans (regular and bold) and Emmentaler; fails the generation when one is missing.
void openPictureFonts();

void setColour(cairo_t* cr, Rgb colour, double alpha = 1.0);
void setTextFont(cairo_t* cr, TextWeight weight, double pixelSize);
// Text centred on (centreX, centreY) by its ink.
void drawCentredText(cairo_t* cr, const std::string& text, double centreX, double centreY);

// Emmentaler sized for a staff space of staffSpace pixels (the font's em is four staff spaces).
void setMusicFont(cairo_t* cr, double staffSpace);
struct GlyphBox {
  double left, top, right, bottom;  // ink extents around the glyph's origin, cairo's y downwards
};
GlyphBox musicGlyphBox(cairo_t* cr, const char* glyphName);
// Fills the glyph with its origin at (x, y) in the current colour.
void drawMusicGlyph(cairo_t* cr, const char* glyphName, double x, double y);

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
void fillAndStroke(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double fillAlpha = 1.0);

// A picture drawn by a routine on a fresh transparent surface of the size.
template <typename Draw>
RgbaImage drawPictureWith(int32_t width, int32_t height, Draw draw) {
  cairo_surface_t* surface = createPictureSurface(width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw(cr);
  cairo_destroy(cr);
  RgbaImage image = imageFromSurface(surface);
  cairo_surface_destroy(surface);
  return image;
}
