// The singing replay's shared state: where the take and the song stand, the engine's cursors and sounding
// numbers, the scoring counters, the sheet's view and page turn, and the beat marker's trail. The replay
// engine writes it; the song sheet, the score overview and the screens that reset a take read it.
#pragma once

#include <cstdint>

#include "singing/sung_take.h"

// --- units -----------------------------------------------------------------------------------------------
// A level from here up is loud: a sung onset, a block that breaks a rest's silence.
inline constexpr int32_t LoudLevel = 8000;
// An event list that has run out sets its deadline here, past any take.
inline constexpr int32_t NoEventDeadline = 1000000000;

// SoundSources entries of the replay engine.
inline constexpr int32_t NarrationSourceEntry = 1;
inline constexpr int32_t MelodySourceEntry = 2;
inline constexpr int32_t ChordSourceEntry = 3;
inline constexpr int32_t AccompanimentSourceEntry = 4;
inline constexpr int32_t ClickSourceEntry = 6;

// --- records ---------------------------------------------------------------------------------------------
// The song span on the scrolling sheet: its left origin on the capture clock, and that plus the bar-line
// spacing of FirstVisibleNote, the origin of the sheet's spaced time axis.
struct SheetViewRecord {
  int32_t start;
  int32_t spacedStart;
};

// A page turn of the sheet: a band rises for `duration` ms, then the view slides left by `width` ms of song
// time in the same time.
struct SheetShiftRecord {
  int32_t width;      // ms of song time that span 700 pixels
  int32_t duration;   // ms of each phase
  int32_t startTime;  // capture-clock ms at which the shift began
  uint8_t active;
  uint8_t rising;
  int32_t offset;     // ms, 0..width
};

// The beat marker's path: points on the spaced time axis with their heights above the trail's base line;
// a break flag marks a point whose segment crosses a bar line.
inline constexpr int32_t BeatMarkerTrailCapacity = 502;
struct BeatMarkerTrailRecord {
  int32_t count;
  double x[BeatMarkerTrailCapacity];
  double height[BeatMarkerTrailCapacity];
  uint8_t breakFlag[BeatMarkerTrailCapacity];
};

// What the sheet is drawn with: the song time, and the melody and chord cursors that split the song into
// past, current and upcoming.
struct SheetFrameView {
  int32_t songTime;
  int32_t nextMelodyNote;
  int32_t nextChord;
};

// --- the song position: reset by resetSongPosition wherever the song starts again ---------------------------
extern int32_t SongTime;           // ms of the block being scored
extern SheetViewRecord SheetView;
extern int32_t SongTimeOffset;     // ms by which Wait til Hit has moved the rest of the song later
extern int32_t NextCountMark;      // the next CountMarks entry to sound; the count-off's step while it counts in
extern int32_t NextMelodyNote;     // every note below it has been started
extern int32_t NextChord;
extern int32_t AccompanimentOffset;  // samples at which the accompaniment restarts

// --- the start of a take: reset by resetTakeStart wherever a take, a run or a screen that plays the song starts --
extern SheetShiftRecord SheetShift;  // its flags and offset; resetSheetShift also sets its width and duration
extern int32_t FirstVisibleNote;   // the first SongNote not yet scrolled off the sheet's left
extern int32_t MelodySounding;     // SoundNumber last started on each engine source, 0 when stopped
extern int32_t ChordSounding;      // a ChordCode 160..219
extern int32_t CurrentNoteIndex;   // the note being sung and scored
extern int32_t BlockCounter;       // the block being scored; -1 before the first
extern int32_t BlockStartSample;   // SamplesConsumed at the start of the block

// --- the count-off and the beat marker ------------------------------------------------------------------------
extern int32_t ClickSounding;      // 0 whenever the click source is stopped (the count-off's end, a release)
extern int32_t CountOffBeat;       // 1..BeatsPerBar while the count-off counts a bar; 0 from the waits before it
extern BeatMarkerTrailRecord BeatMarkerTrail;  // rebuilt by moveBeatMarker every frame it moves

// --- the scoring of a take: reset when a replay or a re-scoring starts ------------------------------------
extern ReplayScoreCounters ReplayScores;
extern int32_t HitStreak;          // blocks in a row inside the current note's band
extern int32_t WaitedBlocks;       // blocks Wait til Hit has held the song back
extern int32_t NoteStartPitchHits; // ReplayScores.pitchHit when the current note began
extern int32_t NoteStartPart;      // the part index at the last note change
extern uint8_t AccompanimentPaused;
extern int32_t AccompanimentRewindBlocks;
extern int32_t ReplayPartIndex;    // the ExercisePart being sung
extern int32_t PartEndBlock;       // the block after the end of the last finished part
extern int32_t ReplayAnalysisPosition;  // sample where the next block's window starts
extern int32_t RescoreBlock;       // the block a re-scoring has reached

// --- the resets of the song position, a take's start and the song's sounded-at times --------------------------
// The song position back at the song's start: SongTime, both SheetView fields, SongTimeOffset, the next count
// mark, melody note and chord, and the accompaniment's offset. Everything that plays or scores the song from its
// start calls it: the replay's set-up, its wait, a take's scoring and a re-scoring, a run of the Pelmora Test,
// the introduction, the exercise pause.
void resetSongPosition();
// Every sounded-at time of the song back to "not yet", as a lesson load leaves it: the melody, the chord track
// and the count marks, each through the record at its count (the closing rest, the chord track's closing
// record, and the first count mark past the song), which the players and a re-scoring may have reached.
void unsoundSong();
// The count marks alone, through the record at their count, after the count-off has sounded on them.
void unsoundCountMarks();
// A take from its first note, with the block counter at firstBlock (-1 before the take's first block; 0 where
// the Pelmora Test, the introduction and the replay's wait count from their first frame; the last block to
// score where a re-scoring scores up to it): the engine's melody and chord silent, no page turn under way,
// the sheet from the song's first note and the block's first sample at 0. Everything that starts a take or
// a screen that plays the song calls it: the replay's set-up and its wait, a take's scoring, the exercise
// pause, a run of the Pelmora Test, the introduction's loading.
void resetTakeStart(int32_t firstBlock);
