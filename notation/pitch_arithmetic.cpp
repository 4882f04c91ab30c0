// Pitch and staff arithmetic.
#include "notation/pitch_arithmetic.h"

#include <cmath>
#include <iterator>

#include "notation/notation_stops.h"
#include "notation/song_model.h"
#include "shell/halt.h"

namespace {

inline constexpr int32_t StaffStepsPerOctave = 7;
inline constexpr int32_t ClassOfCFromA = 9;  // NoteIndex counts from A; C lies 9 half-steps higher
inline constexpr int32_t HighestStaffRuleKey = 110;  // keyToStaffPosition counts C's and F's up to here
inline constexpr int32_t FirstC = 3;                 // NoteIndex of C2, the first C
inline constexpr int32_t FirstF = 8;                 // F2

// The note-name letters in the order of their pitch class counted from A.
inline constexpr const char* SharpNames[HalfStepsPerOctave] = {
    "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};
inline constexpr const char* FlatNames[HalfStepsPerOctave] = {
    "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab"};
enum PitchClassFromA : int32_t { ClassB = 2, ClassC = 3, ClassE = 7, ClassF = 8 };

// staffPositionToKey: the first row whose lower bound a position / 5 reaches gives what to subtract.
struct PositionRow {
  int32_t lowest;
  int32_t subtract;
};
inline constexpr PositionRow PositionRows[] = {
    {126, 22}, {120, 21}, {112, 20}, {106, 19}, {98, 18}, {92, 17}, {84, 16}, {78, 15}, {70, 14}, {64, 13},
    {56, 12},  {50, 11},  {42, 10},  {36, 9},   {28, 8},  {22, 7},  {14, 6},  {8, 5},   {0, 4},
};
static_assert(std::size(PositionRows) == 19);

// The tonic of each key as a pitch class counted from A, major then minor.
inline constexpr int32_t MajorTonics[KeyCount] = {3, 5, 4, 7, 6, 8, 10, 9, 0, 11, 2, 1, 4, 2, 9};
inline constexpr int32_t MinorTonics[KeyCount] = {0, 2, 1, 4, 3, 5, 7, 6, 9, 8, 11, 10, 1, 11, 6};

// parseNoteName: the letters' values, A 0 .. G 10.
inline constexpr int32_t LetterValues[StaffStepsPerOctave] = {0, 2, 3, 5, 7, 8, 10};
inline constexpr int32_t LowestOctave = 1;
inline constexpr int32_t HighestOctave = 7;
inline constexpr int32_t HighestNamedIndex = 74;  // B7

// Ledger lines: middle C, above the treble staff, below the bass staff.
inline constexpr int32_t FirstLineAboveTreble = 300;
inline constexpr int32_t SecondLineAboveTreble = 320;
inline constexpr int32_t BelowTrebleFirstLedger = 280;
inline constexpr int32_t MiddleCFirstLedger = 160;
inline constexpr int32_t SecondLineBelowBass = 40;
inline constexpr int32_t FirstLineBelowBass = 60;

// frequencyToStaffHeight: segments between white keys, 5 units per half-step where a black key lies
// between (12 per octave) and 10 on the steps B-C and E-F (24).
struct HeightSegment {
  double lowerHz;
  double upperHz;
  int32_t halfStepsPerOctave;
  int32_t base;
};
inline constexpr HeightSegment HeightSegments[] = {
    {55.0, 61.7354, 12, 0},           // A1
    {61.7354, 65.4064, 24, 10},       // B1
    {65.4064, 82.4069, 12, 20},       // C2
    {82.4069, 87.3071, 24, 40},       // E2
    {87.3071, 123.4708, 12, 50},      // F2
    {123.4708, 130.8128, 24, 80},     // B2
    {130.8128, 164.8138, 12, 90},     // C3
    {164.8138, 174.6141, 24, 110},    // E3
    {174.6141, 246.9416, 12, 120},    // F3
    {246.9416, 261.6256, 24, 150},    // B3
    {261.6256, 329.6276, 12, 160},    // C4
    {329.6276, 349.2282, 24, 180},    // E4
    {349.2282, 493.8833, 12, 190},    // F4
    {493.8833, 523.2511, 24, 220},    // B4
    {523.2511, 659.2551, 12, 230},    // C5
    {659.2551, 698.4564, 24, 250},    // E5
    {698.4564, 987.7666, 12, 260},    // F5
    {987.7666, 1046.5022, 24, 290},   // B5
    {1046.5022, 1318.5102, 12, 300},  // C6
};
static_assert(std::size(HeightSegments) == 19);

// How many NoteIndex values 0..k lie on pitch class c.
int32_t countOfClassUpTo(int32_t k, int32_t c) { return k < c ? 0 : (k - c) / HalfStepsPerOctave + 1; }

bool isBlackKeyPosition(int32_t p) { return p % 2 == 1; }

}  // namespace

bool isFlatKey(int32_t key) {
  switch (key) {
    case KeyDb: case KeyEb: case KeyF: case KeyGb: case KeyAb: case KeyBb: case KeyCb:
      return true;
    default:
      return false;
  }
}

int32_t pitchClassFromC(int32_t k) {
  return ((k + ClassOfCFromA) % HalfStepsPerOctave + HalfStepsPerOctave) % HalfStepsPerOctave;
}

bool isBlackKeyNote(int32_t k) {
  switch (((k % HalfStepsPerOctave) + HalfStepsPerOctave) % HalfStepsPerOctave) {
    case 1: case 4: case 6: case 9: case 11:  // A#, C#, D#, F#, G#
      return true;
    default:
      return false;
  }
}

int32_t keyToStaffPosition(int32_t k) {
  if (k < 0) return BlackKeyOffset * (k + 3);
  if (k > HighestStaffRuleKey) return BlackKeyOffset * k;
  const int32_t stepsWithoutBlackKey = countOfClassUpTo(k, FirstC) + countOfClassUpTo(k, FirstF);
  return BlackKeyOffset * (k + 4 + stepsWithoutBlackKey);
}

int32_t staffPositionToKey(int32_t p) {
  const int32_t a = p / BlackKeyOffset;
  if (a < 0) return a;
  for (const PositionRow& row : PositionRows) {
    if (a >= row.lowest) return a - row.subtract;
  }
  return a;
}

int32_t spellStaffPosition(int32_t p, int32_t key, char& accidental) {
  if (!isBlackKeyPosition(p)) {
    accidental = NoAccidental;
    return p;
  }
  if (isFlatKey(key)) {
    accidental = FlatSign;
    return p + BlackKeyOffset;
  }
  accidental = SharpSign;
  return p - BlackKeyOffset;
}

int32_t spellStaffPositionFlat(int32_t p, int32_t /*key*/, char& accidental) {
  if (!isBlackKeyPosition(p)) {
    accidental = NoAccidental;
    return p;
  }
  accidental = FlatSign;
  return p + BlackKeyOffset;
}

char staffStepLetter(int32_t p) {
  // Positions below A1 wrap downwards instead of indexing before 'A'.
  const int32_t step = (p - LowestStaffPosition) / StaffUnitsPerStep;
  const int32_t letter = ((step % StaffStepsPerOctave) + StaffStepsPerOctave) % StaffStepsPerOctave;
  return static_cast<char>('A' + letter);
}

void noteNameInKey(int32_t key, int32_t k, std::string& name) {
  if (key < 0 || key >= KeyCount) return;
  if (k < 0 || k >= NoteNameCount - 1) {
    name.clear();
    return;
  }
  const int32_t pitchClass = k % HalfStepsPerOctave;
  int32_t octave = 1 + (k + 9) / HalfStepsPerOctave;
  const char* letter = isFlatKey(key) ? FlatNames[pitchClass] : SharpNames[pitchClass];
  switch (key) {
    case KeyCSharp:
      if (pitchClass == ClassC) {
        letter = "B#";
        octave -= 1;
      }
      [[fallthrough]];
    case KeyFSharp:
      if (pitchClass == ClassF) letter = "E#";
      break;
    case KeyCb:
      if (pitchClass == ClassE) letter = "Fb";
      [[fallthrough]];
    case KeyGb:
      if (pitchClass == ClassB) letter = "Cb";
      break;
    default:
      break;
  }
  name = letter;
  name += static_cast<char>('0' + octave);
}

int32_t tonicOfKey(bool minor, int32_t key) {
  if (key < 0 || key >= KeyCount) haltWithStop(key, StopKeyIndex);
  return minor ? MinorTonics[key] : MajorTonics[key];
}

int32_t parseNoteName(const std::string& name) {
  const char first = name.empty() ? '\0' : name[0];
  if (first < 'A' || first > 'G') haltWithStop(0, StopNoteNameLetter);
  const int32_t letter = LetterValues[first - 'A'];
  const char second = name.size() > 1 ? name[1] : '\0';
  const bool hasSign = second == '#' || second == 'b';
  const char octaveChar = hasSign ? (name.size() > 2 ? name[2] : '\0') : second;
  const int32_t octave = octaveChar - '0';
  if (octave < LowestOctave || octave > HighestOctave) haltWithStop(0, StopNoteNameOctave);
  // Octave numbers change at C: A and B belong to the octave of the C below them.
  const bool belowC = first == 'A' || first == 'B';
  int32_t index = letter + (octave - (belowC ? 1 : 2)) * HalfStepsPerOctave;
  if (second == '#') index += 1;
  if (second == 'b') index -= 1;
  if (index < 0 || index > HighestNamedIndex) haltWithStop(0, StopNoteNameIndex);
  return index;
}

LedgerLines ledgerLinesOf(int32_t s) {
  if (s == MiddleCPosition) return {1, MiddleCFirstLedger};
  if (s >= FirstLineAboveTreble) return {s >= SecondLineAboveTreble ? 2 : 1, BelowTrebleFirstLedger};
  if (s <= SecondLineBelowBass) return {2, LowestStaffPosition};
  if (s <= FirstLineBelowBass) return {1, SecondLineBelowBass};
  return {0, 0};
}

void setNoteStaffPosition(int32_t i, int32_t p) {
  SongNote& note = songNoteAt(i);
  if (isBlackKeyPosition(p)) {
    note.shownPosition = PreferFlats ? p + BlackKeyOffset : p - BlackKeyOffset;
    note.accidental = PreferFlats ? FlatSign : SharpSign;
  } else {
    note.shownPosition = p;
    note.accidental = NoAccidental;
  }
  const LedgerLines lines = ledgerLinesOf(note.shownPosition);
  note.ledgerLineCount = lines.count;
  if (lines.count > 0) note.firstLedgerPosition = lines.firstPosition;
}

float frequencyToStaffHeight(double frequency) {
  for (const HeightSegment& segment : HeightSegments) {
    if (frequency >= segment.lowerHz && frequency < segment.upperHz) {
      const double units = BlackKeyOffset * segment.halfStepsPerOctave * std::log2(frequency / segment.lowerHz);
      return static_cast<float>(segment.base + units);
    }
  }
  return 0.0f;
}
