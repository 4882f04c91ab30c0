// Every sound file of the data folder: which file, what it sounds like, and its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/instrument_renderer.h"
#include "tools/sound_plan.h"
#include "tools/tone_synthesis.h"

// Where a clip comes from decides the thread it may be made on.
enum class SoundSource : int32_t {
  Instruments,  // FluidSynth: one synthesiser, one thread
  Speech,       // flite: its noise from the process's rand(), one text at a time in a process
  Arithmetic,   // pure sample arithmetic: any thread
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
