// What a sung take leaves for the score overview's booking: its notes with what the replay measured of them,
// its blocks and its scores, and the run's score of an exercise type. The singing replay binds the take; the
// score overview books it and lets go of it.
#pragma once

#include <cstdint>

struct SungNote {
  char letter;              // 'r' for a rest
  int32_t staffPosition;    // chromatic
  double startTick;
  int32_t startMs;
  int32_t tieMark;          // 0 none, 1 start, 2 middle, 3 end
  int32_t reachedMs;        // start plus the waiting offset when the replay reached it; -1 before
  int32_t sungOnset;        // samples from the take's start
  int32_t loudnessAfterOnset;
  int32_t loudnessBeforeOnset;
};
// The four counters of a take's score (ReplayScores).
struct ReplayScoreCounters {
  int32_t pitchHit;
  int32_t onBeat;
  int32_t noteOk;
  int32_t loudness;
};
inline constexpr int32_t ExerciseTypeCount = 25;  // ExerciseType 0..24
struct SungTake {
  int32_t blockCount;              // BlockCounter
  const int32_t* blockTime;        // ms
  const double* blockFrequency;    // Hz
  const int32_t* blockPitchClass;  // 1 below, 2 inside, 3 above the note's band
  int32_t noteCount;               // SongNoteCount
  const SungNote* notes;
  int32_t reachedNoteCount;
  uint8_t waitTilHit;              // the rhythm statistics are skipped
  int32_t beatAccuracy;            // ms; the beat window is ten of it
  ReplayScoreCounters scores;
  int32_t exerciseScores[ExerciseTypeCount];
};

// --- kept until the booking: the take of the run that ended, or none --------------------------------------
// Without a take no singing statistics are added and its scores are 0.
extern const SungTake* SungTakeOfRun;

// Pure: the run's score of an exercise type: the Pelmora Test's TestRunScore or the take's counters.
int32_t runScoreOf(int32_t exerciseType, int32_t testRunScore, const SungTake* take);
