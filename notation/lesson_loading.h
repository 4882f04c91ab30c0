// Loading a lesson: its folder's three files into the song model and the exercise parts, the part
// rules (shuffles, drawn pitches, intervals), and the builders that turn the read tables into the song.
// The lesson loading screen runs loadLessonFolder in one frame and then moves on.
#pragma once

#include <cstdint>
#include <string>

// CurrentLesson values that name lesson files.
enum LessonNumber : int32_t {
  IntroductionLesson = 1,
  SelectNotesLesson = 2,
  PelmoraTestLesson = 3,
  FurtherLesson = 4,
};
inline constexpr char NotesFileName[] = "ABC-Notes.txt";
inline constexpr char ChordsFileName[] = "ABC-Chords.txt";
inline constexpr char PartsFileName[] = "ExerciseParts.txt";
inline constexpr int32_t ShuffleCapacity = 1001;  // notes of the longest part a rule may shuffle

// The lessons' names by CurrentLesson 0..4, as the lesson dialogs and the replay options show them.
inline constexpr int32_t LessonNameCount = 5;
extern const char* const LessonNames[LessonNameCount];
// The name of a lesson number, "" outside 0..4.
const char* lessonNameOf(int32_t lesson);

// The lesson's folder below the data folder ("Introduction/", "Lesson1/", "Lesson2/", "lesson1/"), ""
// for a number that names no lesson.
std::string lessonFolderName(int32_t lesson);

// Reads the lesson's folder and applies its part rules; the notes are lowered by the tessitura.
// PitchSensitivity must be set before. false, with nothing read, for a lesson number that names no
// files. Halts on a missing or faulty file.
bool loadLessonFolder(int32_t lesson, int32_t tessitura);
// Where the replay sheet's notes start behind the key signature of key 0..14 (13.5 pixels per accidental).
int32_t staffNoteStartXOf(int32_t key);

// AbcNotes and the song's header values into SongNotes.
void buildSongNotes();
// AbcChords into SongChords, and the ms times of the count marks.
void buildSongChords();
// Places SongNotes[note] halfSteps above the note before it (a rest stays as it is).
void setIntervalNote(int32_t note, int32_t halfSteps);
// Writes a major chord on the pitch class of SongNotes[note] into SongChords[note].
void nameChordFromNote(int32_t note);
// The rule of one part (shuffle, drawn pitches), its transposition, and the lesson's interval flags.
void applyPartRule(int32_t part, int32_t tessitura);
void applyPartTransposition(int32_t part);
void setIntervalFlags();
