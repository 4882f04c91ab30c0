// The singing statistics that a booked take adds into its singer's record: per note by its blocks, per note
// length by the next onset, and which of them each exercise type books.
#include "singing/take_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "notation/exercise_parts.h"
#include "users/store/user_data.h"

namespace {

// A take of blocks 46.44 ms apart, its notes given as (letter, staff position, start tick, start ms).
struct TakeFixture {
  std::vector<SungNote> notes;
  std::vector<int32_t> times;
  std::vector<double> frequencies;
  std::vector<int32_t> classes;
  SungTake take() {
    SungTake t = {};
    t.blockCount = static_cast<int32_t>(times.size());
    t.blockTime = times.data();
    t.blockFrequency = frequencies.data();
    t.blockPitchClass = classes.data();
    t.noteCount = static_cast<int32_t>(notes.size());
    t.notes = notes.data();
    t.reachedNoteCount = t.noteCount;
    t.beatAccuracy = 2;  // a beat window of 20 ms
    return t;
  }
};

SungNote note(char letter, int32_t position, double tick, int32_t ms) {
  SungNote n = {};
  n.letter = letter;
  n.staffPosition = position;
  n.startTick = tick;
  n.startMs = ms;
  n.reachedMs = ms;
  n.sungOnset = ms * 441 / 10;  // on time
  return n;
}

TEST(SingingStatistics, BlocksOfANoteCountForItsKey) {
  TakeFixture f;
  f.notes = {note('C', 180, 0, 0), note('r', 180, 16, 500), note('D', 190, 32, 1000)};  // C4, a rest, D4
  for (int32_t b = 0; b < 30; ++b) {
    f.times.push_back(b * 46);
    f.frequencies.push_back(b < 11 ? 261.6 : 500.0);  // C4 at first, then out of every band
    f.classes.push_back(b % 2 == 0 ? 2 : 1);
  }
  UserRecord record = {};
  addNoteStatistics(record, f.take());
  const NoteStatistic& c4 = noteStatisticOf(record, 27);
  EXPECT_EQ(c4.notes, 1);
  // Note 0 counts from block 1 (0 + 23.2 ms <= 46) until the rest starts at block 12 (500 + 23.2 <= 552).
  EXPECT_EQ(c4.blocks, 11);
  EXPECT_EQ(c4.hits, 5);
  EXPECT_EQ(c4.band, 10);
  EXPECT_NEAR(c4.frequencySum, 2616.0, 1e-9);
  EXPECT_NEAR(c4.logSum, 10 * std::log(261.6), 1e-9);
  // The rest counts nothing; D4 starts at block 23 (1000 + 23.2 <= 1058).
  const NoteStatistic& d4 = noteStatisticOf(record, 29);
  EXPECT_EQ(d4.notes, 1);
  EXPECT_EQ(d4.blocks, 7);
  EXPECT_EQ(d4.band, 0);
}

TEST(SingingStatistics, RhythmByTheLengthToTheNextOnset) {
  TakeFixture f;
  f.notes = {note('C', 180, 0, 0), note('D', 190, 8, 250), note('r', 180, 16, 500), note('E', 200, 32, 1000),
             note('F', 205, 40, 1250)};
  f.notes[1].sungOnset = (250 + 30) * 441 / 10;   // 30 ms late: in 240 ms, not in the beat window
  f.notes[4].sungOnset = (1250 + 300) * 441 / 10;  // 300 ms late: outside both windows
  f.notes[3].loudnessAfterOnset = 9000;            // loud, alone: still counted
  UserRecord record = {};
  addRhythmStatistics(record, f.take());
  const RhythmStatistic& eighth = record.rhythmStatistics[1];  // 8 ticks
  EXPECT_EQ(eighth.notes, 2);                                 // C to D, E to F
  EXPECT_EQ(eighth.notesInBeatWindow, 0);
  EXPECT_EQ(eighth.notesIn240Ms, 1);
  EXPECT_NEAR(eighth.notesDeviationSum, 30.0, 1e-9);
  EXPECT_NEAR(eighth.notesSquaredDeviationSum, 900.0, 1e-9);
  EXPECT_EQ(eighth.notesLeftOut, 0);
  // D to the rest: the rest restarts the measure; the rest to E is 16 ticks.
  EXPECT_EQ(record.rhythmStatistics[3].rests, 1);
  EXPECT_EQ(record.rhythmStatistics[3].restsInBeatWindow, 1);
}

// The pitch types book the note statistics, Rhythm the rhythm statistics unless Wait til Hit held the song;
// the other types book nothing of the take.
TEST(SingingStatistics, TheExerciseTypeChoosesWhatIsBooked) {
  TakeFixture f;
  f.notes = {note('C', 180, 0, 0), note('D', 190, 8, 250), note('E', 200, 16, 500)};
  for (int32_t b = 0; b < 15; ++b) {
    f.times.push_back(b * 46);
    f.frequencies.push_back(261.6);
    f.classes.push_back(2);
  }
  struct Row {
    int32_t type;
    bool waitTilHit;
    bool notes;
    bool rhythm;
  };
  const Row rows[] = {
      {PitchExercise, false, true, false},         {RhythmExercise, false, false, true},
      {RhythmExercise, true, false, false},        {LoudnessExercise, false, false, false},
      {NoteOkExercise, false, true, false},        {SongExercise, false, true, false},
      {IntervalFirstExercise, false, true, false}, {IntervalLastExercise, false, true, false},
      {SingleChordNoteExercise, false, true, false}, {NoteInChordExercise, false, false, false},
      {PelmoraTestExercise, false, false, false},
  };
  for (const Row& row : rows) {
    SungTake take = f.take();
    take.waitTilHit = row.waitTilHit;
    static UserRecord record;
    record = {};
    bookTakeStatistics(record, take, row.type);
    int32_t notes = 0, lengths = 0;
    for (const NoteStatistic& n : record.noteStatistics) notes += n.notes;
    for (const RhythmStatistic& r : record.rhythmStatistics) lengths += r.notes + r.rests;
    EXPECT_EQ(notes > 0, row.notes) << row.type << " " << row.waitTilHit;
    EXPECT_EQ(lengths > 0, row.rhythm) << row.type << " " << row.waitTilHit;
  }
}

}  // namespace
