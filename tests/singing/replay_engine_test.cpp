// The replay engine without the screen: the players against a recorder, the scoring of a small song with
// synthetic takes (block by block and from samples), the offline re-scoring, the page turn and the beat marker.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "notation/chord_labels.h"
#include "singing/analysis_window.h"
#include "singing/beat_marker.h"
#include "singing/replay_screen.h"
#include "singing/replay_take.h"
#include "singing/rescoring.h"
#include "singing/sheet_shift.h"
#include "singing/take_statistics.h"
#include "tests/shell/media/media_fixtures.h"
#include "tests/singing/replay_fixture.h"
#include "users/store/user_records.h"

using namespace replay_fixture;

namespace {

class ReplayEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loadFixtureSong(folder.path());
    startEngine();
  }
  void TearDown() override {
    stopEngine();
    silentTake(0);
  }
  media_fixtures::TempFolder folder;
};

// A note of the fixture's kind with its sung onset `deviationMs` from its start, exactly: the onset lies at
// 1000 ms, the note starts deviationMs before.
SongNote noteWithOnset(int32_t deviationMs, int32_t onsetPeak = 12000, int32_t bodyPeak = 5000) {
  SongNote note = {};
  note.letter = 'c';
  note.startMs = 1000 - deviationMs;
  note.onsetPeakPosition = 44100;
  note.onsetPeak = onsetPeak;
  note.bodyPeak = bodyPeak;
  return note;
}

// --- pure tables ------------------------------------------------------------------------------------------------
TEST(ReplayScoring, OnsetPointsByDeviationAndLevels) {
  struct Case {
    const char* name;
    SongNote note;
    int32_t accuracy;
    int32_t points;
  };
  SongNote waited = noteWithOnset(464);
  waited.waitOffsetMs = 464;
  SongNote quietRest = {};
  quietRest.letter = 'r';
  quietRest.onsetPeak = quietRest.bodyPeak = 7999;
  SongNote loudRest = quietRest;
  loudRest.bodyPeak = 8000;
  const Case cases[] = {
      {"on time", noteWithOnset(0), 12, 10},
      {"30 ms late: round(2.5) is 2", noteWithOnset(30), 12, 8},
      {"18 ms late: round(1.5) is 2", noteWithOnset(18), 12, 8},
      {"6 ms early: round(-0.5) is 0", noteWithOnset(-6), 12, 10},
      {"108 ms late", noteWithOnset(108), 12, 1},
      {"120 ms late: d 10", noteWithOnset(120), 12, 0},
      {"121 ms late: outside", noteWithOnset(121), 12, 0},
      {"120 ms early", noteWithOnset(-120), 12, 0},
      {"the waiting offset moves the beat", waited, 12, 10},
      {"accuracy 0 leaves no window", noteWithOnset(0), 0, 0},
      {"a negative accuracy leaves no window", noteWithOnset(0), -5, 0},
      {"a loud body", noteWithOnset(0, 12000, 8000), 12, 0},
      {"a quiet onset", noteWithOnset(0, 7999, 5000), 12, 0},
      {"a silent rest", quietRest, 12, 1},
      {"a rest sung into", loudRest, 12, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(onsetPointsOf(c.note, c.accuracy), c.points) << c.name;
}

TEST(ReplayScoring, PitchAndLoudnessClasses) {
  SongNote note = {};
  note.bandLowerHz = 430.0;
  note.bandUpperHz = 450.0;
  EXPECT_EQ(pitchClassOf(429.9, note), BelowBand);
  EXPECT_EQ(pitchClassOf(430.0, note), InsideBand);
  EXPECT_EQ(pitchClassOf(450.0, note), InsideBand);
  EXPECT_EQ(pitchClassOf(450.1, note), AboveBand);
  struct Case {
    char decoration;
    int32_t peak, loudness;
  };
  const Case cases[] = {
      {'L', 24000, RightLoudness}, {'L', 23999, TooSoft},       {'T', 16000, RightLoudness}, {'T', 16001, TooLoud},
      {' ', 16000, TooSoft},       {' ', 16001, RightLoudness}, {' ', 23999, RightLoudness}, {' ', 24000, TooLoud},
      {'.', 20000, RightLoudness}, {'.', 10000, TooSoft},
  };
  for (const Case& c : cases) EXPECT_EQ(loudnessClassOf(c.peak, c.decoration), c.loudness) << c.decoration << c.peak;
}

TEST(ReplaySounds, CountMarkSoundsByClickMode) {
  struct Case {
    int32_t kind, mode, beat;
    bool startsNote, rest;
    int32_t sound, gain;
  };
  const Case cases[] = {
      {BeatNumberMark, NoClicks, 0, true, false, 0, PlainGain},
      {BeatNumberMark, BeatClicks, 0, true, false, 220, PlainGain},
      {BeatNumberMark, BeatClicks, 0, true, true, 220, QuarterGainPlay},   // over a rest
      {BeatNumberMark, BeatClicks, 2, false, false, 220, QuarterGainPlay},  // inside a note
      {BeatNumberMark, RhythmClickVoice, 0, true, false, 226, PlainGain},
      {BeatNumberMark, RhythmClickVoice, 15, true, false, 241, PlainGain},
      {BeatNumberMark, RhythmClickVoice, 16, true, false, 242, PlainGain},  // the 17th beat
      {AndMark, BeatClicks, 0, true, false, 0, PlainGain},
      {AndMark, HalfbeatClicks, 0, false, false, 222, PlainGain},
      {AndMark, RhythmClick, 0, false, false, 0, PlainGain},
      {AndMark, RhythmClick, 0, true, false, 222, PlainGain},
      {AndMark, RhythmClickVoice, 0, true, false, 244, PlainGain},
      {EeMark, HalfbeatClicks, 0, true, false, 0, PlainGain},
      {EeMark, QuarterbeatClicks, 0, false, false, 221, PlainGain},
      {EeMark, RhythmClickVoice, 0, true, false, 243, PlainGain},
      {AhMark, QuarterbeatClicks, 0, false, false, 223, PlainGain},
      {AhMark, RhythmClickVoice, 0, true, false, 245, PlainGain},
      {TripletMiddleMark, BeatClicks, 0, true, false, 0, PlainGain},
      {TripletMiddleMark, HalfbeatClicks, 0, false, false, 224, PlainGain},
      {TripletMiddleMark, RhythmClickVoice, 0, false, false, 246, PlainGain},
      {TripletLastMark, QuarterbeatClicks, 0, false, false, 225, PlainGain},
      {TripletLastMark, RhythmClickVoice, 0, false, false, 247, PlainGain},
      {0, QuarterbeatClicks, 0, true, false, 0, PlainGain},
  };
  for (const Case& c : cases) {
    const CountMarkSound sound = countMarkSoundOf(c.kind, c.mode, c.beat, c.startsNote, c.rest);
    EXPECT_EQ(sound.soundNumber, c.sound) << c.kind << " in mode " << c.mode;
    if (c.sound != 0) {
      EXPECT_EQ(sound.gain, c.gain) << c.kind << " in mode " << c.mode;
    }
  }
}

TEST(ReplaySounds, MelodySoundsByInstrument) {
  struct Case {
    int32_t voice, noteIndex, sound;
  };
  const Case cases[] = {
      {FluteVoice, 3, 1},         {FluteVoice, 63, 61},         {FluteVoice, 64, 0}, {MaleVoice, 51, 110},
      {MaleVoice, 52, 0},         {SineVoice, 36, 144},         {SineVoice, 2, 0},   {LimitedFluteVoice, 51, 49},
      {LimitedFluteVoice, 52, 0}, {NoReplayVoice, 36, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(melodySoundOf(c.voice, c.noteIndex), c.sound) << c.voice << "/" << c.noteIndex;
}

TEST(ReplayScreenSums, CountOffSeekAndAnimation) {
  EXPECT_EQ(countOffLastBlockOf(0, 500.0, 4, 4), 42);  // a 4/4 bar at 500 ms
  EXPECT_EQ(countOffLastBlockOf(8, 500.0, 4, 4), 4);   // a pickup of an eighth
  EXPECT_EQ(countOffLastBlockOf(0, 500.0, 0, 4), 1);   // no beat unit: the count-off still ends
  EXPECT_EQ(countOffLastBlockOf(0, 500.0, 4, 0), 1);
  struct Seek {
    int32_t x, blocks, block;
  };
  for (const Seek s : {Seek{225, 900, 450}, Seek{0, 900, 0}, Seek{449, 100, 100}, Seek{-7, 900, 0},
                       Seek{600, 900, 900}, Seek{225, 0, 0}, Seek{225, -1, 0}}) {
    EXPECT_EQ(seekBlockOf(s.x, s.blocks), s.block) << s.x << " of " << s.blocks;
  }
  EXPECT_EQ(countOffAnimationFrame(0, 600.0), 0);
  EXPECT_EQ(countOffAnimationFrame(599, 600.0), 23);
  EXPECT_EQ(countOffAnimationFrame(625, 600.0), 1);
  EXPECT_EQ(countOffAnimationFrame(300, 0.0), 0);
}

// --- the players -------------------------------------------------------------------------------------------------
// The melody through the fixture: a tie of equal accents sounds once, the accents set the gain, the closing
// rest silences the last note and the cursor stops there.
TEST_F(ReplayEngineTest, MelodyKeepsTiesAndAccents) {
  for (int32_t t = 0; t <= 4500; t += 10) playMelodyNote(t, NextMelodyNote);
  std::vector<std::string> calls;
  for (const SoundCall& call : soundCalls()) {
    calls.push_back(call.op + std::to_string(call.sound) + (call.op == "play" ? "/" + std::to_string(call.gain) : ""));
  }
  // C4 E4 F4 G4 in the sine voice: sounds 135, 137, 139, 140, 142.
  const std::vector<std::string> expected = {"play135/1", "stop0", "play137/2", "stop0", "play139/3",
                                             "stop0",     "play140/1", "stop0", "play142/1", "stop0"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(NextMelodyNote, SongNoteCount + 1);
  EXPECT_EQ(EventDeadlines[MelodyDeadline], NoEventDeadline);
  playMelodyNote(9000, NextMelodyNote);
  EXPECT_EQ(NextMelodyNote, SongNoteCount + 1);
}

TEST_F(ReplayEngineTest, AnAccentChangeRestartsATiedNote) {
  SongNotes[TiedF2].decoration = 'L';
  for (int32_t t = 0; t <= 2600; t += 10) playMelodyNote(t, NextMelodyNote);
  const std::vector<int32_t> expected = {135, 137, 139, 140, 140};
  EXPECT_EQ(playedOn(MelodySourceEntry), expected);
  EXPECT_EQ(soundCalls().back().gain, AccentedGain);
}

TEST_F(ReplayEngineTest, NotesThatSoundNothing) {
  SongNotes[NoteC].decoration = '.';
  SongNotes[LoudD].noteIndex = 52;  // beyond the male voice
  SongPartVoice = MaleVoice;
  for (int32_t t = 0; t <= 1400; t += 10) playMelodyNote(t, NextMelodyNote);
  EXPECT_TRUE(playedOn(MelodySourceEntry).empty());
  EXPECT_EQ(NextMelodyNote, SoftE);
}

// Only the recordings 160..219 sound: the diminished chord starts nothing; the cursor stops at the last chord.
TEST_F(ReplayEngineTest, ChordsSoundOnlyTheirRecordings) {
  PlayGuitarChords = 1;
  ASSERT_EQ(SongChordCount, 3);
  // The lesson reader drops such codes; the engine does not rely on it.
  SongChords[1].chordCode = 296;  // "Ddim"
  for (int32_t t = 0; t <= 5000; t += 10) playChord(t, NextChord);
  const std::vector<int32_t> expected = {160, 197};
  EXPECT_EQ(playedOn(ChordSourceEntry), expected);
  EXPECT_EQ(NextChord, SongChordCount);
  EXPECT_EQ(EventDeadlines[ChordDeadline], NoEventDeadline);
  for (const SoundCall& call : soundCalls()) EXPECT_LE(call.sound, LastBasicChordCode);

  startEngine();
  for (int32_t t = 0; t <= 5000; t += 10) playChord(t, NextChord);
  EXPECT_TRUE(playedOn(ChordSourceEntry).empty());
  EXPECT_EQ(NextChord, SongChordCount);
}

TEST_F(ReplayEngineTest, CountMarksSoundByModeAndStopAtTheLast) {
  for (int32_t t = 0; t <= 5000; t += 5) playCountMarks(t, NextCountMark);
  EXPECT_TRUE(playedOn(ClickSourceEntry).empty());
  EXPECT_EQ(NextCountMark, CountMarkCount);
  for (int32_t k = 0; k < CountMarkCount; ++k) EXPECT_EQ(CountMarks[k].playedAtMs, CountMarks[k].startMs) << k;
  EXPECT_EQ(EventDeadlines[ClickDeadline], NoEventDeadline);

  startEngine();
  BeatClickMode = BeatClicks;
  for (int32_t t = 0; t <= 5000; t += 5) playCountMarks(t, NextCountMark);
  // A beat a quarter: the beats of the rests, of the tied note and inside the half note are quiet, those
  // that start a sung note full.
  std::vector<int32_t> gains;
  for (const SoundCall& call : soundCalls())
    if (call.op == "play") gains.push_back(call.gain);
  const std::vector<int32_t> expected = {QuarterGainPlay, PlainGain,       PlainGain,       PlainGain,      PlainGain,
                                         QuarterGainPlay, PlainGain,       QuarterGainPlay, QuarterGainPlay};
  EXPECT_EQ(gains, expected);
}

TEST_F(ReplayEngineTest, CountOffStepsByClickMode) {
  MsPerBeat = 600.0;
  BeatUnit = 4;
  BeatsPerBar = 4;
  struct Case {
    int32_t mode;
    std::vector<int32_t> sounds;  // of the first five steps
  };
  const Case cases[] = {
      {0, {220, 220}},
      {HalfbeatClicks, {220, 222, 220}},
      {QuarterbeatClicks, {220, 221, 222, 223, 220}},
      {RhythmClickVoice, {226, 227}},
  };
  for (const Case& c : cases) {
    startEngine();
    CountOffClickMode = c.mode;
    CountOffBeat = 0;
    EventDeadlines[ClickDeadline] = 0;
    int32_t step = 0;
    for (int32_t t = 0; t <= 600; t += 10) playCountOffClick(t, step);
    EXPECT_EQ(playedOn(ClickSourceEntry), c.sounds) << c.mode;
    EXPECT_EQ(step, 5) << "a step every 150 ms";
    EXPECT_EQ(EventDeadlines[MelodyDeadline], EventDeadlines[ClickDeadline] + SheetViewSpan);
  }
  // Five bars of 4/4: the beat runs 1..4 and again.
  startEngine();
  CountOffBeat = 0;
  EventDeadlines[ClickDeadline] = 0;
  int32_t step = 0;
  std::vector<int32_t> beats;
  for (int32_t t = 0; t < 3000; t += 150) {
    playCountOffClick(t, step);
    if ((step - 1) % 4 == 0) beats.push_back(CountOffBeat);
  }
  EXPECT_EQ(beats, (std::vector<int32_t>{1, 2, 3, 4, 1}));
  // A song without a beat unit or a bar has no steps to wait for and no beat to wrap.
  BeatUnit = 0;
  BeatsPerBar = 0;
  playCountOffClick(EventDeadlines[ClickDeadline], step);
  EXPECT_EQ(EventDeadlines[ClickDeadline], NoEventDeadline);
  EXPECT_EQ(nextCountOffBeat(7, 0), 8);
}

// --- scoring of takes ------------------------------------------------------------------------------------------------
// C is the current note in blocks 11..21; it is ok with more than five pitch hits, live and offline.
TEST_F(ReplayEngineTest, ANoteIsOkFromSixHits) {
  const int32_t first = firstBlockFrom(500), last = firstBlockFrom(1000) - 1;
  ASSERT_EQ(first, 11);
  ASSERT_EQ(last, 21);
  for (const int32_t hits : {5, 6}) {
    startEngine();
    ExerciseParts[0].firstPart = 1;
    silentTake(40);
    singBlocks(first, last, hertzOf(SongNotes[NoteC].noteIndex) * 0.8, 20000);
    singBlocks(first, first + hits - 1, hertzOf(SongNotes[NoteC].noteIndex), 20000);
    playBlocks(last);
    const int32_t before = ReplayScores.noteOk;
    playBlocks(last + 1);
    EXPECT_EQ(ReplayScores.noteOk - before, hits == 6 ? 1 : 0) << hits;
    EXPECT_EQ(ExerciseParts[0].firstPart, hits == 6 ? 1 : 0) << hits << ": a part with a note not ok is not passed";
    const int32_t liveNoteOk = ReplayScores.noteOk;
    RecordedBlocks = last + 1;
    ExerciseParts[0].firstPart = 1;
    rescoreRecording();
    EXPECT_EQ(ReplayScores.noteOk, liveNoteOk) << hits;
  }
}

// Sung flat for ten blocks after C has sounded 200 ms, the song waits ten blocks: D starts 464 ms late.
TEST_F(ReplayEngineTest, WaitTilHitHoldsTheSongABlockPerMiss) {
  WaitTilHit = 1;
  silentTake(60);
  const double c = hertzOf(SongNotes[NoteC].noteIndex);
  singBlocks(11, 25, c * 0.9, 20000);
  singBlocks(26, 60, c, 20000);
  playBlocks(31);
  EXPECT_EQ(WaitedBlocks, 10);
  EXPECT_EQ(SongTimeOffset, 464);
  EXPECT_EQ(CurrentNoteIndex, NoteC) << "D is due at 1464 ms, block 31 starts at 1440";
  playBlocks(32);
  EXPECT_EQ(CurrentNoteIndex, LoudD);
  EXPECT_EQ(SongNotes[NoteC].waitOffsetMs, 464);
}

// A take that was never replayed has no live hits: offline, every block from 200 ms after C misses.
TEST_F(ReplayEngineTest, OfflineWaitTilHitReadsTheLiveRecord) {
  WaitTilHit = 1;
  singTheFixtureInTune(100);
  rescoreRecording();
  EXPECT_EQ(CurrentNoteIndex, NoteC);
  EXPECT_EQ(WaitedBlocks, 100 - firstBlockFrom(701) + 1);
}

TEST_F(ReplayEngineTest, LoudnessClassesFollowTheAccents) {
  struct Case {
    int32_t note, peak, loudness;
  };
  const Case cases[] = {
      {NoteC, 20000, RightLoudness}, {NoteC, 26000, TooLoud},       {NoteC, 12000, TooSoft},
      {LoudD, 26000, RightLoudness}, {LoudD, 20000, TooSoft},       {SoftE, 12000, RightLoudness},
      {SoftE, 20000, TooLoud},
  };
  for (const Case& c : cases) {
    startEngine();
    singTheFixtureInTune(60);
    const SongNote& note = SongNotes[c.note];
    const int32_t block = firstBlockFrom(note.startMs) + 3;
    singBlocks(block, block, hertzOf(note.noteIndex), c.peak);
    playBlocks(block);
    EXPECT_EQ(BlockLoudnessClass[block], c.loudness) << c.note << " at " << c.peak;
    EXPECT_EQ(BlockPitchClass[block], InsideBand) << c.note;
  }
}

TEST_F(ReplayEngineTest, ASilentRestScoresEveryBlockAndItsOnset) {
  silentTake(20);
  playBlocks(10);
  EXPECT_EQ(ReplayScores.pitchHit, 11);
  EXPECT_EQ(ReplayScores.loudness, 11);
  EXPECT_EQ(BlockLoudnessClass[5], RightLoudness);
  playBlocks(11);
  EXPECT_EQ(ReplayScores.onBeat, 1);

  startEngine();
  silentTake(20);
  singBlocks(5, 5, 300.0, 9000);
  playBlocks(11);
  EXPECT_EQ(BlockLoudnessClass[5], TooLoud);
  EXPECT_EQ(ReplayScores.onBeat, 0) << "a rest sung into";
}

// Seven seconds of singing over a song of four: after the closing rest no note changes and nothing scores.
TEST_F(ReplayEngineTest, ATakeLongerThanTheSongStopsScoringAtItsEnd) {
  singTheFixtureInTune(150);
  singBlocks(87, 150, 392.0, 20000);
  const int32_t end = firstBlockFrom(SongNotes[SongNoteCount].startMs);
  playBlocks(end);
  ASSERT_EQ(CurrentNoteIndex, SongNoteCount);
  const ReplayScoreCounters atTheEnd = ReplayScores;
  playBlocks(150);
  EXPECT_EQ(CurrentNoteIndex, SongNoteCount);
  EXPECT_EQ(ReplayScores.pitchHit, atTheEnd.pitchHit);
  EXPECT_EQ(ReplayScores.loudness, atTheEnd.loudness);
  EXPECT_EQ(ReplayScores.noteOk, atTheEnd.noteOk);
  EXPECT_EQ(BlockPitchClass[150], NoPitchClass);
  EXPECT_EQ(ReplayScores.noteOk, SongNoteCount) << "every note and the rest sung right";
  const ReplayScoreCounters live = ReplayScores;

  rescoreRecording();
  EXPECT_EQ(CurrentNoteIndex, SongNoteCount);
  EXPECT_EQ(ReplayScores.pitchHit, live.pitchHit);
  EXPECT_EQ(ReplayScores.loudness, live.loudness);
  EXPECT_EQ(ReplayScores.noteOk, live.noteOk);
  EXPECT_EQ(ReplayScores.onBeat, live.onBeat);
  EXPECT_EQ(SongTime, blockTimeMs(151));
  EXPECT_EQ(FrozenView.nextMelodyNote, SongNoteCount + 1);
}

// A take sung from samples: a sine for every note with a short loud onset at its own deviation from the beat.
TEST_F(ReplayEngineTest, OnsetPointsOfASungTake) {
  struct Onset {
    int32_t note;
    int32_t deviationMs;  // none for a tied note
    int32_t points;
  };
  const Onset onsets[] = {{NoteC, 0, 10}, {LoudD, 30, 8}, {SoftE, -10, 9}, {TiedF1, 110, 1}, {HalfG, 130, 0}};
  std::vector<int16_t> take(5 * 44100, 0);
  for (int32_t n = NoteC; n < SongNoteCount; ++n) {
    const SongNote& note = SongNotes[n];
    const int32_t from = note.startMs * 441 / 10, to = (note.startMs + note.durationMs) * 441 / 10;
    for (int32_t i = from; i < to; ++i) {
      take[i] = static_cast<int16_t>(std::lround(5000.0 * std::sin(2 * 3.14159265358979323846 * hertzOf(note.noteIndex) * i / 44100.0)));
    }
  }
  // The onset sample stands out of every window that holds it, whatever the sine does there.
  for (const Onset& o : onsets) take[(SongNotes[o.note].startMs + o.deviationMs) * 441 / 10] = 19000;
  std::copy(take.begin(), take.end(), RecordingBuffer);
  analyseTake(static_cast<int32_t>(take.size()));
  startEngine();
  playBlocks(RecordedBlocks);
  int32_t expected = 1;  // the silent rest
  for (const Onset& o : onsets) {
    EXPECT_EQ(onsetPointsOf(SongNotes[o.note], BeatAccuracy), o.points) << o.note;
    expected += o.points;
  }
  EXPECT_LT(SongNotes[TiedF2].onsetPeak, LoudLevel) << "a tied note has no onset of its own";
  EXPECT_EQ(ReplayScores.onBeat, expected);
  std::fill(RecordingBuffer, RecordingBuffer + take.size(), 0);
}

// --- the offline re-scoring -------------------------------------------------------------------------------------------
TEST_F(ReplayEngineTest, ReScoringTheWholeTakeAndUpToASeek) {
  silentTake(0);
  rescoreRecording();
  EXPECT_EQ(RescoreBlock, 0);
  EXPECT_EQ(SamplesConsumed, 2048);

  singTheFixtureInTune(899);
  BlockCounter = seekBlockOf(225, RecordedBlocks);
  static int32_t progress = 0;
  progress = 0;
  rescoreBlocks([] { progress += 1; });
  EXPECT_EQ(progress, 451);
  EXPECT_EQ(RescoreBlock, 450);
  EXPECT_EQ(SamplesConsumed, 451 * 2048);
  EXPECT_EQ(NextMelodyNote, SongNoteCount + 1);
  EXPECT_EQ(NextChord, SongChordCount);
  EXPECT_EQ(NextCountMark, CountMarkCount);
}

// A take's start and a re-scoring give every sounded-at time of the song the value a lesson load gives it, the
// record at each list's count too: the melody reaches its closing rest to silence the last note, the chord
// track ends in a closing record as well, and a record left marked holds a player at the song's end.
TEST_F(ReplayEngineTest, ATakesStartAndAReScoringUnsoundTheSongThroughItsClosingRecords) {
  silentTake(0);
  struct Marks {
    std::vector<int32_t> notes, chords, counts;
  };
  const auto marks = [] {
    Marks m;
    for (int32_t i = 0; i <= SongNoteCount; ++i) m.notes.push_back(SongNotes[i].waitMarkMs);
    for (int32_t c = 0; c <= SongChordCount; ++c) m.chords.push_back(SongChords[c].waitMarkMs);
    for (int32_t k = 0; k <= CountMarkCount; ++k) m.counts.push_back(CountMarks[k].playedAtMs);
    return m;
  };
  const Marks loaded = marks();
  const auto soundEverything = [] {
    for (int32_t i = 0; i <= SongNoteCount; ++i) SongNotes[i].waitMarkMs = 4000 + i;
    for (int32_t c = 0; c <= SongChordCount; ++c) SongChords[c].waitMarkMs = 4000 + c;
    for (int32_t k = 0; k <= CountMarkCount; ++k) CountMarks[k].playedAtMs = 4000 + k;
  };
  struct Reset {
    const char* name;
    void (*run)();
  };
  const Reset resets[] = {
      {"a take's start", resetTakeScoring},
      {"a re-scoring", [] {
         RecordedBlocks = -1;  // a take without a block: the re-scoring only resets
         rescoreRecording();
       }},
  };
  for (const Reset& reset : resets) {
    soundEverything();
    reset.run();
    const Marks after = marks();
    EXPECT_EQ(after.notes, loaded.notes) << reset.name;
    EXPECT_EQ(after.chords, loaded.chords) << reset.name;
    EXPECT_EQ(after.counts, loaded.counts) << reset.name;
  }
}

// The windows of a replay never run past the recording, and no wrap writes into the take.
TEST(ReplayAnalysisPositions, StayInsideTheRecording) {
  EXPECT_EQ(nextReplayAnalysisPosition(0), 2048);
  const int32_t last = RecordingCapacity - WindowSourceSamples;
  EXPECT_EQ(nextReplayAnalysisPosition(last - 100), last);
  EXPECT_EQ(nextReplayAnalysisPosition(last), last);
  RecordingBuffer[0] = 11;
  RecordingBuffer[LastWrittenBlockStart] = 22;
  nextReplayAnalysisPosition(LastReadWrapStart);
  EXPECT_EQ(RecordingBuffer[0], 11);
  RecordingBuffer[0] = RecordingBuffer[LastWrittenBlockStart] = 0;
}

// --- the page turn ------------------------------------------------------------------------------------------------
TEST_F(ReplayEngineTest, APageTurnRisesThenSlides) {
  SheetScrollSpeed = 0.1f;  // a page of 7000 ms, each phase 1400 ms
  resetSheetShift();
  ASSERT_EQ(SheetShift.width, 7000);
  ASSERT_EQ(SheetShift.duration, 1400);
  startSheetShiftAt(6999);
  EXPECT_FALSE(SheetShift.active);
  startSheetShiftAt(7000);
  EXPECT_TRUE(SheetShift.active && SheetShift.rising);
  stepSheetShiftAt(7700);
  EXPECT_EQ(SheetShift.offset, 3500);
  EXPECT_EQ(SheetView.start, 0) << "the view stands while the band rises";
  stepSheetShiftAt(8401);
  EXPECT_FALSE(SheetShift.rising);
  for (int32_t n = 0; n <= SongNoteCount; ++n) SongNotes[n].waitMarkMs = SongNotes[n].startMs;
  stepSheetShiftAt(9100);
  EXPECT_EQ(SheetView.start, 3500);
  EXPECT_EQ(FirstVisibleNote, SongNoteCount) << "every note was played before 3500 ms";
  EXPECT_EQ(SheetView.spacedStart, 3500 + SongNotes[SongNoteCount].barSpacing);
  stepSheetShiftAt(9800);
  EXPECT_FALSE(SheetShift.active);
  EXPECT_EQ(SheetView.start, 3500) << "the last step does not move the view";
}

TEST_F(ReplayEngineTest, PagesOfNoTimeOrNoSpeedDivideByNothing) {
  SheetScrollSpeed = 350.0f;  // a page of 2 ms: phases of no duration
  resetSheetShift();
  ASSERT_EQ(SheetShift.duration, 0);
  startSheetShiftAt(2);
  stepSheetShiftAt(2);
  EXPECT_FALSE(SheetShift.rising);
  stepSheetShiftAt(3);
  EXPECT_FALSE(SheetShift.active);
  SheetScrollSpeed = 0.0f;
  resetSheetShift();
  startSheetShiftAt(1000000);
  EXPECT_FALSE(SheetShift.active);
}

// --- the beat marker -----------------------------------------------------------------------------------------------
class BeatMarkerTest : public ReplayEngineTest {
 protected:
  // C sounded at 500 with its marks every 125 ms up to `lastSounded` (a mark index), the view at viewStart.
  void soundUpTo(int32_t lastSounded, int32_t viewStart) {
    SongNotes[RestNote].waitMarkMs = 0;
    SongNotes[NoteC].waitMarkMs = 500;
    for (int32_t k = 0; k <= lastSounded; ++k) CountMarks[k].playedAtMs = CountMarks[k].startMs;
    SheetView = {viewStart, 0};
  }
  static const BeatMarkerTrailRecord& trail() { return BeatMarkerTrail; }
};

TEST_F(BeatMarkerTest, TheFirstPointRidesTheCurrentCount) {
  const int32_t c = SongNotes[NoteC].countMarkIndex;
  ASSERT_EQ(CountMarks[c].kind, BeatNumberMark);
  ASSERT_EQ(CountMarks[c + 1].kind, EeMark);
  soundUpTo(c, 525);
  CountMarks[c].msToNext = 100;  // the view lies a quarter into the beat's span
  CaptureClock = 525;
  moveBeatMarker();
  ASSERT_GE(trail().count, 1);
  EXPECT_DOUBLE_EQ(trail().height[0], 26.25);
  // With no time to the next count there is no span: the height after it.
  CountMarks[c].msToNext = 0;
  moveBeatMarker();
  EXPECT_DOUBLE_EQ(trail().height[0], QuarterCountHeight);
}

TEST_F(BeatMarkerTest, BarLinesHeldCountsAndAnOverdueHead) {
  const int32_t f = SongNotes[TiedF1].countMarkIndex;
  ASSERT_TRUE(CountMarks[f].barLineHere);
  soundUpTo(f, 0);
  CountMarks[f].playedAtMs += 100;  // the song waited before F
  CaptureClock = CountMarks[f].playedAtMs + CountMarks[f].msToNext + 250;
  moveBeatMarker();
  const BeatMarkerTrailRecord& t = trail();
  int32_t breaks = 0, flat = 0;
  for (int32_t i = 1; i < t.count; ++i) {
    breaks += t.breakFlag[i];
    if (t.x[i] == CountMarks[f].playedAtMs + CountMarks[f].barSpacingTotal) flat += 1;
  }
  EXPECT_EQ(breaks, 1) << "one point for the bar line before F";
  EXPECT_EQ(flat, 1) << "one point where the held count finally sounded";
  // The beat's next count is 250 ms overdue: the head holds the beat's height up to now.
  EXPECT_DOUBLE_EQ(t.height[t.count - 1], BeatHeight);
  EXPECT_DOUBLE_EQ(t.height[t.count - 2], BeatHeight);
  EXPECT_DOUBLE_EQ(t.x[t.count - 1], CountMarks[f].barSpacingTotal + CaptureClock);
}

TEST_F(BeatMarkerTest, TheTrailStopsAtItsCapacity) {
  const int32_t saved = CountMarkCount;
  CountMarkCount = 700;
  for (int32_t k = 0; k < CountMarkCount; ++k) {
    CountMarks[k] = {};
    CountMarks[k].kind = BeatNumberMark;
    CountMarks[k].startMs = CountMarks[k].playedAtMs = 100 * k;
    CountMarks[k].msToNext = 100;
    CountMarks[k].barLineHere = 1;  // two points a count
  }
  for (int32_t n = 0; n <= SongNoteCount; ++n) SongNotes[n].waitMarkMs = -1;
  SheetView = {0, 0};
  CaptureClock = 70000;
  moveBeatMarker();
  EXPECT_EQ(BeatMarkerTrail.count, BeatMarkerTrailCapacity);
  CountMarkCount = saved;
}

// --- the booking of a replayed take ------------------------------------------------------------------------------------
TEST_F(ReplayEngineTest, TheReplayedTakeIsBookedAsTheRunsTake) {
  singTheFixtureInTune(90);
  playBlocks(90);
  bindReplayTakeForScores();
  ASSERT_EQ(SungTakeOfRun, &ReplayTake);
  EXPECT_EQ(runScoreOf(SongExercise, 0, SungTakeOfRun), ReplayScores.pitchHit);
  EXPECT_EQ(runScoreOf(NoteOkExercise, 0, SungTakeOfRun), 10 * ReplayScores.noteOk);
  EXPECT_EQ(ReplayTake.reachedNoteCount, SongNoteCount);
  static UserRecord record;
  record = {};
  addNoteStatistics(record, *SungTakeOfRun);
  const NoteStatistic& c4 = noteStatisticOf(record, 27);
  EXPECT_EQ(c4.notes, 1);
  EXPECT_GT(c4.hits, 5);
  EXPECT_EQ(c4.hits, c4.band);
  SungTakeOfRun = nullptr;
}

}  // namespace
