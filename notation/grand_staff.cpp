// The grand staff display: staff lines, clefs, one note with ledger lines, accidental and pitch dot, arrows.
#include "notation/grand_staff.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "notation/voice_notes.h"
#include "shell/media/picture_sets.h"

int32_t StaffKeyAccidentals[StaffLetterCount] = {};

// --- constants ------------------------------------------------------------------------------------
namespace {
struct Rgba {
  float r, g, b, a;
};
constexpr Rgba LineColour = {0.0f, 0.0f, 0.0f, 0.4f};     // staff, bar and ledger lines
constexpr Rgba PictureColour = {1.0f, 1.0f, 1.0f, 0.4f};  // clefs and accidentals
constexpr float AlphaCut = 0.1f;                          // texels at or below it are not drawn

// Clefs: the treble clef's quad, and the bass clef 9 pixels right and 67.5 lower.
constexpr float TrebleClefY = 445.0f;
constexpr float TrebleClefWidth = 90.0f;
constexpr float TrebleClefHeight = 150.6977f;
constexpr float BassClefDx = 9.0f;
constexpr float BassClefY = 377.5f;
constexpr float BassClefSize = 70.0f;

// Ledger lines run from 4 to 34 pixels right of the note's x.
constexpr double LedgerLeft = 4.0, LedgerRight = 34.0;
constexpr int32_t MostLedgerLines = 2;

// The note picture: 50 x 67 from (x - 2, y - 34).
constexpr double SpriteDx = -2.0, SpriteDy = -34.0, SpriteWidth = 50.0, SpriteHeight = 67.0;
constexpr double PercentPerUnit = 100.0;
// The accidental: 20 x 28 from (x - 15, y - 33).
constexpr int32_t AccidentalDx = -15, AccidentalDy = -33, AccidentalWidth = 20, AccidentalHeight = 28;
constexpr int32_t AccidentalKinds = 4;  // kind 3 draws as kind 0
constexpr int32_t PictureKinds = 3;

// The pitch dot: at (x + 18, y - 20), 3 pixels for kind 0 and 4 for kinds 1 and 2.
constexpr int32_t DotDx = 18, DotDy = -20;
constexpr float DotSizes[] = {3.0f, 4.0f, 4.0f};
constexpr Rgba DotColours[] = {
    {1.0f, 0.5f, 1.0f, 0.4f},  // 0
    {0.5f, 0.5f, 1.0f, 0.4f},  // 1
    {0.1f, 0.5f, 0.1f, 0.4f},  // 2
};
constexpr int32_t DotKindCount = 3;
static_assert(std::size(DotSizes) == DotKindCount && std::size(DotColours) == DotKindCount);
constexpr float NormalPointSize = 1.0f;
constexpr float NormalLineWidth = 1.0f;

constexpr Rgba ArrowColours[] = {
    {0.0f, 0.0f, 0.0f, 0.4f},    // 0 black
    {1.0f, 0.0f, 0.0f, 0.4f},    // 1 red
    {0.0f, 1.0f, 0.0f, 0.4f},    // 2 green
    {1.0f, 1.0f, 0.0f, 0.4f},    // 3 yellow
    {0.8f, 0.4f, 0.6f, 1.0f},    // 4 rose
    {0.0f, 0.549f, 0.0f, 1.0f},  // 5 dark green
    {0.8f, 0.8f, 0.0f, 1.0f},    // 6 olive
    {0.0f, 0.0f, 0.8f, 0.4f},    // 7 blue
};
constexpr int32_t ArrowColourCount = 8;
static_assert(std::size(ArrowColours) == ArrowColourCount);
constexpr float ArrowHeadBack = 35.0f;  // the head's points lie this far back along the shaft
constexpr float ArrowHeadSide = 13.0f;  // ... and this far to each side

// Note pictures by length: the first of three kinds with flags, and without (short notes as quarters).
struct SpriteRow {
  int32_t ticks;
  int32_t picture;
  int32_t flaglessPicture;
};
constexpr SpriteRow SpriteRows[] = {
    {4, 61, 73},   // sixteenth
    {6, 64, 76},   // dotted sixteenth
    {8, 67, 73},   // eighth
    {12, 70, 76},  // dotted eighth
    {16, 73, 73},  // quarter
    {24, 76, 76},  // dotted quarter
    {32, 79, 79},  // half
    {48, 82, 82},  // dotted half
    {64, 85, 85},  // whole: it alone has a fourth kind
};
static_assert(std::size(SpriteRows) == 9);
constexpr int32_t QuarterPicture = 73;  // any other length
constexpr int32_t WholeNoteTicks = 64;
constexpr int32_t WholeNoteKinds = 4;

void setColour(const Rgba& c) { glColor4f(c.r, c.g, c.b, c.a); }

int32_t letterEntry(char letter) { return StaffKeyAccidentals[letter - 'A']; }

// A note whose letter is sharp (+1) or flat (-1) in the key: a plain head needs a natural, the key's
// own sign is dropped.
char applyKeySignature(char accidental, int32_t entry) {
  if (entry == 1) {
    if (accidental == NoAccidental) return NaturalSign;
    if (accidental == SharpSign) return NoAccidental;
  } else if (entry == -1) {
    if (accidental == NoAccidental) return NaturalSign;
    if (accidental == FlatSign) return NoAccidental;
  }
  return accidental;
}
}  // namespace

// --- pure geometry ---------------------------------------------------------------------------------
StaffNoteSpelling spellStaffNote(bool flat, int32_t key, int32_t position, int32_t firstLedger) {
  StaffNoteSpelling spelling = {};
  spelling.shownPosition = flat ? spellStaffPositionFlat(position, key, spelling.accidental)
                                : spellStaffPosition(position, key, spelling.accidental);
  const char letter = staffStepLetter(spelling.shownPosition);
  // B and E may be written on the place above (Cb, Fb), C and F on the place below (B#, E#).
  char upper = ' ', lower = ' ';
  switch (letter) {
    case 'B':
      upper = 'C';
      break;
    case 'E':
      upper = 'F';
      break;
    case 'C':
      lower = 'B';
      break;
    case 'F':
      lower = 'E';
      break;
    default:
      break;  // A, D and G have no enharmonic white key
  }
  if (upper != ' ' && letterEntry(upper) == -1 && spelling.accidental != FlatSign) {
    spelling.shownPosition += StaffUnitsPerStep;
    spelling.accidental = NoAccidental;
  } else if (lower != ' ' && letterEntry(lower) == 1 && spelling.accidental != SharpSign) {
    spelling.shownPosition -= StaffUnitsPerStep;
    spelling.accidental = NoAccidental;
  } else {
    spelling.accidental = applyKeySignature(spelling.accidental, letterEntry(letter));
  }
  const LedgerLines lines = ledgerLinesOf(spelling.shownPosition);
  spelling.ledgerCount = lines.count;
  spelling.firstLedger = lines.count > 0 ? lines.firstPosition : firstLedger;
  return spelling;
}

StaffSegmentList grandStaffLines(int32_t x0, int32_t x1, int32_t barX) {
  StaffSegmentList list = {};
  const float left = static_cast<float>(x0), right = static_cast<float>(x1);
  for (int32_t bottom : {TrebleBottomLineY, BassBottomLineY}) {
    for (int32_t i = 0; i < StaffLinesPerStaff; ++i) {
      const float y = static_cast<float>(bottom + StaffLineSpacing * i);
      list.segments[list.count++] = {left, y, StaffLineLeftZ, right, y, StaffLineRightZ};
    }
  }
  if (barX != 0) {
    const float x = static_cast<float>(barX);
    list.segments[list.count++] = {x, TrebleBottomLineY, StaffLineRightZ, x, TrebleTopLineY, StaffLineRightZ};
    list.segments[list.count++] = {x, BassBottomLineY, StaffLineRightZ, x, BassTopLineY, StaffLineRightZ};
  }
  return list;
}

StaffSegmentList ledgerLines(int32_t count, double x, double y) {
  StaffSegmentList list = {};
  const int32_t lines = count < MostLedgerLines ? count : MostLedgerLines;
  for (int32_t i = 0; i < lines; ++i) {
    const float lineY = static_cast<float>(y + StaffLineSpacing * i);
    list.segments[list.count++] = {static_cast<float>(x + LedgerLeft), lineY, StaffLineLeftZ,
                                   static_cast<float>(x + LedgerRight), lineY, StaffLineRightZ};
  }
  return list;
}

int32_t noteSpritePicture(int32_t ticks, int32_t kind, bool flagless) {
  const int32_t kinds = ticks == WholeNoteTicks ? WholeNoteKinds : PictureKinds;
  if (kind < 0 || kind >= kinds) return NoPicture;
  for (const SpriteRow& row : SpriteRows) {
    if (row.ticks == ticks) return (flagless ? row.flaglessPicture : row.picture) + kind;
  }
  return QuarterPicture + kind;
}

bool accidentalIsDrawn(char accidental, int32_t kind) {
  return accidental != NoAccidental && kind >= 0 && kind < AccidentalKinds;
}

int32_t accidentalPicture(char accidental, int32_t kind) {
  if (!accidentalIsDrawn(accidental, kind)) return NoPicture;
  const int32_t shade = kind % PictureKinds;  // kind 3 as kind 0
  switch (accidental) {
    case SharpSign:
      return SharpPictures + shade;
    case FlatSign:
      return FlatPictures + shade;
    case NaturalSign:
      return NaturalPictures + shade;
    default:
      return NoPicture;  // another sign binds nothing
  }
}

ArrowShape arrowShape(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const float dx = static_cast<float>(x1 - x0), dy = static_cast<float>(y1 - y0);
  const float length = std::sqrt(dx * dx + dy * dy);
  const float ux = dx * ArrowHeadBack / length, uy = dy * ArrowHeadBack / length;
  const float side = ArrowHeadSide / ArrowHeadBack;
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  return {static_cast<float>(x0), static_cast<float>(y0), fx1, fy1,
          fx1 - ux + uy * side, fy1 - uy - ux * side,
          fx1 - ux - uy * side, fy1 - uy + ux * side};
}

// --- drawing -----------------------------------------------------------------------------------------
namespace {
void drawSegments(const StaffSegmentList& list) {
  glBegin(GL_LINES);
  for (int32_t i = 0; i < list.count; ++i) {
    const StaffSegment& s = list.segments[i];
    glVertex3f(s.x0, s.y0, s.z0);
    glVertex3f(s.x1, s.y1, s.z1);
  }
  glEnd();
}

void beginPictures() {
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, AlphaCut);
}

void bindPicture(int32_t picture) {
  if (picture >= 0 && picture < NotationTextureCount) glBindTexture(GL_TEXTURE_2D, NotationTextures[picture]);
}

// Counter-clockwise from the lower left; the picture's first row lies at the top.
void texturedQuad(double x0, double y0, double x1, double y1, float z) {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3d(x0, y0, z);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3d(x1, y0, z);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3d(x1, y1, z);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3d(x0, y1, z);
  glEnd();
}
}  // namespace

void drawGrandStaffLines(int32_t x0, int32_t x1, int32_t barX) {
  setColour(LineColour);
  drawSegments(grandStaffLines(x0, x1, barX));
}

void drawClefs(int32_t x) {
  setColour(PictureColour);
  beginPictures();
  bindPicture(TrebleClefPicture);
  texturedQuad(x, TrebleClefY, x + TrebleClefWidth, TrebleClefY + TrebleClefHeight, ClefZ);
  bindPicture(BassClefPicture);
  texturedQuad(x + BassClefDx, BassClefY, x + BassClefDx + BassClefSize, BassClefY + BassClefSize, ClefZ);
  glDisable(GL_TEXTURE_2D);
}

// The note borrows voice 1's record for its gain, dot and trembling; what it changes there is put back,
// while the queue keeps the copies of the four voices.
void drawStaffNote(int32_t x, int32_t key, int32_t k, int32_t kind) {
  VoiceNote& voice1 = voiceNote(1);
  const int32_t savedNote = voice1.noteIndex, savedPosition = voice1.staffPosition;
  uint8_t savedIncluded[VoiceCount] = {};
  for (int32_t v = 0; v < VoiceCount; ++v) savedIncluded[v] = VoiceNotes[v].included;
  const int32_t position = keyToStaffPosition(k);
  voice1.noteIndex = k;
  voice1.staffPosition = position;
  std::copy(std::begin(VoiceNotes), std::end(VoiceNotes), std::begin(QueuedVoiceNotes));

  const StaffNoteSpelling spelling = spellStaffNote(false, key, position);
  drawLedgerLines(spelling.ledgerCount, x, spelling.firstLedger + NoteAnchorOffset);
  const bool trembling = voice1.shown == 1;
  const int32_t dx = trembling ? NoteWobble.dx : 0, dy = trembling ? NoteWobble.dy : 0;
  const int32_t noteY = spelling.shownPosition + NoteAnchorOffset + dy;
  drawNoteSprite(StaffNoteLength, kind, false, x + dx, noteY, voice1.gain);
  drawAccidental(x + dx, noteY, spelling.accidental, kind);
  // The dot marks the sounding pitch, also beside a black key written on a white key's place.
  drawPitchDot(x, position + NoteAnchorOffset, voice1.dotKind);

  voice1.noteIndex = savedNote;
  voice1.staffPosition = savedPosition;
  for (int32_t v = 0; v < VoiceCount; ++v) VoiceNotes[v].included = savedIncluded[v];
}

void drawLedgerLines(int32_t count, double x, double y) {
  if (count <= 0) return;
  setColour(LineColour);
  drawSegments(ledgerLines(count, x, y));
}

void drawNoteSprite(int32_t ticks, int32_t kind, bool flagless, double x, double y, int32_t gainPercent) {
  const float g = static_cast<float>(gainPercent / PercentPerUnit);
  glColor4f(g, g, g, g);
  beginPictures();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  bindPicture(noteSpritePicture(ticks, kind, flagless));
  texturedQuad(x + SpriteDx, y + SpriteDy, x + SpriteDx + SpriteWidth, y + SpriteDy + SpriteHeight, NotePictureZ);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
}

void drawAccidental(int32_t x, int32_t y, char accidental, int32_t kind) {
  if (!accidentalIsDrawn(accidental, kind)) return;
  setColour(PictureColour);
  beginPictures();
  bindPicture(accidentalPicture(accidental, kind));
  const int32_t x0 = x + AccidentalDx, y0 = y + AccidentalDy;
  texturedQuad(x0, y0, x0 + AccidentalWidth, y0 + AccidentalHeight, NotePictureZ);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
}

void drawPitchDot(int32_t x, int32_t y, int32_t kind) {
  if (kind < 0 || kind >= DotKindCount) return;
  glEnable(GL_POINT_SMOOTH);
  glPointSize(DotSizes[kind]);
  setColour(DotColours[kind]);
  glBegin(GL_POINTS);
  glVertex3f(static_cast<float>(x + DotDx), static_cast<float>(y + DotDy), PitchDotZ);
  glEnd();
  glPointSize(NormalPointSize);
  glDisable(GL_POINT_SMOOTH);
}

void drawArrowAtDepth(int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, int32_t z) {
  if (colour >= 0 && colour < ArrowColourCount) setColour(ArrowColours[colour]);
  const ArrowShape arrow = arrowShape(x0, y0, x1, y1);
  const float depth = static_cast<float>(z);
  glLineWidth(static_cast<float>(width));
  glBegin(GL_LINES);
  glVertex3f(arrow.x0, arrow.y0, depth);
  glVertex3f(arrow.x1, arrow.y1, depth);
  glVertex3f(arrow.headAx, arrow.headAy, depth);
  glVertex3f(arrow.x1, arrow.y1, depth);
  glVertex3f(arrow.headBx, arrow.headBy, depth);
  glVertex3f(arrow.x1, arrow.y1, depth);
  glEnd();
  glLineWidth(NormalLineWidth);
}

void drawArrow(int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width) {
  drawArrowAtDepth(colour, x0, y0, x1, y1, width, ArrowZ);
}
