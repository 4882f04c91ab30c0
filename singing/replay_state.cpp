// The replay's shared state and the resets of the song position and of a take's start.
#include "singing/replay_state.h"

#include <algorithm>

#include "notation/song_model.h"

SheetViewRecord SheetView = {};
SheetShiftRecord SheetShift = {};
int32_t FirstVisibleNote = 0;
BeatMarkerTrailRecord BeatMarkerTrail = {};
int32_t NextCountMark = 0;
int32_t NextMelodyNote = 0;
int32_t NextChord = 0;
int32_t MelodySounding = 0;
int32_t ChordSounding = 0;
int32_t ClickSounding = 0;
int32_t CountOffBeat = 0;
int32_t AccompanimentOffset = 0;
int32_t SongTime = 0;
int32_t SongTimeOffset = 0;
int32_t CurrentNoteIndex = 0;
// -1 marks the time before the first block.
int32_t BlockCounter = -1;
int32_t BlockStartSample = 0;

ReplayScoreCounters ReplayScores = {};
int32_t HitStreak = 0;
int32_t WaitedBlocks = 0;
int32_t NoteStartPitchHits = 0;
int32_t NoteStartPart = 0;
uint8_t AccompanimentPaused = 0;
int32_t AccompanimentRewindBlocks = 0;
int32_t ReplayPartIndex = 0;
int32_t PartEndBlock = 0;
int32_t ReplayAnalysisPosition = 0;
int32_t RescoreBlock = 0;

// The sounded-at marks on notes, chords and count marks are left as they are; unsoundSong clears
// those.
void resetSongPosition() {
  SongTime = 0;
  SheetView = {0, 0};
  SongTimeOffset = 0;
  NextCountMark = 0;
  NextMelodyNote = 0;
  NextChord = 0;
  AccompanimentOffset = 0;
}

// ClickSounding and the page turn's width, duration and start time are left untouched.
void resetTakeStart(int32_t firstBlock) {
  SheetShift.active = 0;
  SheetShift.rising = 0;
  SheetShift.offset = 0;
  FirstVisibleNote = 0;
  MelodySounding = 0;
  ChordSounding = 0;
  CurrentNoteIndex = 0;
  BlockCounter = firstBlock;
  BlockStartSample = 0;
}

void unsoundCountMarks() {
  // The loop's bound is inclusive, so it reaches the record at the count, capped at the table's
  // highest index.
  const int32_t last = std::min(CountMarkCount, CountMarkHighestIndex);
  for (int32_t k = 0; k <= last; ++k) CountMarks[k].playedAtMs = NotPlayedYet;
}

void unsoundSong() {
  // The melody and the chords have their own counts, each capped at the shared table's highest
  // index.
  const int32_t lastNote = std::min(SongNoteCount, SongTableHighestIndex);
  for (int32_t i = 0; i <= lastNote; ++i) SongNotes[i].waitMarkMs = NoWaitMark;
  const int32_t lastChord = std::min(SongChordCount, SongTableHighestIndex);
  for (int32_t c = 0; c <= lastChord; ++c) SongChords[c].waitMarkMs = NoWaitMark;
  unsoundCountMarks();
}
