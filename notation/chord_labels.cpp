// Chord codes, note labels and the song preparation.
#include "notation/chord_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "grid/model/grid_tables.h"
#include "notation/exercise_parts.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "platform/rounding.h"

namespace {

inline constexpr int32_t ClassOfCFromA = 9;  // (k + 9) mod 12 turns a NoteIndex into a pitch class from C
inline constexpr int32_t LowestBandNote = 3;   // C2
inline constexpr int32_t HighestBandNote = 62;
// Bands reach 2^(PitchSensitivity / 1200) either side of the pitch, so 1200 cents double the
// frequency.
inline constexpr double CentsPerOctave = 1200.0;
// The label given in LyricsText mode.
inline constexpr char ErrorLabel[] = "error!";
// What chordName gives for a code inside no family's range, such as 220..279.
inline constexpr char NoChordName[] = "None";
inline constexpr int32_t HalfStepTextSize = 16;  // a sign and up to eleven digits

// The root prefixes chordCodeFromSymbol accepts; each enharmonic pair maps to one root.
struct RootSpelling {
  const char* text;
  int32_t root;  // half-steps above C
};
// A one-letter root also matches the start of a sharp or flat symbol. The rest then begins with
// '#' or 'b', which no suffix does, so the scan goes on to the two-letter spelling.
inline constexpr RootSpelling RootSpellings[] = {
    {"C", 0},  {"C#", 1}, {"Db", 1},  {"D", 2},  {"D#", 3}, {"Eb", 3}, {"E", 4},   {"F", 5}, {"F#", 6},
    {"Gb", 6}, {"G", 7},  {"G#", 8},  {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11},
};
static_assert(std::size(RootSpellings) == 17);

// A chord code is first + root × types + type: "C#m7" gives 160 + 1 × 5 + 4 = 169, and "FMaj7"
// gives 280 + 5 × 8 + 3 = 323.
struct ChordSuffix {
  const char* text;
  int32_t first;   // FirstBasicChordCode or FirstOtherChordCode
  int32_t types;   // types of its family, the code's root factor
  int32_t type;
};
inline constexpr ChordSuffix ChordSuffixes[] = {
    {"", FirstBasicChordCode, BasicChordTypeCount, 0},      // major
    {"m", FirstBasicChordCode, BasicChordTypeCount, 1},     // minor
    {"7", FirstBasicChordCode, BasicChordTypeCount, 2},     // dominant seventh
    {"X", FirstBasicChordCode, BasicChordTypeCount, 3},
    {"m7", FirstBasicChordCode, BasicChordTypeCount, 4},
    {"dim", FirstOtherChordCode, OtherChordTypeCount, 0},
    {"aug", FirstOtherChordCode, OtherChordTypeCount, 1},
    {"dim7", FirstOtherChordCode, OtherChordTypeCount, 2},
    {"Maj7", FirstOtherChordCode, OtherChordTypeCount, 3},
    {"aug7", FirstOtherChordCode, OtherChordTypeCount, 4},
    {"+M7", FirstOtherChordCode, OtherChordTypeCount, 5},
    {"m7b5", FirstOtherChordCode, OtherChordTypeCount, 6},
    {"mM7", FirstOtherChordCode, OtherChordTypeCount, 7},
};
static_assert(std::size(ChordSuffixes) == 13);

// Chord roots, syllables, degrees and movable-do labels by pitch class from C, sharp then flat spelling.
inline constexpr const char* SharpRoots[HalfStepsPerOctave] = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
inline constexpr const char* FlatRoots[HalfStepsPerOctave] = {
    "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
inline constexpr const char* SharpSyllables[HalfStepsPerOctave] = {
    "Do", "Di", "Re", "Ri", "Mi", "Fa", "Fi", "So", "Si", "La", "Li", "Ti"};
inline constexpr const char* FlatSyllables[HalfStepsPerOctave] = {
    "Do", "Ra", "Re", "Me", "Mi", "Fa", "Se", "So", "Le", "La", "Te", "Ti"};
inline constexpr const char* SharpDegrees[HalfStepsPerOctave] = {
    "^1", "^#1", "^2", "^#2", "^3", "^4", "^#4", "^5", "^#5", "^6", "^#6", "^7"};
inline constexpr const char* FlatDegrees[HalfStepsPerOctave] = {
    "^1", "^b2", "^2", "^b3", "^3", "^4", "^b5", "^5", "^b6", "^6", "^b7", "^7"};
inline constexpr const char* SharpMovableDo[HalfStepsPerOctave] = {
    "(Do)", "(Di)", "(Re)", "(Ri)", "(Mi)", "(Fa)", "(Fi)", "(So)", "(Si)", "(La)", "(Li)", "(Ti)"};
inline constexpr const char* FlatMovableDo[HalfStepsPerOctave] = {
    "(Do)", "(Ra)", "(Re)", "(Me)", "(Mi)", "(Fa)", "(Se)", "(So)", "(Le)", "(La)", "(Te)", "(Ti)"};

// Each suffix claims the codes of its family whose offset leaves remainder type when divided by
// types, and the quotient is the root. For 169: offset 9, 9 % 5 = 4 picks "m7", and 9 / 5 = 1
// picks "C#" or "Db".
std::string chordName(int32_t code, const char* const* roots) {
  for (const ChordSuffix& suffix : ChordSuffixes) {
    const int32_t offset = code - suffix.first;
    // A family spans twelve roots, 160..219 for the basic types.
    const int32_t last = suffix.first + HalfStepsPerOctave * suffix.types - 1;
    if (code < suffix.first || code > last || offset % suffix.types != suffix.type) continue;
    return std::string(roots[offset / suffix.types]) + suffix.text;
  }
  return NoChordName;
}

// Degree or movable-do label of k relative to the song's tonic; out stays for a negative k.
void formatScaleLabel(bool flats, int32_t k, const char* const* sharpLabels, const char* const* flatLabels,
                      std::string& out) {
  const int32_t tonic = tonicOfKey(SongKeyMinor == 1, SongKey);
  // Example: with a tonic of 2 and k = 14, the class is 2 and the degree 0, giving "^1" or "(Do)".
  // A tonic above the class wraps by adding 12.
  const int32_t pitchClass = k >= HalfStepsPerOctave ? k % HalfStepsPerOctave : k;
  int32_t degree = pitchClass - tonic;
  if (degree < 0) degree += HalfStepsPerOctave;
  // Only a negative k still gives a negative degree here, and out then keeps its text.
  if (degree < 0) return;
  out = flats ? flatLabels[degree] : sharpLabels[degree];
}

// "+3", "+0", "-2": the half-steps from the last note before i that is not a rest.
void formatHalfStepChange(int32_t i, std::string& out) {
  if (i <= 0) {
    out = "+0";
    return;
  }
  int32_t j = i - 1;
  while (songNoteAt(j).letter == RestLetter && j > 0) --j;
  if (SongNotes[j].letter == RestLetter) {
    out = "+0";
    return;
  }
  // Example: index 63 after a rest that follows 60 gives "+3". A drop uses the plain %d, whose
  // minus sign snprintf writes, giving for example "-2".
  const int32_t change = songNoteAt(i).noteIndex - SongNotes[j].noteIndex;
  char text[HalfStepTextSize];
  std::snprintf(text, sizeof text, change >= 0 ? "+%d" : "%d", change);
  out = text;
}

void restoreWrittenPitch(int32_t i) {
  // Only the pitch and staff fields come back; times, lyric, label and pitch band keep their
  // current values.
  SongNote& note = SongNotes[i];
  const SongNote& loaded = SongNotesAsLoaded[i];
  note.letter = loaded.letter;
  note.soundingPosition = loaded.soundingPosition;
  note.noteIndex = loaded.noteIndex;
  note.shownPosition = loaded.shownPosition;
  note.ledgerLineCount = loaded.ledgerLineCount;
  note.firstLedgerPosition = loaded.firstLedgerPosition;
  note.accidental = loaded.accidental;
}

void transposeChord(int32_t i) {
  SongNote& chord = SongChords[i];
  const SongNote& loaded = SongChordsAsLoaded[i];
  // The test reads the current code, not the as-loaded one. A record that now holds no chord gets
  // its loaded text and code back untransposed.
  if (chord.chordCode == NoChord) {
    chord.chordText = loaded.chordText;
    chord.chordCode = loaded.chordCode;
    return;
  }
  // A negative transposition becomes the upward shift of the same pitch class, so -1 becomes 11.
  const int32_t shift = Transposition < 0 ? Transposition + HalfStepsPerOctave : Transposition;
  chord.chordCode =
      (BasicChordTypeCount * shift + loaded.chordCode - FirstBasicChordCode) % BasicChordSpan + FirstBasicChordCode;
  chord.chordText = PreferFlats ? chordNameWithFlats(chord.chordCode) : chordNameWithSharps(chord.chordCode);
}

}  // namespace

void placeSongNotePitch(int32_t i, int32_t noteIndex, LabelSpelling spelling) {
  SongNote& note = songNoteAt(i);
  note.noteIndex = noteIndex;
  note.soundingPosition = keyToStaffPosition(noteIndex);
  setNoteStaffPosition(i, note.soundingPosition);
  setPitchBand(i);
  if (!exerciseSingsSyllables()) return;
  // shownPosition is read after setNoteStaffPosition has run, so ByWrittenHead compares the
  // written and sounding places as that call left them.
  const bool flats =
      spelling == LabelSpelling::BySongKey ? PreferFlats != 0 : note.shownPosition < note.soundingPosition;
  solfegeSyllable(flats, noteIndex, note.lyric);
  formatNoteLabel(flats, noteIndex, i, note.label);
}

void closeChordTrack() {
  // The closing record sits at index SongChordCount and takes the tick of the melody's closing
  // record.
  SongNote& closing = SongChords[SongChordCount];
  closing.startTick = SongNotes[SongNoteCount].startTick;
  closing.startMs = songTicksToMs(closing.startTick);
  // With no chords only the closing record is set.
  if (SongChordCount > 0) SongChords[SongChordCount - 1].durationMs = LastChordDurationMs;
}

int32_t chordCodeFromSymbol(const std::string& symbol) {
  for (const RootSpelling& root : RootSpellings) {
    const std::string_view rootText = root.text;
    // A symbol shorter than a root fails this compare, so the empty string matches no root.
    // Matching is case-sensitive and the rest must equal a suffix exactly, so "C#m7 " gives 0.
    if (symbol.compare(0, rootText.size(), rootText) != 0) continue;
    const std::string_view rest = std::string_view(symbol).substr(rootText.size());
    for (const ChordSuffix& suffix : ChordSuffixes) {
      if (rest == suffix.text) return suffix.first + root.root * suffix.types + suffix.type;
    }
  }
  return NoChord;
}

std::string chordNameWithSharps(int32_t code) { return chordName(code, SharpRoots); }
std::string chordNameWithFlats(int32_t code) { return chordName(code, FlatRoots); }

void solfegeSyllable(bool flats, int32_t k, std::string& out) {
  // Adding 9 gives NoteIndex 3 (C2) class 0, "Do"; k = 10 gives 19 % 12 = 7, "So".
  const int32_t pitchClass = (k + ClassOfCFromA) % HalfStepsPerOctave;
  // A k below -9 leaves a negative remainder, and out then keeps its text.
  if (pitchClass < 0) return;
  out = flats ? FlatSyllables[pitchClass] : SharpSyllables[pitchClass];
}

void formatNoteLabel(bool flats, int32_t k, int32_t i, std::string& out) {
  // The flats flag matters only for the solfege, degree and movable-do modes.
  switch (NoteTextMode) {
    case LyricsText:
      out = ErrorLabel;
      break;
    case PitchNotationText:
      noteNameInKey(SongKey, k, out);
      break;
    case SolfegeText:
      solfegeSyllable(flats, k, out);
      break;
    case DegreesText:
      formatScaleLabel(flats, k, SharpDegrees, FlatDegrees, out);
      break;
    case RelativeSolfegeText:
      formatScaleLabel(flats, k, SharpMovableDo, FlatMovableDo, out);
      break;
    case HalfStepChangesText:
      formatHalfStepChange(i, out);
      break;
    default:
      // The replay options offer modes 0..5 only; another value labels nothing.
      break;
  }
}

void relabelSongNotes() {
  // Every record 0..SongNoteCount is relabelled, the closing one included. The flats flag passed
  // is whether the song is minor.
  for (int32_t i = 0; i <= SongNoteCount; ++i) {
    formatNoteLabel(SongKeyMinor == 1, SongNotes[i].noteIndex, i, SongNotes[i].label);
  }
}

void transposeSong() {
  // Pitches are restored first, so each transposition starts from the loaded song: setting +2
  // twice still gives +2, not +4.
  for (int32_t i = 0; i <= SongNoteCount; ++i) restoreWrittenPitch(i);
  // PreferFlats is set before the loop, and both the note labels and the chord spellings below
  // read it.
  PreferFlats = isFlatKey(SongKey) || (SongKey == KeyC && (Transposition < 0 || SongKeyMinor == 1));
  for (int32_t i = 0; i <= SongNoteCount; ++i) {
    // Without a transposition the pitches restored above are the song's own.
    if (Transposition != 0) {
      SongKey = KeyC;
      // Rests keep their restored record. Each sounding note is placed at its loaded index plus
      // Transposition, with SongKey already KeyC for its label.
      if (SongNotesAsLoaded[i].letter != RestLetter) {
        placeSongNotePitch(i, SongNotesAsLoaded[i].noteIndex + Transposition, LabelSpelling::BySongKey);
      }
    } else {
      SongKey = SongKeyAsLoaded;
    }
  }
  // Bands are widened only after every note has its band, since each widening reads the next
  // note's band.
  for (int32_t i = 0; i <= SongNoteCount; ++i) widenPitchBandToNext(i);
  for (int32_t i = 0; i <= SongChordCount; ++i) transposeChord(i);
}

int32_t noteDurationMs(int32_t durationTicks, int32_t tupletPosition, int32_t tupletSize) {
  const long double d = static_cast<long double>(durationTicks) * MsPerBeat / TicksPerQuarter;
  switch (tupletPosition) {
    case NotInTuplet:
      return platform::roundHalfEven32(d);
    case FirstOfTuplet:
      RunningTupletSize = tupletSize;
      return platform::roundHalfEven32(d * 2 / RunningTupletSize);
    case InsideTuplet:
      return platform::roundHalfEven32(d * 2 / RunningTupletSize);
    // Example: a triplet of notes worth 250 ms each gives round(500 / 3) = 167 for the first two
    // and 500 - 2 × 167 = 166 for the last. The tuplet then lasts exactly 500 ms.
    case LastOfTuplet:
      // The whole tuplet lasts twice the last note; the last note takes what the others left.
      return platform::roundHalfEven32(2 * d) -
             (RunningTupletSize - 1) * platform::roundHalfEven32(d * 2 / RunningTupletSize);
    default:
      // Records hold positions 0..3 only; anything else is timed as a plain note.
      return platform::roundHalfEven32(d);
  }
}

void convertSongTimes() {
  for (int32_t i = 0; i <= SongNoteCount; ++i) {
    // startTick comes back from the as-loaded copy, and the ms fields are recomputed from it
    // below.
    SongNotes[i].startMs = SongNotesAsLoaded[i].startMs;
    SongNotes[i].durationMs = SongNotesAsLoaded[i].durationMs;
    SongNotes[i].startTick = SongNotesAsLoaded[i].startTick;
  }
  for (int32_t i = 0; i <= SongNoteCount; ++i) {
    SongNote& note = SongNotes[i];
    note.startMs = songTicksToMs(note.startTick);
    note.durationMs = noteDurationMs(note.durationTicks, note.tupletPosition, note.tupletSize);
  }
  for (int32_t i = 0; i <= SongChordCount; ++i) {
    // Chord records are replaced whole by their as-loaded copies before their times are computed.
    SongChords[i] = SongChordsAsLoaded[i];
    SongNote& chord = SongChords[i];
    chord.startMs = songTicksToMs(chord.startTick);
    chord.durationMs = noteDurationMs(chord.durationTicks, chord.tupletPosition, chord.tupletSize);
  }
  // Runs after the chord loop, so the last chord's LastChordDurationMs is not overwritten by its
  // computed duration.
  closeChordTrack();
  // Only the marks of the load have an as-loaded copy; the rest keep what they hold.
  const int32_t restored = std::min(4 * AbcNoteCount, CountMarkCount);
  std::copy(CountMarksAsLoaded, CountMarksAsLoaded + restored, CountMarks);
  // Every mark below CountMarkCount is timed again, whether restored or not.
  for (int32_t k = 0; k < CountMarkCount; ++k) timeCountMark(k);
}

void setPitchBand(int32_t i) {
  SongNote& note = songNoteAt(i);
  const int32_t n = note.noteIndex;
  if (n < LowestBandNote || n > HighestBandNote) return;
  const long double frequency = NoteFrequencyTable[n];
  // Example: PitchSensitivity 50 gives a ratio of 2^(50/1200) ≈ 1.0293, so a 440 Hz note gets a
  // band of about 427.5 to 452.9 Hz.
  const long double ratio = std::pow(2.0L, static_cast<long double>(PitchSensitivity) / CentsPerOctave);
  note.bandUpperHz = static_cast<double>(frequency * ratio);
  note.bandLowerHz = static_cast<double>(frequency / ratio);
}

void widenPitchBandToNext(int32_t i) {
  SongNote& note = songNoteAt(i);
  if (note.slurMark != SlurStarts && note.slurMark != InsideSlur) return;
  const SongNote& next = songNoteAt(i + 1);
  // A falling step takes the next band's lower edge and any other step its upper edge, so the band
  // stretches towards the next pitch.
  if (next.noteIndex < note.noteIndex) {
    note.bandLowerHz = next.bandLowerHz;
  } else {
    note.bandUpperHz = next.bandUpperHz;
  }
}
