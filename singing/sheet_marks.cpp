// The song sheet's beams with their tuplet marks and stem extensions, first-level slurs, bar lines,
// accidentals and decorations, split by the play cursor b = NextMelodyNote.
#include <algorithm>

#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/ui/text_drawing.h"
#include "singing/replay_screen_state.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"
#include "singing/sheet_runs.h"

namespace {
// Beam colours chosen by beamColourOf: notes before the scored note, the scored note once played,
// and every other note.
constexpr SheetColour PastBeamColour = {0.0f, 0.678431f, 0.937255f, 0.4f};
constexpr SheetColour PlayedBeamColour = {0.549020f, 0.776471f, 0.247059f, 0.4f};
constexpr SheetColour WaitingBeamColour = {0.352941f, 0.352941f, 0.352941f, 0.4f};
// Bar line colours by run style through barColourOf.
constexpr SheetColour PastBarColour = {0.4f, 0.3f, 1.0f, 0.4f};
constexpr SheetColour CurrentBarColour = {1.0f, 0.0f, 1.0f, 0.4f};
constexpr SheetColour UpcomingBarColour = {0.0f, 0.0f, 0.0f, 0.4f};

// Beams hang 25 right of the heads' x, the main one 24..29 above the line, the second 15..20.
constexpr double BeamDx = 25.0, MainBeamLow = 24.0, MainBeamHigh = 29.0, SecondBeamLow = 15.0, SecondBeamHigh = 20.0;
// The tuplet "3" sits 20 right of the head and 40 above the beam's mid-height, or above the head
// when unbeamed.
constexpr double TupletDx = 20.0, TupletDy = 40.0;
constexpr char TupletText[] = "3";
constexpr double StemDx = -2.0, StemDy = -32.0, StemWidth = 50.0, StemHeight = 67.0;
// Slurs: stretched from 15 right of the end heads, 42..22 below them.
constexpr double SlurDx = 15.0, SlurLow = -42.0, SlurHigh = -22.0;
// Bar lines, 3 (and 7 for a double bar) before the note, over both staves.
constexpr double BarDx = -3.0, DoubleBarDx = -7.0;
// Each bar line is two vertical segments, one over the treble staff and one over the bass, at the
// same x.
constexpr double TrebleBarY0 = 480.0, TrebleBarY1 = 560.0, BassBarY0 = 360.0, BassBarY1 = 440.0;
// barLineKind 0 draws nothing, this kind adds a second line, and any other kind draws one.
constexpr int32_t DoubleBarKind = 2;
// Accidentals 20 x 28 hanging from (x - 7, y - 5); decorations 20 x 30 from (x + 17, y + 25).
constexpr double MarkWidth = 20.0;
// The accidental's quad spans y - 33 to y - 5.
constexpr double AccidentalDx = -7.0, AccidentalTop = -5.0, AccidentalHeight = 28.0;
// The decoration's quad spans y + 25 to y + 55.
constexpr double DecorationDx = 17.0, DecorationLow = 25.0, DecorationHeight = 30.0;

// Beams and slurs place a note at its played-at time below b - 1, else at its scheduled time.
int32_t placedTime(int32_t i, int32_t b) {
  const SongNote& note = SongNotes[i];
  // Example with b 5: notes 0..3 sit at their stored played-at time, note 4 and later at startMs +
  // SongTimeOffset.
  return i < b - 1 ? note.waitMarkMs : scheduledTimeOf(note, SongTimeOffset);
}

int32_t placedX(const SheetAxis& axis, int32_t i, int32_t b) {
  return roundedSheetX(axis, placedTime(i, b), SongNotes[i].barSpacing);
}

// Drawn when it starts before the sheet's right end and has not scrolled off its left.
bool visibleForBeams(const SongNote& note) {
  // The played-at test also lets through notes never played, so upcoming notes are drawn until
  // their scheduled start passes the right end.
  return scheduledTimeOf(note, SongTimeOffset) < SheetView.start + SheetViewSpan &&
         (note.waitMarkMs >= SheetView.start || note.waitMarkMs == NoWaitMark);
}

// Inclusive of SongNoteCount, one past the last note the loops visit.
bool isNoteIndex(int32_t i) { return i >= 0 && i <= SongNoteCount; }

const SheetColour& beamColourOf(int32_t i) {
  if (i < CurrentNoteIndex) return PastBeamColour;
  if (i == CurrentNoteIndex && SongNotes[i].waitMarkMs != NoWaitMark) return PlayedBeamColour;
  return WaitingBeamColour;
}

// Vertices go x1 low, x2 low, x2 high, x1 high; both ends shift BeamDx right and follow the line's
// slope, so a sloped beam is a parallelogram.
void beamQuad(const BeamLine& line, double x1, double x2, double low, double high) {
  glVertex3d(x1 + BeamDx, beamYAt(line, x1) + low, SheetLineZ);
  glVertex3d(x2 + BeamDx, beamYAt(line, x2) + low, SheetLineZ);
  glVertex3d(x2 + BeamDx, beamYAt(line, x2) + high, SheetLineZ);
  glVertex3d(x1 + BeamDx, beamYAt(line, x1) + high, SheetLineZ);
}

// Note b - 1 is the current one; later notes are upcoming, earlier ones past.
int32_t stemStyleOf(int32_t i, int32_t b) {
  if (i > b - 1) return UpcomingStyle;
  return i == b - 1 ? CurrentStyle : PastStyle;
}

void drawBeamOf(const SheetAxis& axis, int32_t i, int32_t b) {
  const SongNote& note = SongNotes[i];
  const int32_t first = note.beamFirst, last = note.beamLast, anchor = note.beamPeak;
  // A group index out of range skips the note, and note i + 1 must exist since its x and length
  // are read.
  if (!isNoteIndex(first) || !isNoteIndex(last) || !isNoteIndex(anchor) || i + 1 > SongNoteCount) return;
  const double xi = placedX(axis, i, b), xn = placedX(axis, i + 1, b);
  // The line depends only on the group's first, last and anchor notes, so every segment of one
  // group lies on it.
  const BeamLine line = beamLineOf(placedX(axis, first, b), placedX(axis, last, b), SongNotes[first].shownPosition,
                                   SongNotes[last].shownPosition, placedX(axis, anchor, b),
                                   SongNotes[anchor].shownPosition);
  const BeamSegments s = beamSegmentsOf(note.beamMark, xi, xn, beamGapOf(SongNotes[i + 1].durationTicks));
  // Texturing off so the beam quads take the flat colour.
  glDisable(GL_TEXTURE_2D);
  setSheetColour(beamColourOf(i));
  glBegin(GL_QUADS);
  beamQuad(line, s.x1, s.x2, MainBeamLow, MainBeamHigh);
  if (s.second) beamQuad(line, s.secondX1, s.secondX2, SecondBeamLow, SecondBeamHigh);
  glEnd();
  const double y1 = beamYAt(line, s.x1), y2 = beamYAt(line, s.x2);
  // The mark is centred on the main segment's mid-height.
  if (note.tupletPosition == InsideTuplet) drawText(ReplayFont, TupletText, xi + TupletDx, (y1 + y2) / 2 + TupletDy);
  if (!takesStemExtension(i, first, last, anchor)) return;
  // The stem extension uses the unrounded x, unlike the beam segments.
  const double x = sheetX(axis, placedTime(i, b), note.barSpacing);
  drawSheetPicture(notationTexture(StemExtensionPicture + stemStyleOf(i, b)), x + StemDx,
                   stemExtensionY(note.beamMark, y1, y2) + StemDy, StemWidth, StemHeight, SheetMarkZ);
}

void barLineAt(double x) {
  // Rounded once so both staves' segments share one pixel column.
  const double xb = platform::roundHalfEven32(x);
  glVertex3d(xb, TrebleBarY0, SheetFarZ);
  glVertex3d(xb, TrebleBarY1, SheetFarZ);
  glVertex3d(xb, BassBarY0, SheetFarZ);
  glVertex3d(xb, BassBarY1, SheetFarZ);
}

const SheetColour& barColourOf(int32_t style) {
  if (style == PastStyle) return PastBarColour;
  return style == CurrentStyle ? CurrentBarColour : UpcomingBarColour;
}

// Accidentals and decorations share the runs: every past mark, the just-started note's and the upcoming ones,
// interval notes' marks only once sung; the just-started note's mark turns current once it is played.
template <typename Draw>
void visitNoteMarks(int32_t b, char SongNote::*mark, Draw draw) {
  const SheetAxis axis = currentSheetAxis();
  beginSheetPictures();
  // The callback gets the note index, its run's style and its time; runs end at SongNoteCount - 1.
  visitPlayRuns(SongNotes, b, {PastAlways, SkipPastSheetEnd, SongNoteCount - 1}, [&](int32_t n, int32_t run, int32_t t) {
    const SongNote& note = SongNotes[n];
    // Both mark fields are compared with NoAccidental as the empty value.
    if (note.*mark == NoAccidental) return;
    if (run != PastStyle && note.intervalFlag != 0) return;
    int32_t style = run;
    // In the current run a note not yet played keeps its upcoming picture.
    if (run == CurrentStyle) style = note.waitMarkMs != NoWaitMark ? CurrentStyle : UpcomingStyle;
    draw(note, roundedSheetX(axis, t, note.barSpacing), note.shownPosition + SheetStaffOffset, style);
  });
  endSheetPictures(PicturesOff);
}
}  // namespace

void drawBeamsAndTuplets(int32_t b) {
  const SheetAxis axis = currentSheetAxis();
  for (int32_t i = 0; i < SongNoteCount; ++i) {
    const SongNote& note = SongNotes[i];
    if (!visibleForBeams(note)) continue;
    if (note.beamMark != NoBeam) {
      drawBeamOf(axis, i, b);
    } else if (note.tupletPosition == InsideTuplet) {
      drawText(ReplayFont, TupletText, placedX(axis, i, b) + TupletDx, note.shownPosition + SheetStaffOffset + TupletDy);
    }
  }
}

void drawSlurs(int32_t b) {
  const SheetAxis axis = currentSheetAxis();
  // A slur can only start before the last note.
  for (int32_t i = 0; i < SongNoteCount - 1; ++i) {
    const SongNote& note = SongNotes[i];
    if (!visibleForBeams(note) || note.slurMark != SlurStarts) continue;
    const int32_t s = note.slurStart, e = note.slurEnd;
    if (!isNoteIndex(s) || !isNoteIndex(e)) continue;
    const double xs = placedX(axis, s, b) + SlurDx, xe = placedX(axis, e, b) + SlurDx;
    const double ys = SongNotes[s].shownPosition + SheetStaffOffset, ye = SongNotes[e].shownPosition + SheetStaffOffset;
    const GLuint texture = notationTexture(slurPicture(s, e, CurrentNoteIndex, b));
    // A missing texture skips the slur before any texture state is set.
    if (texture == 0) continue;
    beginSheetPictures();
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    // The texture's row 1 sits at the low edge, row 0 at the high; the quad runs from start head
    // to end head, so the picture slants with their heights.
    glTexCoord2f(0.0f, 1.0f);
    glVertex3d(xs, ys + SlurLow, SheetLineZ);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3d(xe, ye + SlurLow, SheetLineZ);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3d(xe, ye + SlurHigh, SheetLineZ);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3d(xs, ys + SlurHigh, SheetLineZ);
    glEnd();
    endSheetPictures(PicturesOff);
  }
}

void drawBarLines(int32_t b) {
  const SheetAxis axis = currentSheetAxis();
  // Every bar line goes into this one GL_LINES batch, so barLineAt only emits vertex pairs.
  glBegin(GL_LINES);
  visitPlayRuns(SongNotes, b, {PastAlways, StopAtSheetEnd, SongNoteCount}, [&](int32_t n, int32_t run, int32_t t) {
    const SongNote& note = SongNotes[n];
    if (note.barLineKind == 0) return;
    setSheetColour(barColourOf(run));
    const double x = sheetX(axis, t, note.barSpacing);
    barLineAt(x + BarDx);
    // The second line of a double bar sits 4 further left than the first.
    if (note.barLineKind == DoubleBarKind) barLineAt(x + DoubleBarDx);
  });
  glEnd();
}

void drawAccidentals(int32_t b) {
  visitNoteMarks(b, &SongNote::accidental, [](const SongNote& note, int32_t x, int32_t y, int32_t style) {
    // The quad's top is y + AccidentalTop - AccidentalHeight, so the 28-high picture ends 5 above
    // the head's place.
    sheetPictureQuad(notationTexture(accidentalGlyphPicture(note.accidental, style)), x + AccidentalDx,
                     y + AccidentalTop - AccidentalHeight, MarkWidth, AccidentalHeight, SheetGlyphZ);
  });
}

void drawDecorations(int32_t b) {
  visitNoteMarks(b, &SongNote::decoration, [](const SongNote& note, int32_t x, int32_t y, int32_t style) {
    // Decorations hang below the head's place, 17 right of it, unlike accidentals.
    sheetPictureQuad(notationTexture(decorationGlyphPicture(note.decoration, style)), x + DecorationDx,
                     y + DecorationLow, MarkWidth, DecorationHeight, SheetGlyphZ);
  });
}
