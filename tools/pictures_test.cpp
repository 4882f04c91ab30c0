// The Pelmora Test's pictures: the grid backdrop and octave picture drawn to the grid's geometry, the
// area badge, the small icon, the distance-bar icons and the note cards of the exercise options.
#include <cmath>
#include <string>

#include "grid/model/grid_layout.h"
#include "grid/model/grid_tables.h"
#include "grid/render/panel_geometry.h"
#include "test/note_pictures.h"
#include "tools/cat_figure.h"
#include "tools/generation_failure.h"
#include "tools/picture_kit.h"
#include "tools/pictures.h"

namespace {
// --- the grid, in the grid's own window pixels (y upwards) ---------------------------------------
constexpr int32_t HalfStepsPerOctave = 12;
constexpr int32_t ColumnsPerRow = (GridRight - GridLeft) / HalfStepWidth;  // C up to the next C
static_assert(ColumnsPerRow == HalfStepsPerOctave + 1 && GridLeft + ColumnsPerRow * HalfStepWidth == GridRight);
// Where the test screen and the statistic page anchor the backdrop picture.
constexpr double BackdropOriginX = 20.0;
constexpr double BackdropOriginY = 50.0;

constexpr Rgb WhiteKeyColumn = {1.0, 1.0, 1.0};
constexpr Rgb BlackKeyColumn = {0.84, 0.87, 0.93};
constexpr Rgb GridLine = {0.55, 0.58, 0.62};
constexpr Rgb RowLine = {0.20, 0.22, 0.26};

bool isBlackKey(int32_t pitchClass) {
  return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}
// The name of the note a number of half-steps above the grid's lowest C ("C2", "C#2", ...).
const char* gridNoteName(int32_t halfStepsAboveLowest) { return NoteNameTable[GridLowestNote + halfStepsAboveLowest]; }

// Window point to picture point for a picture of this height drawn with its lower left corner at origin.
double pictureX(double windowX, double originX) { return windowX - originX; }
double pictureY(double windowY, double originY, int32_t height) { return height - (windowY - originY); }

// --- the pack's entries ------------------------------------------------------------------------
constexpr int32_t GridBackdropEntry = 0;
constexpr int32_t AreaBadgeEntry = 1;
constexpr int32_t SmallIconEntry = 2;
constexpr int32_t OctavePictureEntry = 3;

void drawGridBackdrop(cairo_t* cr, int32_t height) {
  const double top = pictureY(GridBottom + GridRowCount * GridRowHeight, BackdropOriginY, height);
  const double bottom = pictureY(GridBottom, BackdropOriginY, height);
  const double left = pictureX(GridLeft, BackdropOriginX);
  const double right = pictureX(GridRight, BackdropOriginX);
  roundedRectangle(cr, left - 3, top - 3, right - left + 6, bottom - top + 6, 6);
  fillAndStroke(cr, WhiteKeyColumn, RowLine, 2.0, 0.9);
  for (int32_t row = 0; row < GridRowCount; ++row) {
    const double rowBottom = bottom - row * GridRowHeight;
    for (int32_t column = 0; column < ColumnsPerRow; ++column) {
      const double x = left + column * HalfStepWidth;
      cairo_rectangle(cr, x, rowBottom - GridRowHeight, HalfStepWidth, GridRowHeight);
      setColour(cr, isBlackKey(column % HalfStepsPerOctave) ? BlackKeyColumn : WhiteKeyColumn, 0.9);
      cairo_fill(cr);
      setColour(cr, SlateGrey);
      setTextFont(cr, TextWeight::Regular, 11.0);
      drawCentredText(cr, gridNoteName(row * HalfStepsPerOctave + column), x + HalfStepWidth / 2.0, rowBottom - 10.0);
    }
  }
  setColour(cr, GridLine);
  cairo_set_line_width(cr, 1.0);
  for (int32_t column = 1; column < ColumnsPerRow; ++column) {
    cairo_move_to(cr, left + column * HalfStepWidth, top);
    cairo_line_to(cr, left + column * HalfStepWidth, bottom);
  }
  cairo_stroke(cr);
  setColour(cr, RowLine);
  cairo_set_line_width(cr, 2.0);
  for (int32_t row = 0; row <= GridRowCount; ++row) {
    cairo_move_to(cr, left, bottom - row * GridRowHeight);
    cairo_line_to(cr, right, bottom - row * GridRowHeight);
  }
  cairo_stroke(cr);
}

// The badge hangs left of and above its area's anchor: its centre lies on the column's middle, half
// way up the row.
void drawAreaBadge(cairo_t* cr, int32_t, int32_t height) {
  const double cx = BadgeLeftOfAnchor + HalfStepWidth / 2.0;
  const double cy = height - (GridRowHeight / 2.0 - BadgeAboveAnchor);
  cairo_arc(cr, cx, cy, 15.0, 0, 2 * M_PI);
  fillAndStroke(cr, SunYellow, InkBlack, 2.0);
  drawLittleNote(cr, cx - 3.0, cy + 6.0, 16.0, 1.0);
}

// --- the small icon: a stopwatch, shown beside the answer times ------------------------------------
// In pixels of the icon at the size the test draws it, cairo's y downwards; the hand shows ten
// seconds gone.
constexpr double WatchCentreX = 32.0;
constexpr double WatchCentreY = 37.0;
constexpr double WatchRadius = 22.5;
constexpr double WatchFaceRadius = 18.0;
constexpr int32_t WatchTicks = 12;
constexpr double WatchHandTurn = 10.0 / 60.0;  // of a full turn, from twelve o'clock
constexpr Rgb WatchSilver = {0.78, 0.80, 0.84};
constexpr Rgb ElapsedBlush = {1.0, 0.84, 0.80};

// The angle of a part of a turn from twelve o'clock, clockwise, in cairo's angles.
double watchAngle(double turn) { return 2.0 * M_PI * turn - M_PI / 2.0; }
double watchX(double radius, double angle) { return WatchCentreX + radius * std::cos(angle); }
double watchY(double radius, double angle) { return WatchCentreY + radius * std::sin(angle); }

// The winding stem with its push button on top, a second button at half past one.
void drawStopwatchButtons(cairo_t* cr) {
  roundedRectangle(cr, WatchCentreX - 3.5, WatchCentreY - WatchRadius - 8.0, 7.0, 9.0, 1.5);
  fillAndStroke(cr, WatchSilver, InkBlack, 1.5);
  roundedRectangle(cr, WatchCentreX - 8.0, WatchCentreY - WatchRadius - 12.0, 16.0, 5.5, 2.0);
  fillAndStroke(cr, WatchSilver, InkBlack, 1.5);
  cairo_save(cr);
  cairo_translate(cr, WatchCentreX, WatchCentreY);
  cairo_rotate(cr, M_PI / 4.0);
  roundedRectangle(cr, -2.5, -WatchRadius - 5.0, 5.0, 7.0, 1.5);
  fillAndStroke(cr, WatchSilver, InkBlack, 1.5);
  cairo_restore(cr);
}

// The case, the dial with the time gone as a wedge behind the hand, and the ticks.
void drawStopwatchFace(cairo_t* cr) {
  cairo_arc(cr, WatchCentreX, WatchCentreY, WatchRadius, 0, 2 * M_PI);
  fillAndStroke(cr, WatchSilver, InkBlack, 2.0);
  cairo_arc(cr, WatchCentreX, WatchCentreY, WatchFaceRadius, 0, 2 * M_PI);
  fillAndStroke(cr, PaperWhite, InkBlack, 1.0);
  cairo_move_to(cr, WatchCentreX, WatchCentreY);
  cairo_arc(cr, WatchCentreX, WatchCentreY, WatchFaceRadius - 1.0, watchAngle(0.0), watchAngle(WatchHandTurn));
  cairo_close_path(cr);
  setColour(cr, ElapsedBlush);
  cairo_fill(cr);
  setColour(cr, InkBlack);
  for (int32_t tick = 0; tick < WatchTicks; ++tick) {
    const bool quarter = tick % (WatchTicks / 4) == 0;
    const double angle = watchAngle(static_cast<double>(tick) / WatchTicks);
    const double inner = WatchFaceRadius - (quarter ? 5.0 : 3.0);
    cairo_set_line_width(cr, quarter ? 2.0 : 1.2);
    cairo_move_to(cr, watchX(inner, angle), watchY(inner, angle));
    cairo_line_to(cr, watchX(WatchFaceRadius - 1.0, angle), watchY(WatchFaceRadius - 1.0, angle));
    cairo_stroke(cr);
  }
}

void drawStopwatchHand(cairo_t* cr) {
  const double angle = watchAngle(WatchHandTurn);
  setColour(cr, SignalRed);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, watchX(-4.0, angle), watchY(-4.0, angle));
  cairo_line_to(cr, watchX(WatchFaceRadius - 3.0, angle), watchY(WatchFaceRadius - 3.0, angle));
  cairo_stroke(cr);
  cairo_arc(cr, WatchCentreX, WatchCentreY, 2.5, 0, 2 * M_PI);
  fillAndStroke(cr, SignalRed, InkBlack, 1.0);
}

void drawSmallIcon(cairo_t* cr, int32_t width, int32_t height) {
  cairo_scale(cr, static_cast<double>(width) / SmallIconLayout.size, static_cast<double>(height) / SmallIconLayout.size);
  drawStopwatchButtons(cr);
  drawStopwatchFace(cr);
  drawStopwatchHand(cr);
}

// Four keyboard octaves on the rows that the options page darkens, one per octave toggle (the lowest
// octave, C2..C3, at the bottom).
void drawOctavePicture(cairo_t* cr, int32_t height) {
  constexpr uint8_t NoToggleSet[OctaveToggleCount] = {};
  const BandList rows = optionsPictureBands(NoToggleSet);
  constexpr int32_t WhiteKeys = 8;  // C D E F G A B C
  constexpr int32_t WhiteKeyPitch[WhiteKeys] = {0, 2, 4, 5, 7, 9, 11, 12};
  for (int32_t row = 0; row < rows.count; ++row) {
    const PixelBox& box = rows.bands[row];
    const double left = box.x0, keyWidth = static_cast<double>(box.x1 - box.x0) / WhiteKeys;
    const double keyHeight = box.y1 - box.y0;
    const double y = height - box.y1;
    for (int32_t key = 0; key < WhiteKeys; ++key) {
      roundedRectangle(cr, left + key * keyWidth, y, keyWidth, keyHeight, 4.0);
      fillAndStroke(cr, PaperWhite, InkBlack, 1.5);
      setColour(cr, SlateGrey);
      setTextFont(cr, TextWeight::Bold, 15.0);
      drawCentredText(cr, gridNoteName(row * HalfStepsPerOctave + WhiteKeyPitch[key]), left + (key + 0.5) * keyWidth,
                      y + keyHeight - 14.0);
    }
    for (int32_t key = 0; key < WhiteKeys - 1; ++key) {
      if (isBlackKey(WhiteKeyPitch[key] + 1)) {
        roundedRectangle(cr, left + (key + 0.68) * keyWidth, y, keyWidth * 0.64, keyHeight * 0.6, 3.0);
        fillAndStroke(cr, InkBlack, InkBlack, 1.0);
      }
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
  const bool black = isBlackKey(noteStep % HalfStepsPerOctave);
  const Rgb fill = picked ? (black ? Rgb{0.10, 0.45, 0.15} : Rgb{0.70, 0.92, 0.62}) : (black ? InkBlack : PaperWhite);
  roundedRectangle(cr, 1.5, height - CardHeight + 1.5, CardWidth - 3.0, CardHeight - 3.0, 5.0);
  fillAndStroke(cr, fill, InkBlack, 1.5);
  setColour(cr, black ? PaperWhite : InkBlack);
  setTextFont(cr, TextWeight::Bold, 11.0);
  drawCentredText(cr, gridNoteName(noteStep), CardWidth / 2, height - 12.0);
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
