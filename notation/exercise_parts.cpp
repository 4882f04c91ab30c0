// The exercise-parts reader.
#include "notation/exercise_parts.h"

#include <iterator>

#include "notation/lesson_text.h"
#include "notation/notation_stops.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "shell/halt.h"
#include "shell/utilities.h"

// Set from the type line; it reads PitchExercise until a parts file has been read.
int32_t ExerciseType = PitchExercise;
// Holds at most capacity - 1 parts, since the record after the last part closes the list.
ExercisePart ExerciseParts[ExercisePartCapacity];
int32_t ExercisePartCount = 0;
// Set to the first part's notes once the parts are read.
PartRange CurrentPartRange = {0, 0};
int32_t CurrentPartMode = PartModeA;
// This reader does not write it.
PartReferencePitches CurrentPartReferencePitches = {0, 0};

namespace {

// The type line must equal a keyword exactly, case and spacing included.
struct TypeKeyword {
  const char* keyword;
  int32_t type;
};
inline constexpr TypeKeyword TypeKeywords[] = {
    {"Pitch", PitchExercise},
    {"Rhythm", RhythmExercise},
    {"Loudness", LoudnessExercise},
    {"NoteOk", NoteOkExercise},
    {"Song", SongExercise},
    {"IntervalFirst", IntervalFirstExercise},
    {"IntervalLast", IntervalLastExercise},
    {"NameInterval", NameIntervalExercise},
    {"LeftOrRight", LeftOrRightExercise},
    {"HowManyNotes", HowManyNotesExercise},
    {"WhichNote", WhichNoteExercise},
    {"NoteInChord", NoteInChordExercise},
    {"SingleChordNote", SingleChordNoteExercise},
    {"EarTraining", EarTrainingExercise},
    {"Triad", TriadExercise},
    {"SeventhChord", SeventhChordExercise},
    {"MoveNotes", MoveNotesExercise},
    {"LearningBox", LearningBoxExercise},
    {"SingleNoteRecognition", SingleNoteRecognitionExercise},
    {"IntervalRecognition", IntervalRecognitionExercise},
    {"SamePitchExercise", SamePitchExercise},
    {"AbsolutePitchTest", AbsolutePitchTestExercise},
    {"PelmoraTest", PelmoraTestExercise},
};
static_assert(std::size(TypeKeywords) == 23);

struct LetterCode {
  char letter;
  int32_t code;
};
// The part-kind letters of the third field. 'c' and 'r' mean other things in the mode and
// transposition fields.
inline constexpr LetterCode KindLetters[] = {
    {'f', KeepPart}, {'s', ShufflePart}, {'c', WhiteKeyPart}, {'r', RandomNotePart}, {'h', ShuffleAlikePart},
};
static_assert(std::size(KindLetters) == 5);
inline constexpr LetterCode ModeLetters[] = {
    {'a', PartModeA}, {'b', PartModeB}, {'c', PartModeC}, {'x', PartModeX}, {'r', PartModeR},
};
static_assert(std::size(ModeLetters) == 5);

// The transposition letters with the stop of their step check.
enum TranspositionLetter : char { NoneLetter = 'n', UpLetter = 'u', DownLetter = 'd', RandomLetter = 'r', FixedLetter = 'R' };

inline constexpr int32_t BlankSkipLimit = 999;  // skipPartBlanks stops here at the latest
// With -1, previousEnd + 1 is 0, so the first line passes the order check only by starting at 0.
inline constexpr int32_t NoPreviousEnd = -1;

// One part line as read, before its checks.
struct PartLine {
  int32_t start;
  int32_t end;
  int32_t kind;
  int32_t lowest;
  int32_t highest;
  int32_t mode;
  int32_t reference;
  char transpositionLetter;
  int32_t step;
  // Set by any missing separator or unknown letter. The line is still stored before the reader
  // halts on it.
  bool faulty;
};

// The one reading state that every helper below shares: the open file, the current logical line
// and the cursor into it.
struct PartsReading {
  LessonTextFile text;
  char line[LineBufferSize];
  LineCursor cursor;
};
PartsReading Parts;

// The file is closed before the halt, whichever stop is reported.
[[noreturn]] void haltPartsAt(int32_t stop, const std::string& place) {
  closeLessonText(Parts.text);
  haltWithStopText(0, stop, place);
}
[[noreturn]] void haltParts(int32_t stop) { haltPartsAt(stop, lessonTextPlace(Parts.text)); }
// A part that reaches past the song may be the parts file's fault or the notes file's (cut short, say): both
// are named, with the count of notes read.
[[noreturn]] void haltPartsAgainstNotes(int32_t stop) {
  haltPartsAt(stop, lessonTextPlace(Parts.text) + " against " + SongNotesFile + " (" + std::to_string(SongNoteCount) +
                        " notes)");
}

char current() { return charAt(Parts.cursor); }
void advance() { ++Parts.cursor.position; }

// Stops at the first non-blank character, or at position 999 even on a longer line.
void skipPartBlanks() {
  while (isLessonBlank(current()) && Parts.cursor.position < BlankSkipLimit) advance();
}

int32_t scanPartNumber() {
  bool tooLarge = false;
  const int32_t value = scanDecimalRun(Parts.cursor, tooLarge);
  // Only a number that scanDecimalRun reports as too large halts here.
  if (tooLarge) haltParts(StopPartsNumberTooLarge);
  return value;
}

// A field separator or the final full stop; a missing one marks the line faulty and nothing is consumed.
void expectMark(char mark, PartLine& part) {
  skipPartBlanks();
  if (current() == mark) {
    advance();
  } else {
    part.faulty = true;
  }
}

int32_t readLetterCode(const LetterCode* letters, int32_t letterCount, PartLine& part) {
  skipPartBlanks();
  const char letter = current();
  // The letter is consumed even when no row matches, so the next separator check looks past it. An
  // unknown letter gives code 0 and a faulty line.
  advance();
  for (int32_t i = 0; i < letterCount; ++i) {
    if (letters[i].letter == letter) return letters[i].code;
  }
  part.faulty = true;
  return 0;
}

void readTranspositionField(PartLine& part) {
  // 'n' takes no step; 'u', 'd', 'r' and 'R' read one after any blanks. Any other letter leaves
  // step 0 and the line faulty.
  skipPartBlanks();
  part.transpositionLetter = current();
  advance();
  part.step = 0;
  switch (part.transpositionLetter) {
    case NoneLetter:
      break;
    case UpLetter:
    case DownLetter:
    case RandomLetter:
    case FixedLetter:
      skipPartBlanks();
      part.step = scanPartNumber();
      break;
    default:
      part.faulty = true;
      break;
  }
}

// start ; end ; kind ; lo<one character>hi ; mode ; t ; trans .
PartLine readPartFields() {
  // Example: "0;7;f;40-52;a;45;u2." reads start 0, end 7, KeepPart, range 40..52, PartModeA,
  // reference 45 and 'u' with step 2. Text after the full stop is ignored.
  PartLine part{};
  skipPartBlanks();
  part.start = scanPartNumber();
  expectMark(';', part);
  skipPartBlanks();
  part.end = scanPartNumber();
  expectMark(';', part);
  part.kind = readLetterCode(KindLetters, std::size(KindLetters), part);
  expectMark(';', part);
  skipPartBlanks();
  part.lowest = scanPartNumber();
  // This character is skipped unchecked, whatever it is.
  advance();  // the one character between lo and hi
  skipPartBlanks();
  part.highest = scanPartNumber();
  expectMark(';', part);
  part.mode = readLetterCode(ModeLetters, std::size(ModeLetters), part);
  expectMark(';', part);
  skipPartBlanks();
  part.reference = scanPartNumber();
  expectMark(';', part);
  readTranspositionField(part);
  expectMark('.', part);
  return part;
}

int32_t transpositionCode(const PartLine& part) {
  // A faulty line always gets NoTransposition, so the letters readTranspositionField rejects never
  // reach the halt below.
  if (part.transpositionLetter == NoneLetter || part.faulty) return NoTransposition;
  if (part.step == 0) return SameNoteTransposition;
  switch (part.transpositionLetter) {
    // Codes interleave by step: step 1 gives 2, 3 and 4 for up, down and random, and step 2 gives
    // 5, 6 and 7. Fixed steps count on from FirstUnusedTransposition.
    case UpLetter: return 3 * part.step - 1;
    case DownLetter: return 3 * part.step;
    case RandomLetter: return 3 * part.step + 1;
    case FixedLetter: return FirstUnusedTransposition + part.step;
    default: haltParts(StopPartsFaultyLine);
  }
}

bool rangeHoldsWhiteKey(int32_t lowest, int32_t highest) {
  for (int32_t pitch = lowest; pitch <= highest; ++pitch) {
    if (!isBlackKeyNote(pitch)) return true;
  }
  return false;
}

void checkPartLine(const PartLine& part, int32_t partIndex, int32_t previousEnd) {
  // Parts must follow one another: each starts at 0 or at the note after the previous part's end,
  // so 0..7 may be followed by 8..15. The checks run in this order, so a line with several faults
  // reports the first.
  if (part.start != 0 && part.start != previousEnd + 1) haltParts(StopPartsStartOutOfOrder);
  if (part.start > SongNoteCount) haltPartsAgainstNotes(StopPartsStartBeyondSong);
  if (partIndex > ExercisePartCapacity - 1) haltParts(StopPartsTooManyParts);
  // The record behind the last part closes the list, so the table holds one part less than its size.
  if (partIndex > ExercisePartCapacity - 2) haltParts(StopPartsNoRoomForClosing);
  // The end must lie below SongNoteCount, the index of the melody's closing record.
  if (part.end >= SongNoteCount) haltPartsAgainstNotes(StopPartsEndBeyondSong);
  if (part.highest > HighestPartPitch) haltParts(StopPartsHighestTooHigh);
  if (part.highest < part.lowest) haltParts(StopPartsRangeReversed);
  if (part.kind == WhiteKeyPart && !rangeHoldsWhiteKey(part.lowest, part.highest)) haltParts(StopPartsNoWhiteKey);
  if (part.reference > HighestReferencePitch) haltParts(StopPartsReferenceOutOfRange);
  // haltParts never returns, so the cases do not fall through. Only the four letters that read a
  // step can get a step this large.
  if (part.step > HighestTranspositionStep) {
    switch (part.transpositionLetter) {
      case UpLetter: haltParts(StopPartsUpStepOutOfRange);
      case DownLetter: haltParts(StopPartsDownStepOutOfRange);
      case RandomLetter: haltParts(StopPartsRandomStepOutOfRange);
      case FixedLetter: haltParts(StopPartsRandomFixedStepOutOfRange);
      default: break;
    }
  }
}

// A white-key part draws its random reference until it is a white key; the range holds one.
int32_t drawReferencePitch(const PartLine& part) {
  // Draws lowest plus randomBelow of the range's size. checkPartLine has already ruled out a
  // reversed range and, for a white-key part, a range with no white key, so the loop has a key to
  // stop on.
  int32_t pitch = part.lowest + randomBelow(part.highest - part.lowest + 1);
  while (part.kind == WhiteKeyPart && isBlackKeyNote(pitch)) {
    pitch = part.lowest + randomBelow(part.highest - part.lowest + 1);
  }
  return pitch;
}

void storePart(const PartLine& part, int32_t partIndex) {
  ExercisePart& stored = ExerciseParts[partIndex];
  stored.firstNote = part.start;
  stored.lastNote = part.end;
  stored.partKind = part.kind;
  stored.lowestPitch = part.lowest;
  stored.highestPitch = part.highest;
  stored.partMode = part.mode;
  stored.referencePitch = part.reference;
  stored.randomReferencePitch = drawReferencePitch(part);
  // lastPitch starts at 0. readExerciseParts later corrects continuation for the last part and
  // firstPart for the first.
  stored.lastPitch = 0;
  stored.transposition = transpositionCode(part);
  stored.continuation = NextPartFollows;
  stored.firstPart = 0;
}

void openPartsFile(const std::string& fileName) {
  // A bad name reports the name, a failed open reports the file's fault text, and any other result
  // reports the name.
  switch (openLessonText(Parts.text, fileName)) {
    case TextOpening::Opened: return;
    case TextOpening::NameUnusable: haltWithStopText(0, StopPartsNameUnusable, fileName);
    case TextOpening::OpenFailed: haltWithStopText(0, StopPartsOpenFailed, lessonTextFault(Parts.text));
    default: haltWithStopText(0, StopPartsOpenFailed, fileName);
  }
}

void readExerciseType() {
  std::string line;
  // Only the first line's exact text selects the type. ExerciseType becomes UnknownExercise before
  // the halt.
  if (readWholeLine(Parts.text, line) == LineReading::Failed) haltParts(StopPartsTypeUnreadable);
  for (const TypeKeyword& row : TypeKeywords) {
    if (line == row.keyword) {
      ExerciseType = row.type;
      return;
    }
  }
  ExerciseType = UnknownExercise;
  haltParts(StopPartsUnknownType);
}

double readSpeedFactor() {
  std::string line;
  if (readWholeLine(Parts.text, line) == LineReading::Failed) haltParts(StopPartsSpeedUnreadable);
  // The replay sheet divides by the speed: a line without one would stop the sheet.
  const double speed = parseDecimalText(line);
  if (speed == 0.0) haltParts(StopPartsSpeedZero);
  return speed;
}

// The part lines up to the first logical line that does not begin with a digit; the count read.
int32_t readPartLines() {
  // Every line read here is consumed, including the one that ends the list. Reaching the end of
  // the file also ends the list.
  int32_t partCount = 0;
  int32_t previousEnd = NoPreviousEnd;
  for (;;) {
    int32_t length = 0;
    const LineReading reading = readLogicalLine(Parts.text, Parts.line, length);
    if (reading == LineReading::Failed) haltParts(StopPartsLineUnreadable);
    if (reading == LineReading::TooLong) haltParts(StopPartsLineTooLong);
    if (reading == LineReading::Ended) return partCount;
    Parts.cursor = {Parts.line, length, 0};
    skipPartBlanks();
    // Blanks are skipped only to test for the digit. The cursor then goes back to 0, since
    // readPartFields skips them itself.
    if (!isDecimalDigit(current())) return partCount;
    Parts.cursor.position = 0;
    const PartLine part = readPartFields();
    // Each line is checked before it is stored, so drawReferencePitch only sees ranges that
    // passed. A faulty line is stored first and halts just after.
    checkPartLine(part, partCount, previousEnd);
    storePart(part, partCount);
    if (part.faulty) haltParts(StopPartsFaultyLine);
    // Carries the end to the next line's order check.
    previousEnd = part.end;
    ++partCount;
  }
}

}  // namespace

// Only these four types give notes a solfege lyric and label in placeSongNotePitch.
bool exerciseSingsSyllables() {
  return ExerciseType == PitchExercise || ExerciseType == NoteOkExercise || ExerciseType == IntervalFirstExercise ||
         ExerciseType == IntervalLastExercise;
}

void readExerciseParts(const std::string& fileName, int32_t& partCount, double& speedFactor) {
  openPartsFile(fileName);
  readExerciseType();
  speedFactor = readSpeedFactor();
  const int32_t count = readPartLines();
  // A file with no part line halts, naming its path.
  if (count == 0) haltPartsAt(StopPartsNoPart, Parts.text.path);
  closeLessonText(Parts.text);
  // partCount is written only after every line has passed, while speedFactor already holds the
  // speed.
  partCount = count;
  ExerciseParts[count - 1].continuation = LastPartOfLesson;
  // The closing record at index count starts right after the last part's last note and spans that
  // one note. The capacity check left room for it.
  ExercisePart& closing = ExerciseParts[count];
  closing.firstNote = ExerciseParts[count - 1].lastNote + 1;
  closing.lastNote = closing.firstNote;
  CurrentPartRange = {ExerciseParts[0].firstNote, ExerciseParts[0].lastNote};
  // Only part 0 is marked as the first part, and the current range and mode start from it.
  ExerciseParts[0].firstPart = 1;
  CurrentPartMode = ExerciseParts[0].partMode;
}
