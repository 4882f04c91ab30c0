// The song sheet's pure rules.
#include "singing/sheet_geometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "platform/rounding.h"
#include "shell/audio_clock.h"

namespace {
// Indexed by SheetStyle through sheetTextColour, which clamps the style first, so a style outside
// 0..2 takes the nearest end's colour.
constexpr SheetColour TextColours[] = {
    {0.0f, 0.0f, 0.0f, 0.4f},        // upcoming: black
    {0.0f, 0.533333f, 0.0f, 0.4f},   // current: green
    {0.0f, 0.0f, 1.0f, 0.4f},        // past: blue
};
static_assert(std::size(TextColours) == SheetStyleCount);

// --- staff furniture ---
constexpr int32_t KeySignatureX = 100;
// keySignaturePlace shows this picture at (0, 0) for any key index below 0 or above 14.
constexpr int32_t KeyOutsideTablePicture = 2;
struct KeyRow {
  int32_t picture;
  int32_t y;
};
// Indexed directly by the song key; row 0 draws nothing, and y is the picture's height on the
// treble staff, placed at x KeySignatureX.
constexpr KeyRow KeyRows[] = {
    {NoSheetPicture, 0},  // 0 C / Am
    {3, 487},             // 1 D / Bm
    {4, 467},             // 2 Db / Bbm
    {5, 490},             // 3 E / C#m
    {6, 470},             // 4 Eb / Cm
    {7, 470},             // 5 F / Dm
    {8, 490},             // 6 G / Em
    {9, 470},             // 7 Gb / Ebm
    {10, 490},            // 8 A / F#m
    {11, 470},            // 9 Ab / Fm
    {12, 490},            // 10 B / G#m
    {13, 470},            // 11 Bb / Gm
    {14, 490},            // 12 C# / A#m
    {16, 470},            // 13 Cb / Abm
    {15, 490},            // 14 F# / D#m
};
constexpr int32_t KeyCount = 15;
static_assert(std::size(KeyRows) == KeyCount);

constexpr int32_t OtherUnitTimePicture = 35;
struct MeterRow {
  int32_t beats;
  int32_t byUnit[3];  // units 2, 4, 8
};
// Looked up by beat count; a count not listed, such as 10, gives NoSheetPicture, and
// NoSheetPicture in a column means that meter has no picture for that unit.
constexpr MeterRow MeterRows[] = {
    {2, {17, 23, 29}},                        // 2
    {3, {18, 24, 30}},                        // 3
    {4, {19, 25, 31}},                        // 4
    {5, {19, 36, 31}},                        // 5
    {6, {20, 26, 32}},                        // 6
    {7, {19, NoSheetPicture, NoSheetPicture}},  // 7
    {8, {19, 37, NoSheetPicture}},            // 8
    {9, {21, 27, 33}},                        // 9
    {12, {22, 28, 34}},                       // 12
};
static_assert(std::size(MeterRows) == 9);

// --- notes and rests: the first of three pictures by length ---
struct GlyphRow {
  int32_t ticks;
  int32_t note;
  int32_t beamedNote;
  int32_t rest;
};
constexpr GlyphRow GlyphRows[] = {
    {4, 61, 73, 89},    // sixteenth
    {6, 64, 76, 92},    // dotted sixteenth
    {8, 67, 73, 95},    // eighth
    {12, 70, 76, 98},   // dotted eighth
    {16, 73, 73, 101},  // quarter
    {24, 76, 76, 104},  // dotted quarter
    {32, 79, 79, 107},  // half
    {48, 82, 82, 110},  // dotted half
    {64, 85, 85, 113},  // whole
};
static_assert(std::size(GlyphRows) == 9);
// The fallback for lengths the table lacks; its ticks field is never compared.
constexpr GlyphRow OtherLengthRow = {0, 73, 73, 95};
// The dotted sixteenth's current and past pictures (65, 66) are not in the pack: it shows its upcoming one.
constexpr int32_t UnfilledFirst = 65, UnfilledLast = 66, DottedSixteenthNote = 64;
// The dotted sixteenth rest has one picture for every style.
constexpr int32_t DottedSixteenthTicks = 6;
// restGlyphDrop's thresholds: lengths of 32 ticks and more (half, dotted half, whole) drop on a
// space, and a space is an odd count of 5-unit steps from the staff offset.
constexpr int32_t LongRestTicks = 32;
constexpr int32_t SixteenthTicks = 4;
constexpr int32_t LongRestDrop = 10, SixteenthRestDrop = 12;
constexpr int32_t StaffStepUnits = 5;

// Linear search returning the first row with equal ticks; the returned reference stays valid
// because every row is static.
const GlyphRow& glyphRowOf(int32_t ticks) {
  for (const GlyphRow& row : GlyphRows) {
    if (row.ticks == ticks) return row;
  }
  return OtherLengthRow;
}

// Keeps any style offset inside 0..2, so an offset never reaches the next glyph's pictures; style
// 5 becomes 2.
int32_t styleWithin(int32_t style) { return std::clamp(style, 0, SheetStyleCount - 1); }

// --- marks ---
struct MarkRow {
  char sign;
  int32_t picture;
};
constexpr MarkRow AccidentalRows[] = {
    {SharpSign, 44},    // sharp
    {FlatSign, 47},     // flat
    {NaturalSign, 50},  // natural
};
constexpr MarkRow DecorationRows[] = {
    {'.', 44},  // staccato: shown with the sharp's pictures
    {'H', 44},  // fermata
    {'M', 44},  // mordent
    {'L', 53},  // loud
    {'T', 56},  // soft
};
static_assert(std::size(AccidentalRows) == 3 && std::size(DecorationRows) == 5);

// Returns the first matching row's picture plus the clamped style, e.g. the sharp row at style 2
// gives 44 + 2 = 46; a sign in no row gives NoSheetPicture.
template <size_t N>
int32_t markPicture(const MarkRow (&rows)[N], char sign, int32_t style) {
  for (const MarkRow& row : rows) {
    if (row.sign == sign) return row.picture + styleWithin(style);
  }
  return NoSheetPicture;
}

constexpr int32_t SlurFirstPicture = 41;

// --- beams ---
constexpr int32_t ShortGap = 8, LongGap = 16;
// beamGapOf compares against this: a 4-tick sixteenth takes the short gap, a 6-tick dotted
// sixteenth already the long one.
constexpr int32_t ShortNoteTicks = 5;  // fewer ticks than this: a sixteenth or shorter
constexpr double InsideBack = 16.0, SecondBack = 8.0;

// --- the singer ---
constexpr int32_t PoseFirstPictures[] = {0, 27, 54, 81};  // singing, ready, kick, rest
static_assert(std::size(PoseFirstPictures) == 4);
constexpr int32_t CountOffFirstPicture = 162;
// The kick sequence begins once the clock is within four frame periods of the next note's start.
constexpr double KickLeadMs = 4 * FramePeriodMs;  // four blocks
constexpr int32_t KickSteps = 3;

// --- the sung layers ---
constexpr double JoinLimit = 62.0;
// frequencyReadout rounds hertz times 100, so it works in whole hundredths.
constexpr int32_t HundredthsPerHertz = 100;
}  // namespace

SheetColour sheetTextColour(int32_t style) { return TextColours[styleWithin(style)]; }

// Example: spacedStart 1000, speed 0.1, noteStartX 200, t 1500, spacing 20 give (1520 - 1000) *
// 0.1 + 200 = 252.
double sheetX(const SheetAxis& axis, double t, int32_t spacing) {
  return (t + spacing - axis.spacedStart) * axis.speed + axis.noteStartX;
}

int32_t roundedSheetX(const SheetAxis& axis, double t, int32_t spacing) {
  // Halves go to even, so 252.5 becomes 252 and 253.5 becomes 254.
  return platform::roundHalfEven32(sheetX(axis, t, spacing));
}

int32_t scheduledTimeOf(const SongNote& note, int32_t songTimeOffset) { return note.startMs + songTimeOffset; }

int32_t noteTimeOf(const SongNote& note, int32_t songTimeOffset) {
  // Any value other than NoWaitMark counts as the played-at time and is used as stored, without
  // the song offset.
  return note.waitMarkMs != NoWaitMark ? note.waitMarkMs : scheduledTimeOf(note, songTimeOffset);
}

SheetPicturePlace keySignaturePlace(int32_t key) {
  if (key < 0 || key >= KeyCount) return {KeyOutsideTablePicture, 0, 0};
  return {KeyRows[key].picture, KeySignatureX, KeyRows[key].y};
}

int32_t timeSignaturePicture(int32_t beatsPerBar, int32_t beatUnit) {
  int32_t column = 0;
  // The unit picks the column before any beat lookup, so 3/16 shows picture 35 whatever its beats.
  switch (beatUnit) {
    case 2:
      column = 0;
      break;
    case 4:
      column = 1;
      break;
    case 8:
      column = 2;
      break;
    default:
      return OtherUnitTimePicture;
  }
  for (const MeterRow& row : MeterRows) {
    if (row.beats == beatsPerBar) return row.byUnit[column];
  }
  return NoSheetPicture;
}

int32_t noteGlyphPicture(int32_t ticks, int32_t style, int32_t beamState) {
  const GlyphRow& row = glyphRowOf(ticks);
  // Example: an unbeamed dotted sixteenth (6 ticks) at style 1 gives 64 + 1 = 65, inside 65..66,
  // so it becomes 64; beamed, it gives 76 + 1 = 77 and stays.
  const int32_t picture = (beamState != NoBeam ? row.beamedNote : row.note) + styleWithin(style);
  return picture >= UnfilledFirst && picture <= UnfilledLast ? DottedSixteenthNote : picture;
}

int32_t restGlyphPicture(int32_t ticks, int32_t style) {
  const GlyphRow& row = glyphRowOf(ticks);
  // A 6-tick rest returns row.rest at every style; every other length adds the clamped style.
  return ticks == DottedSixteenthTicks ? row.rest : row.rest + styleWithin(style);
}

int32_t restGlyphDrop(int32_t ticks, int32_t y) {
  // Example: y 315 gives 15 / 5 = 3 steps, odd, so a half rest drops 10; y 310 gives 2 steps and
  // no drop. Division truncates, so y 295 gives -1, also odd.
  if (ticks >= LongRestTicks && ((y - SheetStaffOffset) / StaffStepUnits) % 2 != 0) return LongRestDrop;
  if (ticks == SixteenthTicks) return SixteenthRestDrop;
  return 0;
}

int32_t accidentalGlyphPicture(char accidental, int32_t style) { return markPicture(AccidentalRows, accidental, style); }
int32_t decorationGlyphPicture(char decoration, int32_t style) { return markPicture(DecorationRows, decoration, style); }

// Example with s 4, e 6, current note 5: b 7 gives current since 6 <= 6, b 8 gives past; with
// current note 3 the slur is upcoming whatever b is.
int32_t slurPicture(int32_t startNote, int32_t endNote, int32_t currentNote, int32_t playCursor) {
  if (startNote > currentNote) return SlurFirstPicture + UpcomingStyle;
  if (playCursor - 1 <= endNote) return SlurFirstPicture + CurrentStyle;
  return SlurFirstPicture + PastStyle;
}

BeamSegments beamSegmentsOf(int32_t state, double xi, double xn, int32_t gap) {
  const double toNext = xn - gap;
  // Example xi 100, xn 140, gap 16: BeamStarts spans 100..124, InsideBeam 84..124, BeamEnds
  // 84..100, so with the long gap the next note's segment, starting 16 left of its head, begins
  // where this one stopped.
  switch (state) {
    case BeamStarts:
      return {xi, toNext, false, 0, 0};
    case SecondBeamStarts:
      // A starting second beam always ends ShortGap before the next head, whatever gap was passed.
      return {xi, xn - ShortGap, true, xi, xn - ShortGap};
    case InsideBeam:
      return {xi - InsideBack, toNext, false, 0, 0};
    case SecondBeamFromPrevious:
      return {xi - SecondBack, toNext, true, xi - SecondBack, xi};
    case SecondBeamThrough:
      return {xi - SecondBack, toNext, true, xi - SecondBack, toNext};
    case SecondBeamToNext:
      return {xi - SecondBack, toNext, true, xi, toNext};
    case BeamEnds:
      return {xi - InsideBack, xi, false, 0, 0};
    case SecondBeamEnds:
      return {xi - SecondBack, xi, true, xi - SecondBack, xi};
    default:
      return {xi, xi, false, 0, 0};  // not beamed
  }
}

// Next note of 4 ticks gives 8; 5 ticks and more give 16.
int32_t beamGapOf(int32_t nextTicks) { return nextTicks < ShortNoteTicks ? ShortGap : LongGap; }

BeamLine beamLineOf(double firstX, double lastX, int32_t firstPosition, int32_t lastPosition, double anchorX,
                    int32_t anchorPosition) {
  double width = lastX - firstX;
  // Equal first and last x give width 1, so the slope becomes the position difference per pixel
  // rather than a division by zero.
  if (width < 1.0) width += 1.0;
  // Example: firstX 100, lastX 200, positions 10 and 30 give slope 0.2 per pixel; with anchor
  // position 20 the line passes y 320 at anchorX.
  return {anchorX, static_cast<double>(anchorPosition + SheetStaffOffset), (lastPosition - firstPosition) / width};
}

double beamYAt(const BeamLine& line, double x) { return line.anchorY + line.slope * (x - line.anchorX); }

// Starts take the segment's left end y1, ends its right end y2, and every other state the
// midpoint.
double stemExtensionY(int32_t state, double y1, double y2) {
  switch (state) {
    case BeamStarts:
    case SecondBeamStarts:
      return y1;
    case BeamEnds:
    case SecondBeamEnds:
      return y2;
    default:
      return (y1 + y2) / 2;
  }
}

bool takesStemExtension(int32_t note, int32_t first, int32_t last, int32_t anchor) {
  // True when the group is exactly this note and its neighbour, e.g. first 4 and last 5 for note 4
  // or for note 5.
  const bool twoNotes = (first == note && last == note + 1) || (last == note && first == note - 1);
  return !twoNotes && note != anchor;
}

// The remainder keeps the counter's sign, so a negative counter would give a negative phase; max
// turns it into 0. Counter 55 gives phase 1.
int32_t singerPhaseOf(int32_t blockCounter) { return std::max(blockCounter % SingerPhaseCount, 0); }

int32_t singerPoseOf(bool lastIsRest, bool nextKicks, int32_t clock, int32_t nextStart) {
  const int32_t kickFrom = static_cast<int32_t>(std::trunc(nextStart - KickLeadMs));
  if (clock > kickFrom && nextKicks) {
    // Steps count whole frame periods left: 3 left gives step 0 (ready), 2 gives 1 (kick), 1 gives
    // 2 (ready), 0 gives 3 (singing); a full period past the start gives 3 - (-1) = 4, the
    // default.
    const int32_t blocksLeft = static_cast<int32_t>(std::trunc((nextStart - clock) / FramePeriodMs));
    switch (std::max(KickSteps - blocksLeft, 0)) {
      case 1:
        return KickPose;
      case 3:
        return SingingPose;
      default:
        return ReadyPose;  // 0, 2 and a note already overdue
    }
  }
  // Outside the lead, or with no kick due, the pose only follows whether the last started note is
  // a rest.
  return lastIsRest ? RestPose : SingingPose;
}

int32_t singerPicture(int32_t pose, int32_t phase) {
  // Both checks keep the index inside one pose's 27 pictures.
  if (pose < 0 || pose >= static_cast<int32_t>(std::size(PoseFirstPictures))) return NoSheetPicture;
  if (phase < 0 || phase >= SingerPhaseCount) return NoSheetPicture;
  return PoseFirstPictures[pose] + phase;
}

int32_t countOffPicture(int32_t frame) {
  if (frame < 0 || frame >= CountOffFrameCount) return NoSheetPicture;
  // The min mirrors the frames: 0 and 23 give offset 0, 11 and 12 both give 11, so the animation
  // runs forward then back.
  return CountOffFirstPicture + std::min(frame, CountOffFrameCount - 1 - frame);
}

bool sungHeightsJoin(double previous, double height) {
  // A height of exactly 0 marks an unpitched block and breaks the line; 400 then 450 join, 400
  // then 470 do not.
  return previous != 0.0 && height != 0.0 && std::fabs(height - previous) < JoinLimit;
}

int32_t onsetVerdictOf(double onsetMs, double startMs, double toleranceMs) {
  // Both bounds are inclusive: an onset exactly tolerance ms early or late is in time.
  if (onsetMs < startMs - toleranceMs) return OnsetEarly;
  if (onsetMs > startMs + toleranceMs) return OnsetLate;
  return OnsetInTime;
}

std::string frequencyReadout(double hz) {
  const int64_t h = platform::roundHalfEven(static_cast<long double>(hz) * HundredthsPerHertz);
  const int64_t whole = h / HundredthsPerHertz;
  const int64_t fraction = h - HundredthsPerHertz * whole;
  // Pads so the whole part fills four characters after "f=": 440 gets one space, 87 two, 9 four.
  std::string text = whole > 999 ? "f=" : whole > 99 ? "f= " : whole > 9 ? "f=  " : "f=    ";
  // Below 9 Hz the detector reports a failure, not a pitch.
  if (whole < 9) {
    // The padded prefix is replaced by a fixed text; the hundredths are appended after it either
    // way.
    text = "f=    0.";
  } else {
    text += std::to_string(whole) + ".";
  }
  // A fraction of 5 becomes "05", so 440.05 Hz reads "f= 440.05".
  if (fraction < 10) text += "0";
  text += std::to_string(fraction);
  return text;
}

NoteLabelText noteLabelText(std::string_view label) {
  // Only a leading caret counts; an empty label or one without it is returned unchanged with no
  // caret.
  if (label.empty() || label[0] != '^') return {std::string(label), false, 0};
  const bool digit = label.size() > 1 && std::isdigit(static_cast<unsigned char>(label[1])) != 0;
  // "^3" gives "3" with the caret at dx 0; "^b", or "^" alone, gives dx 9.
  return {std::string(label.substr(1)), true, digit ? 0 : 9};
}
