// The offline re-scoring: the loop over the take's blocks and the offline block score.
#include "singing/rescoring.h"

#include <algorithm>

#include "notation/exercise_parts.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/globals.h"
#include "singing/analysis_window.h"
#include "singing/block_analysis.h"
#include "singing/recording.h"
#include "singing/replay_options.h"
#include "singing/replay_scoring.h"
#include "singing/replay_screen_state.h"
#include "singing/replay_state.h"
#include "singing/sheet_shift.h"

namespace {
constexpr int32_t LastWindowStart = RecordingCapacity - WindowSourceSamples;

// A re-scoring starts the take's scoring afresh, with the page turn of the sheet's current speed; the block
// counter stays at the block it scores up to (the take's last, or the one a seek chose).
void startRescoring() {
  rewindTakeScoring(BlockCounter);
  resetSheetShift();
}

// At most one record of a list moves on per block; a chord takes the block's own time.
void moveMelodyOn(int32_t t) {
  if (NextMelodyNote > SongNoteCount) return;
  SongNote& note = SongNotes[NextMelodyNote];
  if (note.waitMarkMs != NoWaitMark || note.startMs + SongTimeOffset > t) return;
  note.waitMarkMs = note.startMs + SongTimeOffset;
  NextMelodyNote += 1;
}
void moveChordsOn(int32_t t) {
  if (NextChord >= SongChordCount) return;
  SongNote& chord = SongChords[NextChord];
  if (chord.waitMarkMs != NoWaitMark || chord.startMs + SongTimeOffset > t) return;
  chord.waitMarkMs = t;
  NextChord += 1;
}
void moveCountMarksOn(int32_t t) {
  if (NextCountMark >= CountMarkCount) return;
  CountMark& mark = CountMarks[NextCountMark];
  if (mark.playedAtMs != NotPlayedYet || mark.startMs + SongTimeOffset > t) return;
  mark.playedAtMs = mark.startMs + SongTimeOffset;
  NextCountMark += 1;
}

void rescoreOneBlock(int32_t block, bool seek) {
  RescoreBlock = block;
  const int32_t t = rescoreBlockTime(block);
  moveMelodyOn(t);
  if (seek) {
    moveChordsOn(t);
    moveCountMarksOn(t);
  }
  if (BlockMarks[block] != 0) HitStreak = 6;
  advanceNoteAt(t, ReplayPartIndex, true);
  startSheetShiftAt(t);
  if (seek) measureAnalysisWindow(ReplayAnalysisPosition);
  BlockStaffHeight[block] = frequencyToStaffHeight(BlockFrequency[block]);
  placeBlockOnSheet(block);
  SamplesConsumed += BlockSamples;
  ReplayAnalysisPosition = nextReplayAnalysisPosition(ReplayAnalysisPosition);
  scoreBlockOffline(t);
  finishPartAt(block);
  stepSheetShiftAt(t);
}
}  // namespace

int32_t rescoreBlockTime(int32_t block) { return platform::roundHalfEven32(static_cast<long double>(block) * BlockStepMs); }

int32_t nextReplayAnalysisPosition(int32_t position) { return std::min(position + BlockSamples, LastWindowStart); }

void scoreBlockOffline(int32_t t) {
  const int32_t block = RescoreBlock;
  if (songIsOver()) {
    OfflinePitchClass[block] = NoPitchClass;
    return;
  }
  const SongNote& note = SongNotes[CurrentNoteIndex];
  if (note.letter == RestLetter) {
    countRestBlock(block);
    return;
  }
  const int32_t reference = countReferencePitch(block);
  if (reference != NoPitchClass) OfflineReferenceClass[block - 1] = reference;
  // Offline, the streak follows the live scoring's hits of the take.
  const bool liveHit = BlockPitchClass[block] == InsideBand;
  if (holdsNote() && !liveHit) {
    missWhileHeld(note, t);
  } else if (liveHit) {
    HitStreak += 1;
  }
  OfflinePitchClass[block] = countPitch(block, note);
  countLoudness(block, note);
}

void rescoreBlocks(void (*progress)()) {
  startRescoring();
  const bool seek = progress != nullptr;
  for (int32_t block = 0; block <= BlockCounter; ++block) {
    rescoreOneBlock(block, seek);
    if (seek) progress();
  }
}

void rescoreRecording() {
  BlockCounter = std::clamp(RecordedBlocks, -1, MaxRecordedBlocks);
  rescoreBlocks(nullptr);
  BlockStartSample = SamplesConsumed;
  SongTime = platform::roundHalfEven32(static_cast<long double>(SamplesConsumed) * 1000.0L / SampleRate);
  CaptureClock = SongTime;
  FrozenView = {SongTime, NextMelodyNote, NextChord};
  stepSheetShift();
  startSheetShift();
}
