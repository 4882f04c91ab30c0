// Every sound file of the data folder: which file, what it sounds like, and its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/instrument_renderer.h"
#include "tools/tone_synthesis.h"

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

// Where a clip comes from decides the thread it may be made on.
enum class SoundSource : int32_t {
  Instruments,  // FluidSynth: one synthesiser, one thread
  Speech,       // flite: its noise from the process's rand(), one text at a time in a process
  Arithmetic,   // pure sample arithmetic: any thread
};

struct SoundFilePlan {
  std::string fileName;  // below the sounds folder
  SoundKind kind;
  int32_t value;
};

// The sound bank's files by SoundNumber, then the loading songs and the test's two clips.
std::vector<SoundFilePlan> planSoundFiles();
SoundSource sourceOfSound(SoundKind kind);

// The clip of one file. Instrument clips render on the calling thread's renderer (nullptr for the
// others); speech clips need openSpeech.
Clip makeSoundClip(const SoundFilePlan& plan, InstrumentRenderer* renderer);
// The samples a second of a kind's clips: the program's rate, or the speech synthesiser's for the narration,
// which needs no more and so decodes nearly three times as fast when the introduction loads.
int32_t clipRateOf(SoundKind kind);
// The file's bytes: Ogg Vorbis for ".ogg", 16-bit mono RIFF/WAVE for ".wav".
std::vector<uint8_t> encodeSoundFile(const std::string& fileName, const Clip& clip, int32_t sampleRate);
