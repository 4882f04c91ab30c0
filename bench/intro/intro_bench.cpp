// What a person feels of the introduction: the frames of its loading, each of which must fit in one frame
// period (46.44 ms) so that the progress bar moves steadily, and a topic frame at its busiest (the talking
// teacher, a bubble and the demonstrated test screen with its distance panel). Run under a display (the
// benchmark script provides Xvfb) with the generated data folder of PELMORA_GENERATED_DATA.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "intro/intro_screen.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "shell/frame_clock.h"
#include "test/pelmora_test_logic.h"
#include "shell/globals.h"
#include "tests/intro/intro_window.h"
#include "bench/bench_quick.h"

namespace {
namespace fs = std::filesystem;
constexpr double FramePeriodMs = 2048.0 / 44100.0 * 1000.0;

using V = IntroVariable;
constexpr TopicStep BusiestSteps[] = {
    row(1111, 1183),
    set(1111, V::GridSensitivity, 7),
    set(1111, V::ReferencePosition, 307),
    set(1111, V::TestedPosition, 328),
    set(1111, V::DistanceTest, 1),
    set(1111, V::AddDistance, 1),
    set(1111, V::GridPointerInside, 1),
    set(1111, V::GridPointerState, 1),
    set(1111, V::AnswerArea, 314),
    set(1111, V::Phase, 2),
    testScreen(4, false, false, 30),
    optionList(30, 425, 3),
    teacher(480, 120),
    bubbleRight(100, 155, 470, 70, 15, "Note that here, with a grid sensitivity of 33 cents",
                "the distance bar also contains  ", "more selectable distance points."),
};
constexpr TopicScript Busiest = scriptOf(BusiestSteps);

// A data folder of the generated pictures and sounds with a ResourceFiles of its own, found by the program
// through XDG_DATA_HOME.
bool prepareDataFolder() {
  const char* generated = std::getenv("PELMORA_GENERATED_DATA");
  if (generated == nullptr || std::getenv("DISPLAY") == nullptr) return false;
  const fs::path root = fs::temp_directory_path() / ("pelmora-intro-bench-" + std::to_string(::getpid()));
  const fs::path data = root / "Hexbrook" / "PelmoraTest";
  fs::create_directories(data / "ResourceFiles");
  for (const char* folder : {"images.prod", "sounds"})
    if (!fs::exists(data / folder)) fs::create_directory_symlink(fs::path(generated) / folder, data / folder);
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  static const fs::path removedAtExit = root;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(removedAtExit, ignored);
  });
  // The clips are decoded and handed to the sound library whatever it plays them on: its silent output
  // unless a configuration is given.
  if (std::getenv("ALSOFT_CONF") == nullptr) setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}

// One whole entry and "Quit", untimed: the first drawing of each kind costs the driver more once.
void warmUp() {
  ScreenNumber = IntroductionScreen;
  intro_window::displayUntilState(IntroWaitInitialisation, 200);
  IntroductionVariables.PendingAction = QuitIntroductionCode;
  intro_window::display();
}

bool openScreen() {
  static const bool open = [] {
    if (!prepareDataFolder()) return false;
    intro_window::open();
    warmUp();
    return true;
  }();
  return open;
}

double timedFrameMs() {
  const auto start = std::chrono::steady_clock::now();
  intro_window::display();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One entry per iteration: loading frames 0..80, each timed, then "Quit", which releases the media.
void BM_IntroLoadingFrames(benchmark::State& state) {
  if (!openScreen()) {
    state.SkipWithError("needs a display and PELMORA_GENERATED_DATA");
    return;
  }
  double worst = 0.0;
  int32_t worstFrame = -1;
  int32_t late = 0;
  std::string lateFrames;
  for (auto _ : state) {
    ScreenNumber = IntroductionScreen;
    while (lessonprogress == IntroPreparation) {
      const int32_t frame = IntroFrameClock.value;
      const double ms = timedFrameMs();
      if (ms > worst) {
        worst = ms;
        worstFrame = frame;
      }
      if (ms > FramePeriodMs) {
        ++late;
        lateFrames.append(" ").append(std::to_string(frame));
      }
    }
    IntroductionVariables.PendingAction = QuitIntroductionCode;
    intro_window::display();
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame"] = worstFrame;
  state.counters["frames_over_period"] = benchmark::Counter(late, benchmark::Counter::kAvgIterations);
  state.SetLabel("frames over one period:" + (lateFrames.empty() ? std::string(" none") : lateFrames));
}
BENCHMARK(BM_IntroLoadingFrames)->Unit(benchmark::kMillisecond)->Iterations(iterationsOf(3));

// The busiest topic frame, rasterised by the window's OpenGL (Xvfb's software renderer in the script).
void BM_IntroBusiestTopicFrame(benchmark::State& state) {
  if (!openScreen()) {
    state.SkipWithError("needs a display and PELMORA_GENERATED_DATA");
    return;
  }
  // The loading, then topic 1's frames that read the demonstrated test's pictures, then the busy topic.
  ScreenNumber = IntroductionScreen;
  intro_window::displayUntilState(FirstTopicState, 200);
  for (int32_t i = 0; i < 5; ++i) intro_window::display();
  IntroTopicScripts[2] = &Busiest;
  IntroTopic = 2;
  startNextTopic(1);
  setFrameClock(IntroFrameClock, 1111);
  double worst = 0.0;
  for (auto _ : state) {
    if (IntroFrameClock.value > 1183) IntroFrameClock.value = 1112;
    const double ms = timedFrameMs();
    worst = ms > worst ? ms : worst;
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["worst_frame_ms"] = worst;
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_IntroBusiestTopicFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(minSecondsOf(2.0));
}  // namespace
