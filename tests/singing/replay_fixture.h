// What the replay's tests share: a small song loaded through the lesson loader, a recorder in place of OpenAL, a
// capture device that never waits, and takes made block by block or sample by sample.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "notation/exercise_parts.h"
#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "shell/globals.h"
#include "singing/block_analysis.h"
#include "singing/capture_step.h"
#include "singing/recording.h"
#include "singing/replay_options.h"
#include "singing/replay_ports.h"
#include "singing/replay_scoring.h"
#include "singing/replay_sounds.h"
#include "singing/replay_state.h"
#include "users/store/user_data.h"

namespace replay_fixture {

// A rest, a plain note, a loud ('L') and a soft ('T') note, a bar line, a tie, a half note and the final bar
// line, at 120 quarters a minute (500 ms each), sung by a high voice: C4 D4 E4 F4 F4 G4 from 500 ms to 4000 ms.
// Its chords: C, then a diminished chord (a code with no recording), then G7.
inline constexpr char FixtureNotes[] =
    "X:1\r\nT:Fixture\r\nM:4/4\r\nL:1/4\r\nQ:1/4=120\r\nK:C\r\nz C LD TE | F- F G2 |]\r\n";
inline constexpr char FixtureChords[] =
    "X:1\r\nT:Fixture\r\nM:4/4\r\nL:1/4\r\nQ:1/4=120\r\nK:C\r\n\"C\"z2 \"Ddim\"z2 | \"G7\"z4 |]\r\n";
inline constexpr char FixtureParts[] = "Song\r\n1.0\r\n0;3;f;3-51;a;27;n.\r\n4;6;f;3-51;a;31;n.\r\n";
inline constexpr int32_t FixtureLesson = SelectNotesLesson;  // its folder is "Lesson1/"

enum FixtureNote : int32_t { RestNote = 0, NoteC = 1, LoudD = 2, SoftE = 3, TiedF1 = 4, TiedF2 = 5, HalfG = 6 };
inline constexpr int32_t FixtureNoteCount = 7;

// Hz of a NoteIndex.
inline double hertzOf(int32_t noteIndex) { return 55.0 * std::pow(2.0, noteIndex / 12.0); }
// The time at which block b starts, ms, as the replay's block clock has it.
inline int32_t blockTimeMs(int32_t b) { return static_cast<int32_t>(std::nearbyint(b * 2048.0 / 44.1)); }
// The first block whose start lies at or after ms.
inline int32_t firstBlockFrom(int32_t ms) {
  int32_t b = 0;
  while (blockTimeMs(b) < ms) ++b;
  return b;
}

// --- the recorder -----------------------------------------------------------------------------------------
struct SoundCall {
  std::string op;  // "play", "stop", "pause", "from", "upload", "take", "pauseTake", ...
  int32_t entry;   // SoundSources entry, or the sample offset / count for the take's calls
  int32_t sound;
  int32_t gain;
  int32_t at;      // the recorder's clock, ms
};
inline std::vector<SoundCall>& soundCalls() {
  static std::vector<SoundCall> calls;
  return calls;
}
// The time the recorder stamps on a call; none (0) unless a test sets one.
inline int32_t (*RecorderClock)() = nullptr;
inline void record(const char* op, int32_t entry, int32_t sound = 0, int32_t gain = 0) {
  soundCalls().push_back({op, entry, sound, gain, RecorderClock != nullptr ? RecorderClock() : 0});
}
inline const ReplayPorts RecordingPorts = {
    [](int32_t entry, int32_t sound, int32_t gain) { record("play", entry, sound, gain); },
    [](int32_t entry) { record("stop", entry); },
    [](int32_t entry) { record("pause", entry); },
    [](int32_t entry, int32_t offset) { record("from", entry, offset); },
    [] { record("make", 0); },
    [](const int16_t*, int32_t count) { record("upload", count); },
    [](int32_t offset) { record("take", offset); },
    [] { record("pauseTake", 0); },
    [] { record("deleteTake", 0); },
    [] { record("deleteBank", 0); },
};
// The sounds played on one source, in order.
inline std::vector<int32_t> playedOn(int32_t entry) {
  std::vector<int32_t> sounds;
  for (const SoundCall& call : soundCalls())
    if (call.op == "play" && call.entry == entry) sounds.push_back(call.sound);
  return sounds;
}

// --- a capture device that always holds a block -------------------------------------------------------------
inline int32_t& drainedBlocks() {
  static int32_t count = 0;
  return count;
}
inline const CaptureDeviceBinding ReadyDevice = {
    [] { return BlockSamples; },
    [](int16_t*, int32_t) { drainedBlocks() += 1; },
    [] {},
    [] { CaptureRunning = 1; },
    [] { CaptureRunning = 0; },
};

// --- the song -------------------------------------------------------------------------------------------------
// Writes the fixture's lesson folder into the data folder at root and loads it.
inline void loadFixtureSong(const std::filesystem::path& root) {
  DataFolder = root.string() + "/";
  std::filesystem::create_directories(root / "Lesson1");
  const auto write = [&](const char* name, const char* text) { std::ofstream(root / "Lesson1" / name, std::ios::binary) << text; };
  write("ABC-Notes.txt", FixtureNotes);
  write("ABC-Chords.txt", FixtureChords);
  write("ExerciseParts.txt", FixtureParts);
  PitchSensitivity = 50.0;
  SpeedFactor = 1.0;
  ASSERT_TRUE(loadLessonFolder(FixtureLesson, HighTessitura));
  ASSERT_EQ(SongNoteCount, FixtureNoteCount);
  CurrentLesson = FixtureLesson;
}

// --- takes ----------------------------------------------------------------------------------------------------
// Block by block: blocks from..to (inclusive) sung at frequency with the block's peak at offset.
inline void singBlocks(int32_t from, int32_t to, double frequency, int32_t peak, int32_t peakOffset = 0) {
  for (int32_t b = from; b <= to; ++b) {
    BlockFrequency[b] = frequency;
    BlockPeak[b] = peak;
    BlockPeakOffset[b] = peakOffset;
    BlockSilenceLevel[b] = peak;
    BlockTime[b] = blockTimeOf(b);
  }
}
// A take of blocks 0..last, silent until sung.
inline void silentTake(int32_t last) {
  RecordedBlocks = last;
  ExportSampleCount = (last + 1) * BlockSamples;
  for (int32_t b = 0; b < BlockCapacity; ++b) {
    BlockFrequency[b] = 0.0;
    BlockPeak[b] = BlockPeakOffset[b] = BlockSilenceLevel[b] = 0;
    BlockTime[b] = blockTimeOf(b);
    BlockPitchClass[b] = BlockLoudnessClass[b] = OfflinePitchClass[b] = 0;
    BlockMarks[b] = 0;
    BlockReferenceTime[b] = 0;
  }
}
// Every note of the fixture sung in tune at a level right for its accent, for its whole length.
inline void singTheFixtureInTune(int32_t lastBlock) {
  silentTake(lastBlock);
  for (int32_t n = NoteC; n < SongNoteCount; ++n) {
    const SongNote& note = SongNotes[n];
    const int32_t peak = note.decoration == 'L' ? 26000 : note.decoration == 'T' ? 12000 : 20000;
    singBlocks(firstBlockFrom(note.startMs), firstBlockFrom(note.startMs + note.durationMs) - 1,
               hertzOf(note.noteIndex), peak);
  }
}

// The block steps of the replay's played frames without the screen: the melody sounded at the block's time,
// the block scored, the loudest moments tracked, the part's end seen to.
inline void playBlocks(int32_t last) {
  for (int32_t b = BlockCounter + 1; b <= last; ++b) {
    scoreOnsetAndAdvance(ReplayPartIndex);
    playMelodyNote(SongTime, NextMelodyNote);
    SamplesConsumed += BlockSamples;
    scoreBlock();
    trackNoteLoudness(BlockStartSample, BlockPeak[b], BlockPeakOffset[b]);
    finishPartAt(b);
  }
}

// The engine and its options as a replay from the results leaves them.
inline void startEngine() {
  ReplayIo = &RecordingPorts;
  CaptureDeviceCalls = ReadyDevice;
  soundCalls().clear();
  drainedBlocks() = 0;
  WaitTilHit = 0;
  BeatAccuracy = 12;
  SongPartVoice = SineVoice;
  BeatClickMode = NoClicks;
  CountOffClickMode = 0;
  PlayGuitarChords = 0;
  PlayAccompaniment = 0;
  MelodySounding = ChordSounding = ClickSounding = 0;
  for (int32_t n = 0; n <= SongNoteCount; ++n) {
    SongNotes[n].onsetPeak = SongNotes[n].bodyPeak = 0;
    SongNotes[n].onsetPeakPosition = SongNotes[n].bodyPeakPosition = 0;
    SongNotes[n].waitOffsetMs = 0;
  }
  resetTakeScoring();
}

inline void stopEngine() {
  ReplayIo = &OpenAlReplayPorts;
  CaptureDeviceCalls = MicrophoneCapture;
  CaptureRunning = 0;
}

}  // namespace replay_fixture
