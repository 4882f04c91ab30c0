// The song sheet's fixed furniture (staff lines, clefs, key and time signatures, header, tempo, part bands),
// the page turn's band and the beat marker's trail.
#include <algorithm>
#include <string>

#include "notation/exercise_parts.h"
#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/ui/text_drawing.h"
#include "singing/replay_screen_state.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"

namespace {
constexpr SheetColour LineColour = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr SheetColour HeaderRuleColour = {0.5f, 0.5f, 0.1f, 0.4f};
constexpr SheetColour ShiftBandColour = {1.0f, 1.0f, 0.0f, 0.4f};
constexpr SheetColour TrailColour = {0.4f, 0.0f, 1.0f, 0.4f};
constexpr SheetColour TrailTickColour = {1.0f, 0.95f, 1.0f, 0.4f};
constexpr SheetColour BeforePartColour = {1.0f, 0.5f, 0.3f, 0.9f};
constexpr SheetColour AfterPartColour = {0.6f, 0.5f, 0.3f, 0.9f};

// Staff lines: five per staff, 20 apart, from x 1 past the window's right edge.
constexpr int32_t TrebleBottomY = 480, BassBottomY = 360, LineStep = 20, LinesPerStaff = 5;
constexpr double StaffLeftX = 1.0;

// Clefs: the treble clef stretched to 90 wide, the bass clef 9 right and 67.5 below it.
constexpr double TrebleClefX = 20.0, TrebleClefY = 445.0, TrebleClefWidth = 90.0;
// This keeps the treble picture's 86 by 144 proportions at width 90, about 150.7 high.
constexpr double TrebleClefHeight = 90.0 * 144.0 / 86.0;
// The bass clef lands at (29, 377.5) and is 70 square.
constexpr double BassClefDx = 9.0, BassClefDy = -67.5, BassClefSize = 70.0;

// Signatures: the bass staff's copy lies lower by these.
constexpr double KeyWidth = 95.0, KeyHeight = 115.0, KeyBassDrop = 140.0;
// The bass staff's time signature sits at y 330.
constexpr double TimeWidth = 60.0, TimeHeight = 140.0, TimeY = 450.0, TimeBassDrop = 120.0;

// Header and tempo.
constexpr int32_t TitleDx = 50, MusicDx = 450, HeaderY = 750, SourceY = 730;
constexpr double RuleDx = -5.0, RuleRightX = 980.0, RuleY = 725.0;
constexpr double TempoX = 10.0, TempoY = 610.0;

// The page turn's band and line.
constexpr double ShiftLineY = 150.0, ShiftBandY0 = 98.0, ShiftBandY1 = 140.0;

// The beat marker's trail: above the line y 650, ticks down to 600 at the beats.
constexpr double TrailBaseY = 650.0, TrailTickY = 600.0, TrailDx = 3.0, BeatHeight = 30.0;

// Part bands on the strip y 255..280, the left one from 25 before the notes.
constexpr double BandY0 = 255.0, BandY1 = 280.0;
constexpr int32_t BandLeftDx = -25;

// Only a vertex pair is emitted, so the caller must hold glBegin(GL_LINES). The left end lies at
// SheetLineZ and the right end at SheetFarZ.
void staffLine(double y) {
  glVertex3d(StaffLeftX, y, SheetLineZ);
  glVertex3d(SheetRightEdgeX, y, SheetFarZ);
}

void flatQuad(double x0, double y0, double x1, double y1, float z) {
  glBegin(GL_QUADS);
  glVertex3d(x0, y0, z);
  glVertex3d(x1, y0, z);
  glVertex3d(x1, y1, z);
  glVertex3d(x0, y1, z);
  glEnd();
}

// This is called between strips and restores TrailColour, so the strip restarted after it keeps
// the trail's colour.
void trailTick(double x, double y) {
  glBegin(GL_LINES);
  setSheetColour(TrailTickColour);
  glVertex3d(x, y, SheetLineZ);
  glVertex3d(x, TrailTickY, SheetLineZ);
  glEnd();
  setSheetColour(TrailColour);
}

// The strip is opened and left open; the caller's next glEnd closes it.
void restartStripAt(double x, double y) {
  glBegin(GL_LINE_STRIP);
  glVertex3d(x, y, SheetLineZ);
}
}  // namespace

void drawSheetStaffLines() {
  setSheetColour(LineColour);
  glBegin(GL_LINES);
  // Treble lines lie at y 480 to 560 and bass lines at 360 to 440.
  for (int32_t i = 0; i < LinesPerStaff; ++i) staffLine(TrebleBottomY + LineStep * i);
  for (int32_t i = 0; i < LinesPerStaff; ++i) staffLine(BassBottomY + LineStep * i);
  glEnd();
}

void drawSheetClefs() {
  beginSheetPictures();
  // Notation pictures 0 and 1 are taken as the treble and bass clefs.
  sheetPictureQuad(notationTexture(0), TrebleClefX, TrebleClefY, TrebleClefWidth, TrebleClefHeight, SheetLineZ);
  sheetPictureQuad(notationTexture(1), TrebleClefX + BassClefDx, TrebleClefY + BassClefDy, BassClefSize,
                   BassClefSize, SheetLineZ);
  // Culling and the alpha test stay on after the clefs, and only texturing is switched off.
  endSheetPictures(KeepCullingAndAlphaTest);
}

void drawKeySignature() {
  const SheetPicturePlace place = keySignaturePlace(SongKey);
  // A key with no picture draws nothing, not even the bass copy.
  if (place.picture == NoSheetPicture) return;
  const GLuint texture = notationTexture(place.picture);
  beginSheetPictures();
  sheetPictureQuad(texture, place.x, place.y, KeyWidth, KeyHeight, SheetLineZ);
  // The same picture is drawn again, 140 lower, for the bass staff.
  sheetPictureQuad(texture, place.x, place.y - KeyBassDrop, KeyWidth, KeyHeight, SheetLineZ);
  endSheetPictures(KeepCullingAndAlphaTest);
}

void drawTimeSignature() {
  const int32_t picture = timeSignaturePicture(BeatsPerBar, BeatUnit);
  if (picture == NoSheetPicture) return;
  const GLuint texture = notationTexture(picture);
  beginSheetPictures();
  sheetPictureQuad(texture, TimeSignatureX, TimeY, TimeWidth, TimeHeight, SheetLineZ);
  sheetPictureQuad(texture, TimeSignatureX, TimeY - TimeBassDrop, TimeWidth, TimeHeight, SheetLineZ);
  endSheetPictures(KeepCullingAndAlphaTest);
}

void drawSongHeader() {
  setSheetColour(LineColour);
  // Title and composer share y 750, and the text source sits below the composer at 730.
  drawText(ReplayFont, "Title:   " + SongTitle, StaffNoteStartX + TitleDx, HeaderY);
  drawText(ReplayFont, "Music: " + SongComposer, StaffNoteStartX + MusicDx, HeaderY);
  drawText(ReplayFont, "Text : " + SongSource, StaffNoteStartX + MusicDx, SourceY);
  setSheetColour(HeaderRuleColour);
  glBegin(GL_LINES);
  // The rule runs from 5 left of the staff start to x 980 at y 725.
  glVertex3d(StaffNoteStartX + RuleDx, RuleY, SheetFrontZ);
  glVertex3d(RuleRightX, RuleY, SheetFrontZ);
  glEnd();
}

void drawTempoText() {
  setSheetColour(LineColour);
  drawText(ReplayFont, "Tempo = " + std::to_string(SongTempo), TempoX, TempoY);
}

// A band is drawn only while its inner edge lies inside the strip it covers.
void drawPartRangeBands() {
  const int32_t first = CurrentPartRange.firstNote, last = CurrentPartRange.lastNote;
  // If either index lies outside 0 .. SongNoteCount, no band is drawn at all.
  if (first < 0 || first > SongNoteCount || last < 0 || last > SongNoteCount) return;
  const SheetAxis axis = currentSheetAxis();
  const SongNote& start = SongNotes[first];
  const SongNote& end = SongNotes[last];
  const int32_t left = StaffNoteStartX + BandLeftDx;
  // xa is where the range's first note starts. For example, note time 2000, spacing 100,
  // spacedStart 1500 and speed 0.2 give 600 × 0.2 = 120 past the staff start.
  const int32_t xa = StaffNoteStartX + platform::roundHalfEven32(
                                           (static_cast<double>(noteTimeOf(start, SongTimeOffset)) + start.barSpacing -
                                            axis.spacedStart) * axis.speed);
  // xb adds the last note's duration, so the after-band begins where that note ends.
  const int32_t xb = StaffNoteStartX + platform::roundHalfEven32((static_cast<double>(noteTimeOf(end, SongTimeOffset)) +
                                                                  end.barSpacing + end.durationMs - axis.spacedStart) *
                                                                 axis.speed);
  if (xa > left) {
    setSheetColour(BeforePartColour);
    flatQuad(left, BandY0, xa, BandY1, SheetMarkZ);
  }
  if (xb < SheetRightEdgeX) {
    setSheetColour(AfterPartColour);
    flatQuad(xb, BandY0, SheetRightEdgeX, BandY1, SheetMarkZ);
  }
}

void drawSheetShiftBand() {
  if (!SheetShift.active) return;
  glDisable(GL_TEXTURE_2D);
  setSheetColour(ShiftBandColour);
  // The band's length is the shift offset in song time times the scroll speed. An offset of 3500
  // at speed 0.1 reaches 350 past the staff start, so the band grows and shrinks with the phases.
  const double x1 = StaffNoteStartX + SheetShift.offset * static_cast<double>(SheetScrollSpeed);
  glBegin(GL_LINES);
  glVertex3d(StaffNoteStartX, ShiftLineY, SheetLineZ);
  glVertex3d(x1, ShiftLineY, SheetLineZ);
  glEnd();
  flatQuad(StaffNoteStartX, ShiftBandY0, x1, ShiftBandY1, SheetMarkZ);
}

void drawBeatMarkerTrail() {
  const SheetAxis axis = currentSheetAxis();
  const BeatMarkerTrailRecord& trail = BeatMarkerTrail;
  // The point after the last is read for its break flag.
  const int32_t count = std::min(trail.count, BeatMarkerTrailCapacity - 1);
  setSheetColour(TrailColour);
  glBegin(GL_LINE_STRIP);
  // Fewer than two points leave an empty strip between this glBegin and the final glEnd.
  if (count >= 2) {
    for (int32_t i = 0; i < count; ++i) {
      const double x = sheetX(axis, trail.x[i], 0) + TrailDx;
      const double y = TrailBaseY + trail.height[i];
      // A point counts as a beat only when its height equals 30 exactly.
      const bool beat = trail.height[i] == BeatHeight;
      // A break closes the strip so no segment joins the previous point, and a new strip starts
      // here.
      if (trail.breakFlag[i]) {
        glEnd();
        if (beat) trailTick(x, y);
        restartStripAt(x, y);
        continue;
      }
      glVertex3d(x, y, SheetLineZ);
      // A beat gets its tick by ending the strip and restarting it at the same point, so the line
      // stays continuous. A beat whose next point is a break gets no tick here.
      if (beat && !trail.breakFlag[i + 1]) {
        glEnd();
        trailTick(x, y);
        restartStripAt(x, y);
      }
    }
  }
  glEnd();
}
