// Scoring a take block by block against the song: each block's pitch against the band of the note being
// sung, its loudness against the note's accent, the loudest moments around each note's onset, and, when the
// song moves on to the next note, the finished note's onset against the beat. With Wait til Hit the song
// waits for the singer: while a note has not been hit five blocks in a row, every missed block moves the
// rest of the song one block later.
#pragma once

#include <cstdint>

#include "notation/song_model.h"

inline constexpr int32_t LastScoredBlock = 6458;   // from the next block on a take has run out
inline constexpr int32_t StopBlockOverrun = 5003;  // a block past 6460
inline constexpr int32_t StopNotesRanOut = 5005;   // the note index past the closing rest
inline constexpr int32_t WaitStreak = 5;           // Wait til Hit holds a note until this many hits in a row
inline constexpr int32_t NoteOkHits = 5;           // a note is ok with more pitch hits than this
inline constexpr int32_t WaitGraceMs = 200;        // a note may be missed this long before the song waits
inline constexpr int32_t OnsetPointsMax = 10;
inline constexpr int32_t AccompanimentLeadBlocks = 5;  // a restarted accompaniment skips this far ahead
inline constexpr int32_t LoudPeak = 24000;         // an 'L' note's blocks from here up are right
inline constexpr int32_t SoftPeak = 16000;         // a 'T' note's blocks up to here are right

enum PitchClassValue : int32_t { NoPitchClass = 0, BelowBand = 1, InsideBand = 2, AboveBand = 3 };
enum LoudnessClassValue : int32_t { NoLoudnessClass = 0, TooSoft = 1, RightLoudness = 2, TooLoud = 3 };

// Pure: the onset points of a finished note (0..10; a rest 0 or 1) with its end offset already written.
int32_t onsetPointsOf(const SongNote& note, int32_t beatAccuracy);
// Pure: a frequency against a note's band.
int32_t pitchClassOf(double frequency, const SongNote& note);
// Pure: a block's peak against a note's accent.
int32_t loudnessClassOf(int32_t peak, char decoration);
// Whether the current note is past the closing rest's start: the song is over, no note changes, nothing scores.
bool songIsOver();

// The rules that score block i, shared by the live scoring and the re-scoring; each counts into ReplayScores.
// A rest's block is right (a pitch hit and a loudness point) while the singer is silent.
bool countRestBlock(int32_t block);
// The reference pitch taken in the block before against the band of the next note: its class, a hit counted
// when on the band; NoPitchClass when none was taken.
int32_t countReferencePitch(int32_t block);
// The block's pitch against the note's band, a hit counted when on it.
int32_t countPitch(int32_t block, const SongNote& note);
// The block's peak against the note's accent, a point counted when right.
int32_t countLoudness(int32_t block, const SongNote& note);
// Wait til Hit holds the note until it has been hit five blocks in a row.
bool holdsNote();
// A block missed while the note is held: the streak starts again, and once the note is 200 ms past its mark
// the song waits one block at song time t. Whether it waited.
bool missWhileHeld(const SongNote& note, int32_t t);

// The first step of every played block: the next block, its time, and the note change (onset points, Note
// ok) when the next note is due by songTime. False once the take has run past its last block.
bool scoreOnsetAndAdvance(int32_t partIndex);
// The note change at song time t, shared with the re-scoring; offline, a note that is not ok always clears
// its part's flag.
void advanceNoteAt(int32_t t, int32_t partIndex, bool offline);
// Classifies the current block's pitch and loudness (BlockPitchClass, BlockLoudnessClass).
void scoreBlock();
// The song sheet draws block i with the bar-line spacing of the note being scored at it.
void placeBlockOnSheet(int32_t block);
// The loudest moments of the current note's body and of the next note's onset window.
void trackNoteLoudness(int32_t blockStartSample, int32_t peak, int32_t peakOffset);
// Wait til Hit: the song waits one block at song time t (the note being sung stamped 200 ms back).
void waitOneBlock(int32_t t);
// A part's end reached by block i: the accompaniment's bookkeeping, then the next part.
void finishPartAt(int32_t block);
// Part p becomes the current one: its ranges and reference pitches.
void enterReplayPart(int32_t part);
// The take's scoring back at the song's start, as a take or a re-scoring starts it: the song position and its
// sounded-at times, the take's start with the block counter at firstBlock (resetTakeStart), the streaks and
// waits, the four counters, the first part, the analysis position and the samples consumed.
void rewindTakeScoring(int32_t firstBlock);
// What the start of a replay's take resets: rewindTakeScoring before the first block, and the capture clock.
void resetTakeScoring();
