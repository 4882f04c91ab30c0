// The engine's cost of a topic frame without drawing: topics played whole in process, every frame through
// the screen's display routine with a painter that draws nothing, as the lesson runs them. Arguments: the
// first and the last topic; the counter frame_time is the time of one frame. And the whole lesson's dry run.
#include <benchmark/benchmark.h>

#include "intro/intro_paint.h"
#include "intro/intro_screen.h"
#include "intro/topic_navigation.h"
#include "shell/globals.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"

namespace {
constexpr int32_t WholeLessonFrameLimit = 60000;  // the lesson takes about 36,000 frames

void BM_TopicsDryRun(benchmark::State& state) {
  const int32_t first = static_cast<int32_t>(state.range(0));
  const int32_t last = static_cast<int32_t>(state.range(1));
  dry_run::start();
  dry_run::runLoading();
  IntroPaint = &SilentPainter;
  int64_t frames = 0;
  for (auto _ : state) {
    for (int32_t topic = first; topic <= last; ++topic) {
      ScreenNumber = IntroductionScreen;
      IntroTopic = topic;
      startNextTopic(1);
      while (lessonprogress == topic + 1 && ScreenNumber == IntroductionScreen) {
        displayIntroduction();
        ++frames;
      }
    }
  }
  dry_run::stop();
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frame_time"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TopicsDryRun)->Args({1, 12})->Args({13, 22})->Unit(benchmark::kMillisecond);

// The whole lesson as its test plays it: from loading frame 0 through every topic to the lesson choice, each
// frame's cues and drawing recorded. The counter frames is the lesson's length in frames.
void BM_WholeLessonDryRun(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    dry_run::start();
    frames += static_cast<int64_t>(
        dry_run::runUntil([] { return ScreenNumber != IntroductionScreen; }, WholeLessonFrameLimit).size());
    dry_run::stop();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frame_time"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeLessonDryRun)->Unit(benchmark::kMillisecond);
}  // namespace
