// The Pelmora Test screen's frames as a person feels them, in a real window under Xvfb (software OpenGL), swap
// and glFinish included, against the frame period of 46.4 ms (goal: a tenth of it): the slowest frame of the
// program's first question (no frame of a question may outlast a period: the picture packs are read before
// it), the answer page at the finest grid with the pointer over an area, the feedback's statistic page with
// every area of that grid asked, and the one frame of a run that saves (the tenth answer of a block:
// counting, score, lesson, training day). The frames' CPU time is the process's, the software renderer's
// threads with it; the last benchmark gives the process's peak resident memory.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "grid/model/grid_areas.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "test/pelmora_test_logic.h"
#include "tests/test/pelmora_test_fixture.h"
#include "users/screens/lesson_choice_screen.h"

using namespace run_fixture;

namespace {

// Without the rig the benchmark runs itself again under it: the sound library reads its configuration when it
// loads, before any code of this program runs.
bool runUnderRig() {
  if (std::getenv("PELMORA_TEST_BENCH_RIG") != nullptr) return true;
  if (!std::filesystem::is_directory(PELMORA_GENERATED_DATA)) return false;
  execSelfUnder({"bash", PELMORA_RIG_RUN_SCRIPT, PELMORA_RIG_SCRIPT, "env", "PELMORA_TEST_BENCH_RIG=1",
                 std::string("PELMORA_GENERATED_DATA=") + PELMORA_GENERATED_DATA});
  return false;
}
const bool UnderRig = runUnderRig();

constexpr int32_t Finest = 12;
constexpr int32_t AllRows = 15;
int32_t BenchClock = 100000;
int32_t benchNow() { return BenchClock; }

std::filesystem::path BenchData;
void removeBenchData() {
  std::error_code ignored;
  std::filesystem::remove_all(BenchData, ignored);
}

bool openTestScreen() {
  static bool open = false;
  if (open) return true;
  if (!UnderRig) return false;
  BenchData = makeDataFolder("pelmora-bench");
  if (BenchData.empty()) return false;
  std::atexit(removeBenchData);
  openWindowAndSound(WindowTitle);
  TimerPorts.now = benchNow;
  TimerInterval = 46;
  chooseTestUser();
  open = true;
  return true;
}

// One frame as the display dispatcher runs it, finished by the GL.
void displayFrame() {
  LastDisplayTime = BenchClock;
  glClear(GL_DEPTH_BUFFER_BIT);
  displayPelmoraTest();
  glFinish();
  BenchClock += 46;
}

// Runs frames until the machine stands in the state at the frame, without answering.
void runTo(int32_t progress, int32_t frame) {
  for (int32_t i = 0; i < 2000 && !(lessonprogress == progress && TestFrameClock.value == frame); ++i) displayFrame();
}

void startRun() {
  StartingGridSensitivity = Finest;
  OctaveMask = AllRows;
  ScreenNumber = PelmoraTestScreen;
  lessonprogress = Preparation;
  setFrameClock(TestFrameClock, 0);
  tickFrameClock(TestFrameClock);
}

// One displayed frame of the state at the frame, finished by the GL.
void measureFrame(benchmark::State& state, int32_t progress, int32_t frame) {
  for (auto _ : state) {
    lessonprogress = progress;
    TestFrameClock = FrameClock{frame, 0};
    glClear(GL_DEPTH_BUFFER_BIT);
    displayPelmoraTest();
    glFinish();
  }
}

bool inQuestion(int32_t progress) {
  return progress == PrepareExercise || progress == GetExerciseAnswer || progress == ExerciseFeedback;
}

using Clock = std::chrono::steady_clock;

// The slowest frame of the test's entry: its preparation, which reads the pictures and clips, up to the
// first question.
struct SlowestFrame {
  double ms = 0.0;
  int32_t frame = -1;  // the preparation's frame clock before it
};

SlowestFrame slowestPreparationFrame() {
  SlowestFrame slowest;
  for (int32_t i = 0; i < 2000 && !(lessonprogress == PrepareExercise && TestFrameClock.value == 0); ++i) {
    const int32_t frame = TestFrameClock.value;
    const Clock::time_point start = Clock::now();
    displayFrame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (ms > slowest.ms) slowest = {ms, frame};
  }
  return slowest;
}

// The program comes to the test from the lesson choice, whose entry has taken the test's pictures and whose
// frames have drawn before: the software renderer has built the code of its drawing by then, which the first
// frame of a fresh process builds for 100 ms and more.
void showLessonChoice() {
  const int32_t lesson = CurrentLesson;
  enterLessonChoice();
  for (int32_t i = 0; i < 3; ++i) {
    glClear(GL_DEPTH_BUFFER_BIT);
    displayLessonChoice();
    glFinish();
  }
  CurrentLesson = lesson;
}

// The program's first question, from its count-in to the end of its feedback, frame by frame, answered at
// frame 20: its slowest frame, with the state and frame where it came; and the slowest frame of the test's
// entry before it, entered from the lesson choice. It must run first in the program.
void BM_SlowestFrameOfTheFirstQuestion(benchmark::State& state) {
  if (!openTestScreen()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  showLessonChoice();
  double slowest = 0.0;
  SlowestFrame slowestEntry;
  int32_t slowestState = -1, slowestFrame = -1;
  for (auto _ : state) {
    startRun();
    const SlowestFrame entry = slowestPreparationFrame();
    if (entry.ms > slowestEntry.ms) slowestEntry = entry;
    bool answered = false;
    for (int32_t i = 0; i < 2000 && inQuestion(lessonprogress); ++i) {
      if (!answered && lessonprogress == GetExerciseAnswer && TestFrameClock.value == 20) {
        clickAt(centreOf(Finest, CurrentTarget));
        answered = true;
      }
      const int32_t progress = lessonprogress, frame = TestFrameClock.value;
      const Clock::time_point start = Clock::now();
      displayFrame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (ms > slowest) {
        slowest = ms;
        slowestState = progress;
        slowestFrame = frame;
      }
      if (progress == ExerciseFeedback && lessonprogress != ExerciseFeedback) break;
    }
  }
  state.counters["slowest_ms"] = std::max(slowest, slowestEntry.ms);
  state.counters["question_slowest_ms"] = slowest;
  state.counters["entry_slowest_ms"] = slowestEntry.ms;
  state.counters["entry_slowest_frame"] = slowestEntry.frame;
  state.counters["in_state"] = slowestState;
  state.counters["at_frame"] = slowestFrame;
}
BENCHMARK(BM_SlowestFrameOfTheFirstQuestion)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AnswerPageAtFinestGrid(benchmark::State& state) {
  if (!openTestScreen()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  startRun();
  runTo(GetExerciseAnswer, 20);
  moveTo(centreOf(Finest, CurrentTarget));
  measureFrame(state, GetExerciseAnswer, 20);
}
BENCHMARK(BM_AnswerPageAtFinestGrid)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The statistic page after the block at the finest grid: a run counts from its start and asks ten questions at
// that grid, so ten bars at most (the first argument); 147, every area of the grid, shows what a bar costs.
void BM_FeedbackStatisticPage(benchmark::State& state) {
  if (!openTestScreen()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  startRun();
  runTo(GetExerciseAnswer, 20);
  clickAt(centreOf(Finest, CurrentTarget));
  runTo(ExerciseFeedback, FeedbackCountFrame);
  GridStatisticsBlock& block = UserRecords[CurrentUserIndex].gridStatistics[AllRows];
  const AreaRange& range = gridAreaRange(Finest);
  block = GridStatisticsBlock{};
  const auto bars = static_cast<int32_t>(state.range(0));
  const int32_t spread = static_cast<int32_t>(range.last - range.first + 1) / bars;
  for (int32_t i = 0; i < bars; ++i) block.areas[range.first + i * spread - 1] = {4, 1, 1, 1};
  AnswerCount = TargetBlockSize - 1;  // this answer completes the block: the statistic page follows
  runTo(ExerciseFeedback, FeedbackCountFrame + 1);
  measureFrame(state, ExerciseFeedback, FeedbackCountFrame + 10);
}
BENCHMARK(BM_FeedbackStatisticPage)->Arg(10)->Arg(147)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The frame of a block's tenth answer, which saves the users file and the training day.
void BM_BlockEndSavingFrame(benchmark::State& state) {
  if (!openTestScreen()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    AnswerCount = TargetBlockSize - 1;
    NoOfExercisesToDo = 1;
    lessonprogress = ExerciseFeedback;
    TestFrameClock = FrameClock{FeedbackCountFrame, 0};
    state.ResumeTiming();
    glClear(GL_DEPTH_BUFFER_BIT);
    displayPelmoraTest();
    glFinish();
  }
}
BENCHMARK(BM_BlockEndSavingFrame)->Unit(benchmark::kMillisecond);

// After the run's frames above: the highest resident memory of the process, from its status file.
void BM_PeakResidentMemory(benchmark::State& state) {
  double peak = 0.0;
  for (auto _ : state) peak = statusMegabytes("VmHWM:");
  state.counters["peak_resident_mb"] = peak;
}
BENCHMARK(BM_PeakResidentMemory)->Iterations(1);

}  // namespace
