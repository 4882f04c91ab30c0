// The song sheet's rows of text (lyrics, note labels, counting syllables, chord names and accents), which
// scroll with the notes, and the fixed panel of the take's scores.
#include <algorithm>
#include <iterator>
#include <string>

#include "notation/song_model.h"
#include "shell/globals.h"
#include "shell/ui/text_drawing.h"
#include "singing/replay_options_state.h"
#include "singing/replay_screen_state.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"
#include "singing/sheet_runs.h"

namespace {
constexpr double TextDx = 10.0;  // a row's text starts 10 right of its event's x
// Each row has a fixed height on the sheet; the caret's 271 sits between the label row at 265 and
// the counting row at 282, and the chord and accent rows lie far above the note rows.
constexpr double LyricY = 295.0, LabelY = 265.0, CaretY = 271.0, CountY = 282.0, ChordY = 580.0, AccentY = 590.0;
constexpr char CaretText[] = "^";
constexpr char AccentText[] = ">";
// A chord whose decoration equals this space gets no accent mark in drawChordAccents; any other
// decoration draws the same ">".
constexpr char NoAccent = ' ';

// Sung colours are for count marks already played before the capture clock and Coming colours for
// those still ahead; in each pair the onset colour marks a syllable that starts a sung note and
// the inside colour any other syllable.
constexpr SheetColour SungOnsetColour = {0.1f, 0.1f, 1.0f, 0.4f};
constexpr SheetColour SungInsideColour = {0.8f, 0.8f, 1.0f, 0.4f};
constexpr SheetColour ComingOnsetColour = {0.1f, 0.1f, 0.1f, 0.4f};
constexpr SheetColour ComingInsideColour = {0.8f, 0.8f, 0.4f, 0.4f};

constexpr SheetColour ScoresFrameColour = {0.1f, 0.5f, 0.1f, 0.4f};
constexpr SheetColour ScoresTextColour = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr double ScoresX = 10.0, ScoresTitleY = 750.0;
constexpr double FrameLeft = 5.0, FrameTop = 745.0, FrameBottom = 667.0, FrameRightBeforeNotes = 10.0;
// One line of the scores panel. The pointer-to-member picks which of the four ReplayScoreCounters
// the line shows, so the table alone ties captions to counters.
struct ScoreLine {
  const char* caption;
  int32_t ReplayScoreCounters::*counter;
  double y;
};
constexpr ScoreLine ScoreLines[] = {
    {"On Beat  = ", &ReplayScoreCounters::onBeat, 730.0},    // onsets in time
    {"Note ok  = ", &ReplayScoreCounters::noteOk, 710.0},    // notes passed
    {"Loudness = ", &ReplayScoreCounters::loudness, 690.0},  // blocks at the right loudness
    {"PitchHit = ", &ReplayScoreCounters::pitchHit, 670.0},  // blocks inside the band
};
// The panel shows exactly four lines, one for each counter of ReplayScoreCounters.
static_assert(std::size(ScoreLines) == 4);

// A row's text starts TextDx right of its event's x, so the text of every row begins at the same
// offset from its event.
double rowX(const SheetAxis& axis, int32_t t, int32_t spacing) { return sheetX(axis, t, spacing) + TextDx; }

// Shared run settings of the note and chord text rows; drawRow copies them and fills lastIndex
// from the table it draws, so the 0 here is never used.
constexpr PlayRuns NoteTextRuns = {PastInView, SkipPastSheetEnd, 0};

// A note or chord text row: the runs of the cursor, each text in its run's colour.
template <typename Draw>
void drawRow(const SongNote* table, int32_t cursor, int32_t lastIndex, Draw draw) {
  // The axis is read once per row, so all texts of a row in one frame share the same scroll
  // position.
  const SheetAxis axis = currentSheetAxis();
  PlayRuns runs = NoteTextRuns;
  runs.lastIndex = lastIndex;
  // For each event of the runs, the callback gets its table index n, a style that picks the text
  // colour, and the time t that sets its x.
  visitPlayRuns(table, cursor, runs, [&](int32_t n, int32_t style, int32_t t) {
    setSheetColour(sheetTextColour(style));
    draw(table[n], rowX(axis, t, table[n].barSpacing));
  });
}

// True only for a mark with an onset whose note index lies in 0..SongNoteCount and whose note is
// no rest; the index is checked before SongNotes is read.
bool startsSungNote(const CountMark& mark) {
  return mark.onsetHere != 0 && mark.noteIndex >= 0 && mark.noteIndex <= SongNoteCount &&
         SongNotes[mark.noteIndex].letter != RestLetter;
}

void drawCount(const SheetAxis& axis, const CountMark& mark, int32_t t, const SheetColour& onset,
               const SheetColour& inside) {
  // Only beat-number marks and marks that carry an onset are drawn; other marks leave a gap in the
  // row.
  if (mark.kind != BeatNumberMark && mark.onsetHere == 0) return;
  // Marks that lie left of the view's start are skipped.
  if (t < SheetView.start) return;
  setSheetColour(startsSungNote(mark) ? onset : inside);
  // The syllable is a single character, drawn as a one-character string; its x uses the mark's
  // total bar spacing and not the note's.
  drawTextBehind(ReplayFont, std::string(1, mark.syllable), rowX(axis, t, mark.barSpacingTotal), CountY);
}
}  // namespace

void drawLyricsRow(int32_t b) {
  drawRow(SongNotes, b, SongNoteCount - 1, [](const SongNote& note, double x) {
    drawTextBehind(ReplayFont, note.lyric, x, LyricY);
    if (note.intervalDown) drawUnderscores(ReplayFont, static_cast<int32_t>(note.lyric.size()), x, LyricY);
  });
}

void drawNoteLabelRow(int32_t b) {
  drawRow(SongNotes, b, SongNoteCount - 1, [](const SongNote& note, double x) {
    const NoteLabelText label = noteLabelText(note.label);
    drawTextBehind(ReplayFont, label.text, x, LabelY);
    if (label.caret) drawTextBehind(ReplayFont, CaretText, x + label.caretDx, CaretY);
  });
}

void drawCountingRow() {
  if (ReplayDisplaySwitches[CountingHintsSwitch] == 0) return;
  const SheetAxis axis = currentSheetAxis();
  // k is shared by both loops. The first loop draws played marks at the time they were played and
  // stops at the first mark not yet played or played at or after CaptureClock; the second goes on
  // from that mark with written times.
  int32_t k = 0;
  for (; k < CountMarkCount; ++k) {
    const CountMark& mark = CountMarks[k];
    if (mark.playedAtMs == NotPlayedYet || mark.playedAtMs >= CaptureClock) break;
    drawCount(axis, mark, mark.playedAtMs, SungOnsetColour, SungInsideColour);
  }
  // The coming marks end at the count-mark index stored on the entry after the last note, bounded
  // by CountMarkCount.
  const int32_t end = std::min(SongNotes[SongNoteCount].countMarkIndex, CountMarkCount);
  const int32_t viewEnd = SheetView.start + SheetViewSpan;
  for (; k < end; ++k) {
    const CountMark& mark = CountMarks[k];
    // The written start is moved by SongTimeOffset into the sheet's time; the loop stops at the
    // first mark at or past the view's end.
    const int32_t t = mark.startMs + SongTimeOffset;
    if (t >= viewEnd) break;
    drawCount(axis, mark, t, ComingOnsetColour, ComingInsideColour);
  }
}

void drawChordRow(int32_t c) {
  drawRow(SongChords, c, SongChordCount - 1,
          [](const SongNote& chord, double x) { drawText(ReplayFont, chord.chordText, x, ChordY); });
}

void drawChordAccents(int32_t c) {
  const SheetAxis axis = currentSheetAxis();
  // Unlike the text rows, accents use PastAlways and NoSheetEnd, with the chord table's last
  // index.
  visitPlayRuns(SongChords, c, {PastAlways, NoSheetEnd, SongChordCount - 1}, [&](int32_t n, int32_t style, int32_t t) {
    const SongNote& chord = SongChords[n];
    if (chord.decoration == NoAccent) return;
    setSheetColour(sheetTextColour(style));
    drawText(ReplayFont, AccentText, rowX(axis, t, chord.barSpacing), AccentY);
  });
}

void drawScores() {
  setSheetColour(ScoresFrameColour);
  drawText(ReplayFont, "Scores:", ScoresX, ScoresTitleY);
  // The frame's right edge stops FrameRightBeforeNotes short of where the staff's notes begin.
  const double right = StaffNoteStartX - FrameRightBeforeNotes;
  // The five vertices close the frame by repeating the first corner, so the line strip draws all
  // four sides.
  glBegin(GL_LINE_STRIP);
  glVertex3d(FrameLeft, FrameTop, SheetFrontZ);
  glVertex3d(right, FrameTop, SheetFrontZ);
  glVertex3d(right, FrameBottom, SheetFrontZ);
  glVertex3d(FrameLeft, FrameBottom, SheetFrontZ);
  glVertex3d(FrameLeft, FrameTop, SheetFrontZ);
  glEnd();
  setSheetColour(ScoresTextColour);
  for (const ScoreLine& line : ScoreLines) {
    // Each line shows its caption followed by its counter's value, for example "On Beat  = 12".
    drawText(ReplayFont, line.caption + std::to_string(ReplayScores.*line.counter), ScoresX, line.y);
  }
}
