// The alert box at the bottom of the screens: a frame, one of fourteen pictures, and the alert or the headline with the hint lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/ui/shapes.h"
#include "shell/ui/toolkit_state.h"

inline constexpr int32_t AlertPicture = 0;       // the picture of alerts
inline constexpr int32_t WideBoxRightEdge = 973;
inline constexpr int32_t NarrowBoxRightEdge = 439;
inline constexpr char DismissText[] = " Click anywhere to dismiss Alert>";

// Sets the three alert lines (each cut at 255) and makes the current drawing colour the alert's
// light grey. Three empty lines clear the alert.
void setAlert(std::string_view line1, std::string_view line2, std::string_view line3);

// How a box variant treats a showing alert.
enum AlertBoxVariant : int32_t {
  AlertBoxWide = 0,    // an alert takes over the box
  AlertBoxNarrow = 1,  // no alert test: always the black frame and the given picture
  AlertBoxSized = 2,   // as the wide box; without an alert no frame at a right edge of 0
};

inline constexpr int32_t AlertBoxTextCapacity = 5;
struct AlertBoxText {
  std::string_view text;  // empty texts take their slot and draw nothing
  int32_t y;              // relative to the box's origin; x is always 129
  bool cut;               // an alert line too long for the frame: "..." stands before the text, its end
};

// What one box draws, relative to its origin at (12, 12) (pure: reads the alert and hint lines). An alert's
// lines too long for the frame are shortened from the left, so that their ends show.
struct AlertBoxLayout {
  int32_t picture;  // the picture drawn; alerts show picture 0
  ShapeList frame;  // at most one strip
  int32_t textCount;
  AlertBoxText texts[AlertBoxTextCapacity];
};
AlertBoxLayout layoutAlertBox(int32_t variant, int32_t picture, std::string_view headline, int32_t rightEdge);

// The box with its right edge at 973.
void drawAlertBox(int32_t picture, std::string_view headline);
// The box with its right edge at 439, without an alert state.
void drawAlertBoxNarrow(int32_t picture, std::string_view headline);
// drawAlertBox with the right edge given; without an alert, a right edge of 0 draws no frame.
void drawAlertBoxSized(int32_t picture, std::string_view headline, int32_t rightEdge);
