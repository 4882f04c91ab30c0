// Stop numbers of the notation unit: each names the check that ends the program.
#pragma once

#include <cstdint>

// --- ABC reader ("ABC-Notes.txt", "ABC-Chords.txt"); the log line names the file and its line ---
inline constexpr int32_t StopAbcNameUnusable = 3502;      // the file name cannot be used
inline constexpr int32_t StopAbcOpenFailed = 3503;
inline constexpr int32_t StopAbcNoNote = 3504;            // the file holds no note or rest
inline constexpr int32_t StopAbcTooManyNotes = 3505;      // no place left for the closing rest
inline constexpr int32_t StopAbcTooManyCountMarks = 3506;
inline constexpr int32_t StopAbcLineTooLong = 3507;       // a logical line over 1000 characters
inline constexpr int32_t StopAbcLyricTooLong = 3508;      // a syllable over 255 characters
inline constexpr int32_t StopAbcChordTooLong = 3509;      // a chord symbol over 255 characters
inline constexpr int32_t StopAbcLyricBackslash = 3510;    // a '\' in a w: line not followed by '-'
inline constexpr int32_t StopAbcUnitLengthZero = 3511;    // L: with a denominator of 0
inline constexpr int32_t StopAbcMetreZero = 3512;         // M: with a numerator or denominator of 0
inline constexpr int32_t StopAbcTempoZero = 3513;         // Q: with a denominator of 0
inline constexpr int32_t StopAbcNumberTooLarge = 3514;    // a number or a length beyond 32 bits
inline constexpr int32_t StopAbcBeatTooShort = 3515;      // M: beat unit above 16 leaves no count grid
inline constexpr int32_t StopAbcLyricsBeyondTable = 3516; // more syllables than the table has records
inline constexpr int32_t StopAbcLengthDivisorZero = 3517; // a note length divided by 0

// --- exercise parts ("ExerciseParts.txt"); the log line names the file and its line --------------
inline constexpr int32_t StopPartsNameUnusable = 7251;
inline constexpr int32_t StopPartsOpenFailed = 7252;
inline constexpr int32_t StopPartsTypeUnreadable = 7253;
inline constexpr int32_t StopPartsUnknownType = 7254;
inline constexpr int32_t StopPartsSpeedUnreadable = 7255;
inline constexpr int32_t StopPartsSpeedZero = 7256;       // line 2 gives no speed
inline constexpr int32_t StopPartsLineUnreadable = 7257;
inline constexpr int32_t StopPartsStartOutOfOrder = 7258;
inline constexpr int32_t StopPartsStartBeyondSong = 7259;
inline constexpr int32_t StopPartsTooManyParts = 7260;
inline constexpr int32_t StopPartsEndBeyondSong = 7261;
inline constexpr int32_t StopPartsRangeReversed = 7262;   // hi below lo
inline constexpr int32_t StopPartsHighestTooHigh = 7263;
inline constexpr int32_t StopPartsReferenceOutOfRange = 7264;
inline constexpr int32_t StopPartsUpStepOutOfRange = 7265;
inline constexpr int32_t StopPartsDownStepOutOfRange = 7266;
inline constexpr int32_t StopPartsRandomStepOutOfRange = 7267;
inline constexpr int32_t StopPartsRandomFixedStepOutOfRange = 7268;
inline constexpr int32_t StopPartsFaultyLine = 7269;
inline constexpr int32_t StopPartsNoPart = 7270;          // no part line at all
inline constexpr int32_t StopPartsNoRoomForClosing = 7271;  // a 1024th part leaves no room behind it
inline constexpr int32_t StopPartsLineTooLong = 7272;     // a logical line over 1000 characters
inline constexpr int32_t StopPartsNumberTooLarge = 7273;  // a number beyond 32 bits
inline constexpr int32_t StopPartsNoWhiteKey = 7274;      // kind 'c' with no white key in lo..hi
inline constexpr int32_t StopPartsShuffleTooLong = 7275;  // a part to shuffle holds more than 1001 notes

// --- pitch arithmetic and the song model ---------------------------------------------------------
inline constexpr int32_t StopNoteNameLetter = 18019;
inline constexpr int32_t StopNoteNameOctave = 18020;
inline constexpr int32_t StopNoteNameIndex = 18021;
inline constexpr int32_t StopSongNoteIndex = 18022;       // a melody index outside the table
inline constexpr int32_t StopKeyIndex = 18023;            // a key index outside 0..14
