// Binding the replayed take for the score overview.
#include "singing/replay_take.h"

#include <algorithm>
#include <iterator>

#include "notation/song_model.h"
#include "singing/block_analysis.h"
#include "singing/replay_options.h"
#include "singing/replay_state.h"

SungTake ReplayTake = {};
SungNote ReplayTakeNotes[SongTableCapacity] = {};

void bindReplayTakeForScores() {
  // A negative count copies no notes; a count past the table's capacity copies only the capacity.
  const int32_t notes = std::clamp(SongNoteCount, 0, SongTableCapacity);
  for (int32_t i = 0; i < notes; ++i) {
    const SongNote& n = SongNotes[i];
    ReplayTakeNotes[i] = {n.letter,  n.soundingPosition, n.startTick, n.startMs,  n.tieMark,
                          n.waitMarkMs, n.onsetPeakPosition, n.bodyPeak, n.onsetPeak};
  }
  // A counter still at -1 gives a take of 0 blocks.
  ReplayTake.blockCount = std::clamp(BlockCounter, 0, BlockCapacity);
  ReplayTake.blockTime = BlockTime;
  ReplayTake.blockFrequency = BlockFrequency;
  ReplayTake.blockPitchClass = BlockPitchClass;
  ReplayTake.noteCount = notes;
  ReplayTake.notes = ReplayTakeNotes;
  // A note is reached once the melody has started it.
  ReplayTake.reachedNoteCount = std::clamp(NextMelodyNote, 0, notes);
  ReplayTake.waitTilHit = WaitTilHit;
  ReplayTake.beatAccuracy = BeatAccuracy;
  ReplayTake.scores = ReplayScores;
  // The exercise scores are zeroed first, so slots past the four filled here read 0.
  std::fill(std::begin(ReplayTake.exerciseScores), std::end(ReplayTake.exerciseScores), 0);
  ReplayTake.exerciseScores[0] = ReplayScores.pitchHit;
  ReplayTake.exerciseScores[1] = ReplayScores.onBeat;
  ReplayTake.exerciseScores[2] = ReplayScores.noteOk;
  ReplayTake.exerciseScores[3] = ReplayScores.loudness;
  // The overview reads ReplayTake through this pointer; ReplayTake is a global, so the pointer
  // stays valid.
  SungTakeOfRun = &ReplayTake;
}
