// Pixel probes, synthetic pictures and PNG screenshots for the painters' runs in a real window.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>

#include "grid/render/render_instance.h"
#include "shell/ui/shapes.h"

struct Rgb {
  int r, g, b;
};

// The colours of the synthetic pictures where they are opaque.
inline constexpr Rgb BadgeNavy = {0, 0, 128};
inline constexpr Rgb BackdropWhite = {250, 250, 245};
inline constexpr Rgb IconBlue = {30, 60, 220};
inline constexpr Rgb IconGreen = {20, 170, 40};

// colour blended over below with source alpha, one minus source alpha, as the frame buffer holds it.
Rgb over(const Colour& colour, const Rgb& below);

// The probes print one line each and count their failures.
void expectPixel(const char* instance, const char* what, int x, int y, Rgb expected, int tolerance = 3);
void expectDark(const char* instance, const char* what, int x, int y);
void expectTrue(const char* instance, const char* what, bool condition);
int probeFailures();

// The colour of the window right after a clear.
Rgb pixelAfterClear();

// Pictures of the right sizes: a backdrop with the grid's lines, a badge with a small disc, ringed
// icons, a small icon, the options picture and the panel pictures; transparent elsewhere.
void makePictures(GridPictureSet& pictures);

// The back buffer of the whole window as a PNG file.
void saveScreenshot(const std::string& path);
