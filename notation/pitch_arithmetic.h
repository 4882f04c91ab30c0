// Pitch and staff arithmetic: NoteIndex (half-steps above A1) and StaffPosition (10 units per staff
// step, a black key 5 above the white key below it), key spellings, note names and a staff height
// for any frequency.
#pragma once

#include <cstdint>
#include <string>

// --- staff positions --------------------------------------------------------------------------
inline constexpr int32_t HalfStepsPerOctave = 12;
inline constexpr int32_t StaffUnitsPerStep = 10;
inline constexpr int32_t BlackKeyOffset = 5;
inline constexpr int32_t MiddleCPosition = 180;      // C4
inline constexpr int32_t LowestStaffPosition = 20;   // A1
inline constexpr int32_t KeyCount = 15;              // key indices 0 C/Am .. 14 F#/D#m
inline constexpr int32_t NoteNameCount = 76;         // NoteIndex 0..74 and an empty name at 75

// The key index of a key text's key, as SongKey numbers them.
enum KeyIndex : int32_t {
  KeyC = 0, KeyD = 1, KeyDb = 2, KeyE = 3, KeyEb = 4, KeyF = 5, KeyG = 6, KeyGb = 7,
  KeyA = 8, KeyAb = 9, KeyB = 10, KeyBb = 11, KeyCSharp = 12, KeyCb = 13, KeyFSharp = 14,
};
// Keys 2, 4, 5, 7, 9, 11 and 13 are written with flats; every other index counts as a sharp key.
bool isFlatKey(int32_t key);

// The pitch class of k counted from C (0 C .. 11 B), at any octave, below A1 too.
int32_t pitchClassFromC(int32_t k);
// True for the NoteIndex of a black key (A#, C#, D#, F#, G#), at any octave.
bool isBlackKeyNote(int32_t k);

// 5 x (k + 4 + the C's and F's in 3..k) for 0..110; 5 x (k + 3) below 0; 5 x k above 110.
int32_t keyToStaffPosition(int32_t k);
// The inverse for every k in 0..110; a position 5 above B or E reads as the C or F above it.
int32_t staffPositionToKey(int32_t p);
// A black key as the white key below with '^' (sharp key) or the one above with '_' (flat key).
int32_t spellStaffPosition(int32_t p, int32_t key, char& accidental);
// A black key always as the white key above with '_'.
int32_t spellStaffPositionFlat(int32_t p, int32_t key, char& accidental);
// 'A'..'G' of a position; a black key gives the white key below it.
char staffStepLetter(int32_t p);
// The name of k in the key's spelling ("Cb1", "B#1", "E#2", ...); an empty name at 75 and outside
// 0..75; a key outside 0..14 leaves name as it was.
void noteNameInKey(int32_t key, int32_t k, std::string& name);
// NoteIndex 0..11 of the key's tonic in the octave A1..G#2. Halts on a key outside 0..14.
int32_t tonicOfKey(bool minor, int32_t key);
// "C4" -> 27: a letter A..G, an optional '#' or 'b', an octave 1..7. Halts on anything else.
int32_t parseNoteName(const std::string& name);
// Writes shownPosition, accidental and the ledger lines of SongNotes[i] for the sounding position p.
void setNoteStaffPosition(int32_t i, int32_t p);

// Ledger lines of a written position: the rule the ABC reader and setNoteStaffPosition share.
struct LedgerLines {
  int32_t count;          // 0..2
  int32_t firstPosition;  // 20 below the lowest line; meaningless when count is 0
};
LedgerLines ledgerLinesOf(int32_t shownPosition);

// A frequency as a continuous height equal to StaffPosition - 20 at every equal-tempered pitch;
// 0 below 55 Hz and from 1318.5102 Hz (E6) up.
float frequencyToStaffHeight(double frequency);
