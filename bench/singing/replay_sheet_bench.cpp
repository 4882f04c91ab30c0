// One frame of the replay's song sheet with every layer on, in a real window (under Xvfb's software renderer
// from scripts/bench.sh), with the generated pictures and the lesson song "Twinkle, Twinkle, Little Star" at its
// densest: a full page of notes, text rows, chords and counts, the take sung up to the middle of the song with
// its envelope, bars, onset marks, beat marker, scope and singer.
//   ReplaySheetFrame   the sheet drawn and finished (glFinish). Goal: under 4.6 ms.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "notation/lesson_loading.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "shell/globals.h"
#include "shell/media/image_steps.h"
#include "shell/startup.h"
#include "singing/analysis_window.h"
#include "singing/beat_marker.h"
#include "singing/block_analysis.h"
#include "singing/pitch_detector.h"
#include "singing/replay_options.h"
#include "singing/replay_screen.h"
#include "singing/replay_sheet.h"
#include "singing/replay_state.h"
#include "users/store/user_data.h"

namespace {

constexpr int32_t SungLevel = 18000;
constexpr int32_t MiddleNote = 24;

bool openWindowWithPictures() {
  const char* data = std::getenv("PELMORA_GENERATED_DATA");
  if (data == nullptr) return false;
  int argc = 1;
  char name[] = "replay_sheet_bench";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow("replay sheet bench");
  glutDisplayFunc([] {});
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  initProjection();
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  DataFolder = std::string(data) + "/";
  ImagesFolder = DataFolder + "images.prod/";
  for (int32_t s = FirstImages6Step; s <= LastImages6Step; ++s) loadImages6Step(s);
  for (int32_t s = FirstContinueImages6Step; s <= LastContinueImages6Step; ++s) continueImages6Step(s);
  for (int32_t s = FirstImages7Step; s <= LastImages7Step; ++s) loadImages7Step(s);
  PitchSensitivity = 50.0;
  SpeedFactor = 1.0;
  return loadLessonFolder(SelectNotesLesson, HighTessitura);
}

// The song sung in tune up to the middle note, which is being sung; the view a page behind.
void singToTheMiddle() {
  const SongNote& middle = SongNotes[MiddleNote];
  const int32_t now = middle.startMs + 200;
  CaptureClock = SongTime = now;
  CurrentNoteIndex = MiddleNote;
  NextMelodyNote = MiddleNote + 1;
  NextChord = 0;
  for (int32_t n = 0; n <= MiddleNote; ++n) SongNotes[n].waitMarkMs = SongNotes[n].startMs;
  for (int32_t c = 0; c < SongChordCount && SongChords[c].startMs <= now; ++c) {
    SongChords[c].waitMarkMs = SongChords[c].startMs;
    NextChord = c + 1;
  }
  for (int32_t k = 0; k < CountMarkCount && CountMarks[k].startMs <= now; ++k) {
    CountMarks[k].playedAtMs = CountMarks[k].startMs;
    NextCountMark = k + 1;
  }
  SheetView.start = std::max(0, now - SheetViewSpan / 2);
  FirstVisibleNote = 0;
  while (SongNotes[FirstVisibleNote].startMs < SheetView.start) ++FirstVisibleNote;
  SheetView.spacedStart = SheetView.start + SongNotes[FirstVisibleNote].barSpacing;
  int32_t note = 0;
  for (BlockCounter = 0; blockTimeOf(BlockCounter) <= now; ++BlockCounter) {
    const int32_t b = BlockCounter;
    BlockTime[b] = blockTimeOf(b);
    while (note < MiddleNote && SongNotes[note + 1].startMs <= BlockTime[b]) ++note;
    const double hz = 55.0 * std::pow(2.0, SongNotes[note].noteIndex / 12.0);
    BlockFrequency[b] = hz;
    BlockStaffHeight[b] = frequencyToStaffHeight(hz);
    BlockSilenceLevel[b] = BlockPeak[b] = SungLevel;
    BlockLoudnessClass[b] = 2;
    OfflinePitchClass[b] = 1 + b % 3;
    BlockBarSpacing[b] = SongNotes[note].barSpacing;
  }
  BlockCounter -= 1;
  for (int32_t n = 0; n < MiddleNote; ++n) {
    SongNotes[n].onsetPeak = SungLevel;
    SongNotes[n].onsetPeakPosition = static_cast<int32_t>(SongNotes[n].startMs * 44.1);
    SongNotes[n].bodyPeak = 6000;
  }
  moveBeatMarker();
  for (int32_t i = 0; i < AnalysisWindowSamples; ++i) {
    AnalysisWindow[i] = static_cast<int16_t>(SungLevel * std::sin(2 * M_PI * 440.0 * i / 44100.0));
  }
  markPitchEvents({SungLevel, 0, 0, 1e7});
  std::fill(std::begin(ReplayDisplaySwitches), std::end(ReplayDisplaySwitches), 1);
  RhythmKick = 1;
  BlindExercise = 0;
}

void ReplaySheetFrame(benchmark::State& state) {
  static const bool ready = openWindowWithPictures();
  if (!ready) {
    state.SkipWithError("PELMORA_GENERATED_DATA names no generated data folder with the lesson");
    return;
  }
  singToTheMiddle();
  // The first frames upload the textures and build the renderer's programs.
  for (int32_t i = 0; i < 10; ++i) drawReplaySheet({CaptureClock, NextMelodyNote, NextChord});
  glFinish();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    drawReplaySheet({CaptureClock, NextMelodyNote, NextChord});
    glFinish();
  }
}
BENCHMARK(ReplaySheetFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
