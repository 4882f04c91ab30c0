// The ABC notation reader.
#include "notation/abc_reader.h"

#include <climits>
#include <iterator>

#include "notation/abc_timing.h"
#include "notation/chord_labels.h"
#include "notation/lesson_text.h"
#include "notation/notation_stops.h"
#include "notation/pitch_arithmetic.h"
#include "platform/rounding.h"
#include "shell/halt.h"

// Raised to 1 only for the length of readAbcChordFile's call. While it is set, readMetre skips the
// beat-grid check and readAbcFile builds no count marks, which is why a null marks array is
// allowed then.
uint8_t ChordFileMode = 0;

inline constexpr int32_t BarSpacing = 307;
// addBarLine adds the entry for each stage of a bar line to the next record and to the running
// total. Every kind but NoBarLine adds 307, so "||:" (DoubleBar then DoubleRepeatStart) adds 614.
const int32_t BarLineSpacing[BarLineKindCount] = {
    0,           // NoBarLine
    BarSpacing,  // SingleBar
    BarSpacing,  // DoubleBar
    BarSpacing,  // RepeatStartBar
    BarSpacing,  // RepeatStartTwice
    BarSpacing,  // DoubleRepeatStart
    BarSpacing,  // FinalBar
    BarSpacing,  // FinalRepeatStart
    BarSpacing,  // DoubleRepeat
    BarSpacing,  // RepeatEndBar
    BarSpacing,  // OpenBar
};
static_assert(std::size(BarLineSpacing) == BarLineKindCount);

namespace {

// --- key texts ------------------------------------------------------------------------------------
struct KeyRow {
  const char* text;
  int32_t key;
  int32_t accidentals[StaffLetterCount];  // A B C D E F G
};
// Each major key is paired with its relative minor, and both rows carry the same key index and
// signature. parseAbcKey compares the whole text exactly and case-sensitively, so "D" sets C and F
// to +1 but "d" matches no row.
inline constexpr KeyRow KeyRows[] = {
    {"C", KeyC, {0, 0, 0, 0, 0, 0, 0}},           {"Am", KeyC, {0, 0, 0, 0, 0, 0, 0}},
    {"D", KeyD, {0, 0, 1, 0, 0, 1, 0}},           {"Bm", KeyD, {0, 0, 1, 0, 0, 1, 0}},
    {"Db", KeyDb, {-1, -1, 0, -1, -1, 0, -1}},    {"Bbm", KeyDb, {-1, -1, 0, -1, -1, 0, -1}},
    {"E", KeyE, {0, 0, 1, 1, 0, 1, 1}},           {"C#m", KeyE, {0, 0, 1, 1, 0, 1, 1}},
    {"Eb", KeyEb, {-1, -1, 0, 0, -1, 0, 0}},      {"Cm", KeyEb, {-1, -1, 0, 0, -1, 0, 0}},
    {"F", KeyF, {0, -1, 0, 0, 0, 0, 0}},          {"Dm", KeyF, {0, -1, 0, 0, 0, 0, 0}},
    {"G", KeyG, {0, 0, 0, 0, 0, 1, 0}},           {"Em", KeyG, {0, 0, 0, 0, 0, 1, 0}},
    {"Gb", KeyGb, {-1, -1, -1, -1, -1, 0, -1}},   {"Ebm", KeyGb, {-1, -1, -1, -1, -1, 0, -1}},
    {"A", KeyA, {0, 0, 1, 0, 0, 1, 1}},           {"F#m", KeyA, {0, 0, 1, 0, 0, 1, 1}},
    {"Ab", KeyAb, {-1, -1, 0, -1, -1, 0, 0}},     {"Fm", KeyAb, {-1, -1, 0, -1, -1, 0, 0}},
    {"B", KeyB, {1, 0, 1, 1, 0, 1, 1}},           {"G#m", KeyB, {1, 0, 1, 1, 0, 1, 1}},
    {"Bb", KeyBb, {0, -1, 0, 0, -1, 0, 0}},       {"Gm", KeyBb, {0, -1, 0, 0, -1, 0, 0}},
    {"C#", KeyCSharp, {1, 1, 1, 1, 1, 1, 1}},     {"A#m", KeyCSharp, {1, 1, 1, 1, 1, 1, 1}},
    {"Cb", KeyCb, {-1, -1, -1, -1, -1, -1, -1}},  {"Abm", KeyCb, {-1, -1, -1, -1, -1, -1, -1}},
    {"F#", KeyFSharp, {1, 0, 1, 1, 1, 1, 1}},     {"D#m", KeyFSharp, {1, 0, 1, 1, 1, 1, 1}},
};
// Two rows per key index, so each key appears once as a major text and once as a minor text.
static_assert(std::size(KeyRows) == 2 * KeyCount);

// --- notes ----------------------------------------------------------------------------------------
inline constexpr int32_t OctaveUnits = 70;          // staff units of an octave
// Used only when a rest, or a bare decoration or accidental, is the very first record and has no
// earlier note to borrow a position from.
inline constexpr int32_t FirstRestPosition = 220;   // a rest without a note before it
// lowerByTessitura snaps a rest to one of these two heights after the drop, by comparing it with
// MiddleCPosition.
inline constexpr int32_t HighRestPosition = 220;    // where a tessitura places a rest
inline constexpr int32_t LowRestPosition = 100;
inline constexpr int32_t LowTessituraDrop = 140;
inline constexpr int32_t MediumTessituraDrop = 70;
inline constexpr int32_t WideStepUnits = 10;        // B-C and E-F: no black key between
// joinBeam leaves a note out of any beam only when its length is strictly above this value, so a
// note of exactly 12 ticks still beams.
inline constexpr int32_t BeamedLengthTicks = 12;    // an eighth, or shorter, joins a beam
// A chord code above this is stored as NoChord, while the chord's text is still kept on the
// record.
inline constexpr int32_t HighestChordCodeKept = 279;
inline constexpr int32_t DefaultBeatsPerBar = 4;    // a song without M: counts in 4/4
inline constexpr int32_t DefaultBeatUnit = 4;
inline constexpr int32_t DefaultTempo = 120;        // a song without Q: goes at a quarter at 120
inline constexpr int32_t CommonTimeValue = 4;       // L:C and M:C
// Carried in Reading.brokenRhythm from one note to the next. parseAbcLine clears it at the start
// of each music line, so a '>' at the end of a line does not reach the next line.
enum BrokenRhythm : int32_t { NoBrokenRhythm = 0, LengthenNext = 1, ShortenNext = 2 };
enum LetterFromA : int32_t { LetterA = 0, LetterB = 1, LetterC = 2, LetterE = 4, LetterF = 5 };

// --- the state of one reading ------------------------------------------------------------------------
struct AbcReading {
  LessonTextFile text;
  // The caller's table. It is preset and filled in place, and only its pointer is kept here.
  AbcNote* table;
  // The last usable index. readNote halts once count reaches it, so the closing record written at
  // count always stays within the table.
  int32_t highestIndex;
  // The index of the record now being built. Chord symbols, bar lines, slur starts and tuplet
  // sizes read before a note are written into this same record, which the note then completes.
  int32_t count;
  // readNoteLength divides by unitDenominator only, so L:3/8 gives the same lengths as L:1/8.
  int32_t unitNumerator;  // kept as written; only the denominator shapes lengths
  int32_t unitDenominator;
  KeyAccidentalTable keyAccidentals;
  // Set by a '-' after a note. The next readNote consumes it to end the tie on itself. No line
  // reset clears it, so a tie can run across lines.
  bool tiePending;
  // A running sum of bar spacing. parseAbcSymbols copies it into the current record before each
  // symbol.
  int32_t barSpacingTotal;  // BarSpacingTotal
  int32_t brokenRhythm;
  // readAllLines sets currentLineStart to count before parsing a line and copies it here
  // afterwards. When a w: line is parsed, this field therefore holds the first record of the line
  // just before it.
  int32_t previousLineStart;  // the lyric window: records of the music line before a w: line
  int32_t currentLineStart;
  int32_t tessitura;
  // These point at the caller's output variables. readAbcFile sets them, and header fields write
  // through them.
  int32_t* songKey;
  int32_t* songKeyMinor;
  int32_t* beatsPerBar;
  int32_t* beatUnit;
  int32_t* songTempo;
  std::string* title;
  std::string* composer;
  std::string* source;
  char line[LineBufferSize];
  LineCursor cursor;
  // buildCountMarks reports an overflowing record index, and this array turns that index into a
  // file line for the halt message.
  int32_t recordLines[SongTableCapacity];  // the line each record was read from, for the log
};
// A single global state, so only one reading can run at a time. readAbcFile resets it at the start
// of each call.
AbcReading Reading;

// The text file is closed before halting, so a fault found mid-file does not leave it open.
[[noreturn]] void haltReadingAt(int32_t stop, const std::string& place) {
  closeLessonText(Reading.text);
  haltWithStopText(0, stop, place);
}
[[noreturn]] void haltReading(int32_t stop) { haltReadingAt(stop, lessonTextPlace(Reading.text)); }

char current(int32_t offset = 0) { return charAt(Reading.cursor, offset); }
void advance(int32_t by = 1) { Reading.cursor.position += by; }
bool atLineEnd() { return Reading.cursor.position >= Reading.cursor.length; }
// The record at count: the one the next note will fill, not the last note read.
AbcNote& record() { return Reading.table[Reading.count]; }

// Halts rather than wrapping when the digit run is too large for 32 bits.
int32_t scanAbcNumber() {
  bool tooLarge = false;
  const int32_t value = scanDecimalRun(Reading.cursor, tooLarge);
  if (tooLarge) haltReading(StopAbcNumberTooLarge);
  return value;
}

// A 64-bit intermediate that must fit a 32-bit field.
int32_t checked32(int64_t value) {
  if (value > INT32_MAX || value < INT32_MIN) haltReading(StopAbcNumberTooLarge);
  return static_cast<int32_t>(value);
}

// Gives the text from the cursor to the line's end without moving the cursor. At the line end it
// gives an empty string.
std::string restOfLine() {
  if (atLineEnd()) return "";
  const int32_t from = Reading.cursor.position;
  return std::string(Reading.line + from, Reading.cursor.length - from);
}

// --- beams and slurs -------------------------------------------------------------------------------
void finishBeamGroup() {
  AbcNote* table = Reading.table;
  const int32_t last = Reading.count - 1;
  // The search starts one below last because last itself is the BeamEnds record. A group ending at
  // record 0 gets first 0.
  int32_t first = last > 0 ? last - 1 : 0;
  while (first > 0 && table[first].beamMark != BeamStarts) --first;
  // On equal heights, a later record takes the peak only if the last note sits lower. For
  // positions 100, 120, 120, 110, the peak goes to index 1, then to index 2, since 110 < 120.
  int32_t peak = first;
  for (int32_t k = first; k <= last; ++k) {
    const int32_t position = table[k].shownPosition;
    if (position > table[peak].shownPosition ||
        (position == table[peak].shownPosition && table[last].shownPosition < position)) {
      peak = k;
    }
  }
  // Every record from last back to first gets the same group bounds and peak.
  for (int32_t k = last; k >= first; --k) {
    table[k].beamFirst = first;
    table[k].beamLast = last;
    table[k].beamPeak = peak;
  }
}

// A blank or a long note ends the beam group before the current record; a group of one is no group.
void closeBeamGroup() {
  // The current record is cleared first, so the note about to be read is never part of the group
  // being closed.
  record().beamMark = NoBeam;
  if (Reading.count == 0) return;
  AbcNote& previous = Reading.table[Reading.count - 1];
  if (previous.beamMark == InsideBeam) {
    previous.beamMark = BeamEnds;
    finishBeamGroup();
  } else if (previous.beamMark == BeamStarts) {
    previous.beamMark = NoBeam;
  }
}

// A beam is closed only when a blank is actually present. The skip stops one short of the buffer's
// end.
void skipAbcBlanks() {
  if (!isLessonBlank(current())) return;
  closeBeamGroup();
  while (isLessonBlank(current()) && Reading.cursor.position < LineBufferSize - 1) advance();
}

// The slur or tie ending at record e finds its start, skipping the slurs that end inside it.
void endSlurAt(int32_t e) {
  AbcNote* table = Reading.table;
  int32_t skip = 0;
  int32_t level = 0;
  int32_t start = -1;
  // Walking back, each SlurEnds met means a nested slur whose SlurStarts must be passed over. The
  // first unmatched SlurStarts is this slur's start. For marks Starts, Starts, Ends and e = 3, the
  // end at 2 skips the start at 1, and the start at 0 is taken.
  for (int32_t j = e - 1; j >= 0 && start < 0; --j) {
    if (table[j].slurMark == SlurEnds) {
      ++skip;
      ++level;
    } else if (table[j].slurMark == SlurStarts) {
      if (skip == 0) {
        start = j;
      } else {
        --skip;
      }
    }
  }
  // Any nested slur inside the span sends the span to the outer fields; otherwise it goes to the
  // inner fields. Deeper nesting is not told apart.
  if (level > 1) level = 1;
  // An end with no unmatched start spans from record 0.
  if (start < 0) start = 0;
  for (int32_t j = start; j <= e; ++j) {
    if (level == 0) {
      table[j].slurStart = start;
      table[j].slurEnd = e;
    } else {
      table[j].outerSlurStart = start;
      table[j].outerSlurEnd = e;
    }
  }
  // Only records with NoSlur are changed, so nested starts and ends keep their marks.
  for (int32_t j = start + 1; j < e; ++j) {
    if (table[j].slurMark == NoSlur) table[j].slurMark = InsideSlur;
  }
}

// --- notes ----------------------------------------------------------------------------------------
bool isDecoration(char c) {
  switch (c) {
    case '.': case 'M': case 'L': case 'R': case 'H': case '~': case 'T': case 'u': case 'v':
      return true;
    default:
      return false;
  }
}
bool isAccidental(char c) { return c == SharpSign || c == FlatSign || c == NaturalSign; }
bool isNoteLetter(char c) { return (c >= 'a' && c <= 'g') || (c >= 'A' && c <= 'G'); }
bool isRest(char c) { return c == 'z' || c == 'x'; }
// Any of these characters starts a record, so a decoration or accidental standing alone still
// becomes a rest record.
bool startsNote(char c) { return isNoteLetter(c) || isRest(c) || isAccidental(c) || isDecoration(c); }

// Staff units between a letter and its sharp (or, for flatUnits, its flat).
int32_t sharpUnits(int32_t letter) {
  return letter == LetterB || letter == LetterE ? WideStepUnits : BlackKeyOffset;
}
int32_t flatUnits(int32_t letter) {
  return letter == LetterC || letter == LetterF ? WideStepUnits : BlackKeyOffset;
}

// The written position of the letter at the cursor with its octave marks, moved past them.
int32_t readNoteLetter(char& letter) {
  letter = current();
  int32_t octave = letter >= 'a' ? 1 : 0;
  advance();
  for (;;) {
    if (current() == '\'') {
      ++octave;
    } else if (current() == ',') {
      --octave;
    } else {
      break;
    }
    advance();
  }
  const int32_t fromA = (letter >= 'a' ? letter - 'a' : letter - 'A');
  // A and B take a base one higher than C..G, so the written octave turns over at C. Uppercase B
  // comes out 70 units plus one step higher than uppercase A, and above uppercase C.
  const int32_t octaveBase = fromA <= LetterB ? octave + 3 : octave + 2;
  return octaveBase * OctaveUnits + fromA * StaffUnitsPerStep + LowestStaffPosition;
}

// Low drops 140 units and medium drops 70, with no drop for high. With no tessitura chosen, the
// function returns before the rest snapping, so a rest keeps the position it borrowed.
int32_t lowerByTessitura(int32_t position, bool rest) {
  switch (Reading.tessitura) {
    case LowTessitura: position -= LowTessituraDrop; break;
    case MediumTessitura: position -= MediumTessituraDrop; break;
    case HighTessitura: break;
    default: return position;  // no tessitura chosen: the notes stand as written
  }
  // The test is made after the drop, so a rest is judged by where the lowered music stands.
  if (rest) position = position >= MiddleCPosition ? HighRestPosition : LowRestPosition;
  return position;
}

// A written sharp or flat overrides the key signature for this note only. A natural keeps the
// written position even in a sharp or flat key.
int32_t soundingPositionOf(const AbcNote& note, int32_t letter) {
  if (note.letter == RestLetter || note.accidental == NaturalSign) return note.shownPosition;
  if (note.accidental == SharpSign) return note.shownPosition + sharpUnits(letter);
  if (note.accidental == FlatSign) return note.shownPosition - flatUnits(letter);
  // The signature is indexed by the letter counted from A, matching the column order of KeyRows.
  const int32_t signature = Reading.keyAccidentals[letter];
  if (signature > 0) return note.shownPosition + sharpUnits(letter);
  if (signature < 0) return note.shownPosition - flatUnits(letter);
  return note.shownPosition;
}

// Ticks of the length written after a note: n, then '/' m or a run of slashes.
int32_t readNoteLength() {
  // A multiplier of 0 is taken as 1.
  int64_t multiplier = scanAbcNumber();
  if (multiplier == 0) multiplier = 1;
  int64_t divisor = 1;
  if (current() == '/') {
    advance();
    if (isDecimalDigit(current())) {
      divisor = scanAbcNumber();
      if (divisor == 0) haltReading(StopAbcLengthDivisorZero);
    } else {
      // A bare '/' halves the length, and each further '/' halves it again, so "//" gives a
      // divisor of 4. Each doubling is checked so that a long run halts instead of overflowing.
      divisor = 2;
      while (current() == '/') {
        divisor = checked32(divisor * 2);
        advance();
      }
    }
  }
  // The whole note is divided by the unit denominator before the multiplier is applied. For L:1/8
  // and "3/2" this gives TicksPerWhole/8*3/2, and the integer division truncates at each step.
  return checked32(TicksPerWhole / Reading.unitDenominator * multiplier / divisor);
}

// '>' lengthens this note by half and shortens the next to half; '<' the other way round.
int32_t applyBrokenRhythm(int64_t length) {
  int32_t next = NoBrokenRhythm;
  if (current() == '>') {
    advance();
    length += length / 2;
    next = ShortenNext;
  } else if (current() == '<') {
    advance();
    length /= 2;
    next = LengthenNext;
  }
  // The carried sign is applied to a length already changed by this note's own sign, so "A>B>C"
  // leaves B at 24*3/2/2 = 18 (with 24 as B's written length).
  if (Reading.brokenRhythm == LengthenNext) length += length / 2;
  if (Reading.brokenRhythm == ShortenNext) length /= 2;
  Reading.brokenRhythm = next;
  return checked32(length);
}

// Sets note's beam mark and beamFirst from the record before it. finishBeamGroup fills in the last
// and peak fields later, when the group closes.
void joinBeam(AbcNote& note) {
  AbcNote* table = Reading.table;
  const int32_t index = Reading.count;
  // A long note closes any group still open before it, and then stays unbeamed itself.
  if (note.durationTicks > BeamedLengthTicks) {
    note.beamMark = NoBeam;
    if (index > 0) closeBeamGroup();
    return;
  }
  // A short note after an unbeamed note or a finished group opens a new group.
  if (index == 0 || table[index - 1].beamMark == NoBeam || table[index - 1].beamMark == BeamEnds) {
    note.beamMark = BeamStarts;
    note.beamFirst = index;
    return;
  }
  note.beamMark = InsideBeam;
  // Otherwise the note joins the open group, found by walking back to its BeamStarts.
  int32_t first = index - 1;
  while (first > 0 && table[first].beamMark != BeamStarts) --first;
  note.beamFirst = first;
}

void readNote() {
  // Halts one record before highestIndex, keeping the last slot for writeClosingRecord.
  if (Reading.count >= Reading.highestIndex) haltReading(StopAbcTooManyNotes);
  AbcNote& note = record();
  // The pending tie ends here, before this note's own symbols are read.
  if (Reading.tiePending) {
    note.slurMark = SlurEnds;
    endSlurAt(Reading.count);
    note.slurDepthChange -= 1;
    Reading.tiePending = false;
  }
  // Only the last of several decorations is kept. At most one accidental is read.
  while (isDecoration(current())) {
    note.decoration = current();
    advance();
  }
  if (isAccidental(current())) {
    note.accidental = current();
    advance();
  }
  // A decoration or accidental without a letter after it still makes a record: a rest where one would stand.
  int32_t written = Reading.count > 0 ? Reading.table[Reading.count - 1].shownPosition : FirstRestPosition;
  // Without a letter, the letter stays at A and the written letter is RestLetter, so the record is
  // a rest.
  int32_t letter = LetterA;
  char writtenLetter = RestLetter;
  if (isNoteLetter(current())) {
    written = readNoteLetter(writtenLetter);
    letter = (writtenLetter >= 'a' ? writtenLetter - 'a' : writtenLetter - 'A');
  } else if (isRest(current())) {
    advance();
  }
  note.letter = writtenLetter;
  // A borrowed rest position goes through lowerByTessitura again, but a rest is then snapped to a
  // fixed height, so it is not lowered twice.
  note.shownPosition = lowerByTessitura(written, writtenLetter == RestLetter);
  const LedgerLines lines = ledgerLinesOf(note.shownPosition);
  note.ledgerLineCount = lines.count;
  if (lines.count > 0) note.firstLedgerPosition = lines.firstPosition;
  note.soundingPosition = soundingPositionOf(note, letter);
  note.noteIndex = staffPositionToKey(note.soundingPosition);
  note.durationTicks = applyBrokenRhythm(readNoteLength());
  joinBeam(note);
  if (current() == '-') {
    advance();
    // A note that both ends one tie and starts another becomes InsideSlur, and tiePending stays
    // set. The last note of the chain then walks back to the first note's SlurStarts, so the whole
    // chain forms one span.
    if (note.slurMark == SlurEnds) {
      note.slurMark = InsideSlur;
    } else {
      note.slurDepthChange += 1;
      note.slurMark = SlurStarts;
    }
    Reading.tiePending = true;
  }
  // The record is finished only here, after its length, beam and tie are known. Incrementing count
  // moves record() on to a fresh preset record.
  Reading.recordLines[Reading.count] = Reading.text.lineNumber;
  ++Reading.count;
}

// --- other symbols ----------------------------------------------------------------------------------
void readChordSymbol() {
  advance();
  std::string symbol;
  while (!atLineEnd() && current() != '"') {
    if (static_cast<int32_t>(symbol.size()) >= SongTextCapacity) haltReading(StopAbcChordTooLong);
    symbol += current();
    advance();
  }
  if (!atLineEnd()) advance();
  const int32_t code = chordCodeFromSymbol(symbol);
  // The text is kept even when the code is above HighestChordCodeKept and becomes NoChord.
  record().chordCode = code > HighestChordCodeKept ? NoChord : code;
  record().chordText = std::move(symbol);
}

// Each stage overwrites the kind but adds to the spacing, so a compound bar keeps its last stage's
// kind and the sum of all its stages' spacing.
void addBarLine(int32_t kind) {
  AbcNote& next = record();
  next.barLineKind = kind;
  next.barSpacingStep += BarLineSpacing[kind];
  Reading.barSpacingTotal += BarLineSpacing[kind];
}

// Compound bar lines are read in stages, each adding its kind's spacing.
void readBarLine() {
  const char c = current();
  const char next = current(1);
  const char after = current(2);
  // A lone ':' is recorded as NoBarLine, which adds no spacing but still sets the record's kind.
  if (c == ':') {
    if (next == ':') {
      addBarLine(DoubleRepeat);
      advance(2);
    } else if (next == '|') {
      addBarLine(RepeatEndBar);
      advance(2);
    } else {
      addBarLine(NoBarLine);
      advance();
    }
  } else if (c == '[') {
    addBarLine(OpenBar);
    advance(2);
  } else if (c == ']') {
    addBarLine(FinalBar);
    advance(2);
  } else if (next == '|') {
    addBarLine(DoubleBar);
    if (after == ':') addBarLine(DoubleRepeatStart);
    advance(after == ':' ? 3 : 2);
  } else if (next == ':') {
    addBarLine(RepeatStartBar);
    if (after == ':') addBarLine(RepeatStartTwice);
    advance(after == ':' ? 3 : 2);
  } else if (next == ']') {
    addBarLine(FinalBar);
    if (after == ':') addBarLine(FinalRepeatStart);
    advance(after == ':' ? 3 : 2);
  } else {
    addBarLine(SingleBar);
    advance();
  }
}

// Reads exactly one symbol, or one run of blanks, and moves the cursor past it. Every branch
// advances, so the loop in parseAbcLine ends.
void parseAbcSymbols() {
  // This is rewritten before every symbol while count stays the same, so a note's total includes
  // the bar lines written before it.
  record().barSpacingTotal = Reading.barSpacingTotal;
  const char c = current();
  if (startsNote(c)) {
    readNote();
  } else if (isLessonBlank(c)) {
    skipAbcBlanks();
  } else if (c == '"') {
    readChordSymbol();
  } else if (c == '(') {
    const char size = current(1);
    // A digit 2..9 after '(' is a tuplet size on the next note. Any other '(' starts a slur.
    if (size >= '2' && size <= '9') {
      record().tupletSize = size - '0';
      advance(2);
    } else {
      record().slurDepthChange += 1;
      record().slurMark = SlurStarts;
      advance();
    }
  } else if (c == ')') {
    // A ')' before the first note has nothing to end.
    if (Reading.count > 0) {
      AbcNote& ended = Reading.table[Reading.count - 1];
      ended.slurMark = SlurEnds;
      endSlurAt(Reading.count - 1);
      ended.slurDepthChange -= 1;
    }
    advance();
  } else if (c == '|' || c == ':' || ((c == '[' || c == ']') && current(1) == '|')) {
    readBarLine();
  } else {
    // Characters that belong to no symbol are skipped one at a time.
    advance();
  }
}

// --- header fields ---------------------------------------------------------------------------------
bool isHeaderLetter(char c) {
  // J, Y and every lowercase letter but w are excluded, so lines such as "J:" or "y:" are read as
  // music.
  return (c >= 'A' && c <= 'I') || (c >= 'K' && c <= 'X') || c == 'Z' || c == 'w';
}

// "C" or "c", else a number, any one character and a second number.
void readFraction(int32_t& numerator, int32_t& denominator) {
  if (current() == 'C' || current() == 'c') {
    numerator = CommonTimeValue;
    denominator = CommonTimeValue;
    return;
  }
  numerator = scanAbcNumber();
  advance();
  denominator = scanAbcNumber();
}

// A zero denominator would divide by zero in readNoteLength, hence the halt.
void readUnitLength() {
  readFraction(Reading.unitNumerator, Reading.unitDenominator);
  if (Reading.unitDenominator == 0) haltReading(StopAbcUnitLengthZero);
}

// beats must stay small enough that beats times TicksPerWhole fits 32 bits. The grid check is
// skipped for chord tracks.
void readMetre() {
  int32_t beats = 0;
  int32_t unit = 0;
  readFraction(beats, unit);
  if (beats == 0 || unit == 0) haltReading(StopAbcMetreZero);
  if (beats > INT32_MAX / TicksPerWhole) haltReading(StopAbcNumberTooLarge);
  if (ChordFileMode == 0 && countGridOf(unit).step == 0) haltReading(StopAbcBeatTooShort);
  *Reading.beatsPerBar = beats;
  *Reading.beatUnit = unit;
}

// "n" in units of L:, or "n/d = t": t notes of 1/d per minute.
void readTempo() {
  const int32_t count = scanAbcNumber();
  long double tempo = 0.0L;
  if (current() == '/') {
    advance();
    const int32_t denominator = scanAbcNumber();
    if (denominator == 0) haltReading(StopAbcTempoZero);
    while (isLessonBlank(current()) && !atLineEnd()) advance();
    advance();
    while (isLessonBlank(current()) && !atLineEnd()) advance();
    const int32_t perMinute = scanAbcNumber();
    // The number before '/' is not used here. "1/8=240" gives 4/8*240 = 120, and a missing
    // per-minute value leaves 0, which readAbcFile later turns into 120.
    tempo = perMinute != 0 ? 4.0L / denominator * perMinute : 0.0L;
  } else {
    tempo = 4.0L / Reading.unitDenominator * count;
  }
  *Reading.songTempo = checked32(platform::roundHalfEven(tempo));
}

void readKey() {
  std::string keyText;
  // Blanks and other characters are dropped, so "F# m" becomes "F#m", while "D major" becomes
  // "Dmajor" and matches no row.
  for (const char c : restOfLine()) {
    if ((c >= '1' && c <= 'y') || c == '#') keyText += c;
  }
  parseAbcKey(keyText, *Reading.songKey, *Reading.songKeyMinor, Reading.keyAccidentals);
}

// --- lyrics -----------------------------------------------------------------------------------------
// Syllables run on past the music line into the records that follow, up to the table's end.
void clearLyric(int32_t target) {
  if (target <= Reading.highestIndex) Reading.table[target].lyric.clear();
}

// Halts when syllables run past the table or a lyric reaches SongTextCapacity characters.
void appendLyric(int32_t target, char c) {
  if (target > Reading.highestIndex) haltReading(StopAbcLyricsBeyondTable);
  std::string& lyric = Reading.table[target].lyric;
  if (static_cast<int32_t>(lyric.size()) >= SongTextCapacity) haltReading(StopAbcLyricTooLong);
  lyric += c;
}

bool endsSyllable(char c) {
  return isLessonBlank(c) || c == '-' || c == '_' || c == '|' || c == '*' || c == '\\';
}

// One syllable into the target; "\-" writes a hyphen inside it, a hyphen after it stays with it.
void readSyllable(int32_t target) {
  for (;;) {
    const char c = current();
    if (c == '\\') {
      if (current(1) != '-') haltReading(StopAbcLyricBackslash);
      appendLyric(target, '-');
      advance(2);
      continue;
    }
    if (endsSyllable(c)) break;
    // '~' joins words within one syllable as a space.
    appendLyric(target, c == '~' ? ' ' : c);
    advance();
  }
  if (current() == '-') {
    appendLyric(target, '-');
    advance();
  }
}

// Syllables are placed from the first record of the music line before this w: line onwards. Each
// target is cleared before it is written, so a later w: line for the same records replaces the
// lyrics.
void readLyrics() {
  int32_t target = Reading.previousLineStart;
  clearLyric(target);
  for (;;) {
    // Rests in the preceding music line get no syllable and are skipped. Rests after that line are
    // not skipped.
    while (target < Reading.currentLineStart && Reading.table[target].letter == RestLetter) {
      clearLyric(target);
      ++target;
      clearLyric(target);
    }
    skipAbcBlanks();
    if (atLineEnd()) return;
    const char c = current();
    // '*' places a blank syllable and '_' places '_', each taking one record. '-' and '|' take
    // none.
    if (c == '*' || c == '_') {
      appendLyric(target, c == '*' ? ' ' : '_');
      ++target;
      clearLyric(target);
      advance();
    } else if (c == '-' || c == '|') {
      advance();
    } else {
      readSyllable(target);
      ++target;
      clearLyric(target);
      skipAbcBlanks();
    }
  }
}

// Skips the letter and the colon, then the blanks before the value. Text fields are cut to
// SongTextCapacity characters.
void readHeaderField(char letter) {
  advance(2);
  skipAbcBlanks();
  switch (letter) {
    case 'C': *Reading.composer = restOfLine().substr(0, SongTextCapacity); break;
    case 'K': readKey(); break;
    case 'L': readUnitLength(); break;
    case 'M': readMetre(); break;
    case 'Q': readTempo(); break;
    case 'S': *Reading.source = restOfLine().substr(0, SongTextCapacity); break;
    case 'T': *Reading.title = restOfLine().substr(0, SongTextCapacity); break;
    case 'w': readLyrics(); break;
    default: break;  // the other header fields are accepted and ignored
  }
}

void parseAbcLine(int32_t length) {
  // An empty line is skipped without setting a cursor.
  if (length == 0) return;
  Reading.cursor = {Reading.line, length, 0};
  skipAbcBlanks();
  const char first = current();
  // A '%' as the first character after blanks makes the whole line a comment.
  if (first == '%') return;
  if (isHeaderLetter(first) && current(1) == ':') {
    readHeaderField(first);
    return;
  }
  // Only music lines reset the broken rhythm. Header and lyric lines leave it as it was.
  Reading.brokenRhythm = NoBrokenRhythm;
  while (!atLineEnd()) parseAbcSymbols();
}

// --- the file ---------------------------------------------------------------------------------------
void openAbcFile(const std::string& fileName) {
  switch (openLessonText(Reading.text, fileName)) {
    case TextOpening::Opened: return;
    case TextOpening::NameUnusable: haltWithStopText(0, StopAbcNameUnusable, fileName);
    case TextOpening::OpenFailed: haltWithStopText(0, StopAbcOpenFailed, lessonTextFault(Reading.text));
    default: haltWithStopText(0, StopAbcOpenFailed, fileName);
  }
}

void readAllLines() {
  for (;;) {
    int32_t length = 0;
    const LineReading reading = readLogicalLine(Reading.text, Reading.line, length);
    if (reading == LineReading::TooLong) haltReading(StopAbcLineTooLong);
    // A read error ends the file: what was read stands.
    if (reading != LineReading::Read) return;
    // The bounds are set before and after parsing, so a w: line sees the previous line's start in
    // previousLineStart.
    Reading.currentLineStart = Reading.count;
    parseAbcLine(length);
    Reading.previousLineStart = Reading.currentLineStart;
  }
}

// The closing rest: preset, keeping the bar line written after the last note.
void writeClosingRecord() {
  // The record at count may already hold a bar line written after the last note. Presetting would
  // wipe it, so the kind and spacing step are saved and restored.
  AbcNote& closing = record();
  const int32_t barLineKind = closing.barLineKind;
  const int32_t barSpacingStep = closing.barSpacingStep;
  presetAbcNote(closing);
  closing.barLineKind = barLineKind;
  closing.barSpacingStep = barSpacingStep;
  // The total is taken from the last note; requires count >= 1, which readAbcFile checks first.
  closing.barSpacingTotal = Reading.table[Reading.count - 1].barSpacingTotal;
  Reading.recordLines[Reading.count] = Reading.text.lineNumber;
}

}  // namespace

// The minor flag comes from a trailing 'm' even when the text matches no row. On no match the
// signature is left untouched.
void parseAbcKey(const std::string& keyText, int32_t& songKey, int32_t& songKeyMinor,
                 KeyAccidentalTable& keyAccidentals) {
  songKeyMinor = !keyText.empty() && keyText.back() == 'm' ? 1 : 0;
  songKey = KeyC;
  for (const KeyRow& row : KeyRows) {
    if (keyText != row.text) continue;
    songKey = row.key;
    for (int32_t letter = 0; letter < StaffLetterCount; ++letter) keyAccidentals[letter] = row.accidentals[letter];
    return;
  }
}

// Order matters: the table is preset before any symbol writes into it, and the timing, pickup and
// count marks are worked out only after the closing record is written.
bool readAbcFile(const std::string& fileName, AbcNote* table, int32_t highestIndex, int32_t& count,
                 CountMark* marks, int32_t highestMarkIndex, int32_t& markCount, int32_t& songKey,
                 int32_t& songKeyMinor, int32_t& beatsPerBar, int32_t& beatUnit, int32_t& songTempo,
                 int32_t& pickupTicks, std::string& title, std::string& composer, std::string& source,
                 int32_t tessitura) {
  openAbcFile(fileName);
  Reading.table = table;
  Reading.highestIndex = highestIndex;
  Reading.count = 0;
  Reading.unitNumerator = 1;
  // Without an L: field, a written note with no length counts as a whole note.
  Reading.unitDenominator = 1;
  // Cleared so that a signature from an earlier reading does not carry into this one.
  for (int32_t& accidental : Reading.keyAccidentals) accidental = 0;
  Reading.tiePending = false;
  Reading.barSpacingTotal = 0;
  Reading.brokenRhythm = NoBrokenRhythm;
  Reading.previousLineStart = 0;
  Reading.currentLineStart = 0;
  Reading.tessitura = tessitura;
  Reading.songKey = &songKey;
  Reading.songKeyMinor = &songKeyMinor;
  Reading.beatsPerBar = &beatsPerBar;
  Reading.beatUnit = &beatUnit;
  Reading.songTempo = &songTempo;
  Reading.title = &title;
  Reading.composer = &composer;
  Reading.source = &source;
  // Every slot up to highestIndex is preset, including the one the closing record will use.
  for (int32_t i = 0; i <= highestIndex; ++i) presetAbcNote(table[i]);
  // Only beatUnit is defaulted before reading. beatsPerBar and songTempo keep the caller's values
  // and are defaulted after reading, only if they are still 0.
  beatUnit = DefaultBeatUnit;

  readAllLines();
  count = Reading.count;
  // Halts naming the path only, since no line holds the fault.
  if (count < 1) haltReadingAt(StopAbcNoNote, Reading.text.path);
  writeClosingRecord();
  // A metre or tempo left at 0 falls back to 4/4 and 120.
  if (beatsPerBar == 0) beatsPerBar = DefaultBeatsPerBar;
  if (songTempo == 0) songTempo = DefaultTempo;

  completeAbcTiming(table, count);
  pickupTicks = findPickupTicks(table, count, beatsPerBar, beatUnit);
  if (ChordFileMode == 0) {
    const int32_t overflowing = buildCountMarks(table, count, marks, highestMarkIndex, markCount, beatsPerBar,
                                                beatUnit, pickupTicks);
    // A non-negative result is the index of the record whose mark did not fit, and its source line
    // is named in the halt.
    if (overflowing >= 0) {
      haltReadingAt(StopAbcTooManyCountMarks,
                    Reading.text.path + " line " + std::to_string(Reading.recordLines[overflowing]));
    }
  }
  closeLessonText(Reading.text);
  return true;
}

// Reads into the given table through readAbcFile with the flag set and scratch header values. The
// flag is cleared again once the call returns.
bool readAbcChordFile(const std::string& fileName, AbcNote* table, int32_t highestIndex, int32_t& count,
                      int32_t tessitura) {
  // The chord track's header fields go to scratch values: the song's come from the melody alone.
  int32_t key = 0;
  int32_t minor = 0;
  int32_t beatsPerBar = 0;
  int32_t beatUnit = 0;
  int32_t tempo = 0;
  int32_t pickup = 0;
  int32_t markCount = 0;
  std::string title;
  std::string composer;
  std::string source;
  ChordFileMode = 1;
  const bool result = readAbcFile(fileName, table, highestIndex, count, nullptr, 0, markCount, key, minor,
                                  beatsPerBar, beatUnit, tempo, pickup, title, composer, source, tessitura);
  ChordFileMode = 0;
  return result;
}

// Clears the chord-track flag.
void initAbcReaderUnit() { ChordFileMode = 0; }
