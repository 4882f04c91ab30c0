// The small grand staff on which one note is shown (staff lines, clefs, a note with its ledger lines,
// accidental and pitch dot, trembling while voice 1 sounds), and the arrows that point at things.
// The geometry comes from pure routines; the GL routines only draw it.
#pragma once

#include <cstdint>

// --- heights ----------------------------------------------------------------------------------
inline constexpr int32_t StaffDrawOffset = 280;     // a StaffPosition p lies at y = p + 280
inline constexpr int32_t NoteAnchorOffset = 300;    // a note picture is anchored at shown position + 300
inline constexpr int32_t StaffLineSpacing = 20;
inline constexpr int32_t StaffLinesPerStaff = 5;
inline constexpr int32_t TrebleBottomLineY = 480;   // positions 200..280
inline constexpr int32_t BassBottomLineY = 360;     // positions 80..160
inline constexpr int32_t TrebleTopLineY = TrebleBottomLineY + (StaffLinesPerStaff - 1) * StaffLineSpacing;
inline constexpr int32_t BassTopLineY = BassBottomLineY + (StaffLinesPerStaff - 1) * StaffLineSpacing;
inline constexpr int32_t StaffNoteLength = 64;      // drawStaffNote always shows a whole note

// --- depths --------------------------------------------------------------------------------------
inline constexpr float StaffLineLeftZ = -11.0f;   // staff and ledger lines run from here at their left end
inline constexpr float StaffLineRightZ = -12.0f;  // ... to here at their right end
inline constexpr float ClefZ = -11.0f;
inline constexpr float NotePictureZ = -10.0f;     // note picture and accidentals
inline constexpr float PitchDotZ = -9.0f;
inline constexpr int32_t ArrowZ = -7;

// --- pictures of NotationTextures ----------------------------------------------------------------
inline constexpr int32_t TrebleClefPicture = 0;
inline constexpr int32_t BassClefPicture = 1;
inline constexpr int32_t SharpPictures = 44;    // kinds 0, 1, 2
inline constexpr int32_t FlatPictures = 47;
inline constexpr int32_t NaturalPictures = 50;
inline constexpr int32_t NoPicture = -1;        // bind nothing: the quad takes the texture bound before

// The key signature as the staff sees it, one per letter A..G: +1 sharp, -1 flat, 0 plain. Nothing
// sets them, so they never change a note; the spelling still honours them.
inline constexpr int32_t StaffLetterCount = 7;
extern int32_t StaffKeyAccidentals[StaffLetterCount];

// --- pure geometry ---------------------------------------------------------------------------------
// A note as the staff writes it.
struct StaffNoteSpelling {
  int32_t shownPosition;
  char accidental;          // ' ', '^', '_', '='
  int32_t ledgerCount;      // 0..2
  int32_t firstLedger;      // position 20 below the lowest ledger line; kept from the input when count is 0
};
// The spelling of a sounding position in a key (flat: always the white key above), with the staff's
// key signature applied (Cb, B#, Fb, E# and the naturals). firstLedger is left as given when no line is needed.
StaffNoteSpelling spellStaffNote(bool flat, int32_t key, int32_t position, int32_t firstLedger = 0);

// One GL line with its two depths.
struct StaffSegment {
  float x0, y0, z0;
  float x1, y1, z1;
};
inline constexpr int32_t StaffSegmentCapacity = 12;  // ten staff lines and two bar lines
struct StaffSegmentList {
  int32_t count;
  StaffSegment segments[StaffSegmentCapacity];
};
// The ten staff lines from x0 to x1, and the two bar lines at barX when it is not 0.
StaffSegmentList grandStaffLines(int32_t x0, int32_t x1, int32_t barX);
// count ledger lines (0..2; more are cut at 2) 20 apart, the first at y.
StaffSegmentList ledgerLines(int32_t count, double x, double y);

// The NotationTextures entry of a note picture by its length in ticks and kind, or NoPicture.
int32_t noteSpritePicture(int32_t ticks, int32_t kind, bool flagless);
// The NotationTextures entry of an accidental in a kind, or NoPicture; nothing is drawn for ' ' or a
// kind outside 0..3 (accidentalIsDrawn).
bool accidentalIsDrawn(char accidental, int32_t kind);
int32_t accidentalPicture(char accidental, int32_t kind);

// An arrow: its shaft and the two points of its head, 35 pixels back along it and 13 to each side.
struct ArrowShape {
  float x0, y0, x1, y1;
  float headAx, headAy, headBx, headBy;
};
// The two ends must differ.
ArrowShape arrowShape(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// --- drawing -----------------------------------------------------------------------------------------
void drawGrandStaffLines(int32_t x0, int32_t x1, int32_t barX);
// Treble clef at x, bass clef below it; leaves back-face culling and the alpha test on.
void drawClefs(int32_t x);
// Voice 1's note index k on the staff at x in key 0..14, with its note picture in kind.
void drawStaffNote(int32_t x, int32_t key, int32_t k, int32_t kind);
void drawLedgerLines(int32_t count, double x, double y);
void drawNoteSprite(int32_t ticks, int32_t kind, bool flagless, double x, double y, int32_t gainPercent);
void drawAccidental(int32_t x, int32_t y, char accidental, int32_t kind);
// Dot kinds 0..2; others draw nothing.
void drawPitchDot(int32_t x, int32_t y, int32_t kind);
// Colours 0..7; another colour keeps the current one.
void drawArrow(int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width);
void drawArrowAtDepth(int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, int32_t z);
