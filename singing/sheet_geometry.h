// The song sheet's rules as pure routines: the spaced time axis, the split of the song into past, current and
// upcoming runs, the picture of every glyph by its kind and style, the beams' segments, the singer's pose and
// the texts the sheet formats. The drawers of the sheet only read what these give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "notation/song_model.h"

// --- depths, farthest first -------------------------------------------------------------------------------
inline constexpr float SheetFarZ = -12.0f;       // right ends of staff and ledger lines, bar lines
inline constexpr float SheetLineZ = -11.0f;      // staff lines, clefs, signatures, slurs, beams, trail, guide
inline constexpr float SheetGlyphZ = -10.0f;     // note pictures, accidentals, decorations
inline constexpr float SheetMarkZ = -9.0f;       // rests, stems, bands, onset marks, now line, scope, dots
inline constexpr float SheetEnvelopeZ = -8.0f;   // the cyan loudness envelope
inline constexpr float SheetFrontZ = -6.0f;      // the sung pitch, the singer, the header rule, the scores frame

// --- heights ----------------------------------------------------------------------------------------------
inline constexpr int32_t SheetStaffOffset = 300;  // a StaffPosition p lies at y = p + 300
inline constexpr int32_t SheetDotOffset = 280;    // a note's chromatic pitch dot at its position + 280
inline constexpr int32_t SheetRightEdgeX = 1193;  // staff lines and the part band run to here

// --- picture styles: the three pictures of a glyph lie in this order --------------------------------------
enum SheetStyle : int32_t { UpcomingStyle = 0, CurrentStyle = 1, PastStyle = 2 };
inline constexpr int32_t SheetStyleCount = 3;
inline constexpr int32_t NoSheetPicture = -1;  // nothing is drawn

struct SheetColour {
  float r, g, b, a;
};
// The text rows' colours: past blue, current green, upcoming black.
SheetColour sheetTextColour(int32_t style);

// --- the spaced time axis -----------------------------------------------------------------------------------
struct SheetAxis {
  int32_t spacedStart;  // ms, the origin of the axis (SheetView's spaced start)
  double speed;         // pixels per ms
  int32_t noteStartX;   // x of the origin
};
// x of an event at time t (ms) with the bar-line spacing s (ms) before it, unrounded.
double sheetX(const SheetAxis& axis, double t, int32_t spacing);
// The same rounded to the nearest integer, halves to even, as pictures place themselves.
int32_t roundedSheetX(const SheetAxis& axis, double t, int32_t spacing);

// A note's scheduled time (its start moved by Wait til Hit), and its time on the sheet: where it was played
// once it has been, else the scheduled time.
int32_t scheduledTimeOf(const SongNote& note, int32_t songTimeOffset);
int32_t noteTimeOf(const SongNote& note, int32_t songTimeOffset);

// --- staff furniture ----------------------------------------------------------------------------------------
struct SheetPicturePlace {
  int32_t picture;  // NotationTextures entry, or NoSheetPicture
  int32_t x, y;     // origin of the treble staff's copy
};
// The key signature of SongKey 0..14 (none for C major); a key outside the table shows picture 2 at (0, 0).
SheetPicturePlace keySignaturePlace(int32_t key);
// The time signature's picture, NoSheetPicture for a meter without one; a unit other than 2, 4, 8 shows 35.
int32_t timeSignaturePicture(int32_t beatsPerBar, int32_t beatUnit);

// --- notes, rests and marks -------------------------------------------------------------------------------
// The note picture by its written length, style and beam state (a beamed short note shows its stem only).
int32_t noteGlyphPicture(int32_t ticks, int32_t style, int32_t beamState);
int32_t restGlyphPicture(int32_t ticks, int32_t style);
// How far below its place a rest is drawn: whole and half rests drop a line on a space, sixteenths 12.
int32_t restGlyphDrop(int32_t ticks, int32_t y);
// Accidental ' ', '^', '_', '='; decoration '.', 'H', 'M' (sharp pictures), 'L', 'T'; others show nothing.
int32_t accidentalGlyphPicture(char accidental, int32_t style);
int32_t decorationGlyphPicture(char decoration, int32_t style);
inline constexpr int32_t StemExtensionPicture = 38;
inline constexpr int32_t IntervalNotePicture = 59;
// The slur over notes s..e: upcoming while s lies ahead of the scored note, current until the play cursor b
// has passed e, then past.
int32_t slurPicture(int32_t startNote, int32_t endNote, int32_t currentNote, int32_t playCursor);

// --- beams --------------------------------------------------------------------------------------------------
// The ends of one note's beam segments; the second beam exists only for the sixteenth states.
struct BeamSegments {
  double x1, x2;
  bool second;
  double secondX1, secondX2;
};
// State 1..8 of the note at xi whose next note lies at xn; gap is how far before the next note a segment
// ends (beamGapOf). State 0 or another gives no segment (x1 = x2 = xi, no second).
BeamSegments beamSegmentsOf(int32_t state, double xi, double xn, int32_t gap);
// 8 pixels before a next note of fewer than 5 ticks, 16 otherwise.
int32_t beamGapOf(int32_t nextTicks);
// The beam's line: through the anchor's head height at the anchor's x, sloped from the first note's head to
// the last's over their distance (at least 1 pixel).
struct BeamLine {
  double anchorX, anchorY, slope;
};
BeamLine beamLineOf(double firstX, double lastX, int32_t firstPosition, int32_t lastPosition, double anchorX,
                    int32_t anchorPosition);
double beamYAt(const BeamLine& line, double x);
// The height at which a note's stem extension meets the beam for its state.
double stemExtensionY(int32_t state, double y1, double y2);
// A two-note group and the anchor note get no stem extension.
bool takesStemExtension(int32_t note, int32_t first, int32_t last, int32_t anchor);

// --- the singer ---------------------------------------------------------------------------------------------
enum SingerPoseValue : int32_t { SingingPose = 0, ReadyPose = 1, KickPose = 2, RestPose = 3 };
inline constexpr int32_t SingerPhaseCount = 27;
inline constexpr int32_t CountOffFrameCount = 24;
// The phase 0..26 of the block counter.
int32_t singerPhaseOf(int32_t blockCounter);
// The pose: lastIsRest for the note last started, nextKicks when the next note may be kicked (a sung note, no
// tie continuation) and the rhythm kick is on; clock and nextStart in ms on the capture clock.
int32_t singerPoseOf(bool lastIsRest, bool nextKicks, int32_t clock, int32_t nextStart);
// SingerTextures entry of a pose's phase, or NoSheetPicture for a phase outside 0..26.
int32_t singerPicture(int32_t pose, int32_t phase);
// SingerTextures entry of the count-off's frame 0..23 (forward then back), or NoSheetPicture.
int32_t countOffPicture(int32_t frame);

// --- the sung layers ----------------------------------------------------------------------------------------
// Consecutive sung heights join into a line when both are pitched and lie less than 62 units apart.
bool sungHeightsJoin(double previous, double height);
enum OnsetVerdict : int32_t { OnsetInTime = 0, OnsetEarly = 1, OnsetLate = 2 };
// An onset (ms) against a note's start (ms) with a tolerance of T ms either side, the bounds in time.
int32_t onsetVerdictOf(double onsetMs, double startMs, double toleranceMs);
// The scope's readout of a block's frequency: "f= 440.05", "f=  87.50"; a detector failure reads "f=    0.00".
std::string frequencyReadout(double hz);

// --- text rows ----------------------------------------------------------------------------------------------
// A note label as drawn: a scale degree "^n" loses its caret, which is drawn 6 higher, over the digit or 9
// pixels right where the degree is not a digit.
struct NoteLabelText {
  std::string text;
  bool caret;
  int32_t caretDx;
};
NoteLabelText noteLabelText(std::string_view label);
