// The replay engine's work per block and per take, without drawing and without OpenAL: a song of 300 s (600
// quarter notes at 120 a minute, a chord a bar) sung in tune by a take of the same length.
//   ReplayBlockFrame      one played block: the players at the block's time, the scoring, the loudest moments,
//                         the scope's window, the beat marker, the page turn and the part's end. Goal: 0.2 ms.
//   RescoreWholeTake      the whole take of 6459 blocks re-scored, as a replay's preparation does. Goal: 100 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "shell/globals.h"
#include "singing/analysis_window.h"
#include "singing/beat_marker.h"
#include "singing/block_analysis.h"
#include "singing/capture_step.h"
#include "singing/recording.h"
#include "singing/replay_options.h"
#include "singing/replay_ports.h"
#include "singing/replay_scoring.h"
#include "singing/replay_sounds.h"
#include "singing/replay_state.h"
#include "singing/rescoring.h"
#include "singing/sheet_shift.h"
#include "users/store/user_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Bars = 150;  // of "C D E F | G A B c |", 600 quarter notes

// The song's lesson folder in a folder of its own, loaded.
bool loadLongSong() {
  const char* tmp = std::getenv("TMPDIR");
  const fs::path root = fs::path(tmp != nullptr ? tmp : "/tmp") / ("pelmora-replay-bench-" + std::to_string(getpid()));
  fs::create_directories(root / "Lesson1");
  std::string notes = "X:1\r\nT:Scales\r\nM:4/4\r\nL:1/4\r\nQ:1/4=120\r\nK:C\r\n";
  std::string chords = notes;
  for (int32_t bar = 0; bar < Bars; bar += 2) {
    notes += "C D E F | G A B c |\r\n";
    chords += "\"C\"z4 | \"G7\"z4 |\r\n";
  }
  std::ofstream(root / "Lesson1" / "ABC-Notes.txt") << notes;
  std::ofstream(root / "Lesson1" / "ABC-Chords.txt") << chords;
  std::ofstream(root / "Lesson1" / "ExerciseParts.txt") << "Song\r\n1.0\r\n0;599;f;3-51;a;27;n.\r\n";
  DataFolder = root.string() + "/";
  PitchSensitivity = 50.0;
  const bool loaded = loadLessonFolder(SelectNotesLesson, HighTessitura);
  fs::remove_all(root);
  return loaded;
}

// Every note sung in tune for the whole take.
void singInTune() {
  RecordedBlocks = MaxRecordedBlocks;
  ExportSampleCount = RecordingCapacity;
  int32_t note = 0;
  for (int32_t b = 0; b <= RecordedBlocks; ++b) {
    const int32_t t = blockTimeOf(b);
    while (note + 1 < SongNoteCount && SongNotes[note + 1].startMs <= t) ++note;
    BlockTime[b] = t;
    BlockFrequency[b] = 55.0 * std::pow(2.0, SongNotes[note].noteIndex / 12.0);
    BlockPeak[b] = BlockSilenceLevel[b] = 20000;
    BlockPeakOffset[b] = 1000;
    BlockPitchClass[b] = InsideBand;
  }
}

void noSound(int32_t) {}
const ReplayPorts SilentPorts = {
    [](int32_t, int32_t, int32_t) {}, noSound, noSound, [](int32_t, int32_t) {}, [] {}, [](const int16_t*, int32_t) {},
    noSound, [] {}, [] {}, [] {},
};
const CaptureDeviceBinding ReadyDevice = {
    [] { return BlockSamples; }, [](int16_t*, int32_t) {}, [] {}, [] { CaptureRunning = 1; }, [] { CaptureRunning = 0; },
};

bool prepare() {
  static bool ready = false;
  if (ready) return true;
  if (!loadLongSong()) return false;
  singInTune();
  ReplayIo = &SilentPorts;
  CaptureDeviceCalls = ReadyDevice;
  SongPartVoice = SineVoice;
  BeatClickMode = QuarterbeatClicks;
  PlayGuitarChords = 1;
  ready = true;
  return true;
}

// One block of a playing replay, the players run where the deadline wakes would run them.
void playOneBlock() {
  playCountMarks(CaptureClock, NextCountMark);
  playMelodyNote(CaptureClock, NextMelodyNote);
  playChord(CaptureClock, NextChord);
  scoreOnsetAndAdvance(ReplayPartIndex);
  drainCaptureBlock();
  measureAnalysisWindow(ReplayAnalysisPosition);
  SamplesConsumed += BlockSamples;
  ReplayAnalysisPosition = nextReplayAnalysisPosition(ReplayAnalysisPosition);
  const int32_t b = BlockCounter;
  BlockStaffHeight[b] = 0.0f;
  scoreBlock();
  trackNoteLoudness(BlockStartSample, BlockPeak[b], BlockPeakOffset[b]);
  moveBeatMarker();
  startSheetShift();
  finishPartAt(b);
  CaptureClock = blockTimeOf(b + 1);
}

void ReplayBlockFrame(benchmark::State& state) {
  if (!prepare()) {
    state.SkipWithError("the song did not load");
    return;
  }
  resetTakeScoring();
  resetSheetShift();
  int64_t blocks = 0;
  for (auto _ : state) {
    // The take runs round: the song is sung again from its start.
    if (BlockCounter >= RecordedBlocks) {
      resetTakeScoring();
      resetSheetShift();
    }
    playOneBlock();
    ++blocks;
  }
  state.counters["noteOk"] = ReplayScores.noteOk;
  state.counters["trail"] = BeatMarkerTrail.count;
  state.SetItemsProcessed(blocks);
}
BENCHMARK(ReplayBlockFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void RescoreWholeTake(benchmark::State& state) {
  if (!prepare()) {
    state.SkipWithError("the song did not load");
    return;
  }
  for (auto _ : state) {
    rescoreRecording();
    benchmark::DoNotOptimize(ReplayScores.pitchHit);
  }
  state.counters["blocks"] = RecordedBlocks + 1;
  state.counters["pitchHit"] = ReplayScores.pitchHit;
  state.counters["noteOk"] = ReplayScores.noteOk;
}
BENCHMARK(RescoreWholeTake)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
