// The Pelmora Test's pictures: the grid backdrop and octave picture drawn to the grid's geometry, the
// area badge, the small icon, the distance-bar icons and the note cards of the exercise options.
#include <cmath>
#include <string>

#include "test/note_pictures.h"
#include "tools/cat_figure.h"
#include "tools/generation_failure.h"
#include "tools/picture_kit.h"
#include "tools/pictures.h"

namespace {
// --- the grid (window pixels, y upwards) -------------------------------------------------------
constexpr double GridLeft = 24.0;
constexpr double GridBottom = 52.0;
constexpr double RowHeight = 152.0;
constexpr int32_t GridRows = 4;
constexpr double ColumnWidth = 77.0;
constexpr int32_t ColumnsPerRow = 13;          // C up to the next C
constexpr double BackdropOriginX = 20.0;       // where the test draws the backdrop
constexpr double BackdropOriginY = 50.0;
constexpr int32_t LowestGridOctave = 2;        // row 0 is C2..C3

constexpr Rgb WhiteKeyColumn = {1.0, 1.0, 1.0};
constexpr Rgb BlackKeyColumn = {0.84, 0.87, 0.93};
constexpr Rgb GridLine = {0.55, 0.58, 0.62};
constexpr Rgb RowLine = {0.20, 0.22, 0.26};

const char* const PitchClassNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
bool isBlackKey(int32_t pitchClass) {
  return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}
std::string noteName(int32_t pitchClass, int32_t octave) { return PitchClassNames[pitchClass] + std::to_string(octave); }

// Window point to picture point for a picture of this height drawn with its lower left corner at origin.
double pictureX(double windowX, double originX) { return windowX - originX; }
double pictureY(double windowY, double originY, int32_t height) { return height - (windowY - originY); }

// --- the pack's entries ------------------------------------------------------------------------
constexpr int32_t GridBackdropEntry = 0;
constexpr int32_t AreaBadgeEntry = 1;
constexpr int32_t SmallIconEntry = 2;
constexpr int32_t OctavePictureEntry = 3;

void drawGridBackdrop(cairo_t* cr, int32_t height) {
  const double top = pictureY(GridBottom + GridRows * RowHeight, BackdropOriginY, height);
  const double bottom = pictureY(GridBottom, BackdropOriginY, height);
  const double left = pictureX(GridLeft, BackdropOriginX);
  const double right = left + ColumnsPerRow * ColumnWidth;
  roundedRectangle(cr, left - 3, top - 3, right - left + 6, bottom - top + 6, 6);
  fillAndStroke(cr, WhiteKeyColumn, RowLine, 2.0, 0.9);
  for (int32_t row = 0; row < GridRows; ++row) {
    const double rowBottom = bottom - row * RowHeight;
    for (int32_t column = 0; column < ColumnsPerRow; ++column) {
      const int32_t pitchClass = column % 12;
      const double x = left + column * ColumnWidth;
      cairo_rectangle(cr, x, rowBottom - RowHeight, ColumnWidth, RowHeight);
      setColour(cr, isBlackKey(pitchClass) ? BlackKeyColumn : WhiteKeyColumn, 0.9);
      cairo_fill(cr);
      setColour(cr, SlateGrey);
      setTextFont(cr, TextWeight::Regular, 11.0);
      const int32_t octave = LowestGridOctave + row + column / 12;
      drawCentredText(cr, noteName(pitchClass, octave), x + ColumnWidth / 2, rowBottom - 10.0);
    }
  }
  setColour(cr, GridLine);
  cairo_set_line_width(cr, 1.0);
  for (int32_t column = 1; column < ColumnsPerRow; ++column) {
    cairo_move_to(cr, left + column * ColumnWidth, top);
    cairo_line_to(cr, left + column * ColumnWidth, bottom);
  }
  cairo_stroke(cr);
  setColour(cr, RowLine);
  cairo_set_line_width(cr, 2.0);
  for (int32_t row = 0; row <= GridRows; ++row) {
    cairo_move_to(cr, left, bottom - row * RowHeight);
    cairo_line_to(cr, right, bottom - row * RowHeight);
  }
  cairo_stroke(cr);
}

// The badge stands 25 pixels left of its area's column and 24 above the row's lower edge: its centre
// lies on the column's middle, half way up the row.
constexpr double BadgeLeftOfColumn = 25.0;
constexpr double BadgeAboveRow = 24.0;
void drawAreaBadge(cairo_t* cr, int32_t, int32_t height) {
  const double cx = BadgeLeftOfColumn + ColumnWidth / 2;
  const double cy = height - (RowHeight / 2 - BadgeAboveRow);
  cairo_arc(cr, cx, cy, 15.0, 0, 2 * M_PI);
  fillAndStroke(cr, SunYellow, InkBlack, 2.0);
  drawLittleNote(cr, cx - 3.0, cy + 6.0, 16.0, 1.0);
}

void drawSmallIcon(cairo_t* cr, int32_t width, int32_t height) {
  cairo_arc(cr, width / 2.0, height / 2.0, width / 2.0 - 2.0, 0, 2 * M_PI);
  fillAndStroke(cr, PaperWhite, InkBlack, 2.0);
  CatPose pose;
  pose.mouthOpen = 0.5;
  drawCat(cr, width / 2.0, height - 6.0, height - 12.0, pose);
}

// Four keyboard octaves, one per octave row of the selection (lowest row C2..C3 at the bottom).
void drawOctavePicture(cairo_t* cr, int32_t height) {
  constexpr double Left = 9.0, Right = 790.0;
  constexpr double RowFromBottom[GridRows] = {6.0, 124.0, 242.0, 360.0};
  constexpr double KeyRowHeight = 117.0;
  constexpr int32_t WhiteKeys = 8;  // C D E F G A B C
  constexpr int32_t WhiteKeyPitch[WhiteKeys] = {0, 2, 4, 5, 7, 9, 11, 0};
  const double keyWidth = (Right - Left) / WhiteKeys;
  for (int32_t row = 0; row < GridRows; ++row) {
    const double y = height - RowFromBottom[row] - KeyRowHeight;
    for (int32_t key = 0; key < WhiteKeys; ++key) {
      roundedRectangle(cr, Left + key * keyWidth, y, keyWidth, KeyRowHeight, 4.0);
      fillAndStroke(cr, PaperWhite, InkBlack, 1.5);
      setColour(cr, SlateGrey);
      setTextFont(cr, TextWeight::Bold, 15.0);
      const int32_t octave = LowestGridOctave + row + (key == WhiteKeys - 1 ? 1 : 0);
      drawCentredText(cr, noteName(WhiteKeyPitch[key], octave), Left + (key + 0.5) * keyWidth, y + KeyRowHeight - 14.0);
    }
    for (int32_t key = 0; key < WhiteKeys - 1; ++key) {
      if (WhiteKeyPitch[key] == 4 || WhiteKeyPitch[key] == 11) continue;  // no black key after E and B
      roundedRectangle(cr, Left + (key + 0.68) * keyWidth, y, keyWidth * 0.64, KeyRowHeight * 0.6, 3.0);
      fillAndStroke(cr, InkBlack, InkBlack, 1.0);
    }
  }
}

// --- the distance-bar icons: a pin whose point touches the bar's marker ------------------------
constexpr double PinX = 30.0;      // the marker lies 30 pixels right of the icon's left edge
constexpr double PinTipY = 55.0;   // the bar's upper edge, from the icon's top
constexpr int32_t IconKinds = 3;

void drawPin(cairo_t* cr, Rgb colour, const char* letter) {
  const double headY = PinTipY - 34.0;
  cairo_move_to(cr, PinX, PinTipY);
  cairo_line_to(cr, PinX - 10.0, headY + 8.0);
  cairo_arc(cr, PinX, headY, 17.0, M_PI * 0.8, M_PI * 2.2);
  cairo_close_path(cr);
  fillAndStroke(cr, colour, InkBlack, 2.0);
  setColour(cr, PaperWhite);
  setTextFont(cr, TextWeight::Bold, 17.0);
  drawCentredText(cr, letter, PinX, headY);
}

void drawGridIcon(cairo_t* cr, int32_t kind) {
  switch (kind) {
    case 0:
      drawPin(cr, SkyBlue, "R");  // the reference
      break;
    case 1:
      drawPin(cr, SignalRed, "?");  // the answer given
      break;
    case 2:
      drawPin(cr, LeafGreen, "!");  // the tone asked
      break;
    default:
      failGeneration("drawGridIconPicture", "no such icon");
  }
}

// --- the note cards of the exercise options (entries in pack order) ------------------------------
constexpr int32_t SparePictureFirst = 2 * NotePictureCount;
constexpr int32_t OptionsPictureEntry = SparePictureFirst + SparePictureCount;
constexpr double CardWidth = 36.0;   // the widget the card stands in
constexpr double CardHeight = 80.0;

void drawNoteCard(cairo_t* cr, int32_t height, int32_t noteStep, bool picked) {
  const int32_t pitchClass = noteStep % 12;
  const int32_t octave = LowestGridOctave + noteStep / 12;
  const bool black = isBlackKey(pitchClass);
  const Rgb fill = picked ? (black ? Rgb{0.10, 0.45, 0.15} : Rgb{0.70, 0.92, 0.62}) : (black ? InkBlack : PaperWhite);
  roundedRectangle(cr, 1.5, height - CardHeight + 1.5, CardWidth - 3.0, CardHeight - 3.0, 5.0);
  fillAndStroke(cr, fill, InkBlack, 1.5);
  setColour(cr, black ? PaperWhite : InkBlack);
  setTextFont(cr, TextWeight::Bold, 11.0);
  drawCentredText(cr, noteName(pitchClass, octave), CardWidth / 2, height - 12.0);
  if (picked) {
    setColour(cr, black ? PaperWhite : Rgb{0.05, 0.40, 0.10});
    cairo_set_line_width(cr, 3.0);
    const double y = height - CardHeight + 22.0;
    cairo_move_to(cr, 9.0, y);
    cairo_line_to(cr, 16.0, y + 8.0);
    cairo_line_to(cr, 28.0, y - 8.0);
    cairo_stroke(cr);
  }
}

void drawSpareCard(cairo_t* cr, int32_t height) {
  roundedRectangle(cr, 1.5, height - CardHeight + 1.5, CardWidth - 3.0, CardHeight - 3.0, 5.0);
  fillAndStroke(cr, Rgb{0.88, 0.88, 0.88}, SlateGrey, 1.5);
}

// The listening cat: shown where the options page's staff stands while no note plays.
void drawOptionsPicture(cairo_t* cr, int32_t width, int32_t height) {
  CatPose pose;
  pose.eyesOpen = 0.0;
  pose.headTilt = 0.15;
  pose.leftArmRaise = 0.4;
  pose.tailSwing = 0.6;
  drawCat(cr, width * 0.38, height - 20.0, height * 0.55, pose);
  drawLittleNote(cr, width * 0.62, height * 0.45, 40.0, 1.0);
  drawLittleNote(cr, width * 0.75, height * 0.35, 32.0, 1.0);
  drawLittleNote(cr, width * 0.55, height * 0.30, 28.0, 1.0);
}
}  // namespace

RgbaImage drawTestPicture(int32_t entry, int32_t width, int32_t height) {
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    switch (entry) {
      case GridBackdropEntry:
        drawGridBackdrop(cr, height);
        break;
      case AreaBadgeEntry:
        drawAreaBadge(cr, width, height);
        break;
      case SmallIconEntry:
        drawSmallIcon(cr, width, height);
        break;
      case OctavePictureEntry:
        drawOctavePicture(cr, height);
        break;
      default:
        failGeneration("drawTestPicture", "no such test picture");
    }
  });
}

RgbaImage drawGridIconPicture(int32_t entry, int32_t width, int32_t height) {
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    if (entry < IconKinds) {
      drawGridIcon(cr, entry);
      return;
    }
    // The pack's further pictures are read but drawn by no screen: the three pins large, then the cat.
    if (width < 512) {
      cairo_scale(cr, width / 64.0, width / 64.0);
      drawGridIcon(cr, (entry - IconKinds) % IconKinds);
      return;
    }
    CatPose pose;
    pose.mouthOpen = 0.3;
    drawCat(cr, width / 2.0, height * 0.9, height * 0.6, pose);
  });
}

RgbaImage drawNotePicture(int32_t entry, int32_t width, int32_t height) {
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    if (entry < NotePictureCount) {
      drawNoteCard(cr, height, entry, false);
    } else if (entry < SparePictureFirst) {
      drawNoteCard(cr, height, entry - NotePictureCount, true);
    } else if (entry < OptionsPictureEntry) {
      drawSpareCard(cr, height);
    } else if (entry == OptionsPictureEntry) {
      drawOptionsPicture(cr, width, height);
    } else {
      failGeneration("drawNotePicture", "no such note picture");
    }
  });
}
