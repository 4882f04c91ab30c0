// The per-block scoring of a take, its note changes and its parts.
#include "singing/replay_scoring.h"

#include <algorithm>
#include <cstdlib>

#include "notation/exercise_parts.h"
#include "platform/rounding.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "singing/block_analysis.h"
#include "singing/replay_options.h"
#include "singing/replay_ports.h"
#include "singing/replay_state.h"
#include "singing/sheet_shift.h"

namespace {
constexpr int32_t FirstFalseBlock = 6459;      // scoreOnsetAndAdvance answers false from here
// Together with FirstFalseBlock: blocks 6459 and 6460 only answer false, 6461 halts with
// StopBlockOverrun.
constexpr int32_t FirstOverrunBlock = 6461;
constexpr int32_t StopRescoreNotesRanOut = 9266;
constexpr long double MsPerSample = 1000.0L / SampleRate;

// Rounds half to even: a product of 2.5 ms gives 2, 3.5 gives 4.
int32_t samplesToMs(long double samples) { return platform::roundHalfEven32(samples * MsPerSample); }

bool isValidPart(int32_t p) { return p >= 0 && p < ExercisePartCount; }

// The note's sung onset, ms from the take's start: exact where the true value is a whole number.
double onsetMsOf(const SongNote& note) { return note.onsetPeakPosition * 1000.0 / SampleRate; }

void restartAccompaniment(int32_t block) {
  AccompanimentPaused = 0;
  // The waited blocks are subtracted and five blocks skipped ahead: block 100 with no rewind and 3
  // waited blocks restarts at block 102, sample 102 * BlockSamples.
  const int32_t from = block - AccompanimentRewindBlocks - WaitedBlocks + AccompanimentLeadBlocks;
  ReplayIo->playSourceFrom(AccompanimentSourceEntry, from * BlockSamples);
}

// Live, a reference pitch on the band counts toward the streak as well.
void scoreReferencePitch(int32_t block) {
  if (countReferencePitch(block) == InsideBand) HitStreak += 1;
}

// Live, the accompaniment follows the song: it pauses while the song waits and goes on once the note is hit.
void scorePitch(int32_t block, const SongNote& note) {
  // holding is read once, before this block's hit raises the streak, so at most one of the two
  // restarts can happen in a block.
  const int32_t pitchClass = countPitch(block, note);
  BlockPitchClass[block] = pitchClass;
  const bool holding = holdsNote();
  if (!holding && AccompanimentPaused) restartAccompaniment(block);
  if (pitchClass == InsideBand) {
    HitStreak += 1;
    if (holding && AccompanimentPaused) restartAccompaniment(block);
    return;
  }
  if (!holding) return;
  // missWhileHeld runs first, so the streak is reset even when no accompaniment plays; the pause
  // happens only on a block the song actually waited.
  if (missWhileHeld(note, SongTime) && PlayAccompaniment) {
    ReplayIo->pauseSource(AccompanimentSourceEntry);
    AccompanimentPaused = 1;
  }
}

// A stored peak is kept at 1 or more, because trackNoteLoudness reads 0 as no peak stored yet.
void keepLouder(int32_t& peak, int32_t& position, int32_t v, int32_t at) {
  peak = v > 0 ? v : 1;
  position = at;
}
}  // namespace

// --- pure ------------------------------------------------------------------------------------------------------
int32_t onsetPointsOf(const SongNote& note, int32_t beatAccuracy) {
  if (note.letter == RestLetter) return note.onsetPeak < LoudLevel && note.bodyPeak < LoudLevel ? 1 : 0;
  // No accuracy (or a negative one) leaves no window to sing into.
  if (beatAccuracy <= 0) return 0;
  // beatAccuracy 5 gives a 50 ms window; a 12 ms late onset gives d = round(2.4) = 2 and 8 points,
  // 47 ms gives 9 and 1 point, 50 ms gives 10 and none.
  const double window = 10.0 * beatAccuracy;
  const double deviation = onsetMsOf(note) - (note.startMs + note.waitOffsetMs);
  if (deviation < -window || deviation > window) return 0;
  if (note.bodyPeak >= LoudLevel || note.onsetPeak < LoudLevel) return 0;
  const int32_t d = std::abs(platform::roundHalfEven32(deviation * 10.0 / window));
  return d <= OnsetPointsMax - 1 ? OnsetPointsMax - d : 0;
}

// The band's edges count as inside it.
int32_t pitchClassOf(double frequency, const SongNote& note) {
  if (frequency > note.bandUpperHz) return AboveBand;
  if (frequency < note.bandLowerHz) return BelowBand;
  return InsideBand;
}

int32_t loudnessClassOf(int32_t peak, char decoration) {
  switch (decoration) {
    case 'L':
      return peak >= LoudPeak ? RightLoudness : TooSoft;
    case 'T':
      return peak <= SoftPeak ? RightLoudness : TooLoud;
    default:
      // A plain note is right only strictly between the two limits: peaks 16001..23999.
      if (peak >= LoudPeak) return TooLoud;
      return peak <= SoftPeak ? TooSoft : RightLoudness;
  }
}

bool songIsOver() { return CurrentNoteIndex >= SongNoteCount; }

// --- the block's rules, live and offline -----------------------------------------------------------------
bool countRestBlock(int32_t block) {
  if (BlockSilenceLevel[block] >= LoudLevel) return false;
  ReplayScores.pitchHit += 1;
  ReplayScores.loudness += 1;
  return true;
}

int32_t countReferencePitch(int32_t block) {
  // Block 0 has no block before it, and a reference time of 0 means no reference pitch was taken.
  // Reads the next note, so the song must not be over.
  if (block <= 0 || BlockReferenceTime[block - 1] == 0) return NoPitchClass;
  const int32_t reference = pitchClassOf(BlockReferenceFrequency[block - 1], SongNotes[CurrentNoteIndex + 1]);
  if (reference == InsideBand) ReplayScores.pitchHit += 1;
  return reference;
}

int32_t countPitch(int32_t block, const SongNote& note) {
  const int32_t pitchClass = pitchClassOf(BlockFrequency[block], note);
  if (pitchClass == InsideBand) ReplayScores.pitchHit += 1;
  return pitchClass;
}

int32_t countLoudness(int32_t block, const SongNote& note) {
  const int32_t loudness = loudnessClassOf(BlockPeak[block], note.decoration);
  if (loudness == RightLoudness) ReplayScores.loudness += 1;
  return loudness;
}

bool holdsNote() { return HitStreak < WaitStreak && WaitTilHit; }

bool missWhileHeld(const SongNote& note, int32_t t) {
  HitStreak = 0;
  // Mark 1000 ms: at t 1200 the song does not yet wait, at t 1201 it does. A note without a mark
  // never makes the song wait.
  if (note.waitMarkMs == NoWaitMark || note.waitMarkMs + WaitGraceMs >= t) return false;
  waitOneBlock(t);
  return true;
}

// --- the block's steps -----------------------------------------------------------------------------------
bool scoreOnsetAndAdvance(int32_t partIndex) {
  BlockCounter += 1;
  if (BlockCounter >= FirstOverrunBlock) haltWithStop(0, StopBlockOverrun);
  // Song time is taken from the samples consumed before this block, so the note change looks at
  // the block's start.
  BlockStartSample = SamplesConsumed;
  SongTime = samplesToMs(SamplesConsumed);
  advanceNoteAt(SongTime, partIndex, false);
  stepSheetShift();
  return BlockCounter < FirstFalseBlock;
}

void advanceNoteAt(int32_t t, int32_t partIndex, bool offline) {
  // The closing rest ends the song: a take longer than the song changes no note after it.
  if (songIsOver()) return;
  SongNote& note = SongNotes[CurrentNoteIndex];
  // The next note is due once its start, moved later by the waited time, is at or before t.
  if (SongNotes[CurrentNoteIndex + 1].startMs + SongTimeOffset > t) return;
  // Written before onsetPointsOf, which measures the onset against the start moved by this offset.
  note.waitOffsetMs = SongTimeOffset;
  // Ok needs at least six hits during the note: from 40 hits at its start, 46 is ok and 45 is not.
  if (ReplayScores.pitchHit > NoteStartPitchHits + NoteOkHits) {
    ReplayScores.noteOk += 1;
  } else if ((offline || NoteStartPart == partIndex) && isValidPart(partIndex)) {
    ExerciseParts[partIndex].firstPart = 0;  // the part is not passed
  }
  ReplayScores.onBeat += onsetPointsOf(note, BeatAccuracy);
  HitStreak = 0;
  NoteStartPitchHits = ReplayScores.pitchHit;
  if (!offline) NoteStartPart = partIndex;
  CurrentNoteIndex += 1;
  if (CurrentNoteIndex > SongNoteCount) haltWithStop(0, offline ? StopRescoreNotesRanOut : StopNotesRanOut);
}

void scoreBlock() {
  const int32_t block = BlockCounter;
  if (songIsOver()) {
    BlockPitchClass[block] = NoPitchClass;
    BlockLoudnessClass[block] = NoLoudnessClass;
    return;
  }
  const SongNote& note = SongNotes[CurrentNoteIndex];
  if (note.letter == RestLetter) {
    BlockLoudnessClass[block] = countRestBlock(block) ? RightLoudness : TooLoud;
    return;
  }
  // The reference pitch is scored first, so its hit already counts toward the streak that
  // scorePitch's holdsNote reads.
  scoreReferencePitch(block);
  scorePitch(block, note);
  BlockLoudnessClass[block] = countLoudness(block, note);
}

void placeBlockOnSheet(int32_t block) {
  if (block < 0 || block >= BlockCapacity) return;
  // The index is clamped so a block past the song's end still reads an entry, the one at
  // SongNoteCount.
  BlockBarSpacing[block] = SongNotes[std::clamp(CurrentNoteIndex, 0, SongNoteCount)].barSpacing;
}

void trackNoteLoudness(int32_t blockStartSample, int32_t peak, int32_t peakOffset) {
  if (songIsOver()) return;
  SongNote& note = SongNotes[CurrentNoteIndex];
  SongNote& next = SongNotes[CurrentNoteIndex + 1];
  // Duration 800 ms gives a 200 ms quarter: with note at 1000, next at 1800 and no offset, 1600 on
  // feeds the next onset, up to 1200 the onset, 1201..1599 the body. An equal peak replaces the
  // next onset, but not the current one.
  const double quarter = note.durationMs / 4.0;
  const int32_t at = blockStartSample + peakOffset;
  if (SongTime >= next.startMs - quarter + SongTimeOffset) {
    if (next.onsetPeak == 0 || next.onsetPeak <= peak) keepLouder(next.onsetPeak, next.onsetPeakPosition, peak, at);
  } else if (SongTime <= note.startMs + quarter + SongTimeOffset) {
    if (note.onsetPeak < peak) keepLouder(note.onsetPeak, note.onsetPeakPosition, peak, at);
  } else if (note.bodyPeak == 0 || note.bodyPeak < peak) {
    keepLouder(note.bodyPeak, note.bodyPeakPosition, peak, at);
  }
}

void waitOneBlock(int32_t t) {
  WaitedBlocks += 1;
  // Recomputed from all waited blocks at once, so rounding to whole ms does not add up block by
  // block.
  SongTimeOffset = samplesToMs(static_cast<long double>(WaitedBlocks) * BlockSamples);
  SongNotes[CurrentNoteIndex].waitMarkMs = t - WaitGraceMs;
}

void finishPartAt(int32_t block) {
  if (!isValidPart(ReplayPartIndex)) return;
  // t is the end of the current block; the part ends once its last note's end is within one block
  // step of it.
  const int32_t t = samplesToMs(static_cast<long double>(SamplesConsumed) + BlockSamples);
  const SongNote& last = SongNotes[std::clamp(CurrentPartRange.lastNote, 0, SongNoteCount)];
  const int32_t end = last.startMs + last.durationMs + SongTimeOffset;
  if (end - BlockStepMs > t) return;
  ExercisePart& part = ExerciseParts[ReplayPartIndex];
  if (RewindOnFailedPart && part.firstPart == 0) {
    AccompanimentRewindBlocks = block - PartEndBlock;
  } else {
    // Without a rewind the offset moves on by the blocks since the last part's end, less the
    // waits: block 300, part end 200, 10 waits give (301 - 190) * BlockSamples.
    AccompanimentOffset += (block + 1 - (PartEndBlock - WaitedBlocks)) * BlockSamples;
  }
  PartEndBlock = block + 1;
  if (part.continuation == LastPartOfLesson || !isValidPart(ReplayPartIndex + 1)) return;
  ReplayPartIndex += 1;
  enterReplayPart(ReplayPartIndex);
  // The new part starts as passed; advanceNoteAt clears the flag on a note that is not ok.
  ExerciseParts[ReplayPartIndex].firstPart = 1;
}

void enterReplayPart(int32_t part) {
  if (!isValidPart(part)) return;
  const ExercisePart& p = ExerciseParts[part];
  CurrentPartRange = {p.firstNote, p.lastNote};
  CurrentPartReferencePitches = {p.referencePitch, p.randomReferencePitch};
}

void rewindTakeScoring(int32_t firstBlock) {
  resetSongPosition();
  unsoundSong();
  resetTakeStart(firstBlock);
  HitStreak = 0;
  WaitedBlocks = 0;
  NoteStartPitchHits = NoteStartPart = 0;
  ReplayScores = {};
  ReplayPartIndex = 0;
  PartEndBlock = 0;
  AccompanimentRewindBlocks = 0;
  enterReplayPart(0);
  ReplayAnalysisPosition = 0;
  SamplesConsumed = 0;
}

void resetTakeScoring() {
  // From -1 the first scoreOnsetAndAdvance's increment makes the take's first block 0.
  rewindTakeScoring(-1);
  CaptureClock = 0;
}
