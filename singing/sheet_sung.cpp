// What the singer did, over the song sheet: the sung pitch track with its loudness envelope, the amplitude
// bars, the onset marks of the notes sung so far, and the scope of the current analysis window.
#include <algorithm>
#include <cmath>

#include "notation/song_model.h"
#include "shell/globals.h"
#include "shell/ui/text_drawing.h"
#include "singing/analysis_window.h"
#include "singing/block_analysis.h"
#include "singing/pitch_detector.h"
#include "singing/pitch_events.h"
#include "singing/replay_options.h"
#include "singing/replay_screen_state.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"

// This is the marker kind the scope triggers on; scopeTriggerStart changes it, and it persists
// from call to call.
int32_t ScopeTriggerKind = 0;

namespace {
// Sung pitch classes 1 below, 2 inside, 3 above the note's band; other classes keep the colour.
constexpr SheetColour PitchClassColours[] = {
    {1.0f, 0.0f, 1.0f, 1.0f},        // 1 below
    {0.0f, 0.54902f, 0.0f, 1.0f},    // 2 inside
    {0.8f, 0.8f, 0.0f, 1.0f},        // 3 above
};
// The size check ties this table to the count 3 passed to setClassColour.
static_assert(std::size(PitchClassColours) == 3);
constexpr SheetColour MagentaBand = {1.0f, 0.0f, 1.0f, 0.4f};
constexpr SheetColour CyanBand = {0.5f, 1.0f, 1.0f, 0.4f};
// These are the half-heights of the envelope bands: 11 for magenta, and 10 for cyan when loud.
constexpr double MagentaHalf = 11.0, CyanHalf = 10.0;
constexpr int32_t QuietLevel = 10;  // a level up to this draws the cyan band at its own height
constexpr float WideLine = 3.0f, NormalLine = 1.0f, WidePoint = 3.0f, NormalPoint = 1.0f;

// Amplitude bars above the line y 620, one pixel right of their block, a peak of 1024 per pixel.
constexpr SheetColour AmplitudeBaseColour = {1.0f, 0.6f, 0.0f, 0.4f};
constexpr SheetColour LoudnessColours[] = {
    {0.6f, 0.411765f, 0.247059f, 0.9f},  // 1 too soft
    {1.0f, 0.0f, 1.0f, 0.4f},            // 2 right
    {1.0f, 0.6f, 0.0f, 0.4f},            // 3 too loud
};
static_assert(std::size(LoudnessColours) == 3);
constexpr double LevelBaseY = 620.0, OnsetFootY = 600.0, OnsetTopY = 680.0, BaseRightX = 1023.0;
// levelY divides with integers, so a peak of 5000 rises 4 above y 620, not 4.88.
constexpr int32_t PeakPerPixel = 1024;
constexpr double BlockDx = 1.0;

// Onset marks.
constexpr SheetColour EarlyColour = {1.0f, 1.0f, 0.0f, 0.4f};
constexpr SheetColour LateColour = {0.0f, 0.0f, 1.0f, 0.4f};
constexpr SheetColour InTimeColour = {0.0f, 0.752941f, 0.0f, 0.4f};
constexpr SheetColour NoisyRestColour = {1.0f, 0.8f, 1.0f, 0.4f};
constexpr SheetColour LoudBodyColour = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr SheetColour CleanOnsetColour = {0.0f, 1.0f, 0.4f, 0.4f};
constexpr SheetColour BodyPeakColour = {0.0f, 1.0f, 1.0f, 0.4f};
// The onset tolerance is 10 ms per BeatAccuracy point, e.g. accuracy 5 allows 50 ms.
constexpr int32_t MsPerAccuracyPoint = 10;

// The scope: 301 samples from the trigger, 150 from the left, around y 32; the readout at (364, 10).
constexpr SheetColour ScopeColour = {0.6f, 0.5f, 0.3f, 0.9f};
constexpr SheetColour ScopeZeroColour = {1.0f, 0.0f, 1.0f, 0.4f};
// The marker search covers the first 1000 markers, and the scope draws ScopeSpan + 1 = 301
// samples, each scaled down by 1024.
constexpr int32_t TriggerSearch = 1000, ScopeSpan = 300, SampleScale = 1024;
constexpr double ScopeLeft = 150.0, ScopeZeroY = 32.0, ScopeZeroRight = 454.0, ReadoutX = 364.0, ReadoutY = 10.0;

bool switchOn(int32_t which) { return ReplayDisplaySwitches[which] != 0; }

// A class outside 1 .. count leaves whatever colour is already set.
void setClassColour(const SheetColour* table, int32_t count, int32_t cls) {
  if (cls >= 1 && cls <= count) setSheetColour(table[cls - 1]);
}

// BlockCounter is clamped to the last valid block index.
int32_t lastBlock() { return std::min(BlockCounter, BlockCapacity - 1); }
// The window runs from the view's start to SongTime, with both ends included.
bool inTrackWindow(int32_t i) { return BlockTime[i] >= SheetView.start && BlockTime[i] <= SongTime; }

double blockX(const SheetAxis& axis, int32_t time, int32_t spacing) { return sheetX(axis, time, spacing); }

// This draws a trapezoid: half-height h0 around y0 at x0, and h1 around y1 at x1.
void bandQuad(double x0, double y0, double h0, double x1, double y1, double h1, float z) {
  glBegin(GL_QUADS);
  glVertex3d(x0, y0 - h0, z);
  glVertex3d(x1, y1 - h1, z);
  glVertex3d(x1, y1 + h1, z);
  glVertex3d(x0, y0 + h0, z);
  glEnd();
}

void bandLine(double x, double y, double half, float z) {
  glBegin(GL_LINES);
  glVertex3d(x, y - half, z);
  glVertex3d(x, y + half, z);
  glEnd();
}

// One sung step: joined to the height before it, or on its own; the envelope shows the level.
struct SungStep {
  bool joined;
  double previousX, previousHeight;
  int32_t previousLevel;
  double x, height;
  int32_t level;
  int32_t pitchClass;
};

// A joined step draws a line from the previous height over trapezoid envelopes. An unjoined step
// draws a single point with vertical envelope strokes. The pitch mark always comes last, at
// SheetFrontZ.
void drawSungStep(const SungStep& s, bool envelope) {
  const double y0 = SheetStaffOffset + s.previousHeight, y1 = SheetStaffOffset + s.height;
  if (s.joined) {
    if (envelope) {
      if (s.level > QuietLevel) {
        setSheetColour(MagentaBand);
        bandQuad(s.previousX, y0, MagentaHalf, s.x, y1, MagentaHalf, SheetMarkZ);
      }
      // The cyan band's left half is full only when this level is above 10 and the previous one is
      // at least 10. Otherwise the previous level is its half-height, e.g. a previous level of 4
      // gives a left half of 4.
      const double left = s.level > QuietLevel && s.previousLevel >= QuietLevel ? CyanHalf : s.previousLevel;
      setSheetColour(CyanBand);
      bandQuad(s.previousX, y0, left, s.x, y1, CyanHalf, SheetEnvelopeZ);
    }
    setClassColour(PitchClassColours, 3, s.pitchClass);
    glBegin(GL_LINES);
    glVertex3d(s.previousX, y0, SheetFrontZ);
    glVertex3d(s.x, y1, SheetFrontZ);
    glEnd();
    return;
  }
  if (envelope) {
    if (s.level > QuietLevel) {
      setSheetColour(MagentaBand);
      bandLine(s.x, y1, MagentaHalf, SheetMarkZ);
    }
    setSheetColour(CyanBand);
    // A quiet step's cyan stroke is as tall as its level, e.g. level 6 spans 6 on either side.
    bandLine(s.x, y1, s.level > QuietLevel ? CyanHalf : s.level, SheetEnvelopeZ);
  }
  setClassColour(PitchClassColours, 3, s.pitchClass);
  glBegin(GL_POINTS);
  glVertex3d(s.x, y1, SheetFrontZ);
  glEnd();
}

// A reference time of 0 means the block has no reference, and a negative index has none either.
bool hasReference(int32_t i) { return i >= 0 && BlockReferenceTime[i] != 0; }

// A block sung while a reference pitch was taken: its own height at the reference time, then the reference
// pitch from there to the block's time.
double drawReferenceBlock(const SheetAxis& axis, int32_t i, double prev, bool envelope) {
  const int32_t level = BlockSilenceLevel[i];
  const double h = BlockStaffHeight[i];
  const int32_t previousLevel = i >= 1 ? BlockSilenceLevel[i - 1] : 0;
  const double x = blockX(axis, BlockReferenceTime[i], BlockBarSpacing[i]);
  const double previousX = i >= 1 ? blockX(axis, BlockTime[i - 1], BlockBarSpacing[i - 1]) : x;
  // The block's own height is drawn only when it has both a level and a height; otherwise the
  // reference step starts from 0.
  if (level != 0 && h != 0.0) {
    drawSungStep({i >= 1 && sungHeightsJoin(prev, h), previousX, prev, previousLevel, x, h, level, OfflinePitchClass[i]},
                 envelope);
    prev = h;
  } else {
    prev = 0.0;
  }
  const double g = BlockReferenceStaffHeight[i];
  // Returning 0 makes the next block compare against height 0.
  if (level == 0 || g == 0.0) return 0.0;
  // Both ends of the reference step use the next block's bar spacing, with its index clamped to
  // the last slot.
  const int32_t nextSpacing = BlockBarSpacing[std::min(i + 1, BlockCapacity - 1)];
  const double xr = blockX(axis, BlockReferenceTime[i], nextSpacing), xb = blockX(axis, BlockTime[i], nextSpacing);
  const bool joined = i >= 1 && sungHeightsJoin(prev, g);
  // The step ends at the reference height g for any block after the first, while block 0 cannot be
  // joined and keeps its own height h. The step is coloured by the reference class.
  drawSungStep({joined, xr, prev, level, xb, joined || i >= 1 ? g : h, level, OfflineReferenceClass[i]}, envelope);
  return g;
}

struct OnsetLine {
  double x, y0, y1;
};
void onsetLine(const SheetColour& colour, const OnsetLine& line) {
  setSheetColour(colour);
  glVertex3d(line.x, line.y0, SheetMarkZ);
  glVertex3d(line.x, line.y1, SheetMarkZ);
}

double levelY(int32_t peak) { return LevelBaseY + peak / PeakPerPixel; }
// Example: 441 samples at a 44100 rate are 10 ms.
double samplesToMs(int32_t samples) { return samples / static_cast<double>(SampleRate) * 1000.0; }

// The marks of one note: n is the note, firstPast for note 0 once it is past, current for the scored note.
void drawOnsetMarksOf(const SheetAxis& axis, int32_t n, bool firstPast, bool current) {
  const SongNote& note = SongNotes[n];
  // The scored note is shifted by the live SongTimeOffset, and a past note by the offset it was
  // played with.
  const int32_t shift = current ? SongTimeOffset : note.waitOffsetMs;
  const double tolerance = MsPerAccuracyPoint * static_cast<double>(BeatAccuracy);
  const double onset = samplesToMs(note.onsetPeakPosition);
  // Note 0, once past, is judged against its unshifted start.
  const double start = firstPast ? note.startMs : note.startMs + shift;
  const int32_t ownSpacing = note.barSpacing;
  // This is the spacing of the note before. For note 0 it is 0 once past, and the note's own
  // spacing otherwise.
  const int32_t spacingBefore = n == 0 ? (firstPast ? 0 : ownSpacing) : SongNotes[n - 1].barSpacing;
  const auto x = [&](double t, int32_t spacing) { return sheetX(axis, t, spacing) + BlockDx; };
  const double onsetTop = levelY(note.onsetPeak);
  // An early onset is placed with the previous note's spacing and a late one with the note's own.
  // Either case draws only that one line.
  switch (onsetVerdictOf(onset, start, tolerance)) {
    case OnsetEarly:
      onsetLine(EarlyColour, {x(onset, spacingBefore), OnsetFootY, onsetTop});
      return;
    case OnsetLate:
      onsetLine(LateColour, {x(onset, ownSpacing), OnsetFootY, onsetTop});
      return;
    default:
      break;  // in time
  }
  const bool rest = note.letter == RestLetter;
  const bool quietRest = note.onsetPeak < LoudLevel && note.bodyPeak < LoudLevel;
  const SheetColour* colour = &InTimeColour;
  // Rests and notes tied TiedBothSides or TieEnds turn noisy unless quiet, and a loud body
  // overrides any other colour.
  if ((rest || note.tieMark == TiedBothSides || note.tieMark == TieEnds) && !quietRest) colour = &NoisyRestColour;
  if (note.bodyPeak > LoudLevel) colour = &LoudBodyColour;
  // After note 0, a positive shift places the mark with the previous note's spacing.
  const int32_t spacing = n == 0 ? ownSpacing : (shift > 0 ? spacingBefore : ownSpacing);
  const double at = x(note.startMs, spacing);
  onsetLine(*colour, {at, OnsetFootY, onsetTop});
  // For note 0, a peak exactly at LoudLevel counts as loud; other notes need more than that.
  const bool loudOnset = firstPast ? note.onsetPeak >= LoudLevel : note.onsetPeak > LoudLevel;
  // Small means within half the tolerance: with tolerance 50, the shift must lie strictly between
  // -25 and 25.
  const bool shiftSmall = shift <= 0 ? shift > -tolerance / 2 : shift < tolerance / 2;
  if (!rest && loudOnset && note.bodyPeak < LoudLevel && shiftSmall) {
    // The clean-onset line extends the mark from its peak height up to y 680.
    onsetLine(CleanOnsetColour, {at, onsetTop, OnsetTopY});
  }
  if (note.bodyPeak > LoudLevel) {
    // A loud body gets its own mark at the body peak's sample position, rising to the body peak's
    // height.
    onsetLine(BodyPeakColour, {x(samplesToMs(note.bodyPeakPosition), ownSpacing), OnsetFootY, levelY(note.bodyPeak)});
  }
}
}  // namespace

void drawSungPitchTrack() {
  if (!switchOn(PitchProgressionSwitch)) return;
  const bool envelope = switchOn(PitchEnvelopeSwitch);
  // Without the envelope, lines and points are widened to 3 for the walk and reset to 1 after it.
  if (!envelope) {
    glLineWidth(WideLine);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(WidePoint);
  }
  const SheetAxis axis = currentSheetAxis();
  double prev = 0.0;
  for (int32_t i = 0; i <= lastBlock(); ++i) {
    if (!inTrackWindow(i)) continue;
    // A block whose reference time equals its own time is drawn as a plain block.
    if (hasReference(i) && BlockReferenceTime[i] != BlockTime[i]) {
      prev = drawReferenceBlock(axis, i, prev, envelope);
      continue;
    }
    const int32_t level = BlockSilenceLevel[i];
    const double h = BlockStaffHeight[i];
    // A silent or zero-height block draws nothing and sets prev to 0 for the next comparison.
    if (level == 0 || h == 0.0) {
      prev = 0.0;
      continue;
    }
    const double x = blockX(axis, BlockTime[i], BlockBarSpacing[i]);
    double previousX = x;
    int32_t previousLevel = 0;
    if (i >= 1) {
      // When the previous block had a reference, its x uses this block's spacing, matching the
      // spacing its reference step ended with.
      previousX = blockX(axis, BlockTime[i - 1], BlockBarSpacing[hasReference(i - 1) ? i : i - 1]);
      previousLevel = BlockSilenceLevel[i - 1];
    }
    drawSungStep({i >= 1 && sungHeightsJoin(prev, h), previousX, prev, previousLevel, x, h, level, OfflinePitchClass[i]},
                 envelope);
    prev = h;
  }
  if (!envelope) {
    glLineWidth(NormalLine);
    glPointSize(NormalPoint);
    glDisable(GL_POINT_SMOOTH);
  }
}

void drawAmplitudeBars() {
  if (!switchOn(AmplitudeProgressionSwitch)) return;
  const SheetAxis axis = currentSheetAxis();
  // All bars share one GL_LINES batch, with the colour changing between vertex pairs, starting
  // with the base line from the staff start to x 1023.
  glBegin(GL_LINES);
  setSheetColour(AmplitudeBaseColour);
  glVertex3d(StaffNoteStartX + BlockDx, LevelBaseY, SheetLineZ);
  glVertex3d(BaseRightX, LevelBaseY, SheetLineZ);
  for (int32_t i = 0; i <= lastBlock(); ++i) {
    const int32_t cls = BlockLoudnessClass[i];
    // Blocks outside the window, with a zero peak, or with a loudness class outside 1 .. 3 are
    // skipped.
    if (!inTrackWindow(i) || BlockPeak[i] == 0 || cls < 1 || cls > 3) continue;
    setSheetColour(LoudnessColours[cls - 1]);
    const double x = blockX(axis, BlockTime[i], BlockBarSpacing[i]) + BlockDx;
    glVertex3d(x, LevelBaseY, SheetLineZ);
    glVertex3d(x, levelY(BlockPeak[i]), SheetLineZ);
  }
  glEnd();
}

void drawOnsetMarks() {
  if (!switchOn(OnBeatHintsSwitch)) return;
  const SheetAxis axis = currentSheetAxis();
  // Marks run up to the scored note, and only note 0 takes the firstPast form.
  const int32_t current = std::min(CurrentNoteIndex, SongNoteCount);
  const auto shown = [](int32_t n) { return SongNotes[n].waitMarkMs >= SheetView.start; };
  glBegin(GL_LINES);
  // Each note, the current one included, is marked only while its wait mark lies at or after the
  // view's start.
  if (current > 0 && shown(0)) drawOnsetMarksOf(axis, 0, true, false);
  for (int32_t n = 1; n < current; ++n) {
    if (shown(n)) drawOnsetMarksOf(axis, n, false, false);
  }
  if (current >= 0 && shown(current)) drawOnsetMarksOf(axis, current, false, true);
  glEnd();
}

int32_t scopeTriggerStart() {
  // The search starts at the first rising crossing among the first 1000 markers.
  int32_t k = 0;
  while (k < TriggerSearch && PitchEventMarkers[k] != RisingCrossingEvent) ++k;
  // If the remembered kind differs, the trigger moves to its next marker. When none follows, the
  // crossing itself is used and its kind is remembered, so later calls skip this search while the
  // kind stays unchanged.
  if (k < TriggerSearch && PitchEventMarkers[k] != ScopeTriggerKind) {
    const int32_t k0 = k;
    while (k < TriggerSearch && PitchEventMarkers[k] != ScopeTriggerKind) ++k;
    if (k >= TriggerSearch) {
      k = k0;
      ScopeTriggerKind = PitchEventMarkers[k0];
    }
  }
  // If no crossing is found, the scope starts at sample 0.
  return k < TriggerSearch ? k : 0;
}

void drawScope() {
  if (!switchOn(ScopeSwitch)) return;
  const int32_t start = scopeTriggerStart();
  setSheetColour(ScopeColour);
  glBegin(GL_LINE_STRIP);
  for (int32_t j = start; j <= start + ScopeSpan; ++j) {
    // x runs from 150 to 450, and y is the sample divided by 1024 around y 32.
    glVertex3d(j - start + ScopeLeft, AnalysisWindow[j] / SampleScale + ScopeZeroY, SheetMarkZ);
  }
  glEnd();
  setSheetColour(ScopeZeroColour);
  glBegin(GL_LINES);
  glVertex3d(ScopeLeft, ScopeZeroY, SheetLineZ);
  glVertex3d(ScopeZeroRight, ScopeZeroY, SheetLineZ);
  glEnd();
  // The readout shows the frequency of the block at the clamped BlockCounter.
  drawText(ReplayFont, frequencyReadout(BlockFrequency[std::clamp(BlockCounter, 0, BlockCapacity - 1)]), ReadoutX,
           ReadoutY);
}
