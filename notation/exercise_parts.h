// The exercise parts of a lesson ("ExerciseParts.txt"): the kind of exercise, the replay sheet's speed
// factor, and the parts of the melody, each with its rule, pitch range and reference pitches.
#pragma once

#include <cstdint>
#include <string>

// The keyword on the file's first line.
enum ExerciseTypeValue : int32_t {
  PitchExercise = 0,
  RhythmExercise = 1,
  LoudnessExercise = 2,
  NoteOkExercise = 3,
  SongExercise = 4,
  IntervalFirstExercise = 5,
  IntervalLastExercise = 6,
  NameIntervalExercise = 9,
  LeftOrRightExercise = 10,
  HowManyNotesExercise = 11,
  WhichNoteExercise = 12,
  NoteInChordExercise = 13,
  SingleChordNoteExercise = 14,
  EarTrainingExercise = 15,
  TriadExercise = 16,
  SeventhChordExercise = 17,
  MoveNotesExercise = 18,
  LearningBoxExercise = 19,
  SingleNoteRecognitionExercise = 20,
  IntervalRecognitionExercise = 21,
  SamePitchExercise = 22,
  AbsolutePitchTestExercise = 23,
  PelmoraTestExercise = 24,
  UnknownExercise = 25,
};

// A part's rule: 'f' keep, 's' shuffle, 'c' shuffle and draw white keys, 'r' shuffle and draw notes,
// 'h' shuffle as 's'.
enum PartKindValue : int32_t {
  KeepPart = 0,
  ShufflePart = 1,
  WhiteKeyPart = 2,
  RandomNotePart = 3,
  ShuffleAlikePart = 4,
};
// A part's mode letter 'a', 'b', 'c', 'x', 'r', stored for the exercises that step through the parts.
enum PartModeValue : int32_t { PartModeA = 0, PartModeB = 1, PartModeC = 2, PartModeX = 3, PartModeR = 4 };

// Transposition codes: 0 'n'; 1 any letter with a step of 0; 3k - 1 'u' k (up), 3k 'd' k (down),
// 3k + 1 'r' k (up or down at random) for k = 1..12; 38 + k 'R' k, which no rule acts on.
inline constexpr int32_t NoTransposition = 0;
inline constexpr int32_t SameNoteTransposition = 1;
inline constexpr int32_t HighestTranspositionStep = 12;
inline constexpr int32_t FirstUnusedTransposition = 38;
inline constexpr int32_t LastTransposition = 50;

// continuation: a part another follows, or the last part.
inline constexpr int32_t NextPartFollows = 5;
inline constexpr int32_t LastPartOfLesson = 9;

inline constexpr int32_t ExercisePartCapacity = 1024;  // parts and the closing record behind them
inline constexpr int32_t HighestPartPitch = 51;        // C6
inline constexpr int32_t HighestReferencePitch = 50;

struct ExercisePart {
  int32_t firstNote;
  int32_t lastNote;              // inclusive; may lie below firstNote
  int32_t partKind;              // PartKindValue
  int32_t lowestPitch;           // NoteIndex range of drawn notes
  int32_t highestPitch;
  int32_t partMode;              // PartModeValue
  int32_t referencePitch;        // played before the part in the "referenceNote" mode
  int32_t randomReferencePitch;  // drawn from the range while reading ("randomRefNote")
  int32_t lastPitch;             // the part's last sung NoteIndex
  int32_t transposition;         // transposition code 0..50
  int32_t continuation;          // NextPartFollows or LastPartOfLesson
  uint8_t firstPart;             // set on part 0
};

struct PartRange {
  int32_t firstNote;
  int32_t lastNote;
};
struct PartReferencePitches {
  int32_t referencePitch;
  int32_t randomReferencePitch;
};

// --- replaced by every lesson load --------------------------------------------------------------
extern int32_t ExerciseType;  // ExerciseTypeValue
extern ExercisePart ExerciseParts[ExercisePartCapacity];  // the parts, then a closing record
extern int32_t ExercisePartCount;
extern PartRange CurrentPartRange;  // part 0's notes
extern int32_t CurrentPartMode;     // part 0's mode

// --- copied from the running part by the exercises that step through the parts ---------------------
extern PartReferencePitches CurrentPartReferencePitches;

// The exercises whose notes are sung to syllables: a new pitch gives a note a new lyric and label.
bool exerciseSingsSyllables();

// Reads the file: ExerciseType, the speed factor, ExerciseParts and the current part's globals.
// SongNoteCount must be the loaded melody's. Every defect of the file halts, naming the file and line.
void readExerciseParts(const std::string& fileName, int32_t& partCount, double& speedFactor);
