// The cat's pictures: the small animated figure of most screens and the singer of the song sheet.
#include <cmath>

#include "shell/media/pack_contents.h"
#include "tools/cat_figure.h"
#include "tools/generation_failure.h"
#include "tools/picture_kit.h"
#include "tools/pictures.h"

namespace {
constexpr double TwoPi = 2.0 * M_PI;

// --- the small figure: the cat sings, notes drift away to the right ---------------------------
constexpr int32_t FigureFrames = 38;           // one seamless loop
constexpr double FigureCatHeight = 0.92;       // of the picture's height
constexpr double FigureCatX = 0.18;            // of the picture's width
constexpr int32_t FigureNoteCount = 3;
constexpr double FigureNoteSize = 0.2;         // of the picture's height, at full size
constexpr double FigureNoteGrowth = 6.0;       // full size after a sixth of the way
constexpr double FigureNoteSmallest = 0.3;     // of full size: a smaller note is not drawn
constexpr double FigureNoteBaseline = 0.55;    // of the picture's height from the top: where a note starts
constexpr double FigureNoteArc = 0.25;         // how far it rises on its way (its stem stays inside)

// --- the singer's poses (SingerTextures entries) ------------------------------------------------
constexpr int32_t PoseFrames = 27;             // frames of one pose set
constexpr int32_t SingPoseFirst = 0;
constexpr int32_t ReadyPoseFirst = 27;
constexpr int32_t KickPoseFirst = 54;
constexpr int32_t RestPoseFirst = 81;
constexpr int32_t WavePoseFirst = 108;         // not drawn by the program
constexpr int32_t DancePoseFirst = 135;        // not drawn by the program
constexpr int32_t CountOffFirst = 162;
constexpr int32_t CountOffFrames = 12;
constexpr int32_t StandingPicture = 174;       // not drawn by the program
constexpr double SingerHeight = 0.88;          // of the picture's height
constexpr double CountOffHeight = 0.78;        // leaves room above the head for the beat number

double phaseOf(int32_t frame, int32_t frames) { return static_cast<double>(frame) / frames; }

CatPose singingPose(double p) {
  CatPose pose;
  pose.mouthOpen = 0.5 + 0.5 * std::sin(TwoPi * 3 * p);
  pose.headTilt = 0.08 * std::sin(TwoPi * p);
  pose.tailSwing = std::sin(TwoPi * p);
  pose.leftArmRaise = 0.35 + 0.1 * std::sin(TwoPi * p);
  pose.rightArmRaise = 0.35 + 0.1 * std::sin(TwoPi * p + M_PI);
  return pose;
}

CatPose readyPose(double p) {
  CatPose pose;
  pose.headTilt = 0.06 * std::sin(TwoPi * p);
  pose.bodyBob = 0.01 * (1.0 + std::sin(TwoPi * p));
  pose.tailSwing = std::sin(TwoPi * p + 1.0);
  pose.leftArmRaise = 0.15;
  pose.rightArmRaise = 0.15;
  return pose;
}

CatPose kickPose(double p) {
  CatPose pose;
  pose.rightLegKick = 0.45 + 0.35 * std::sin(TwoPi * p);
  pose.leftArmRaise = 0.6;
  pose.rightArmRaise = 0.9;
  pose.mouthOpen = 0.2;
  pose.tailSwing = -0.5;
  return pose;
}

CatPose restPose(double p) {
  CatPose pose;
  pose.sitting = true;
  pose.eyesOpen = 0.0;
  pose.bodyBob = 0.006 * (1.0 + std::sin(TwoPi * p));
  pose.tailSwing = 0.5 * std::sin(TwoPi * p);
  return pose;
}

CatPose wavePose(double p) {
  CatPose pose;
  pose.rightArmRaise = 2.3 + 0.35 * std::sin(TwoPi * 2 * p);
  pose.leftArmRaise = 0.15;
  pose.mouthOpen = 0.3;
  pose.headTilt = 0.1;
  return pose;
}

CatPose dancePose(double p) {
  CatPose pose;
  pose.bodyBob = 0.03 * std::fabs(std::sin(TwoPi * 2 * p));
  pose.leftArmRaise = 1.2 + 0.8 * std::sin(TwoPi * p);
  pose.rightArmRaise = 1.2 - 0.8 * std::sin(TwoPi * p);
  pose.headTilt = 0.12 * std::sin(TwoPi * p);
  pose.tailSwing = std::sin(TwoPi * 2 * p);
  pose.mouthOpen = 0.4;
  return pose;
}

CatPose countOffPose(int32_t frame) {
  CatPose pose;
  pose.holdsBaton = true;
  pose.rightArmRaise = 0.3 + 2.0 * frame / (CountOffFrames - 1);
  pose.leftArmRaise = 0.2;
  pose.mouthOpen = 0.15;
  return pose;
}

void drawSinger(cairo_t* cr, int32_t width, int32_t height, const CatPose& pose, double catHeight) {
  drawCat(cr, width / 2.0, height - 4.0, height * catHeight, pose);
}
}  // namespace

RgbaImage drawFigureFrame(int32_t frame, int32_t width, int32_t height) {
  if (frame < 0 || frame >= Images8ImageCount) failGeneration("drawFigureFrame", "no such frame");
  const double t = phaseOf(frame, FigureFrames);
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    CatPose pose;
    pose.mouthOpen = std::fmax(0.0, std::sin(TwoPi * 2 * t));
    pose.headTilt = 0.12 * std::sin(TwoPi * t);
    pose.tailSwing = std::sin(TwoPi * t + 1.0);
    pose.bodyBob = 0.015 * std::fabs(std::sin(TwoPi * 2 * t));
    pose.leftArmRaise = 0.3;
    pose.rightArmRaise = 0.5 + 0.3 * std::sin(TwoPi * t);
    const double catHeight = height * FigureCatHeight;
    drawCat(cr, width * FigureCatX, height - 3.0, catHeight, pose);
    for (int32_t k = 0; k < FigureNoteCount; ++k) {
      const double p = std::fmod(t + static_cast<double>(k) / FigureNoteCount, 1.0);
      const double x = width * FigureCatX + catHeight * 0.3 + p * (width * 0.62);
      const double y = height * (FigureNoteBaseline - FigureNoteArc * std::sin(M_PI * p)) + 6.0 * std::sin(TwoPi * 2 * p);
      // The program shows the figure through an alpha cut, which breaks a translucent note up into
      // flecks: a note comes and goes by its size, always opaque.
      const double scale = std::fmin(1.0, std::fmin(p, 1.0 - p) * FigureNoteGrowth);
      if (scale >= FigureNoteSmallest) drawLittleNote(cr, x, y, height * FigureNoteSize * scale, 1.0);
    }
  });
}

RgbaImage drawSingerPicture(int32_t entry, int32_t width, int32_t height) {
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    if (entry >= CountOffFirst && entry < CountOffFirst + CountOffFrames) {
      drawSinger(cr, width, height, countOffPose(entry - CountOffFirst), CountOffHeight);
      return;
    }
    const int32_t set = entry / PoseFrames;
    const double p = phaseOf(entry % PoseFrames, PoseFrames);
    switch (set * PoseFrames) {
      case SingPoseFirst: {
        drawSinger(cr, width, height, singingPose(p), SingerHeight);
        // A note leaves the open mouth.
        drawLittleNote(cr, width * 0.72 + 20 * p, height * 0.28 - 30 * p, 22.0, std::fmin(1.0, (1.0 - p) * 3));
        break;
      }
      case ReadyPoseFirst:
        drawSinger(cr, width, height, readyPose(p), SingerHeight);
        break;
      case KickPoseFirst:
        drawSinger(cr, width, height, kickPose(p), SingerHeight);
        break;
      case RestPoseFirst:
        drawSinger(cr, width, height, restPose(p), SingerHeight);
        break;
      case WavePoseFirst:
        drawSinger(cr, width, height, wavePose(p), SingerHeight);
        break;
      case DancePoseFirst:
        drawSinger(cr, width, height, dancePose(p), SingerHeight);
        break;
      default:
        if (entry != StandingPicture) failGeneration("drawSingerPicture", "no such singer picture");
        drawSinger(cr, width, height, readyPose(0.0), SingerHeight);
        break;
    }
  });
}
