// Chord codes and their symbols, note labels in the six text modes, and the song preparation that a
// replay's tempo, transposition and pitch-sensitivity settings run on the loaded song.
#pragma once

#include <cstdint>
#include <string>

// ChordCode: 160 + root x 5 + type for the five basic types (the numbers of the chord recordings),
// 280 + root x 8 + type for the eight others; the root counts half-steps from C. 0 is no chord.
inline constexpr int32_t NoChord = 0;
inline constexpr int32_t FirstBasicChordCode = 160;
inline constexpr int32_t BasicChordTypeCount = 5;
inline constexpr int32_t LastBasicChordCode = 219;
inline constexpr int32_t FirstOtherChordCode = 280;
inline constexpr int32_t OtherChordTypeCount = 8;
inline constexpr int32_t LastOtherChordCode = 375;
inline constexpr int32_t BasicChordSpan = 60;  // twelve roots of five types

// The code of a symbol such as "C#m7", "Dbm7", "FMaj7" or "Bbaug"; 0 for anything else.
int32_t chordCodeFromSymbol(const std::string& symbol);
// The symbol of a code with a sharp or a flat root; "None" outside 160..219 and 280..375.
std::string chordNameWithSharps(int32_t code);
std::string chordNameWithFlats(int32_t code);

// The fixed-do syllable of k ("Do" for every C); a negative k whose remainder is negative leaves out as it was.
void solfegeSyllable(bool flats, int32_t k, std::string& out);
// The label of note i (pitch k) by NoteTextMode; a mode outside 0..5 leaves out as it was.
void formatNoteLabel(bool flats, int32_t k, int32_t i, std::string& out);
// Rewrites every melody label by NoteTextMode.
void relabelSongNotes();
// Moves the melody and the chord track by Transposition half-steps from their as-loaded state.
void transposeSong();
// Recomputes every ms time of the melody, the chord track and the count marks from ticks and MsPerBeat.
void convertSongTimes();
// How a note given a new pitch spells its lyric and label: with flats when its written head lies below
// the pitch, or as the song's PreferFlats says.
enum class LabelSpelling { ByWrittenHead, BySongKey };
// Gives SongNotes[i] the pitch noteIndex: sounding and written place, pitch band, and in the singing
// exercises its solfege lyric and its label.
void placeSongNotePitch(int32_t i, int32_t noteIndex, LabelSpelling spelling);
// The chord track's closing record at the melody's end, and the last chord sounding on to it.
void closeChordTrack();

// The pitch band of SongNotes[i]: PitchSensitivity cents either side of its pitch (NoteIndex 3..62 only).
void setPitchBand(int32_t i);
// Widens the band of a note where a slur or tie starts towards the next note's band.
void widenPitchBandToNext(int32_t i);

// The sounding length in ms of a note of durationTicks at tupletPosition; the first note of a tuplet
// sets RunningTupletSize to tupletSize. A tuplet of q notes lasts twice the written length of its last
// note, its notes 2/q of their written length each, the last note taking what rounding left.
int32_t noteDurationMs(int32_t durationTicks, int32_t tupletPosition, int32_t tupletSize);
