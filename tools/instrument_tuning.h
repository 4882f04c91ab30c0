// Instrument keys in tune. A SoundFont's samples are recorded a few cents off their keys (FluidR3's
// flute plays about 8 cents sharp), and an ear-training program must not teach that. Each key of a
// program is rendered alone, its held pitch measured, and the key detuned by the opposite amount until
// it measures within TunedCents of its tempered pitch (55 x 2^(k/12) Hz for NoteIndex k).
#pragma once

#include <cstdint>

#include "tools/instrument_renderer.h"

// FluidSynth sounds pitches in whole cents, so a second pass may land a key closer than the first.
inline constexpr double TunedCents = 0.5;     // a key is tuned again while it measures further off
inline constexpr double AllowedCents = 2.0;   // a key that stays further off fails the generation

struct KeyStroke {
  int32_t program;
  int32_t key;       // MIDI key
  int32_t velocity;  // the velocity picks among a program's samples, so it is part of the key
};

struct TunedNote {
  Clip clip;
  double detuneCents;  // what it took
};

// The key held for holdSeconds and rendered for totalSeconds, in tune.
TunedNote renderTunedNote(InstrumentRenderer& renderer, const KeyStroke& stroke, double holdSeconds,
                          double totalSeconds);
// The detune that puts the key in tune; measured once per run of the generator and kept for the others.
double keyDetune(InstrumentRenderer& renderer, const KeyStroke& stroke);
