// The replay engine's sounds: the count-off, the song's spoken or clicked counts, the melody in its instrument
// and the chord recordings. Each of the four players is called with the capture-clock time and its cursor: it
// starts the event that is due, moves the cursor on and sets its EventDeadlines entry, the time at which the
// frame timer wakes early to call it again, so that sounds start on their own times between blocks.
#pragma once

#include <cstdint>

// EventDeadlines entries.
enum ReplayDeadline : int32_t { ClickDeadline = 0, MelodyDeadline = 1, ChordDeadline = 2 };

// Sounds of the counts (SoundNumber).
inline constexpr int32_t BeatClickSound = 220;
inline constexpr int32_t FirstSpokenBeatSound = 226;  // "1" .. "16" at 226..241
inline constexpr int32_t SpokenBeatCount = 16;
inline constexpr int32_t SpokenCountBeyondSound = 242;

// The accents of a note or chord (its decoration).
inline constexpr char PlainAccent = ' ';
inline constexpr char LoudAccent = 'L';
inline constexpr char SoftAccent = 'T';

// Plays sound n (not 0) on the click source at gain 1 and keeps it in ClickSounding.
void playCountSound(int32_t n);
// A note in an instrument (ReplayVoiceValue): its SoundNumber goes into MelodySounding and plays on the melody
// source by the accent (' ' half gain, 'L' full, 'T' a quarter, any other nothing). A note outside the
// instrument's range, or voice 0, starts nothing.
void playMelodyNoteInVoice(int32_t voice, int32_t noteIndex, char accent);
// A chord recording by its ChordCode and accent. Only the codes of recordings, 160..219, sound; any other code
// starts nothing and leaves ChordSounding 0.
void playChordCode(int32_t code, char accent);
// The SoundNumber of a note in an instrument, 0 for none.
int32_t melodySoundOf(int32_t voice, int32_t noteIndex);

// Pauses the take and the accompaniment, stops the engine's sounding sources, stops capture.
void releaseReplayAudio();

// The four players; t is the capture-clock time in ms.
void playCountOffClick(int32_t t, int32_t& step);
void playCountMarks(int32_t t, int32_t& mark);
void playMelodyNote(int32_t t, int32_t& note);
void playChord(int32_t t, int32_t& chord);

// Pure: the capture-clock time of count-off step n, a quarter of the beat unit's note per step; a song with no
// beat unit has no steps (NoEventDeadline).
int32_t countOffStepTime(int32_t step);
// Pure: the count-off's beat after beat (1..beatsPerBar); without beats per bar the count runs on unwrapped.
int32_t nextCountOffBeat(int32_t beat, int32_t beatsPerBar);
// Pure: what a count mark of this kind sounds in a click mode, 0 for nothing, with its gain.
struct CountMarkSound {
  int32_t soundNumber;
  int32_t gain;  // ReplayGain
};
CountMarkSound countMarkSoundOf(int32_t kind, int32_t clickMode, int32_t beatInBar, bool startsNote, bool startsRest);
