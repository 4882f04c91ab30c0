// Loading a lesson folder, the song builders and the part rules.
#include "notation/lesson_loading.h"

#include <algorithm>
#include <iterator>

#include "notation/abc_reader.h"
#include "notation/abc_timing.h"
#include "notation/chord_labels.h"
#include "notation/exercise_parts.h"
#include "notation/notation_stops.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/utilities.h"

namespace {

// --- the replay sheet ---------------------------------------------------------------------------------
// At a speed factor of 1 the sheet scrolls 0.034 x 2100 / MsPerBeat pixels per ms.
inline constexpr double SheetSpeedBase = 2100.0;
// The sheet scrolls at SheetSpeedBase / MsPerBeat x SheetSpeedScale x SpeedFactor pixels per ms;
// at 120 beats a minute and a factor of 1 that is 2100 / 500 x 0.034 = 0.1428.
inline constexpr double SheetSpeedScale = 0.034;
inline constexpr double SheetWidthPixels = 1280.0;
inline constexpr double MsPerMinute = 60000.0;
// Pixels a beat marker moves per half beat for a quarter-note beat unit; scaled by BeatUnit / 4 in
// buildSongNotes.
inline constexpr double BeatMarkerStep = 30.0;

// Where the replay sheet's notes start behind the key signature, by key index.
inline constexpr int32_t StaffNoteStartByKey[KeyCount] = {
    150,  // C
    177,  // D
    218,  // Db
    204,  // E
    191,  // Eb
    164,  // F
    164,  // G
    231,  // Gb
    191,  // A
    204,  // Ab
    218,  // B
    177,  // Bb
    245,  // C#
    245,  // Cb
    231,  // F#
};
// One start per key index, so staffNoteStartXOf can index the table for any key below KeyCount.
static_assert(std::size(StaffNoteStartByKey) == KeyCount);
// Used for a key index outside 0..KeyCount - 1.
inline constexpr int32_t PlainStaffNoteStartX = 150;
// The time signature sits this far left of the notes, e.g. at 90 for C, whose notes start at 150.
inline constexpr int32_t TimeSignatureBeforeNotes = 60;

// --- part rules ---------------------------------------------------------------------------------------
inline constexpr int32_t LowTessituraShift = 24;     // half-steps a low voice's drawn range goes down
// Half-steps a medium voice's drawn range goes down.
inline constexpr int32_t MediumTessituraShift = 12;
// After three draws that all equal the previous note, the repeat is kept.
inline constexpr int32_t RepeatDrawTries = 3;        // draws that avoid repeating the note before

// The shuffle's copy of a part: each note with the number of count marks it carries.
struct ShuffledNote {
  SongNote note;
  // The gap between this note's first count mark and the next note's, taken before the shuffle
  // moves it.
  int32_t markCount;
};
// Shared by shufflePart and rebuildPartMarks: shufflePart fills markCounts by place before
// rebuildPartMarks reads them.
struct PartRuleScratch {
  ShuffledNote copy[ShuffleCapacity];
  int32_t remaining[ShuffleCapacity];   // the copies not yet placed, in their order
  int32_t markCounts[ShuffleCapacity];  // by place in the part
  // Set by loadLessonFolder before the parts are read, so a shuffle halt can name the file.
  std::string partsFile;                // for the log
};
PartRuleScratch Scratch;

// The guard of the part rules: a part with a tuplet, beam, slur or tie stays as it is.
bool partMayChange(int32_t first, int32_t last) {
  for (int32_t i = first; i <= last; ++i) {
    const SongNote& note = SongNotes[i];
    if (note.tupletPosition != 0 || note.beamMark != 0 || note.slurMark != 0 || note.tieMark != 0) return false;
    // Chords share the note's index; the chord is checked only while that index lies within the
    // chord track.
    if (i <= SongChordCount && SongChords[i].tupletPosition != 0) return false;
  }
  return true;
}

// The count-syllable cycle beat, 'e', '+', 'a', next beat.
void advanceSyllable(int32_t& kind, int32_t& beat) {
  // Any kind other than the first three, AhMark included, wraps to the next beat's number, e.g.
  // beat 2 of a 3-beat bar becomes beat 0.
  switch (kind) {
    case BeatNumberMark: kind = EeMark; break;
    case EeMark: kind = AndMark; break;
    case AndMark: kind = AhMark; break;
    default:
      kind = BeatNumberMark;
      beat = (beat + 1) % BeatsPerBar;
      break;
  }
}

// The marks of the shuffled notes s..e, from the kept first mark on, one grid step apart.
void rebuildPartMarks(int32_t s, int32_t e, const CountMark& kept) {
  // Each rebuilt mark lies one grid step of the beat unit after the one before, starting at the
  // kept mark's tick.
  const int32_t step = countGridOf(BeatUnit).step;
  int32_t kind = kept.kind;
  int32_t beat = kept.beatInBar;
  double tick = kept.startTick;
  bool firstMarkOfPart = true;
  for (int32_t place = s; place <= e; ++place) {
    SongNote& note = SongNotes[place];
    for (int32_t m = 0; m < Scratch.markCounts[place - s]; ++m) {
      const int32_t index = note.countMarkIndex + m;
      // Marks beyond the table's highest index are left alone and the rebuild stops.
      if (index > CountMarkHighestIndex) return;
      CountMark& mark = CountMarks[index];
      // The first mark keeps the kept mark's kind and beat; every later one advances one syllable.
      if (!firstMarkOfPart) advanceSyllable(kind, beat);
      firstMarkOfPart = false;
      mark.noteIndex = kept.noteIndex + (place - s);
      mark.barSpacingTotal = note.barSpacing;
      mark.inTuplet = 0;
      mark.kind = kind;
      mark.beatInBar = beat;
      mark.syllable = countSyllableOf(kind, beat);
      const bool firstOfNote = m == 0;
      mark.onsetHere = firstOfNote;
      // A bar line is marked only on a note's first mark and never on mark 0.
      mark.barLineHere = firstOfNote && note.barLineKind != 0 && index != 0;
      if (!mark.barLineHere) {
        mark.barSpacingStep = 0;
      } else if (place != s) {
        mark.barSpacingStep = BarLineSpacing[note.barLineKind];
      } else {
        // The part's first place carries the bar line its original first note had, so it keeps
        // that mark's spacing step.
        mark.barSpacingStep = kept.barSpacingStep;
      }
      mark.startTick = tick;
      // Timed after startTick is set, since the mark's time comes from its tick.
      timeCountMark(index);
      tick += step;
      // A note's syllable is that of its first mark.
      if (firstOfNote) note.countSyllable = mark.syllable;
    }
  }
}

// Shuffles the notes s..e; the part's first place keeps the start, bar line and first count mark that
// its first note had, and every note after it starts where the one before ends.
void shufflePart(int32_t part, int32_t s, int32_t e) {
  // An empty or inverted range leaves the part as it is.
  if (e < s) return;
  const int32_t noteCount = e - s + 1;
  if (noteCount > ShuffleCapacity) {
    haltWithStopText(0, StopPartsShuffleTooLong, Scratch.partsFile + " part " + std::to_string(part));
  }
  // Copied before the shuffle overwrites place s; its start, bar line and first mark go back to
  // that place afterwards.
  const SongNote keptNote = SongNotes[s];
  const int32_t c = keptNote.countMarkIndex;
  const CountMark kept = CountMarks[c];

  for (int32_t i = 0; i < noteCount; ++i) {
    Scratch.copy[i].note = SongNotes[s + i];
    // Reads the note after e, so the table needs a record past the part's last note.
    Scratch.copy[i].markCount = SongNotes[s + i + 1].countMarkIndex - SongNotes[s + i].countMarkIndex;
  }
  // The first note's bar line stays at the part's first place instead of travelling with the note.
  Scratch.copy[0].note.barLineKind = NoBarLine;
  for (int32_t i = 0; i < noteCount; ++i) Scratch.remaining[i] = i;
  int32_t remaining = noteCount;
  for (int32_t place = s; place <= e; ++place) {
    // Uniform pick among the notes not yet placed; the shift below removes it and keeps the rest
    // in order, e.g. {0,1,2,3} with j = 1 leaves {0,2,3}.
    const int32_t j = randomBelow(remaining);
    ShuffledNote& picked = Scratch.copy[Scratch.remaining[j]];
    SongNotes[place] = std::move(picked.note);
    Scratch.markCounts[place - s] = picked.markCount;
    std::copy(Scratch.remaining + j + 1, Scratch.remaining + remaining, Scratch.remaining + j);
    --remaining;
  }

  SongNote& first = SongNotes[s];
  first.barLineKind = keptNote.barLineKind;
  first.startTick = keptNote.startTick;
  first.startMs = songTicksToMs(first.startTick);
  first.countMarkIndex = c;
  first.countSyllable = keptNote.countSyllable;
  first.barSpacing = keptNote.barSpacing;
  int32_t spacing = keptNote.barSpacing;
  int32_t nextMark = c + Scratch.markCounts[0];
  // Starts are chained: with the first place at tick 96 and 16 ticks long, the next note starts at
  // 112.
  for (int32_t place = s + 1; place <= e; ++place) {
    SongNote& note = SongNotes[place];
    const SongNote& previous = SongNotes[place - 1];
    note.startTick = previous.startTick + previous.durationTicks;
    note.startMs = songTicksToMs(note.startTick);
    // Bar spacing accumulates from the kept total through each moved note's own bar line kind.
    spacing += BarLineSpacing[note.barLineKind];
    note.barSpacing = spacing;
    // Mark indices are handed out in the new order, so each note's marks stay contiguous from c
    // on.
    note.countMarkIndex = nextMark;
    nextMark += Scratch.markCounts[place - s];
  }
  rebuildPartMarks(s, e, kept);
}

// One drawn pitch of lo..hi; a white-key part moves a black key to the white key beside it.
int32_t drawPartPitch(int32_t kind, int32_t lowest, int32_t highest) {
  int32_t pitch = lowest + randomBelow(highest - lowest + 1);
  // A black key moves up one half-step, or down when it is already the range's top.
  if (kind == WhiteKeyPart && isBlackKeyNote(pitch)) pitch += pitch < highest ? 1 : -1;
  return pitch;
}

// Draws every note of the part anew from its range, lowered for a low or medium voice (not below A1).
void drawPartPitches(const ExercisePart& part, int32_t tessitura) {
  int32_t shift = 0;
  if (tessitura == LowTessitura) shift = LowTessituraShift;
  if (tessitura == MediumTessitura) shift = MediumTessituraShift;
  // Clamped at 0: with a low voice a top of 51 becomes 27, and a top of 20 becomes 0.
  const int32_t lowest = std::max(part.lowestPitch - shift, 0);
  const int32_t highest = std::max(part.highestPitch - shift, 0);
  for (int32_t i = part.firstNote; i <= part.lastNote; ++i) {
    int32_t pitch = drawPartPitch(part.partKind, lowest, highest);
    // The first note has no note before it, and a one-pitch range cannot avoid a repeat.
    if (i != 0 && highest > lowest) {
      for (int32_t tries = 0; tries < RepeatDrawTries && pitch == SongNotes[i - 1].noteIndex; ++tries) {
        pitch = drawPartPitch(part.partKind, lowest, highest);
      }
    }
    placeSongNotePitch(i, pitch, LabelSpelling::ByWrittenHead);
    // With as many chords as notes, each chord is renamed from its redrawn note.
    if (SongNoteCount == SongChordCount) nameChordFromNote(i);
  }
}

// The interval of a transposition code: +k, -k, or +k or -k at random; false for codes without one.
bool transpositionStep(int32_t code, int32_t& halfSteps) {
  if (code == SameNoteTransposition) {
    halfSteps = 0;
    return true;
  }
  // Code 0 and the 'R' codes from 38 on give no interval.
  if (code < SameNoteTransposition + 1 || code >= FirstUnusedTransposition) return false;
  // k = (code + 1) / 3 and the remainder picks the direction: code 5 gives k = 2, remainder -1, so
  // +2; code 6 gives -2; code 7 gives +2 or -2 at random.
  const int32_t k = (code + 1) / 3;
  switch (code - 3 * k) {
    case -1: halfSteps = k; break;
    case 0: halfSteps = -k; break;
    default: halfSteps = randomBelow(2) == 0 ? k : -k; break;
  }
  return true;
}

}  // namespace

int32_t staffNoteStartXOf(int32_t key) {
  return key >= 0 && key < KeyCount ? StaffNoteStartByKey[key] : PlainStaffNoteStartX;
}

const char* const LessonNames[LessonNameCount] = {"NoLessonSelected", "Introduction", "Lesson1", "Lesson2", "dummy"};
static_assert(std::size(LessonNames) == LessonNameCount);

const char* lessonNameOf(int32_t lesson) { return lesson >= 0 && lesson < LessonNameCount ? LessonNames[lesson] : ""; }

// Lessons after the first three use a folder numbered three below the lesson value; any other
// value gives an empty name, which loadLessonFolder treats as no lesson.
std::string lessonFolderName(int32_t lesson) {
  switch (lesson) {
    case IntroductionLesson: return "Introduction/";
    case SelectNotesLesson: return "Lesson1/";
    case PelmoraTestLesson: return "Lesson2/";
    case FurtherLesson: return "lesson" + std::to_string(lesson - 3) + "/";
    default: return "";
  }
}

void buildSongNotes() {
  SongNoteCount = AbcNoteCount;
  // At 120 beats a minute a beat lasts 500 ms and a half beat 250.
  MsPerBeat = static_cast<double>(MsPerMinute / static_cast<long double>(SongTempo));
  HalfBeatMs = MsPerBeat / 2;
  // With quarter-note beats at 120: 1 x 30 / 250 = 0.12 pixels per ms.
  BeatMarkerSpeed = (BeatUnit / 4.0) * (BeatMarkerStep / HalfBeatMs);
  SongKeyAsLoaded = SongKey;
  SongTempoAsLoaded = SongTempo;
  // Runs through index SongNoteCount, copying the closing record too.
  for (int32_t i = 0; i <= SongNoteCount; ++i) {
    const AbcNote& abc = AbcNotes[i];
    SongNote& note = SongNotes[i];
    note.waitMarkMs = NoWaitMark;
    note.intervalFlag = 0;
    note.onsetPeakPosition = 0;
    note.onsetPeak = 0;
    note.bodyPeak = 0;
    note.waitOffsetMs = 0;
    note.intervalDown = 0;
    note.startTick = abc.startTick;
    note.countMarkIndex = abc.countMarkIndex;
    note.countSyllable = abc.countSyllable;
    note.letter = abc.letter;
    note.durationTicks = abc.durationTicks;
    note.shownPosition = abc.shownPosition;
    note.soundingPosition = abc.soundingPosition;
    note.noteIndex = abc.noteIndex;
    note.bandUpperHz = abc.bandUpperHz;
    note.bandLowerHz = abc.bandLowerHz;
    note.ledgerLineCount = abc.ledgerLineCount;
    note.firstLedgerPosition = abc.firstLedgerPosition;
    note.lyric = abc.lyric;
    note.chordText = abc.chordText;
    note.chordCode = abc.chordCode;
    note.barLineKind = abc.barLineKind;
    note.barSpacing = abc.barSpacingTotal;
    note.accidental = abc.accidental;
    note.decoration = abc.decoration;
    note.slurMark = abc.slurMark;
    note.tieMark = abc.tieMark;
    note.slurDepthChange = abc.slurDepthChange;
    note.slurStart = abc.slurStart;
    note.slurEnd = abc.slurEnd;
    note.outerSlurStart = abc.outerSlurStart;
    note.outerSlurEnd = abc.outerSlurEnd;
    note.beamMark = abc.beamMark;
    note.beamFirst = abc.beamFirst;
    note.beamLast = abc.beamLast;
    note.beamPeak = abc.beamPeak;
    note.tupletSize = abc.tupletSize;
    note.tupletPosition = abc.tupletPosition;
    note.startMs = songTicksToMs(note.startTick);
    // The label is spelled with flats when the written head lies below the sounding position.
    formatNoteLabel(note.shownPosition < note.soundingPosition, note.noteIndex, i, note.label);
    note.durationMs = noteDurationMs(note.durationTicks, note.tupletPosition, note.tupletSize);
  }
  for (int32_t i = 0; i <= SongNoteCount; ++i) setPitchBand(i);
  // A second pass, so every band is set before any is widened toward the next note's.
  for (int32_t i = 0; i <= SongNoteCount; ++i) widenPitchBandToNext(i);
  StaffNoteStartX = staffNoteStartXOf(SongKey);
  TimeSignatureX = StaffNoteStartX - TimeSignatureBeforeNotes;
}

void buildSongChords() {
  int64_t tick = 0;
  int64_t tupletStart = 0;
  bool tupletEnded = false;
  for (int32_t i = 0; i <= SongChordCount; ++i) {
    const AbcNote& abc = AbcChords[i];
    SongNote& chord = SongChords[i];
    chord = SongNote{};
    chord.waitMarkMs = NoWaitMark;
    if (i > 0) {
      const SongNote& previous = SongChords[i - 1];
      chord.startMs = previous.startMs + previous.durationMs;
      const int64_t length = previous.durationTicks;
      if (abc.tupletPosition == NotInTuplet || abc.tupletPosition == FirstOfTuplet) {
        // After a tuplet the next chord starts two previous lengths past the tuplet's first chord;
        // otherwise one previous length later.
        tick = tupletEnded ? tupletStart + 2 * length : tick + length;
        tupletEnded = false;
        if (abc.tupletPosition == FirstOfTuplet) {
          RunningTupletSize = abc.tupletSize;
          tupletStart = tick;
        }
      } else {
        // A tuplet member advances 2 x length / size ticks, rounded half to even: triplet eighths
        // of 8 ticks step 5, 5, then the next chord starts at the tuplet's start + 16.
        tick += platform::roundHalfEven(2.0L * length / RunningTupletSize);
        if (abc.tupletPosition == LastOfTuplet) tupletEnded = true;
      }
      chord.startTick = static_cast<double>(tick);
    }
    chord.durationTicks = abc.durationTicks;
    chord.durationMs = noteDurationMs(abc.durationTicks, abc.tupletPosition, abc.tupletSize);
    chord.chordText = abc.chordText;
    chord.chordCode = abc.chordCode;
    chord.decoration = abc.decoration;
    chord.tupletPosition = abc.tupletPosition;
    chord.tupletSize = abc.tupletSize;
    chord.barSpacing = abc.barSpacingTotal;
  }
  closeChordTrack();

  // Every mark is marked unplayed; only the first CountMarkCount are timed, the rest of the table
  // is just reset.
  for (int32_t k = 0; k < CountMarkCount; ++k) {
    CountMarks[k].playedAtMs = NotPlayedYet;
    timeCountMark(k);
  }
  for (int32_t k = CountMarkCount; k < CountMarkCapacity; ++k) CountMarks[k].playedAtMs = NotPlayedYet;
}

// Rests keep their pitch; otherwise the note goes halfSteps from the note before, not below 0: 30
// with -5 gives 25 and intervalDown 1.
void setIntervalNote(int32_t note, int32_t halfSteps) {
  if (songNoteAt(note).letter == RestLetter) return;
  const int32_t pitch = std::max(songNoteAt(note - 1).noteIndex + halfSteps, 0);
  placeSongNotePitch(note, pitch, LabelSpelling::ByWrittenHead);
  SongNotes[note].intervalDown = halfSteps < 0 ? 1 : 0;
}

void nameChordFromNote(int32_t note) {
  const SongNote& source = songNoteAt(note);
  // The first chord type of the note's pitch class, each class holding BasicChordTypeCount codes.
  const int32_t code = FirstBasicChordCode + pitchClassFromC(source.noteIndex) * BasicChordTypeCount;
  SongNote& chord = SongChords[note];
  chord.chordText = source.shownPosition < source.soundingPosition ? chordNameWithFlats(code) : chordNameWithSharps(code);
  // The code is derived back from the name, so text and code agree.
  chord.chordCode = chordCodeFromSymbol(chord.chordText);
}

// Keep parts stay as read; the other four kinds shuffle and, for white-key and random-note parts,
// then draw new pitches. An unknown kind halts with its value.
void applyPartRule(int32_t part, int32_t tessitura) {
  const ExercisePart& rule = ExerciseParts[part];
  switch (rule.partKind) {
    case KeepPart:
      return;
    case ShufflePart:
    case WhiteKeyPart:
    case RandomNotePart:
    case ShuffleAlikePart:
      break;
    default:
      haltWithStop(rule.partKind, StopPartsFaultyLine);
  }
  if (!partMayChange(rule.firstNote, rule.lastNote)) return;
  shufflePart(part, rule.firstNote, rule.lastNote);
  if (rule.partKind == WhiteKeyPart || rule.partKind == RandomNotePart) drawPartPitches(rule, tessitura);
}

// Every second note of the part is placed at the interval from the note before it.
void applyPartTransposition(int32_t part) {
  const ExercisePart& rule = ExerciseParts[part];
  // Notes firstNote + 1, + 3, ... each move from the note before, e.g. a part of notes 10..14
  // changes notes 11 and 13.
  for (int32_t note = rule.firstNote + 1; note <= rule.lastNote; note += 2) {
    int32_t halfSteps = 0;
    if (transpositionStep(rule.transposition, halfSteps)) setIntervalNote(note, halfSteps);
  }
  // Chords are renamed only for parts with a transposition code and when the chord track matches
  // the melody note for note.
  if (rule.transposition == NoTransposition || SongNoteCount != SongChordCount) return;
  for (int32_t note = rule.firstNote; note <= rule.lastNote; ++note) nameChordFromNote(note);
}

// For a part of notes 4..7, the first-note exercise flags 5..7 and the last-note exercise flags
// 4..6.
void setIntervalFlags() {
  if (ExerciseType != IntervalFirstExercise && ExerciseType != IntervalLastExercise) return;
  for (int32_t part = 0; part < ExercisePartCount; ++part) {
    const ExercisePart& rule = ExerciseParts[part];
    const int32_t first = ExerciseType == IntervalFirstExercise ? rule.firstNote + 1 : rule.firstNote;
    const int32_t last = ExerciseType == IntervalFirstExercise ? rule.lastNote : rule.lastNote - 1;
    for (int32_t note = first; note <= last; ++note) songNoteAt(note).intervalFlag = 1;
  }
}

// Order matters: the melody is built before the parts are read and the chords before the part
// rules, which read and rename chords; transpositions follow all shuffles; the as-loaded copies
// come last.
bool loadLessonFolder(int32_t lesson, int32_t tessitura) {
  const std::string folder = lessonFolderName(lesson);
  if (folder.empty()) return false;
  const std::string base = DataFolder + folder;
  Scratch.partsFile = base + PartsFileName;

  SongNotesFile = base + NotesFileName;
  readAbcFile(base + NotesFileName, AbcNotes, SongTableHighestIndex, AbcNoteCount, CountMarks, CountMarkHighestIndex,
              CountMarkCount, SongKey, SongKeyMinor, BeatsPerBar, BeatUnit, SongTempo, PickupTicks, SongTitle,
              SongComposer, SongSource, tessitura);
  buildSongNotes();
  // The part rules spell their notes in the song's key.
  PreferFlats = isFlatKey(SongKey) || (SongKey == KeyC && SongKeyMinor == 1);
  readAbcChordFile(base + ChordsFileName, AbcChords, SongTableHighestIndex, SongChordCount, tessitura);
  buildSongChords();
  readExerciseParts(Scratch.partsFile, ExercisePartCount, SpeedFactor);

  // At 0.1428 pixels per ms the 1280-pixel sheet spans round(1280 / 0.1428) = 8964 ms.
  SheetScrollSpeed = static_cast<float>(SheetSpeedBase / MsPerBeat * SheetSpeedScale * SpeedFactor);
  SheetViewSpan = platform::roundHalfEven32(SheetWidthPixels / static_cast<long double>(SheetScrollSpeed));
  for (int32_t part = 0; part < ExercisePartCount; ++part) applyPartRule(part, tessitura);
  for (int32_t part = 0; part < ExercisePartCount; ++part) applyPartTransposition(part);
  setIntervalFlags();

  // Notes and chords are copied with their closing records; count marks only up to CountMarkCount.
  std::copy(SongNotes, SongNotes + SongNoteCount + 1, SongNotesAsLoaded);
  std::copy(SongChords, SongChords + SongChordCount + 1, SongChordsAsLoaded);
  std::copy(CountMarks, CountMarks + CountMarkCount, CountMarksAsLoaded);
  return true;
}
