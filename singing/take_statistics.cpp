// The singing statistics of a booked take: per note and per note length, into the singer's record.
#include "singing/take_statistics.h"

#include <cmath>

#include "grid/model/grid_tables.h"
#include "notation/exercise_parts.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/audio_clock.h"
#include "shell/globals.h"
#include "singing/replay_scoring.h"
#include "singing/replay_state.h"
#include "users/store/user_data.h"

namespace {
// A note counts from the block that starts half a block after the replay reached it.
constexpr double HalfBlockMs = FramePeriodMs / 2;
constexpr int32_t BandHalfSteps = 4;    // the band reaches from key - 3 to key + 4 in the table
constexpr int32_t RhythmStepTicks = 4;  // note lengths 4, 8, .., 64 ticks
// A taken onset more than 240 ms off can still count in the beat window, but it stays out of the
// 240 ms counts and the deviation sums.
constexpr double NearWindowMs = 240.0;
// The beat window is ten steps of the take's beatAccuracy; with 50 ms it is 500 ms.
constexpr int32_t BeatWindowSteps = 10;

// The singing types whose notes are booked into the user's statistics.
bool booksNoteStatistics(int32_t type) {
  return type == PitchExercise || type == NoteOkExercise || type == SongExercise ||
         type == IntervalFirstExercise || type == IntervalLastExercise || type == SingleChordNoteExercise;
}

// Loud means strictly above LoudLevel.
bool isLoud(int32_t level) { return level > LoudLevel; }

// The loud onsets of note i and of the notes tied to it before it with the same letter.
int32_t loudOnsets(const SungTake& take, int32_t i) {
  // The do-while always counts note i itself, then walks back while the earlier note is tied
  // (neither NoTie nor TieEnds) and has note i's letter.
  int32_t loud = 0;
  int32_t p = i;
  do {
    const SungNote& note = take.notes[p];
    if (isLoud(note.loudnessBeforeOnset) || isLoud(note.loudnessAfterOnset)) loud += 1;
    p -= 1;
  } while (p >= 0 && take.notes[p].tieMark != NoTie && take.notes[p].tieMark != TieEnds &&
           take.notes[p].letter == take.notes[i].letter);
  return loud;
}

void countRhythm(RhythmStatistic& s, bool rest, int32_t loud, bool quietFollower, double deviation, int32_t beatWindow) {
  const double magnitude = std::fabs(deviation);
  // A rest is taken only with no loud onset; a note only with at most one loud onset and a quiet
  // following note.
  const bool taken = rest ? loud == 0 : (loud <= 1 && quietFollower);
  if (rest) {
    s.rests += 1;
    if (loud > 0) s.restsLeftOut += 1;
  } else {
    s.notes += 1;
    if (!taken) s.notesLeftOut += 1;
  }
  if (!taken) return;
  // The beat window is checked before the 240 ms limit: with a 500 ms window, a taken onset 300 ms
  // off counts in the window but not in the 240 ms counts.
  if (magnitude <= beatWindow) (rest ? s.restsInBeatWindow : s.notesInBeatWindow) += 1;
  if (magnitude > NearWindowMs) return;
  (rest ? s.restsIn240Ms : s.notesIn240Ms) += 1;
  (rest ? s.restsDeviationSum : s.notesDeviationSum) += deviation;
  (rest ? s.restsSquaredDeviationSum : s.notesSquaredDeviationSum) += deviation * deviation;
}
}  // namespace

// Rhythm statistics are skipped for a take sung with Wait til Hit.
void bookTakeStatistics(UserRecord& record, const SungTake& take, int32_t exerciseType) {
  if (booksNoteStatistics(exerciseType)) addNoteStatistics(record, take);
  if (exerciseType == RhythmExercise && !take.waitTilHit) addRhythmStatistics(record, take);
}

void addNoteStatistics(UserRecord& record, const SungTake& take) {
  // k is the current note, -1 before the first is reached; key keeps the key of the last note that
  // is no rest.
  int32_t k = -1;
  int32_t key = 0;
  const auto counted = [](int32_t n) { return n >= FirstStatisticNote && n <= LastStatisticNote; };
  for (int32_t b = 0; b < take.blockCount; ++b) {
    // At most one note is advanced per block: note k+1 becomes current once its reachedMs plus
    // half a block is at or before the block's time.
    if (k + 1 < take.noteCount && take.notes[k + 1].reachedMs + HalfBlockMs <= take.blockTime[b]) {
      k += 1;
      if (take.notes[k].letter != RestLetter) {
        key = staffPositionToKey(take.notes[k].staffPosition);
        if (counted(key)) noteStatisticOf(record, key).notes += 1;
      }
    }
    // Blocks before the first note, on a rest, past the notes, or on a key outside the statistic
    // range add nothing.
    if (k < 0 || k >= take.noteCount || take.notes[k].letter == RestLetter || !counted(key)) continue;
    NoteStatistic& statistic = noteStatisticOf(record, key);
    statistic.blocks += 1;
    if (take.blockPitchClass[b] == InsideBand) statistic.hits += 1;
    const double f = take.blockFrequency[b];
    // The frequency must lie strictly between the table entries at key - FirstStatisticNote and
    // key + BandHalfSteps; only then does it add to the band count and to the sums of f, log f and
    // log f squared.
    const int32_t low = key - FirstStatisticNote, high = key + BandHalfSteps;
    if (f > NoteFrequencyTable[low] && f < NoteFrequencyTable[high]) {
      const double logF = std::log(f);
      statistic.band += 1;
      statistic.frequencySum += f;
      statistic.logSum += logF;
      statistic.squaredLogSum += logF * logF;
    }
  }
}

void addRhythmStatistics(UserRecord& record, const SungTake& take) {
  // g is the note the length is measured from; a rest at j moves it to the rest, so the next
  // length starts there.
  int32_t g = 0;
  const int32_t beatWindow = BeatWindowSteps * take.beatAccuracy;
  // Only pairs where both notes were reached by the replay are counted.
  for (int32_t i = 0; i + 1 < take.reachedNoteCount && i + 1 < take.noteCount; ++i) {
    const int32_t j = i + 1;
    // A note with any tie mark is skipped without moving g, so the length still runs from the note
    // before the tie.
    if (take.notes[i].tieMark != NoTie) continue;
    if (take.notes[j].letter == RestLetter) {
      g = j;
      continue;
    }
    // d is the tick distance from note g's start to note j's start, rounded half to even; the
    // subtraction is done in long double.
    const int32_t d = platform::roundHalfEven32(static_cast<long double>(take.notes[j].startTick) - take.notes[g].startTick);
    const int32_t loud = loudOnsets(take, i);
    // Only lengths of 4, 8, .., 64 ticks count: d = 12 goes to rhythmStatistics[2], while d = 6 or
    // d = 68 counts nothing.
    if (d >= RhythmStepTicks && d <= RhythmStatisticCount * RhythmStepTicks && d % RhythmStepTicks == 0) {
      // The sung onset in samples, turned into ms, minus the written start: an onset at sample
      // 44100 at 44,100 Hz is 1000 ms, so a start of 950 ms gives +50.
      const double deviation = 1000.0 * (take.notes[j].sungOnset / static_cast<double>(SampleRate)) - take.notes[j].startMs;
      const bool quietFollower = take.notes[j].loudnessBeforeOnset < LoudLevel;
      countRhythm(record.rhythmStatistics[d / RhythmStepTicks - 1], take.notes[i].letter == RestLetter, loud,
                  quietFollower, deviation, beatWindow);
    }
    // After each counted or uncounted pair that is no tie or rest, the next length starts at note
    // j.
    g = j;
  }
}
