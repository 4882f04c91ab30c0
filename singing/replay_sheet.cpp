// One frame of the replay's song sheet: every layer in its fixed order, with the guide line and the now line.
#include "singing/replay_sheet.h"

#include <GL/gl.h>

#include <algorithm>

#include "notation/song_model.h"
#include "singing/replay_options.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"

namespace {
constexpr SheetColour GuideColour = {0.9f, 0.5f, 0.9f, 0.4f};
constexpr SheetColour NowLineColour = {0.4f, 0.0f, 1.0f, 0.4f};
constexpr double GuideLeft = 1.0, GuideRight = 1023.0, GuideY = 120.0;
constexpr double NowLineBottom = 90.0, NowLineTop = 650.0;

// The now line stands at `now` with the bar-line spacing of the note last started (note 0 before any).
void drawGuideAndNowLines(int32_t now, int32_t note) {
  const int32_t spacingNote = std::clamp(note > 0 ? note - 1 : 0, 0, SongNoteCount);
  const double x = sheetX(currentSheetAxis(), now, SongNotes[spacingNote].barSpacing);
  glBegin(GL_LINES);
  setSheetColour(GuideColour);
  glVertex3d(GuideLeft, GuideY, SheetLineZ);
  glVertex3d(GuideRight, GuideY, SheetLineZ);
  setSheetColour(NowLineColour);
  glVertex3d(x, NowLineBottom, SheetMarkZ);
  glVertex3d(x, NowLineTop, SheetMarkZ);
  glEnd();
}

void drawStaffFurniture() {
  drawSheetStaffLines();
  drawSheetClefs();
  drawKeySignature();
  drawTimeSignature();
  drawSongHeader();
  drawTempoText();
}

// A blind exercise hides what would tell the notes.
void drawNotation(int32_t note) {
  if (BlindExercise) return;
  drawSheetNotes();
  drawBeamsAndTuplets(note);
  drawAccidentals(note);
  drawDecorations(note);
  drawSlurs(note);
}

void drawTextRows(int32_t note, int32_t chord) {
  drawLyricsRow(note);
  if (NoteTextMode != LyricsText) drawNoteLabelRow(note);
  drawChordRow(chord);
  drawChordAccents(chord);
}
}  // namespace

void drawReplaySheet(const SheetFrameView& view) {
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_TEXTURE_2D);
  drawSheetShiftBand();
  drawStaffFurniture();
  drawGuideAndNowLines(view.songTime, view.nextMelodyNote);
  drawBeatMarkerTrail();
  drawCountingRow();
  drawNotation(view.nextMelodyNote);
  drawBarLines(view.nextMelodyNote);
  drawTextRows(view.nextMelodyNote, view.nextChord);
  drawAmplitudeBars();
  drawOnsetMarks();
  drawSingerFigure();
  // The part's bands stand where the labels would.
  if (NoteTextMode == LyricsText) drawPartRangeBands();
  glDisable(GL_TEXTURE_2D);
  drawScope();
  drawSungPitchTrack();
  drawScores();
}
