// The notation pictures, set in LilyPond's Emmentaler at the staff geometry the program draws them on:
// staff lines 20 pixels apart, note heads where the program puts its ledger lines and pitch dots.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "tools/generation_failure.h"
#include "tools/picture_kit.h"
#include "tools/pictures.h"

namespace {
constexpr double StaffSpace = 20.0;  // pixels between two staff lines on the program's staves

// --- the styles of a glyph: upcoming, current, past, and the staff display's fourth kind ---------
constexpr Rgb StyleColours[] = {
    {0.05, 0.05, 0.08},  // 0 upcoming
    {0.10, 0.30, 0.85},  // 1 current
    {0.50, 0.50, 0.50},  // 2 past
    {0.10, 0.55, 0.20},  // 3 the staff display's highlighted note
};

// --- what each NotationTextures entry shows -----------------------------------------------------
enum class NotationKind {
  TrebleClef,
  BassClef,
  KeySignature,   // a: key picture number (2..16)
  TimeSignature,  // a: beats per bar, b: beat unit (0: none of 2, 4, 8)
  Note,           // a: ticks
  Rest,           // a: ticks
  StemExtension,
  Slur,
  Sharp,
  Flat,
  Natural,
  Accent,         // decoration 'L'
  Soft,           // decoration 'T'
  IntervalNote,
  Unused,
};
struct NotationEntry {
  NotationKind kind;
  int32_t a;
  int32_t b;
  int32_t style;
};
constexpr NotationEntry ClefsAndSignatures[] = {
    {NotationKind::TrebleClef, 0, 0, 0},  // 0
    {NotationKind::BassClef, 0, 0, 0},    // 1
};
constexpr int32_t FirstKeyPicture = 2, LastKeyPicture = 16;
constexpr int32_t FirstTimePicture = 17;
struct TimeSignatureRow {
  int32_t beats;
  int32_t unit;  // 0: a unit other than 2, 4 and 8
};
constexpr TimeSignatureRow TimeSignatures[] = {
    {2, 2}, {3, 2}, {4, 2}, {6, 2}, {9, 2}, {12, 2},  // 17..22
    {2, 4}, {3, 4}, {4, 4}, {6, 4}, {9, 4}, {12, 4},  // 23..28
    {2, 8}, {3, 8}, {4, 8}, {6, 8}, {9, 8}, {12, 8},  // 29..34
    {0, 0},                                           // 35
    {5, 4}, {8, 4},                                   // 36, 37
};
constexpr int32_t StemExtensionFirst = 38, SlurFirst = 41, SharpFirst = 44, FlatFirst = 47, NaturalFirst = 50;
constexpr int32_t AccentFirst = 53, SoftFirst = 56, IntervalNoteFirst = 59, IntervalNoteLast = 60;
constexpr int32_t NoteFirst = 61, RestFirst = 89, LastEntry = 115;
constexpr int32_t StylesPerGlyph = 3;
// Note and rest lengths in ticks, in the order of their pictures (three styles each).
constexpr int32_t GlyphTicks[] = {4, 6, 8, 12, 16, 24, 32, 48, 64};
constexpr int32_t WholeNoteFourthStyle = 88;  // the whole note's fourth picture

// Key pictures: accidental count, sharps or flats, and the height (window y) the song sheet puts the
// picture at; the staff lines lie at 480, 500, ..., 560.
struct KeyPicture {
  int32_t count;
  bool sharps;
  double pictureY;
};
constexpr KeyPicture KeyPictures[] = {
    {0, true, 490},   // 2: no key
    {2, true, 487},   // 3: D
    {5, false, 467},  // 4: Db
    {4, true, 490},   // 5: E
    {3, false, 470},  // 6: Eb
    {1, false, 470},  // 7: F
    {1, true, 490},   // 8: G
    {6, false, 470},  // 9: Gb
    {3, true, 490},   // 10: A
    {4, false, 470},  // 11: Ab
    {5, true, 490},   // 12: B
    {2, false, 470},  // 13: Bb
    {7, true, 490},   // 14: C#
    {6, true, 490},   // 15: F#
    {7, false, 470},  // 16: Cb
};
static_assert(std::size(KeyPictures) == LastKeyPicture - FirstKeyPicture + 1);
constexpr double TrebleBottomLineY = 480;
// Staff steps above the bottom line (E4) of the sharps F C G D A E B and the flats B E A D G C F.
constexpr int32_t SharpSteps[7] = {8, 5, 9, 6, 3, 7, 4};
constexpr int32_t FlatSteps[7] = {4, 7, 3, 6, 2, 5, 1};

NotationEntry entryOf(int32_t entry) {
  if (entry < FirstKeyPicture) return ClefsAndSignatures[entry];
  if (entry <= LastKeyPicture) return {NotationKind::KeySignature, entry, 0, 0};
  if (entry < StemExtensionFirst) {
    const TimeSignatureRow& row = TimeSignatures[entry - FirstTimePicture];
    return {NotationKind::TimeSignature, row.beats, row.unit, 0};
  }
  const auto styled = [&](NotationKind kind, int32_t first) {
    return NotationEntry{kind, 0, 0, (entry - first) % StylesPerGlyph};
  };
  if (entry < SlurFirst) return styled(NotationKind::StemExtension, StemExtensionFirst);
  if (entry < SharpFirst) return styled(NotationKind::Slur, SlurFirst);
  if (entry < FlatFirst) return styled(NotationKind::Sharp, SharpFirst);
  if (entry < NaturalFirst) return styled(NotationKind::Flat, FlatFirst);
  if (entry < AccentFirst) return styled(NotationKind::Natural, NaturalFirst);
  if (entry < SoftFirst) return styled(NotationKind::Accent, AccentFirst);
  if (entry < IntervalNoteFirst) return styled(NotationKind::Soft, SoftFirst);
  if (entry <= IntervalNoteLast) return {NotationKind::IntervalNote, 0, 0, entry - IntervalNoteFirst};
  if (entry == WholeNoteFourthStyle) return {NotationKind::Note, 64, 0, 3};
  if (entry < RestFirst) {
    const int32_t glyph = (entry - NoteFirst) / StylesPerGlyph;
    return {NotationKind::Note, GlyphTicks[glyph], 0, (entry - NoteFirst) % StylesPerGlyph};
  }
  if (entry <= LastEntry) {
    const int32_t glyph = (entry - RestFirst) / StylesPerGlyph;
    return {NotationKind::Rest, GlyphTicks[glyph], 0, (entry - RestFirst) % StylesPerGlyph};
  }
  return {NotationKind::Unused, 0, 0, 0};
}

// Draws the glyph with its origin at (x, y) at the given staff space.
void glyphAt(cairo_t* cr, const char* name, double staffSpace, double x, double y) {
  setMusicFont(cr, staffSpace);
  drawMusicGlyph(cr, name, x, y);
}

// --- clefs and signatures -----------------------------------------------------------------------
void drawTrebleClef(cairo_t* cr, int32_t, int32_t height) {
  // The program stretches the picture to 90 x 150.7 with the G line 55 pixels above its lower edge.
  const double scale = 150.6977 / height;
  const double staffSpace = StaffSpace / scale;
  glyphAt(cr, "clefs.G", staffSpace, 12.0, height - 55.0 / scale);
}

void drawBassClef(cairo_t* cr, int32_t, int32_t height) {
  // Drawn at its own size with the F line (the staff's fourth) 42.5 pixels above its lower edge.
  glyphAt(cr, "clefs.F", StaffSpace, 4.0, height - 42.5);
}

// The song sheet leaves 13.5 pixels per accidental of the key (its notes start that much further right per
// accidental) and puts the time signature right after them: the accidentals start at the picture's left edge,
// 13.5 apart, and are sized so that the widest, a sharp, leaves a gap before the next one.
constexpr double KeyStepX = 13.5;
constexpr double KeyFirstX = 1.0;
constexpr double KeyGlyphWidest = 11.0;  // pixels of a sharp
constexpr double KeyGlyphScaleMost = 0.8;

void drawKeySignature(cairo_t* cr, int32_t picture, int32_t height) {
  const KeyPicture& key = KeyPictures[picture - FirstKeyPicture];
  setMusicFont(cr, StaffSpace);
  const GlyphBox sharp = musicGlyphBox(cr, "accidentals.sharp");
  const double scale = std::min(KeyGlyphScaleMost, KeyGlyphWidest / (sharp.right - sharp.left));
  setMusicFont(cr, StaffSpace * scale);
  const char* name = key.sharps ? "accidentals.sharp" : "accidentals.flat";
  const GlyphBox glyph = musicGlyphBox(cr, name);
  for (int32_t i = 0; i < key.count; ++i) {
    const int32_t step = key.sharps ? SharpSteps[i] : FlatSteps[i];
    const double windowY = TrebleBottomLineY + step * StaffSpace / 2;
    const double y = height - (windowY - key.pictureY);
    drawMusicGlyph(cr, name, KeyFirstX - glyph.left + i * KeyStepX, y);
  }
}

const char* DigitGlyphs[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// A number in time-signature digits, centred on centreX with its baseline at y.
void drawTimeNumber(cairo_t* cr, int32_t number, double centreX, double y) {
  const std::string digits = std::to_string(number);
  double width = 0;
  for (char digit : digits) {
    const GlyphBox box = musicGlyphBox(cr, DigitGlyphs[digit - '0']);
    width += box.right - box.left + 2.0;
  }
  double x = centreX - width / 2;
  for (char digit : digits) {
    const GlyphBox box = musicGlyphBox(cr, DigitGlyphs[digit - '0']);
    drawMusicGlyph(cr, DigitGlyphs[digit - '0'], x - box.left, y);
    x += box.right - box.left + 2.0;
  }
}

// The song sheet puts the time signature 60 pixels before its notes, right after the key's accidentals: the
// digits stand centred 36 pixels into the picture, a number wider than 40 pixels narrowed to that.
constexpr double TimeDigitsCentreX = 36.0;
constexpr double TimeDigitsWidest = 40.0;

double timeNumberWidth(cairo_t* cr, int32_t number) {
  double width = 0;
  for (char digit : std::to_string(number)) {
    const GlyphBox box = musicGlyphBox(cr, DigitGlyphs[digit - '0']);
    width += box.right - box.left + 2.0;
  }
  return width - 2.0;
}

void drawTimeSignature(cairo_t* cr, int32_t height, int32_t beats, int32_t unit) {
  // The picture stands with its lower edge 30 pixels below the staff's bottom line.
  const double bottomLine = height - 30.0;
  const double middleLine = bottomLine - 2 * StaffSpace;
  setColour(cr, InkBlack);
  if (unit == 0) {
    setTextFont(cr, TextWeight::Bold, 34.0);
    drawCentredText(cr, "?", TimeDigitsCentreX, middleLine - StaffSpace);
    drawCentredText(cr, "?", TimeDigitsCentreX, middleLine + StaffSpace);
    return;
  }
  setMusicFont(cr, StaffSpace);
  const double widest = std::max(timeNumberWidth(cr, beats), timeNumberWidth(cr, unit));
  cairo_save(cr);
  cairo_translate(cr, TimeDigitsCentreX, 0);
  cairo_scale(cr, std::min(1.0, TimeDigitsWidest / widest), 1.0);
  drawTimeNumber(cr, beats, 0.0, middleLine);
  drawTimeNumber(cr, unit, 0.0, bottomLine);
  cairo_restore(cr);
}

// --- notes and rests ------------------------------------------------------------------------------
// Where the program puts a note's head in its 50 x 67 picture: centre 20 from the left, 14 from the bottom.
constexpr double HeadCentreX = 20.0;
constexpr double HeadCentreFromBottom = 14.0;
constexpr double StemTopY = 3.0;
constexpr double WholeHeadNarrowing = 0.8;
constexpr double StemWidth = 2.2;
// Rests are centred on the staff's middle line, 33 pixels above the picture's lower edge.
constexpr double RestMiddleFromBottom = 33.0;

const char* flagGlyph(int32_t ticks) {
  if (ticks == 8 || ticks == 12) return "flags.u3";
  if (ticks == 4 || ticks == 6) return "flags.u4";
  return nullptr;
}

bool isDotted(int32_t ticks) { return ticks == 6 || ticks == 12 || ticks == 24 || ticks == 48; }

void drawNoteGlyph(cairo_t* cr, int32_t, int32_t height, int32_t ticks) {
  const double headY = height - HeadCentreFromBottom;
  const char* head = ticks >= 64 ? "noteheads.s0" : ticks >= 32 ? "noteheads.s1" : "noteheads.s2";
  setMusicFont(cr, StaffSpace);
  const GlyphBox box = musicGlyphBox(cr, head);
  const double headLeft = HeadCentreX - (box.right - box.left) / 2 - box.left;
  if (ticks >= 64) {
    // The whole note's head, narrowed about its centre, leaves an accidental its room before it.
    cairo_save(cr);
    cairo_translate(cr, HeadCentreX, 0);
    cairo_scale(cr, WholeHeadNarrowing, 1.0);
    cairo_translate(cr, -HeadCentreX, 0);
    drawMusicGlyph(cr, head, headLeft, headY);
    cairo_restore(cr);
  } else {
    drawMusicGlyph(cr, head, headLeft, headY);
  }
  const double headRight = headLeft + box.right;
  if (ticks < 64) {
    const double stemX = headRight - StemWidth / 2;
    cairo_set_line_width(cr, StemWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, stemX, headY - 2.0);
    cairo_line_to(cr, stemX, StemTopY);
    cairo_stroke(cr);
    if (const char* flag = flagGlyph(ticks)) glyphAt(cr, flag, StaffSpace * 0.55, stemX - StemWidth / 2, StemTopY);
  }
  if (isDotted(ticks)) {
    cairo_arc(cr, headRight + 5.0, headY - 5.0, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void drawRestGlyph(cairo_t* cr, int32_t, int32_t height, int32_t ticks) {
  const double middle = height - RestMiddleFromBottom;
  setMusicFont(cr, StaffSpace);
  const char* glyph = "rests.2";
  double y = middle;
  if (ticks >= 64) {
    glyph = "rests.0";  // hangs from the line above the middle
    y = middle - StaffSpace;
  } else if (ticks >= 32) {
    glyph = "rests.1";  // sits on the middle line
  } else if (ticks >= 16) {
    glyph = "rests.2";
  } else if (ticks >= 8) {
    glyph = "rests.3";
  } else {
    glyph = "rests.4";
  }
  const GlyphBox box = musicGlyphBox(cr, glyph);
  if (ticks < 32) y = middle - (box.top + box.bottom) / 2;  // centred on the middle line
  const double x = HeadCentreX - (box.left + box.right) / 2;
  drawMusicGlyph(cr, glyph, x, y);
  if (isDotted(ticks)) {
    cairo_arc(cr, x + box.right + 5.0, middle - StaffSpace / 2, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// --- small marks --------------------------------------------------------------------------------
// Accidentals and decorations: 20 x 28, their middle 15 pixels below the top (the head's height).
constexpr double MarkMiddleFromTop = 15.0;
constexpr double MarkStaffSpace = 8.0;
constexpr double AccentStaffSpace = 12.0;  // the accent is a flat sign: larger, so that it reads
// An accidental ends 8 pixels into its picture: the song sheet draws it 8 pixels further right than the grand
// staff, and there it still ends before its note's head.
constexpr double AccidentalRightX = 8.0;
enum class MarkPlace { BeforeHead, Centred };

void drawMark(cairo_t* cr, int32_t width, const char* glyph, double staffSpace, MarkPlace place) {
  setMusicFont(cr, staffSpace);
  const GlyphBox box = musicGlyphBox(cr, glyph);
  const double x = place == MarkPlace::BeforeHead ? AccidentalRightX - box.right
                                                  : (width - (box.right - box.left)) / 2 - box.left;
  // A flat's bulb sits on the note's line; the others are centred on it.
  const double y = std::string(glyph) == "accidentals.flat" ? MarkMiddleFromTop + 2.0
                                                            : MarkMiddleFromTop - (box.top + box.bottom) / 2;
  drawMusicGlyph(cr, glyph, x, y);
}

void drawStemExtension(cairo_t* cr, int32_t width, int32_t height) {
  (void)width;
  cairo_set_line_width(cr, StemWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  const double stemX = 31.9;  // where the note pictures put their stems
  cairo_move_to(cr, stemX, 0);
  cairo_line_to(cr, stemX, height);
  cairo_stroke(cr);
}

void drawSlur(cairo_t* cr, int32_t width, int32_t height) {
  const double left = 3.0, right = width - 3.0, base = height - 5.0, rise = height - 12.0;
  cairo_move_to(cr, left, base);
  cairo_curve_to(cr, left + width * 0.25, base - rise, right - width * 0.25, base - rise, right, base);
  cairo_curve_to(cr, right - width * 0.25, base - rise + 5.0, left + width * 0.25, base - rise + 5.0, left, base);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void drawIntervalNote(cairo_t* cr, int32_t width, int32_t height, int32_t style) {
  const Rgb colour = style == 0 ? Rgb{0.95, 0.55, 0.10} : SlateGrey;
  roundedRectangle(cr, 4.0, 4.0, width - 8.0, height - 8.0, 12.0);
  fillAndStroke(cr, colour, InkBlack, 2.0, 0.35);
  setColour(cr, InkBlack);
  setTextFont(cr, TextWeight::Bold, 40.0);
  drawCentredText(cr, "?", width / 2.0, height / 2.0);
}
}  // namespace

RgbaImage drawNotationPicture(int32_t entry, int32_t width, int32_t height) {
  if (entry < 0 || entry > LastEntry) failGeneration("drawNotationPicture", "no such notation picture");
  const NotationEntry what = entryOf(entry);
  return drawPictureWith(width, height, [&](cairo_t* cr) {
    setColour(cr, StyleColours[what.style]);
    switch (what.kind) {
      case NotationKind::TrebleClef:
        drawTrebleClef(cr, width, height);
        break;
      case NotationKind::BassClef:
        drawBassClef(cr, width, height);
        break;
      case NotationKind::KeySignature:
        drawKeySignature(cr, what.a, height);
        break;
      case NotationKind::TimeSignature:
        drawTimeSignature(cr, height, what.a, what.b);
        break;
      case NotationKind::Note:
        drawNoteGlyph(cr, width, height, what.a);
        break;
      case NotationKind::Rest:
        drawRestGlyph(cr, width, height, what.a);
        break;
      case NotationKind::StemExtension:
        drawStemExtension(cr, width, height);
        break;
      case NotationKind::Slur:
        drawSlur(cr, width, height);
        break;
      case NotationKind::Sharp:
        drawMark(cr, width, "accidentals.sharp", MarkStaffSpace, MarkPlace::BeforeHead);
        break;
      case NotationKind::Flat:
        drawMark(cr, width, "accidentals.flat", MarkStaffSpace, MarkPlace::BeforeHead);
        break;
      case NotationKind::Natural:
        drawMark(cr, width, "accidentals.natural", MarkStaffSpace, MarkPlace::BeforeHead);
        break;
      case NotationKind::Accent:
        drawMark(cr, width, "scripts.sforzato", AccentStaffSpace, MarkPlace::Centred);
        break;
      case NotationKind::Soft:
        drawMark(cr, width, "p", MarkStaffSpace, MarkPlace::Centred);
        break;
      case NotationKind::IntervalNote:
        drawIntervalNote(cr, width, height, what.style);
        break;
      case NotationKind::Unused:
        break;
      default:
        failGeneration("drawNotationPicture", "unknown notation kind");
    }
  });
}
