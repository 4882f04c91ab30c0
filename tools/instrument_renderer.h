// Real instruments for the generator: General MIDI programs of a SoundFont rendered by FluidSynth.
// A renderer loads the SoundFont once and belongs to one thread; every performance gets a fresh
// synthesiser on that SoundFont, so that a clip never depends on what was rendered before it (a reused
// synthesiser keeps reverb tails and block phases from one clip to the next).
#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tone_synthesis.h"

// General MIDI programs (numbered from 0) that the data folder sounds with.
enum GeneralMidiProgram : int32_t {
  AcousticGrandPiano = 0,
  TubularBells = 14,
  ChurchOrgan = 19,
  NylonGuitar = 24,
  Violin = 40,
  VoiceOohs = 53,
  Trumpet = 56,
  Flute = 73,
};

// The MIDI key of a NoteIndex: A1 (NoteIndex 0) is MIDI key 33.
inline constexpr int32_t MidiKeyOfNoteIndexZero = 33;

struct ChannelProgram {
  int32_t channel;
  int32_t program;
};

struct NoteEvent {
  double startSeconds;
  double lengthSeconds;  // from note-on to note-off
  int32_t channel;
  int32_t key;           // MIDI key
  int32_t velocity;      // 1..127
  double detuneCents = 0.0;  // sounds the key this much above its tempered pitch (one value per channel and key)
};

struct InstrumentRenderer {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* owner = nullptr;      // holds the loaded SoundFont
  fluid_sfont_t* soundFont = nullptr;
};

// The first General MIDI SoundFont found among the system's usual places ("" when there is none).
std::string findGeneralMidiSoundFont();
// Loads the SoundFont into the renderer; fails the generation when there is none.
void openInstrumentRenderer(InstrumentRenderer& renderer);
void closeInstrumentRenderer(InstrumentRenderer& renderer);

// Renders the events with the channels' programs for totalSeconds, mixed down to mono. A channel whose
// events detune their keys plays through a key tuning of its own.
Clip renderPerformance(InstrumentRenderer& renderer, const std::vector<ChannelProgram>& programs,
                       const std::vector<NoteEvent>& events, double totalSeconds);
