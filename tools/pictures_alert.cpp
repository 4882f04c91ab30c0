// The alert box's pictures: one plain symbol per picture number, on a soft round plate.
#include <cmath>
#include <iterator>
#include <string>

#include "tools/cat_figure.h"
#include "tools/generation_failure.h"
#include "tools/picture_kit.h"
#include "tools/pictures.h"

namespace {
// The symbols are listed in the same order as their picture numbers in AlertSymbols.
enum class AlertSymbol {
  Warning,      // the program cannot continue
  Hourglass,    // please wait
  Tools,        // installation
  Information,  // about
  Question,     // make a choice
  Microphone,
  Loudspeaker,
  Notes,
  Star,
  Cup,
  Clock,
  BarChart,     // progress
  TrendLine,    // trends
  TeacherCat,   // the teacher's own box
};
// By picture number: the screens choose 0 to 4, 11, 12 and 13; the others stand ready.
constexpr AlertSymbol AlertSymbols[] = {
    AlertSymbol::Warning,   AlertSymbol::Hourglass, AlertSymbol::Tools,    AlertSymbol::Information,
    AlertSymbol::Question,  AlertSymbol::Microphone, AlertSymbol::Loudspeaker, AlertSymbol::Notes,
    AlertSymbol::Star,      AlertSymbol::Cup,       AlertSymbol::Clock,    AlertSymbol::BarChart,
    AlertSymbol::TrendLine, AlertSymbol::TeacherCat,
};
// Picture numbers run from 0 to 13. drawAlertPicture checks its argument against this same size.
static_assert(std::size(AlertSymbols) == 14);

// A stroke width in pixels, not scaled by s, so small and large pictures get the same line.
constexpr double Line = 3.0;

void plate(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fillAndStroke(cr, colour, InkBlack, Line);
}

// The triangle's apex is at cy - s, and its base is at cy + 0.85s and 2.2s wide. The mark sits
// 0.15s below the centre, where the triangle is wider.
void drawWarning(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy - s);
  cairo_line_to(cr, cx + s * 1.1, cy + s * 0.85);
  cairo_line_to(cr, cx - s * 1.1, cy + s * 0.85);
  cairo_close_path(cr);
  fillAndStroke(cr, SunYellow, InkBlack, Line);
  setColour(cr, InkBlack);
  setTextFont(cr, TextWeight::Bold, s * 1.2);
  drawCentredText(cr, "!", cx, cy + s * 0.15);
}

// Two triangles meet at a waist 0.16s wide at cy. The frame is drawn first so that the sand and
// the thicker end bars lie over it.
void drawHourglass(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.6, cy - s);
  cairo_line_to(cr, cx + s * 0.6, cy - s);
  cairo_line_to(cr, cx + s * 0.08, cy);
  cairo_line_to(cr, cx + s * 0.6, cy + s);
  cairo_line_to(cr, cx - s * 0.6, cy + s);
  cairo_line_to(cr, cx - s * 0.08, cy);
  cairo_close_path(cr);
  fillAndStroke(cr, PaperWhite, InkBlack, Line);
  // The sand heap fills the lower bulb from cy + 0.55s down to the base.
  cairo_move_to(cr, cx - s * 0.35, cy + s);
  cairo_line_to(cr, cx, cy + s * 0.55);
  cairo_line_to(cr, cx + s * 0.35, cy + s);
  cairo_close_path(cr);
  setColour(cr, SunYellow);
  cairo_fill(cr);
  setColour(cr, InkBlack);
  cairo_set_line_width(cr, Line * 1.5);
  cairo_move_to(cr, cx - s * 0.75, cy - s);
  cairo_line_to(cr, cx + s * 0.75, cy - s);
  cairo_move_to(cr, cx - s * 0.75, cy + s);
  cairo_line_to(cr, cx + s * 0.75, cy + s);
  cairo_stroke(cr);
}

void drawTools(cairo_t* cr, double cx, double cy, double s) {
  // A wrench across a gear.
  const int teeth = 8;
  // With no current point, the first line_to acts as a move_to, so the outline starts on the first
  // tooth.
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 2; ++i) {
    const double angle = M_PI * i / teeth;
    const double r = (i % 2 == 0) ? s * 0.75 : s * 0.58;
    cairo_line_to(cr, cx - s * 0.3 + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
  fillAndStroke(cr, SlateGrey, InkBlack, Line * 0.7);
  cairo_arc(cr, cx - s * 0.3, cy, s * 0.25, 0, 2 * M_PI);
  fillAndStroke(cr, PaperWhite, InkBlack, Line * 0.7);
  // The translate and rotate are undone by the restore, so later drawing uses the picture's own
  // coordinates.
  cairo_save(cr);
  cairo_translate(cr, cx + s * 0.25, cy);
  cairo_rotate(cr, -M_PI / 4);
  roundedRectangle(cr, -s * 0.12, -s * 0.2, s * 0.24, s * 1.2, s * 0.1);
  fillAndStroke(cr, SkyBlue, InkBlack, Line * 0.7);
  // The wrench's head is a circle at the handle's far end. The white rectangle paints a notch into
  // it; it does not cut out transparency.
  cairo_arc(cr, 0, -s * 0.3, s * 0.3, 0, 2 * M_PI);
  fillAndStroke(cr, SkyBlue, InkBlack, Line * 0.7);
  cairo_rectangle(cr, -s * 0.09, -s * 0.65, s * 0.18, s * 0.35);
  setColour(cr, PaperWhite);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The letter is 1.3s tall in bold and centred by its ink on a plate of radius s.
void drawLetterOnPlate(cairo_t* cr, double cx, double cy, double s, Rgb colour, const char* letter) {
  plate(cr, cx, cy, s, colour);
  setColour(cr, PaperWhite);
  setTextFont(cr, TextWeight::Bold, s * 1.3);
  drawCentredText(cr, letter, cx, cy);
}

void drawMicrophone(cairo_t* cr, double cx, double cy, double s) {
  roundedRectangle(cr, cx - s * 0.3, cy - s, s * 0.6, s * 1.1, s * 0.3);
  fillAndStroke(cr, SlateGrey, InkBlack, Line);
  // In cairo's downward y, going from 0 to pi sweeps under the capsule, which gives the holder's
  // cup. Since the fill cleared the path, the arc starts with no connecting line.
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.55, 0, M_PI);
  cairo_move_to(cr, cx, cy + s * 0.45);
  cairo_line_to(cr, cx, cy + s * 0.85);
  cairo_move_to(cr, cx - s * 0.4, cy + s * 0.9);
  cairo_line_to(cr, cx + s * 0.4, cy + s * 0.9);
  setColour(cr, InkBlack);
  cairo_set_line_width(cr, Line);
  cairo_stroke(cr);
}

void drawLoudspeaker(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s, cy - s * 0.3);
  cairo_line_to(cr, cx - s * 0.55, cy - s * 0.3);
  cairo_line_to(cr, cx - s * 0.05, cy - s * 0.8);
  cairo_line_to(cr, cx - s * 0.05, cy + s * 0.8);
  cairo_line_to(cr, cx - s * 0.55, cy + s * 0.3);
  cairo_line_to(cr, cx - s, cy + s * 0.3);
  cairo_close_path(cr);
  fillAndStroke(cr, SlateGrey, InkBlack, Line);
  setColour(cr, InkBlack);
  cairo_set_line_width(cr, Line);
  // Two arcs of radius 0.4s and 0.75s, each spanning 45 degrees above and below the horizontal.
  // The new sub-path keeps them from being joined by a line.
  for (double r : {0.4, 0.75}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, s * r, -M_PI / 4, M_PI / 4);
  }
  cairo_stroke(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  // There are 10 vertices 36 degrees apart, alternating between radius s and 0.42s. Starting at
  // -pi/2 puts the first point straight up.
  for (int i = 0; i < 10; ++i) {
    const double angle = -M_PI / 2 + M_PI * i / 5;
    const double r = (i % 2 == 0) ? s : s * 0.42;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
  fillAndStroke(cr, SunYellow, InkBlack, Line);
}

void drawCup(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.6, cy - s * 0.8);
  cairo_line_to(cr, cx + s * 0.6, cy - s * 0.8);
  // The bowl's sides curve in to a point at cy + 0.3s, where the stem begins.
  cairo_curve_to(cr, cx + s * 0.6, cy + s * 0.1, cx + s * 0.2, cy + s * 0.3, cx, cy + s * 0.3);
  cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.3, cx - s * 0.6, cy + s * 0.1, cx - s * 0.6, cy - s * 0.8);
  cairo_close_path(cr);
  fillAndStroke(cr, SunYellow, InkBlack, Line);
  // The stem and the foot form one path, so a single fill and stroke draws them both.
  cairo_rectangle(cr, cx - s * 0.1, cy + s * 0.3, s * 0.2, s * 0.4);
  cairo_rectangle(cr, cx - s * 0.45, cy + s * 0.7, s * 0.9, s * 0.2);
  fillAndStroke(cr, SunYellow, InkBlack, Line);
}

void drawClock(cairo_t* cr, double cx, double cy, double s) {
  plate(cr, cx, cy, s, PaperWhite);
  setColour(cr, InkBlack);
  cairo_set_line_width(cr, Line);
  // One hand points straight up with length 0.7s; the other points right and slightly down.
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - s * 0.7);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + s * 0.5, cy + s * 0.15);
  cairo_stroke(cr);
}

void drawBarChart(cairo_t* cr, double cx, double cy, double s) {
  // Bars step 0.52s apart and are 0.4s wide, with their bottoms all on cy + s. For example, with s
  // = 38 the first bar starts at cx - 38 and is 15.2 wide and 22.8 tall. The last and tallest bar
  // is green.
  const double heights[] = {0.6, 1.0, 1.4, 1.8};
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, cx - s + i * s * 0.52, cy + s - heights[i] * s, s * 0.4, heights[i] * s);
    fillAndStroke(cr, i == 3 ? LeafGreen : SkyBlue, InkBlack, Line * 0.7);
  }
}

void drawTrendLine(cairo_t* cr, double cx, double cy, double s) {
  setColour(cr, InkBlack);
  cairo_set_line_width(cr, Line);
  cairo_move_to(cr, cx - s, cy - s);
  cairo_line_to(cr, cx - s, cy + s);
  cairo_line_to(cr, cx + s * 1.1, cy + s);
  cairo_stroke(cr);
  // The points are offsets in units of s from the centre. After the axes' stroke there is no
  // current point, so the line starts at the first point.
  const double points[][2] = {{-0.8, 0.6}, {-0.4, 0.3}, {0.0, 0.45}, {0.4, -0.1}, {0.9, -0.6}};
  setColour(cr, SignalRed);
  cairo_set_line_width(cr, Line * 1.2);
  for (const auto& point : points) cairo_line_to(cr, cx + point[0] * s, cy + point[1] * s);
  cairo_stroke(cr);
}
}  // namespace

RgbaImage drawAlertPicture(int32_t picture, int32_t width, int32_t height) {
  if (picture < 0 || picture >= static_cast<int32_t>(std::size(AlertSymbols)))
    failGeneration("drawAlertPicture", "no such alert picture");
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    // s depends on the height only, so the width just moves the centre. For example, a height of
    // 100 gives s = 38, and most symbols span about 76 pixels from top to bottom.
    const double cx = width / 2.0, cy = height / 2.0, s = height * 0.38;
    switch (AlertSymbols[picture]) {
      case AlertSymbol::Warning:
        drawWarning(cr, cx, cy, s);
        break;
      case AlertSymbol::Hourglass:
        drawHourglass(cr, cx, cy, s);
        break;
      case AlertSymbol::Tools:
        drawTools(cr, cx, cy, s);
        break;
      case AlertSymbol::Information:
        drawLetterOnPlate(cr, cx, cy, s, SkyBlue, "i");
        break;
      case AlertSymbol::Question:
        drawLetterOnPlate(cr, cx, cy, s, LeafGreen, "?");
        break;
      case AlertSymbol::Microphone:
        drawMicrophone(cr, cx, cy, s);
        break;
      case AlertSymbol::Loudspeaker:
        drawLoudspeaker(cr, cx, cy, s);
        break;
      case AlertSymbol::Notes:
        // Two notes, the right one 0.3s higher than the left.
        drawLittleNote(cr, cx - s * 0.5, cy + s * 0.5, s * 1.2, 1.0);
        drawLittleNote(cr, cx + s * 0.4, cy + s * 0.2, s * 1.2, 1.0);
        break;
      case AlertSymbol::Star:
        drawStar(cr, cx, cy, s);
        break;
      case AlertSymbol::Cup:
        drawCup(cr, cx, cy, s);
        break;
      case AlertSymbol::Clock:
        drawClock(cr, cx, cy, s);
        break;
      case AlertSymbol::BarChart:
        drawBarChart(cr, cx, cy, s);
        break;
      case AlertSymbol::TrendLine:
        drawTrendLine(cr, cx, cy, s);
        break;
      case AlertSymbol::TeacherCat: {
        CatPose pose;
        pose.mouthOpen = 0.4;
        pose.rightArmRaise = 2.2;
        // Sized from the picture's full height rather than from s.
        drawCat(cr, cx, height - 2.0, height - 4.0, pose);
        break;
      }
      default:
        failGeneration("drawAlertPicture", "unknown symbol");
    }
  });
}
