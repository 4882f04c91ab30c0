// The introduction's pictures. The teacher is the program's cat figure: a body picture per pose and, for
// the talking poses, four mouth pictures that are transparent but around the mouth, so that drawing a mouth
// over its body gives the figure with that mouth.
#include "tools/pictures_intro.h"

#include <cmath>
#include <iterator>
#include <string>

#include "intro/intro_packs.h"
#include "tools/cat_figure.h"
#include "tools/generation_failure.h"
#include "tools/picture_kit.h"

namespace {
constexpr double TwoPi = 2.0 * M_PI;

// An entry names a pack of IntroductionPacks and a picture of it in pack order.
constexpr int32_t EntriesPerPack = 1000;
enum IntroPackIndex : int32_t {
  StillsPack = 0,      // "Images1"
  ExtraPosesPack = 1,  // "Images14"
  LoadingPack = 2,     // "Images0"
  PanelsPack = 3,      // "Images54"
  UndrawnPack = 4,     // "Images50"
};
static_assert(std::size(IntroductionPacks) == 5);

// --- the teacher ---------------------------------------------------------------------------------------------
constexpr double TeacherCatHeight = 0.92;   // of the picture's height
constexpr double TeacherFootInset = 4.0;    // pixels above the picture's bottom edge
constexpr int32_t MaskGrowth = 2;           // pixels a mouth picture reaches beyond what its mouths change
// How far each mouth picture opens the mouth: closed, half open, open, at rest.
constexpr double MouthOpenings[MouthCount] = {0.12, 0.5, 1.0, 0.0};
constexpr double RestOpening = 0.0;
constexpr double OverlayOpening = 0.3;      // the overlay of poses 6 and 7: a smile with one eye shut
constexpr double OverlayEyes = 0.1;
constexpr int32_t PoseSix = 6, PoseSeven = 7, BorrowedMouthPose = 1;

// Poses 1, 2 and 3 are the gesture (the right arm rises and falls); poses 6 and 7 keep pose 1's head, whose
// mouths they borrow.
CatPose teacherPose(int32_t pose) {
  CatPose p;
  p.leftArmRaise = 0.25;
  p.rightArmRaise = 0.25;
  switch (pose) {
    case 0: break;
    case 1: p.rightArmRaise = 0.9; break;
    case 2: p.rightArmRaise = 1.6; break;
    case 3: p.rightArmRaise = 2.3; break;
    case 4:
      p.leftArmRaise = 0.7;
      p.headTilt = 0.06;
      p.tailSwing = 0.5;
      break;
    case 5:
      p.sitting = true;
      p.eyesOpen = 0.0;
      break;
    case PoseSix:
      p.rightArmRaise = 0.9;
      p.rightLegKick = 0.4;
      p.tailSwing = -0.8;
      break;
    case PoseSeven:
      p.rightArmRaise = 0.9;
      p.leftArmRaise = 1.2;
      p.tailSwing = 0.8;
      break;
    default:
      failGeneration("teacherPose", "no such pose");
  }
  return p;
}

RgbaImage drawTeacher(const CatPose& pose, int32_t width, int32_t height) {
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    drawCat(cr, width / 2.0, height - TeacherFootInset, height * TeacherCatHeight, pose);
  });
}

CatPose withMouth(CatPose pose, double opening) {
  pose.mouthOpen = opening;
  return pose;
}

bool pixelDiffers(const RgbaImage& a, const RgbaImage& b, size_t pixel) {
  for (int32_t c = 0; c < RgbaBytesPerPixel; ++c)
    if (a.pixels[pixel * RgbaBytesPerPixel + c] != b.pixels[pixel * RgbaBytesPerPixel + c]) return true;
  return false;
}

// Where any of the pose's mouth pictures changes the body, grown by a margin.
std::vector<uint8_t> mouthMask(int32_t pose, int32_t width, int32_t height) {
  const CatPose base = teacherPose(pose);
  const RgbaImage body = drawTeacher(withMouth(base, RestOpening), width, height);
  std::vector<uint8_t> changed(static_cast<size_t>(width) * height, 0);
  std::vector<CatPose> variants;
  for (double opening : MouthOpenings) variants.push_back(withMouth(base, opening));
  if (pose == BorrowedMouthPose) {
    CatPose overlay = withMouth(base, OverlayOpening);
    overlay.eyesOpen = OverlayEyes;
    variants.push_back(overlay);
  }
  for (const CatPose& variant : variants) {
    const RgbaImage picture = drawTeacher(variant, width, height);
    for (size_t i = 0; i < changed.size(); ++i) changed[i] |= pixelDiffers(picture, body, i) ? 1 : 0;
  }
  std::vector<uint8_t> mask(changed.size(), 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (!changed[static_cast<size_t>(y) * width + x]) continue;
      for (int32_t dy = -MaskGrowth; dy <= MaskGrowth; ++dy) {
        for (int32_t dx = -MaskGrowth; dx <= MaskGrowth; ++dx) {
          const int32_t mx = x + dx, my = y + dy;
          if (mx >= 0 && mx < width && my >= 0 && my < height) mask[static_cast<size_t>(my) * width + mx] = 1;
        }
      }
    }
  }
  return mask;
}

// The mouth picture: the figure with that mouth inside the mask, transparent elsewhere.
RgbaImage drawMouth(int32_t pose, const CatPose& face, int32_t width, int32_t height) {
  RgbaImage picture = drawTeacher(face, width, height);
  const std::vector<uint8_t> mask = mouthMask(pose, width, height);
  for (size_t i = 0; i < mask.size(); ++i)
    if (!mask[i]) picture.pixels[i * RgbaBytesPerPixel + 3] = 0;
  return picture;
}

// ZibboTextures slots 0..29 as "Images0" holds them.
RgbaImage drawTeacherSlot(int32_t slot, int32_t width, int32_t height) {
  if (slot >= SpareTeacherSlot && slot < SpareTeacherSlot + SpareTeacherCount)
    return drawTeacher(teacherPose(0), width, height);
  if (slot == PoseFiveBodySlot) return drawTeacher(teacherPose(5), width, height);
  if (slot < 0 || slot >= SpareTeacherSlot) failGeneration("drawTeacherSlot", "no such slot");
  const int32_t pose = slot / PoseSlotStride;
  const int32_t part = slot % PoseSlotStride;
  if (part == 0) return drawTeacher(withMouth(teacherPose(pose), RestOpening), width, height);
  return drawMouth(pose, withMouth(teacherPose(pose), MouthOpenings[part - 1]), width, height);
}

RgbaImage drawExtraPose(int32_t picture, int32_t width, int32_t height) {
  switch (picture) {
    case 0: return drawTeacher(withMouth(teacherPose(PoseSix), RestOpening), width, height);
    case 1: return drawTeacher(withMouth(teacherPose(PoseSeven), RestOpening), width, height);
    case 2: {
      CatPose overlay = withMouth(teacherPose(BorrowedMouthPose), OverlayOpening);
      overlay.eyesOpen = OverlayEyes;
      return drawMouth(BorrowedMouthPose, overlay, width, height);
    }
    default: failGeneration("drawExtraPose", "no such picture");
  }
}

// The stills: the teacher waves, its tail swinging.
constexpr int32_t WaveFrames = 15;
RgbaImage drawStill(int32_t still, int32_t width, int32_t height) {
  const double p = static_cast<double>(still % WaveFrames) / WaveFrames;
  CatPose pose;
  pose.leftArmRaise = 0.25;
  pose.rightArmRaise = 2.0 + 0.45 * std::sin(TwoPi * p);
  pose.tailSwing = std::sin(TwoPi * p);
  pose.headTilt = 0.05 * std::sin(TwoPi * p);
  pose.mouthOpen = still % 2 == 0 ? 0.0 : 0.25;
  return drawTeacher(pose, width, height);
}

// --- the panels ------------------------------------------------------------------------------------------------
constexpr Rgb PanelPaper = {0.99, 0.98, 0.94};
constexpr Rgb PanelInk = {0.15, 0.18, 0.28};
constexpr Rgb WaveBlue = {0.15, 0.40, 0.85};
constexpr Rgb CaseGrey = {0.55, 0.57, 0.62};
constexpr Rgb SpeakerDark = {0.22, 0.22, 0.26};
constexpr Rgb WoodBrown = {0.55, 0.35, 0.20};

void panelCard(cairo_t* cr, double size) {
  roundedRectangle(cr, 8, 8, size - 16, size - 16, 28);
  fillAndStroke(cr, PanelPaper, PanelInk, 4.0);
}

void sineWave(cairo_t* cr, double x0, double x1, double centreY, double amplitude, double wavelength) {
  cairo_move_to(cr, x0, centreY);
  for (double x = x0; x <= x1; x += 2.0) cairo_line_to(cr, x, centreY - amplitude * std::sin(TwoPi * (x - x0) / wavelength));
  cairo_stroke(cr);
}

// Picture 0: the trainer's title, a small grid with marked areas, and the teacher.
void drawTitlePanel(cairo_t* cr, double size) {
  panelCard(cr, size);
  setColour(cr, PanelInk);
  setTextFont(cr, TextWeight::Bold, 72.0);
  drawCentredText(cr, "Dartvel", size / 2, 90);
  setTextFont(cr, TextWeight::Regular, 24.0);
  drawCentredText(cr, "relative pitch trainer", size / 2, 140);
  constexpr int32_t Rows = 4, Columns = 13;
  const double left = 40, top = 180, cell = (size - 2 * left) / Columns, rowHeight = 34;
  const Rgb marks[] = {LeafGreen, SunYellow, SignalRed, SkyBlue};
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Columns; ++c) {
      cairo_rectangle(cr, left + c * cell, top + r * rowHeight, cell, rowHeight);
      const int32_t mark = (r * 5 + c * 3) % 11;
      if (mark < 4) {
        fillAndStroke(cr, marks[mark], PanelInk, 1.0, 0.85);
      } else {
        fillAndStroke(cr, PaperWhite, CaseGrey, 1.0);
      }
    }
  }
  CatPose pose = teacherPose(1);
  pose.mouthOpen = 0.3;
  drawCat(cr, size * 0.74, size - 30, 150, pose);
  setColour(cr, PanelInk);
  setTextFont(cr, TextWeight::Regular, 22.0);
  drawCentredText(cr, "hear the distance,", size * 0.32, size - 110);
  drawCentredText(cr, "find the area", size * 0.32, size - 80);
}

// Picture 1: sine waves from a laptop's built-in speakers; the low one does not come through.
void drawLaptopPanel(cairo_t* cr, double size) {
  panelCard(cr, size);
  // The laptop: the screen and the base with two speaker grilles.
  cairo_move_to(cr, 120, 330);
  cairo_line_to(cr, 150, 180);
  cairo_line_to(cr, 362, 180);
  cairo_line_to(cr, 392, 330);
  cairo_close_path(cr);
  fillAndStroke(cr, SkyBlue, PanelInk, 4.0, 0.35);
  roundedRectangle(cr, 80, 330, 352, 40, 10);
  fillAndStroke(cr, CaseGrey, PanelInk, 4.0);
  for (double x0 : {100.0, 352.0}) {
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t col = 0; col < 6; ++col) {
        cairo_arc(cr, x0 + col * 10, 343 + row * 12, 3, 0, TwoPi);
        setColour(cr, SpeakerDark);
        cairo_fill(cr);
      }
  }
  // Three sine waves: high and middle ones heard, the low one crossed out.
  cairo_set_line_width(cr, 5.0);
  setColour(cr, WaveBlue);
  sineWave(cr, 60, 452, 60, 18, 40);
  sineWave(cr, 60, 452, 110, 20, 90);
  setColour(cr, CaseGrey);
  sineWave(cr, 60, 452, 430, 30, 260);
  setColour(cr, SignalRed);
  cairo_set_line_width(cr, 8.0);
  cairo_move_to(cr, 70, 390);
  cairo_line_to(cr, 440, 470);
  cairo_move_to(cr, 70, 470);
  cairo_line_to(cr, 440, 390);
  cairo_stroke(cr);
}

// Picture 2: a loudspeaker housing that resonates, and the overtones of a tone as bars.
void drawHousingPanel(cairo_t* cr, double size) {
  panelCard(cr, size);
  roundedRectangle(cr, 50, 120, 170, 300, 12);
  fillAndStroke(cr, WoodBrown, PanelInk, 4.0);
  for (const auto& [y, r] : {std::pair{200.0, 50.0}, std::pair{340.0, 32.0}}) {
    cairo_arc(cr, 135, y, r, 0, TwoPi);
    fillAndStroke(cr, SpeakerDark, PanelInk, 3.0);
  }
  // The housing's resonance: arcs around it.
  setColour(cr, SignalRed);
  cairo_set_line_width(cr, 4.0);
  for (int32_t k = 1; k <= 3; ++k) {
    cairo_arc(cr, 135, 270, 100 + 15 * k, -0.5, 0.5);
    cairo_stroke(cr);
  }
  // The overtones: the partials' amplitudes falling with their number.
  constexpr int32_t Partials = 8;
  const double base = 430, left = 300, bar = 18;
  for (int32_t k = 1; k <= Partials; ++k) {
    const double heightOfBar = 260.0 / k;
    cairo_rectangle(cr, left + (k - 1) * (bar + 4), base - heightOfBar, bar, heightOfBar);
    fillAndStroke(cr, k == 1 ? WaveBlue : SunYellow, PanelInk, 2.0);
  }
  setColour(cr, PanelInk);
  setTextFont(cr, TextWeight::Regular, 24.0);
  drawCentredText(cr, "overtones", 388, 470);
  drawCentredText(cr, "resonance", 135, 470);
}

// --- the pictures nothing draws ---------------------------------------------------------------------------------
RgbaImage drawUndrawnPicture(int32_t width, int32_t height) {
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    const double inset = std::fmin(width, height) * 0.05;
    roundedRectangle(cr, inset, inset, width - 2 * inset, height - 2 * inset, inset);
    fillAndStroke(cr, PanelPaper, CaseGrey, 2.0, 0.9);
  });
}

RgbaImage drawLoadingPackPicture(int32_t picture, int32_t width, int32_t height) {
  const int32_t slot = picture - Images0FirstTeacherPicture;
  if (slot >= 0 && slot < Images0TeacherCount) return drawTeacherSlot(slot, width, height);
  return drawUndrawnPicture(width, height);
}

RgbaImage drawPanel(int32_t panel, int32_t width, int32_t height) {
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    const double size = width;
    switch (panel) {
      case 0: drawTitlePanel(cr, size); break;
      case 1: drawLaptopPanel(cr, size); break;
      case 2: drawHousingPanel(cr, size); break;
      default: failGeneration("drawPanel", "no such panel");
    }
  });
}
}  // namespace

void appendIntroductionPacks(std::vector<PackPlan>& packs) {
  for (int32_t pack = 0; pack < static_cast<int32_t>(std::size(IntroductionPacks)); ++pack) {
    const PackContents& contents = *IntroductionPacks[pack];
    PackPlan plan;
    plan.name = contents.name;
    for (int32_t r = 0; r < contents.runCount; ++r) {
      const PackImageRun& run = contents.runs[r];
      for (int32_t i = 0; i < run.count; ++i) {
        const int32_t entry = pack * EntriesPerPack + static_cast<int32_t>(plan.pictures.size());
        plan.pictures.push_back({run.width, run.height, PictureFamily::Introduction, entry});
      }
    }
    if (static_cast<int32_t>(plan.pictures.size()) != contents.imageCount)
      failGeneration("appendIntroductionPacks", "the runs of " + plan.name + " do not add up");
    packs.push_back(plan);
  }
}

RgbaImage drawIntroductionPicture(int32_t entry, int32_t width, int32_t height) {
  const int32_t picture = entry % EntriesPerPack;
  switch (entry / EntriesPerPack) {
    case StillsPack: return drawStill(picture, width, height);
    case ExtraPosesPack: return drawExtraPose(picture, width, height);
    case LoadingPack: return drawLoadingPackPicture(picture, width, height);
    case PanelsPack: return drawPanel(picture, width, height);
    case UndrawnPack: return drawUndrawnPicture(width, height);
    default: failGeneration("drawIntroductionPicture", "no such pack");
  }
}
