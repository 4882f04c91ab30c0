// The cat's parts in figure units: the figure is 1.0 high, feet at y 0, cairo's y pointing down.
#include "tools/cat_figure.h"

#include <cmath>

#include "tools/picture_kit.h"

namespace {
constexpr double Outline = 0.018;  // line width in figure units

// Cairo fixes each path point in device space as it is added, so the ellipse keeps its shape after
// restore puts back the matrix, while later strokes use the caller's unscaled line width. Starting
// a new sub-path stops a line being drawn from the current point to the arc's start.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void furShape(cairo_t* cr, Rgb fill) { fillAndStroke(cr, fill, FurOutline, Outline); }

// The same curve is stroked twice, first wide in the outline colour and then narrower in orange,
// which leaves a 0.015 rim on each side. With tailSwing 1, swing is 0.12 and the tip sits at x
// 0.28 + 0.18 = 0.46.
void drawTail(cairo_t* cr, const CatPose& pose, double hipY) {
  const double swing = pose.tailSwing * 0.12;
  cairo_move_to(cr, 0.10, hipY);
  cairo_curve_to(cr, 0.35, hipY + 0.02, 0.38 + swing, hipY - 0.25, 0.28 + swing * 1.5, hipY - 0.42);
  setColour(cr, FurOutline);
  cairo_set_line_width(cr, 0.075);
  cairo_stroke_preserve(cr);
  setColour(cr, FurOrange);
  cairo_set_line_width(cr, 0.045);
  cairo_stroke(cr);
}

// Rotating by -angle turns the hanging leg (0, 1) into (sin angle, cos angle), so a positive angle
// moves the foot toward +x. The paw is drawn after the leg so it covers the leg's end.
void drawLeg(cairo_t* cr, double hipX, double hipY, double length, double angle) {
  cairo_save(cr);
  cairo_translate(cr, hipX, hipY);
  cairo_rotate(cr, -angle);
  cairo_rectangle(cr, -0.05, 0, 0.10, length);
  furShape(cr, FurOrange);
  ellipse(cr, 0.015, length, 0.075, 0.04);
  furShape(cr, FurCream);
  cairo_restore(cr);
}

// side mirrors the arm: +1 for the arm at x -0.14, -1 for the one at +0.14. Rotating by side *
// angle swings either paw away from the body. The baton is stroked before the paw, so the paw
// covers its base.
void drawArm(cairo_t* cr, double shoulderX, double shoulderY, double angle, double side, bool baton) {
  cairo_save(cr);
  cairo_translate(cr, shoulderX, shoulderY);
  cairo_rotate(cr, side * angle);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0.03 * side, 0.22);
  setColour(cr, FurOutline);
  cairo_set_line_width(cr, 0.085);
  cairo_stroke_preserve(cr);
  setColour(cr, FurOrange);
  cairo_set_line_width(cr, 0.055);
  cairo_stroke(cr);
  if (baton) {
    cairo_move_to(cr, 0.03 * side, 0.22);
    cairo_line_to(cr, 0.03 * side, 0.40);
    setColour(cr, InkBlack);
    cairo_set_line_width(cr, 0.014);
    cairo_stroke(cr);
  }
  ellipse(cr, 0.03 * side, 0.23, 0.045, 0.04);
  furShape(cr, FurCream);
  cairo_restore(cr);
}

// The ear is drawn in the head's frame, with side mirroring x. Its pink inner triangle is filled
// with no outline.
void drawEar(cairo_t* cr, double side) {
  cairo_move_to(cr, side * 0.06, -0.15);
  cairo_line_to(cr, side * 0.17, -0.25);
  cairo_line_to(cr, side * 0.19, -0.09);
  cairo_close_path(cr);
  furShape(cr, FurOrange);
  cairo_move_to(cr, side * 0.095, -0.14);
  cairo_line_to(cr, side * 0.165, -0.205);
  cairo_line_to(cr, side * 0.175, -0.11);
  cairo_close_path(cr);
  setColour(cr, NosePink);
  cairo_fill(cr);
}

// The eye shapes' heights scale with eyesOpen, so at 0.5 the white's vertical radius is 0.0225. At
// 0.15 or below, the eyes are drawn as closed arcs instead.
void drawFace(cairo_t* cr, const CatPose& pose) {
  // Eyes: ovals with pupils, or closed lids as arcs.
  for (double side : {-1.0, 1.0}) {
    if (pose.eyesOpen > 0.15) {
      ellipse(cr, side * 0.075, -0.03, 0.04, 0.045 * pose.eyesOpen);
      fillAndStroke(cr, PaperWhite, FurOutline, Outline * 0.7);
      ellipse(cr, side * 0.075, -0.025, 0.022, 0.035 * pose.eyesOpen);
      setColour(cr, EyeGreen);
      cairo_fill(cr);
      ellipse(cr, side * 0.075, -0.025, 0.009, 0.028 * pose.eyesOpen);
      setColour(cr, InkBlack);
      cairo_fill(cr);
    } else {
      cairo_arc(cr, side * 0.075, -0.04, 0.035, 0.2 * M_PI, 0.8 * M_PI);
      setColour(cr, FurOutline);
      cairo_set_line_width(cr, Outline);
      cairo_stroke(cr);
    }
  }
  // Muzzle, nose and mouth.
  ellipse(cr, 0.0, 0.075, 0.09, 0.06);
  setColour(cr, FurCream);
  cairo_fill(cr);
  cairo_move_to(cr, -0.02, 0.035);
  cairo_line_to(cr, 0.02, 0.035);
  cairo_line_to(cr, 0.0, 0.058);
  cairo_close_path(cr);
  setColour(cr, NosePink);
  cairo_fill(cr);
  // With mouthOpen 1 the mouth is centred at y 0.115, with radii 0.04 and 0.045.
  if (pose.mouthOpen > 0.05) {
    ellipse(cr, 0.0, 0.095 + 0.02 * pose.mouthOpen, 0.03 + 0.01 * pose.mouthOpen, 0.045 * pose.mouthOpen);
    fillAndStroke(cr, MouthRed, FurOutline, Outline * 0.7);
  } else {
    cairo_move_to(cr, -0.035, 0.085);
    cairo_curve_to(cr, -0.02, 0.1, -0.005, 0.095, 0.0, 0.075);
    cairo_curve_to(cr, 0.005, 0.095, 0.02, 0.1, 0.035, 0.085);
    setColour(cr, FurOutline);
    cairo_set_line_width(cr, Outline * 0.7);
    cairo_stroke(cr);
  }
  // Whiskers.
  setColour(cr, FurOutline);
  cairo_set_line_width(cr, Outline * 0.5);
  for (double side : {-1.0, 1.0}) {
    for (double lift : {-0.02, 0.01}) {
      cairo_move_to(cr, side * 0.06, 0.07);
      cairo_line_to(cr, side * 0.2, 0.07 + lift * 2);
    }
  }
  // All four whiskers are sub-paths of one path, stroked with a single call.
  cairo_stroke(cr);
}

// The origin moves to the head's centre, 0.13 above neckY, so the tilt turns the ears, stripes and
// face together. The ears come first so the head's ellipse covers their bases.
void drawHead(cairo_t* cr, const CatPose& pose, double neckY) {
  cairo_save(cr);
  cairo_translate(cr, 0.0, neckY - 0.13);
  cairo_rotate(cr, pose.headTilt);
  drawEar(cr, -1.0);
  drawEar(cr, 1.0);
  ellipse(cr, 0.0, 0.0, 0.19, 0.165);
  furShape(cr, FurOrange);
  // Stripes on the forehead.
  setColour(cr, FurStripe);
  cairo_set_line_width(cr, 0.02);
  for (double x : {-0.04, 0.0, 0.04}) {
    cairo_move_to(cr, x, -0.16);
    cairo_line_to(cr, x * 0.8, -0.1);
  }
  cairo_stroke(cr);
  drawFace(cr, pose);
  cairo_restore(cr);
}
}  // namespace

// Drawing runs back to front: tail, legs, body, arms, head. When standing with no bob, the hip is
// at -0.26, the body centre at -0.41, the neck at -0.61 and the head centre at -0.74, which puts
// the ear tips at -0.99.
void drawCat(cairo_t* cr, double footX, double footY, double height, const CatPose& pose) {
  cairo_save(cr);
  cairo_translate(cr, footX, footY);
  cairo_scale(cr, height, height);
  const double lift = pose.bodyBob;
  const double legLength = pose.sitting ? 0.12 : 0.24;
  const double hipY = -legLength - 0.02 - lift;
  const double bodyCentreY = hipY - 0.15;
  const double shoulderY = bodyCentreY - 0.11;
  const double neckY = bodyCentreY - 0.2;

  drawTail(cr, pose, hipY);
  if (pose.sitting) {
    ellipse(cr, -0.1, -0.06, 0.1, 0.06);
    furShape(cr, FurOrange);
    ellipse(cr, 0.1, -0.06, 0.1, 0.06);
    furShape(cr, FurOrange);
  } else {
    // Each leg is lengthened by the lift, so whatever the bob, it ends at y -0.02.
    drawLeg(cr, -0.08, hipY, legLength + lift, 0.0);
    drawLeg(cr, 0.08, hipY, legLength + lift, pose.rightLegKick);
  }
  ellipse(cr, 0.0, bodyCentreY, 0.16, 0.2);
  furShape(cr, FurOrange);
  ellipse(cr, 0.0, bodyCentreY + 0.03, 0.09, 0.14);
  setColour(cr, FurCream);
  cairo_fill(cr);
  drawArm(cr, -0.14, shoulderY, pose.leftArmRaise, 1.0, false);
  drawArm(cr, 0.14, shoulderY, pose.rightArmRaise, -1.0, pose.holdsBaton);
  drawHead(cr, pose, neckY);
  cairo_restore(cr);
}

// The colour with alpha is set once and serves both the head's fill and the stem. The inner
// restore comes before the fill so that the line width set afterwards, size * 0.09, is not
// stretched by the head's scaling.
void drawLittleNote(cairo_t* cr, double x, double y, double size, double alpha) {
  cairo_save(cr);
  setColour(cr, InkBlack, alpha);
  cairo_translate(cr, x, y);
  cairo_save(cr);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, size * 0.32, size * 0.22);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, size * 0.09);
  cairo_move_to(cr, size * 0.28, 0);
  cairo_line_to(cr, size * 0.28, -size);
  cairo_curve_to(cr, size * 0.45, -size * 0.8, size * 0.65, -size * 0.7, size * 0.55, -size * 0.4);
  cairo_stroke(cr);
  cairo_restore(cr);
}
