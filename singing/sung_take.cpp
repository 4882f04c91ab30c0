// The sung take handed to the score overview, and the run's score by exercise type.
#include "singing/sung_take.h"

#include "notation/exercise_parts.h"

// Stays null until a run's take is bound; runScoreOf then gives 0 for every type except the
// Pelmora Test.
const SungTake* SungTakeOfRun = nullptr;

int32_t runScoreOf(int32_t exerciseType, int32_t testRunScore, const SungTake* take) {
  // The Pelmora Test scores from testRunScore alone, so it has a score even without a take.
  if (exerciseType == PelmoraTestExercise) return testRunScore;
  if (take == nullptr) return 0;
  constexpr int32_t NoteOkWeight = 10;
  switch (exerciseType) {
    case PitchExercise:
    case SongExercise:
    case IntervalFirstExercise:
    case IntervalLastExercise:
      return take->scores.pitchHit;
    case RhythmExercise:
      return take->scores.onBeat;
    case LoudnessExercise:
      return take->scores.loudness;
    case NoteOkExercise:
      // Notes passed are weighted by 10: a take with 7 notes passed scores 70.
      return NoteOkWeight * take->scores.noteOk;
    default:
      // The types from NameIntervalExercise up to the Pelmora Test read their own slot of
      // exerciseScores; any other type scores 0.
      if (exerciseType >= NameIntervalExercise && exerciseType < PelmoraTestExercise) {
        return take->exerciseScores[exerciseType];
      }
      return 0;
  }
}
