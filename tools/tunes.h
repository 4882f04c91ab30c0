// The music the generator plays: chord voicings, the loading song "My Bonnie" and the feedback chime.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/instrument_renderer.h"

// The five basic chord types of the chord recordings, in the order of their sound numbers:
// major, "m", "7", "X" (suspended fourth) and "m7".
inline constexpr int32_t ChordTypeCount = 5;
inline constexpr int32_t ChordRootCount = 12;

// Half-steps above the root of the chord type's tones.
std::vector<int32_t> chordIntervals(int32_t chordType);
// One chord on the piano: the root low in the bass, the chord's tones above it.
std::vector<NoteEvent> chordEvents(int32_t root, int32_t chordType, double holdSeconds);

// The loading song: melody instrument, accompaniment instrument.
struct SongArrangement {
  int32_t melodyProgram;
  int32_t accompanimentProgram;
};
// "My Bonnie Lies Over the Ocean" (traditional), verse played twice as a waltz.
std::vector<NoteEvent> loadingSongEvents();
double loadingSongSeconds();

// Two bell strokes, high then low: the test's answer chime.
std::vector<NoteEvent> chimeEvents();
inline constexpr double ChimeSeconds = 2.2;

// Channels of the performances.
inline constexpr int32_t MelodyChannel = 0;
inline constexpr int32_t AccompanimentChannel = 1;
