// The song sheet's notes and rests with their ledger lines and pitch dots: the sung ones where they were
// played, the one being scored, and the upcoming ones to the sheet's right end.
#include "notation/song_model.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"

namespace {
constexpr SheetColour LedgerColour = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr SheetColour PitchDotColour = {1.0f, 0.5f, 1.0f, 0.4f};
// Every note and rest picture is drawn 50 by 67 and shifted 2 left of its x. A note picture sits
// 34 below its y and a rest picture 33 below, before any rest drop.
constexpr double GlyphWidth = 50.0, GlyphHeight = 67.0;
constexpr double GlyphDx = -2.0, NoteGlyphDy = -34.0, RestGlyphDy = -33.0;
// Ledger lines run from x + 4 to x + 34 and stack 20 apart from the first one: a count of 3 with
// y0 100 draws lines at 100, 120 and 140.
constexpr double LedgerLeft = 4.0, LedgerRight = 34.0, LedgerStep = 20.0;
constexpr double DotDx = 18.0, DotDy = -20.0;
constexpr float DotSize = 3.0f, NormalPointSize = 1.0f;
// The interval picture ignores the note's pitch and always spans y 365 to 564.
constexpr double IntervalY = 365.0, IntervalHeight = 199.0;

bool isRest(const SongNote& note) { return note.letter == RestLetter; }

// One note or rest at time t in a style: ledger lines, its picture and, for a note, its pitch dot.
void drawSheetNote(const SheetAxis& axis, const SongNote& note, int32_t t, int32_t style) {
  // Ledger lines take the unrounded x, while the picture and the pitch dot take the rounded one.
  const double x = sheetX(axis, t, note.barSpacing);
  const int32_t xr = roundedSheetX(axis, t, note.barSpacing);
  const int32_t y = note.shownPosition + SheetStaffOffset;
  drawSheetLedgerLines(note.ledgerLineCount, x, note.firstLedgerPosition + SheetStaffOffset);
  // A rest still gets its ledger lines above, but no pitch dot.
  if (isRest(note)) {
    drawRestGlyph(note.durationTicks, xr, y, style);
    return;
  }
  // drawNoteGlyph takes y before x, the reverse of drawRestGlyph's order.
  drawNoteGlyph(note.durationTicks, style, note.beamMark, y, xr);
  drawSheetPitchDot(xr, note.soundingPosition + SheetStaffOffset);
}
}  // namespace

void drawNoteGlyph(int32_t ticks, int32_t style, int32_t beamState, double y, double x) {
  drawSheetPicture(notationTexture(noteGlyphPicture(ticks, style, beamState)), x + GlyphDx, y + NoteGlyphDy,
                   GlyphWidth, GlyphHeight, SheetGlyphZ);
}

void drawRestGlyph(int32_t ticks, double x, double y, int32_t style) {
  // The drop comes from the duration and the integer y and is subtracted from the picture's y.
  // Rests are drawn at SheetMarkZ, unlike notes at SheetGlyphZ.
  const double drop = restGlyphDrop(ticks, static_cast<int32_t>(y));
  drawSheetPicture(notationTexture(restGlyphPicture(ticks, style)), x + GlyphDx, y + RestGlyphDy - drop, GlyphWidth,
                   GlyphHeight, SheetMarkZ);
}

void drawSheetLedgerLines(int32_t count, double x, double y0) {
  // A count of zero or less returns before the colour is set, so no GL state changes.
  if (count <= 0) return;
  setSheetColour(LedgerColour);
  glBegin(GL_LINES);
  for (int32_t k = 0; k < count; ++k) {
    glVertex3d(x + LedgerLeft, y0 + LedgerStep * k, SheetLineZ);
    glVertex3d(x + LedgerRight, y0 + LedgerStep * k, SheetFarZ);
  }
  glEnd();
}

void drawSheetPitchDot(double x, double y) {
  glEnable(GL_POINT_SMOOTH);
  glPointSize(DotSize);
  setSheetColour(PitchDotColour);
  glBegin(GL_POINTS);
  glVertex3d(x + DotDx, y + DotDy, SheetMarkZ);
  glEnd();
  // Point size goes back to 1 and smoothing is switched off, whatever they were before the call.
  glPointSize(NormalPointSize);
  glDisable(GL_POINT_SMOOTH);
}

void drawIntervalNotePicture(double x) {
  drawSheetPicture(notationTexture(IntervalNotePicture), x + GlyphDx, IntervalY, GlyphWidth, IntervalHeight,
                   SheetMarkZ);
}

// Sung interval notes show their heads; an interval note not yet sung shows only the tall picture.
void drawSheetNotes() {
  const SheetAxis axis = currentSheetAxis();
  const int32_t current = CurrentNoteIndex;
  // Played notes sit at the time they were played (waitMarkMs), and one played before the view's
  // start is skipped.
  for (int32_t n = 0; n < current && n < SongNoteCount; ++n) {
    const SongNote& note = SongNotes[n];
    if (note.waitMarkMs < SheetView.start) continue;
    drawSheetNote(axis, note, note.waitMarkMs, PastStyle);
  }
  // A current index outside the table draws neither the current note nor any upcoming one.
  if (current < 0 || current > SongNoteCount - 1) return;
  const SongNote& now = SongNotes[current];
  const int32_t t = noteTimeOf(now, SongTimeOffset);
  if (now.intervalFlag != 0) {
    drawIntervalNotePicture(roundedSheetX(axis, t, now.barSpacing));
  } else {
    // The current note takes the current style only once it has a wait mark; until then it keeps
    // the upcoming style.
    drawSheetNote(axis, now, t, now.waitMarkMs != NoWaitMark ? CurrentStyle : UpcomingStyle);
  }
  const int32_t viewEnd = SheetView.start + SheetViewSpan;
  for (int32_t n = current + 1; n <= SongNoteCount - 1; ++n) {
    const SongNote& note = SongNotes[n];
    const int32_t scheduled = scheduledTimeOf(note, SongTimeOffset);
    // The walk stops at the first note scheduled at or past the view's end, and notes after it are
    // not checked.
    if (scheduled >= viewEnd) break;
    if (note.intervalFlag != 0) {
      drawIntervalNotePicture(roundedSheetX(axis, scheduled, note.barSpacing));
    } else {
      drawSheetNote(axis, note, scheduled, UpcomingStyle);
    }
  }
}
