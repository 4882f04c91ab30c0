// Zibbo the cat, the program's teacher and singer, as a vector figure with a pose to animate.
#pragma once

#include <cairo.h>

struct CatPose {
  double headTilt = 0.0;        // radians, positive leans the head to the cat's left (picture right)
  double bodyBob = 0.0;         // upward lift of body and head, in figure heights
  double mouthOpen = 0.0;       // 0 closed .. 1 wide open (singing)
  double eyesOpen = 1.0;        // 0 closed .. 1 open
  double tailSwing = 0.0;       // -1 .. 1
  double leftArmRaise = 0.0;    // radians from hanging down, raising the arm outwards
  double rightArmRaise = 0.0;
  double rightLegKick = 0.0;    // radians: positive swings the leg forward, negative back
  bool holdsBaton = false;      // a conductor's baton in the right paw
  bool sitting = false;         // sitting on its haunches instead of standing
};

// Draws the cat standing on (footX, footY) with the given height in pixels (ears' tips to feet).
void drawCat(cairo_t* cr, double footX, double footY, double height, const CatPose& pose);

// A small music note (head and flag) at (x, y), the head's centre, size in pixels.
void drawLittleNote(cairo_t* cr, double x, double y, double size, double alpha);
