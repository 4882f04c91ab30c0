// The song model: the lesson's melody, chord track and count syllables, and the song's header values.
// The lesson loader overwrites all of it; everything else reads it or adjusts it in place.
#pragma once

#include <cstdint>
#include <string>

// --- capacities and units ---------------------------------------------------------------------
inline constexpr int32_t SongTableCapacity = 5011;  // SongNote and AbcNote records per table
inline constexpr int32_t SongTableHighestIndex = SongTableCapacity - 1;  // the last place of a closing record
inline constexpr int32_t CountMarkCapacity = 20044;
inline constexpr int32_t CountMarkHighestIndex = CountMarkCapacity - 1;
inline constexpr int32_t SongTextCapacity = 255;  // lyric, label, chord text, title, composer, source

inline constexpr int32_t TicksPerQuarter = 16;
inline constexpr int32_t TicksPerWhole = 64;
inline constexpr double MsPerBeatBeforeFirstLoad = 1050.0;
inline constexpr int32_t LastChordDurationMs = 999999;  // the last chord sounds to the end
inline constexpr int32_t NoWaitMark = -1;               // waitMarkMs before a replay waited on the note
inline constexpr int32_t NotPlayedYet = -1;             // playedAtMs of a count mark not sounded

inline constexpr char RestLetter = 'r';
inline constexpr char NoCountSyllable = 'Z';
inline constexpr char NoAccidental = ' ';
inline constexpr char SharpSign = '^';
inline constexpr char FlatSign = '_';
inline constexpr char NaturalSign = '=';
inline constexpr char NoDecoration = ' ';

// slurMark: where a slur or a tie chain stands at a note.
enum SlurMarkValue : int32_t { NoSlur = 0, SlurStarts = 1, InsideSlur = 2, SlurEnds = 3 };
// tieMark: ties proper, slurs between equal pitches.
enum TieMarkValue : int32_t { NoTie = 0, TieStarts = 1, TiedBothSides = 2, TieEnds = 3 };
// beamMark: 1, 3, 7 for the first beam; 2, 4, 5, 6, 8 for second beams of sixteenths.
enum BeamMarkValue : int32_t {
  NoBeam = 0,
  BeamStarts = 1,
  SecondBeamStarts = 2,
  InsideBeam = 3,
  SecondBeamFromPrevious = 4,
  SecondBeamThrough = 5,
  SecondBeamToNext = 6,
  BeamEnds = 7,
  SecondBeamEnds = 8,
};
enum TupletPositionValue : int32_t { NotInTuplet = 0, FirstOfTuplet = 1, InsideTuplet = 2, LastOfTuplet = 3 };

// One note, rest or chord. A rest has letter 'r' and placeholder pitch fields.
struct SongNote {
  int32_t waitMarkMs;         // replay: song time of the last wait on the note, -1 none
  int32_t startMs;
  double startTick;
  int32_t countMarkIndex;     // the note's first CountMark
  int32_t onsetPeakPosition;  // replay scoring fields, 0 at load
  int32_t onsetPeak;
  int32_t bodyPeakPosition;   // left as it was by a load
  int32_t bodyPeak;
  int32_t waitOffsetMs;
  int32_t barLineKind;        // 0..10, the bar line written before the note
  int32_t barSpacing;         // running sum of bar-line spacing up to the note
  char letter;                // 'a'..'g', 'A'..'G' as written, 'r' for a rest
  int32_t intervalFlag;       // the note is asked as an interval from its predecessor
  char countSyllable;         // syllable at the note's start, 'Z' for none
  int32_t durationTicks;      // written length, broken rhythm applied, tuplets not
  int32_t durationMs;         // sounding length, tuplets applied
  double bandUpperHz;
  double bandLowerHz;
  int32_t soundingPosition;   // StaffPosition with accidental and key applied
  int32_t noteIndex;          // NoteIndex of the sounding pitch
  int32_t shownPosition;      // StaffPosition of the written head
  int32_t ledgerLineCount;    // 0..2
  int32_t firstLedgerPosition;  // 20 below the lowest ledger line
  uint8_t intervalDown;       // an interval rule moved the note below its predecessor
  std::string lyric;
  std::string label;
  std::string chordText;
  int32_t chordCode;
  char accidental;            // ' ', '^', '_', '='
  char decoration;            // ' ' or one of . M L R H ~ T u v
  int32_t slurMark;           // SlurMarkValue
  int32_t tieMark;            // TieMarkValue
  int32_t slurDepthChange;    // slurs and ties starting here minus those ending here
  int32_t slurStart;          // innermost slur around the note
  int32_t slurEnd;
  int32_t outerSlurStart;     // a slur around the note that holds other slurs
  int32_t outerSlurEnd;
  int32_t beamMark;           // BeamMarkValue
  int32_t beamFirst;
  int32_t beamLast;
  int32_t beamPeak;           // the group's note written highest
  int32_t tupletSize;         // 2..9, 0 none
  int32_t tupletPosition;     // TupletPositionValue
};

// One spoken count of the melody, one per sixteenth-grid step of every note.
enum CountMarkKind : int32_t {
  BeatNumberMark = 1,  // '1'..'9'
  AndMark = 2,         // '+'
  EeMark = 3,          // 'e'
  AhMark = 4,          // 'a'
  TripletMiddleMark = 5,  // 't'
  TripletLastMark = 6,    // 'l'
};
struct CountMark {
  int32_t noteIndex;      // the SongNote during which the mark falls
  int32_t kind;           // CountMarkKind
  char syllable;
  int32_t beatInBar;      // from 0; syllable '1' + beatInBar for a beat number
  uint8_t inTuplet;
  uint8_t onsetHere;      // first mark of a note that starts a sound
  double startTick;
  int32_t startMs;
  int32_t msToNext;
  int32_t playedAtMs;     // replay: -1 until the count sounded
  int32_t barSpacingTotal;
  uint8_t barLineHere;    // first mark of a note with a bar line before it
  int32_t barSpacingStep; // on that mark, the spacing the bar line adds
};

// One symbol as the ABC reader leaves it, before it becomes a SongNote.
struct AbcNote {
  int32_t barLineKind;
  double startTick;
  int32_t barSpacingStep;   // spacing added by the bar lines before the note
  int32_t barSpacingTotal;  // running sum, becomes barSpacing
  int32_t countMarkIndex;
  int32_t durationTicks;
  int32_t shownPosition;
  int32_t soundingPosition;
  int32_t noteIndex;
  double bandUpperHz;
  double bandLowerHz;
  char letter;
  char accidental;
  char decoration;
  char countSyllable;
  int32_t ledgerLineCount;
  int32_t firstLedgerPosition;
  std::string chordText;
  int32_t chordCode;
  std::string lyric;
  int32_t slurMark;
  int32_t slurStart;
  int32_t slurEnd;
  int32_t outerSlurStart;
  int32_t outerSlurEnd;
  int32_t slurDepthChange;
  int32_t tieMark;
  int32_t beamMark;
  int32_t beamFirst;
  int32_t beamLast;
  int32_t beamPeak;
  int32_t tupletSize;
  int32_t tupletPosition;
};

// The values every AbcNote holds before a file is read; a symbol overwrites what it sets.
inline constexpr int32_t PresetPosition = 24;
inline constexpr int32_t PresetDurationTicks = 16;
void presetAbcNote(AbcNote& record);

// --- replaced by every lesson load --------------------------------------------------------------
extern SongNote SongNotes[SongTableCapacity];          // the melody and its closing rest
extern SongNote SongNotesAsLoaded[SongTableCapacity];  // taken when the load has finished
extern int32_t SongNoteCount;                          // notes and rests; the closing rest stands there
extern std::string SongNotesFile;                      // the notes file they were read from, for the log
extern SongNote SongChords[SongTableCapacity];         // the chord track and its closing record
extern SongNote SongChordsAsLoaded[SongTableCapacity];
extern int32_t SongChordCount;
extern CountMark CountMarks[CountMarkCapacity];
extern CountMark CountMarksAsLoaded[CountMarkCapacity];
extern int32_t CountMarkCount;
extern AbcNote AbcNotes[SongTableCapacity];   // "ABC-Notes.txt" as read
extern int32_t AbcNoteCount;
extern AbcNote AbcChords[SongTableCapacity];  // "ABC-Chords.txt" as read; its count is SongChordCount

// --- song header values, from "ABC-Notes.txt" (kept from the lesson before where the file is silent) ---
extern std::string SongTitle;
extern std::string SongComposer;
extern std::string SongSource;
extern int32_t SongKey;          // 0 C/Am .. 14 F#/D#m
extern int32_t SongKeyMinor;
extern int32_t SongKeyAsLoaded;
extern int32_t BeatsPerBar;      // 0 before the first load
extern int32_t BeatUnit;
extern int32_t PickupTicks;      // what the first bar lacks
extern int32_t SongTempo;        // quarter notes per minute, 0 before the first load
extern int32_t SongTempoAsLoaded;
extern double MsPerBeat;         // ms per quarter note
extern double HalfBeatMs;
extern double BeatMarkerSpeed;
extern int32_t StaffNoteStartX;  // the replay sheet's notes begin here, behind the key signature
extern int32_t TimeSignatureX;
extern double PitchSensitivity;  // half-width in cents of the pitch bands; set before a load
extern uint8_t PreferFlats;      // black keys are written as flats
extern float SheetScrollSpeed;   // replay sheet pixels per ms
extern int32_t SheetViewSpan;    // ms the replay sheet shows
extern int32_t RunningTupletSize;  // scratch of the time builders: the tuplet being timed

// --- kept for the program's life, set by the replay options -------------------------------------
enum NoteTextModeValue : int32_t {
  LyricsText = 0,
  PitchNotationText = 1,
  SolfegeText = 2,
  DegreesText = 3,
  RelativeSolfegeText = 4,
  HalfStepChangesText = 5,
};
extern int32_t NoteTextMode;   // what formatNoteLabel writes
extern int32_t Transposition;  // half-steps -12..12 applied by transposeSong

// Bound-checked access to a melody record (halts on an index outside the table).
SongNote& songNoteAt(int32_t index);

// round(ticks x MsPerBeat / 16), halves to even: a song position in ms.
int32_t songTicksToMs(double ticks);
// CountMarks[index].startMs from its startTick, and the msToNext of the mark before it.
void timeCountMark(int32_t index);
