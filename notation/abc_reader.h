// The ABC notation reader: a lesson's melody ("ABC-Notes.txt") and chord track ("ABC-Chords.txt"),
// written in a subset of ABC notation, into tables of AbcNote records and the song's header values.
#pragma once

#include <cstdint>
#include <string>

#include "notation/song_model.h"

// Bar lines as written before a note, and the spacing each adds on the replay's sheet.
enum BarLineKindValue : int32_t {
  NoBarLine = 0,         // also ':' standing alone
  SingleBar = 1,         // |
  DoubleBar = 2,         // ||
  RepeatStartBar = 3,    // |:
  RepeatStartTwice = 4,  // |::
  DoubleRepeatStart = 5, // ||:
  FinalBar = 6,          // |] or ]|
  FinalRepeatStart = 7,  // |]:
  DoubleRepeat = 8,      // ::
  RepeatEndBar = 9,      // :|
  OpenBar = 10,          // [|
};
inline constexpr int32_t BarLineKindCount = 11;
extern const int32_t BarLineSpacing[BarLineKindCount];

// Key signatures set one value per letter A..G: +1 sharp, -1 flat, 0 none.
inline constexpr int32_t StaffLetterCount = 7;
using KeyAccidentalTable = int32_t[StaffLetterCount];

// The lesson's tessitura lowers every written note: low by two octaves, medium by one.
enum TessituraValue : int32_t { NoTessitura = 0, LowTessitura = 1, MediumTessitura = 2, HighTessitura = 3 };

// Set only while readAbcChordFile reads a chord track.
extern uint8_t ChordFileMode;

// Reads an ABC file into table (records 0..highestIndex, the record at count being the closing rest)
// and, outside chord-file mode, its count syllables into marks (0..highestMarkIndex). Header fields
// replace the values handed in; a file that leaves the metre or the tempo at 0 gets 4/4 and a quarter
// at 120. Every note is lowered by tessitura. Halts on a file that cannot be read or holds a fault,
// naming the file and line. Returns true.
bool readAbcFile(const std::string& fileName, AbcNote* table, int32_t highestIndex, int32_t& count,
                 CountMark* marks, int32_t highestMarkIndex, int32_t& markCount, int32_t& songKey,
                 int32_t& songKeyMinor, int32_t& beatsPerBar, int32_t& beatUnit, int32_t& songTempo,
                 int32_t& pickupTicks, std::string& title, std::string& composer, std::string& source,
                 int32_t tessitura);
// Reads a chord track the same way, in chord-file mode: its header fields shape only its own records.
bool readAbcChordFile(const std::string& fileName, AbcNote* table, int32_t highestIndex, int32_t& count,
                      int32_t tessitura);

// A K: field's key text (only '1'..'y' and '#' kept) to its key index, minor flag and signature. A text
// outside the table gives key 0 and leaves the signature as it was.
void parseAbcKey(const std::string& keyText, int32_t& songKey, int32_t& songKeyMinor,
                 KeyAccidentalTable& keyAccidentals);

// Clears ChordFileMode; run once at start-up.
void initAbcReaderUnit();
