// One sound file of the data folder as the generator plans it: its name, what it holds and which one.
#pragma once

#include <cstdint>
#include <string>

enum class SoundKind : int32_t {
  FluteNote,        // value: NoteIndex
  MaleNote,         // value: NoteIndex
  SineNote,         // value: NoteIndex
  Chord,            // value: chord code - first chord code (root x 5 + type)
  Click,            // value: click 0..5 (beat, "e", "and", "a", "trip", "let")
  SpokenCount,      // value: the number spoken, 1..16
  SpokenSyllable,   // value: syllable 0..5 ("count", "e", "and", "a", "trip", "let")
  TeacherFeedback,  // value: feedback 0..5 ("Hmmm" .. "Fantastic")
  FallingSine,
  Silence,
  LoadingSong,      // value: arrangement 0..4 (trumpet, guitar, piano, organ, violin)
  Chime,
  Noise,
  IntroductionSong,  // the introduction's loading music
  IntroductionClip,  // value: the introduction's clip number
  Narration,         // value: the introduction's clip number, spoken from the topic script that cues it
};

struct SoundFilePlan {
  std::string fileName;  // below the sounds folder
  SoundKind kind;
  int32_t value;
};
