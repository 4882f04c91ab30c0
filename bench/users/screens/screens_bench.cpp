// The main road's screens as a person feels them: the whole initialisation from its first frame to the
// first drawn frame of the user management, with the generated data folder, and its slowest loading step;
// the entry of the lesson choice with its pictures; and the cost of one displayed frame of each screen in a
// real window under Xvfb (software OpenGL), swap included. The frames' CPU time is the process's, the
// software renderer's threads with it.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_process.h"
#include "bench/bench_quick.h"
#include "notation/exercise_parts.h"
#include "shell/dispatcher.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/resource_folder.h"
#include "shell/screen_table.h"
#include "shell/startup.h"
#include "singing/replay_options_state.h"
#include "test/exercise_options_screen.h"
#include "test/note_pictures.h"
#include "test/test_state.h"
#include "users/screens/about_screen.h"
#include "users/screens/cannot_continue_screen.h"
#include "users/screens/first_time_use_screen.h"
#include "users/screens/initialisation_screen.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/screens/score_overview_screen.h"
#include "users/screens/statistics_screen.h"
#include "users/screens/user_management_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_data.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

// Without the rig the benchmark runs itself again under it, so that the plain benchmark script runs it too:
// the sound library reads its configuration when it loads, before any code of this program runs.
bool runUnderRig() {
  if (std::getenv("PELMORA_SCREENS_BENCH_RIG") != nullptr) return true;
  if (!std::filesystem::is_directory(PELMORA_GENERATED_DATA)) return false;
  execSelfUnder({"bash", PELMORA_SCREENS_BENCH_RIG_SCRIPT, PELMORA_RIG_SCRIPT, PELMORA_GENERATED_DATA});
  return false;
}
const bool UnderRig = runUnderRig();

// Start-up as the program does it, without entering the main loop; an admin and one more user exist,
// so that every initialisation ends on the user management.
bool openProgram() {
  static bool open = false;
  if (open) return true;
  if (!UnderRig) return false;
  buildFolderPaths();
  openDebugLog(debugLogPath());
  openPlayback();
  probeCapture();
  int argc = 1;
  char name[] = "bench_screens";
  char* argv[] = {name, nullptr};
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(InitialWindowX, InitialWindowY);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(WindowTitle);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  RandomGenerator.seed(1);
  bindScreenTable();
  createUsersFile("Teacher", "Lantern7");
  createScoreFile();
  addUser("Pupil", MediumTessitura);
  open = true;
  return true;
}

// One frame as the frame timer runs it, finished on the (software) graphics card.
void displayFrame() {
  dispatchDisplay();
  glFinish();
}

// From the program's first frame to the first drawn frame of the user management.
void BM_InitialisationToUserManagement(benchmark::State& state) {
  if (!openProgram()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  for (auto _ : state) {
    InitialisationVariables = {};
    UserManagementVariables = {};
    FirstPicturesLoaded = 0;  // every start reads them
    setupCannotContinue();
    setupInitialisation();
    ScreenNumber = InitialisationScreen;
    int32_t frames = 0;
    double slowestStep = 0.0;
    int32_t slowestFrame = -1;
    const auto start = std::chrono::steady_clock::now();
    while (ScreenNumber == InitialisationScreen) {
      const auto frameStart = std::chrono::steady_clock::now();
      displayFrame();
      const std::chrono::duration<double, std::milli> frame = std::chrono::steady_clock::now() - frameStart;
      // The first frame reads its pictures at once, by design; the steps are the frames after it.
      if (frames > 0 && frame.count() > slowestStep) {
        slowestStep = frame.count();
        slowestFrame = frames - 1;  // the loading step's number
      }
      ++frames;
    }
    displayFrame();  // the user management's entry step
    displayFrame();  // its first drawn frame
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    state.counters["frames"] = frames;
    state.counters["slowest_step_ms"] = slowestStep;
    state.counters["slowest_step"] = slowestFrame;
    if (ScreenNumber != UserManagementScreen) state.SkipWithError("the initialisation did not end on the user management");
  }
}
BENCHMARK(BM_InitialisationToUserManagement)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterationsOf(3));

// The lesson choice's first entry as the user management enters it, its pictures read: one frame, and the
// resident memory of the process once it shows. The user management shows first, for a second at most, as
// while a person finds a name: its frames hand the pictures over as they get ready.
void BM_EnterLessonChoice(benchmark::State& state) {
  if (!openProgram()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  setupUserManagement();
  ScreenNumber = UserManagementScreen;
  constexpr int32_t ShownFrames = 22;  // about a second
  int32_t shown = 0;
  for (; shown < ShownFrames && !LessonChoicePicturesLoaded; ++shown) {
    const auto frameStart = std::chrono::steady_clock::now();
    displayFrame();
    std::this_thread::sleep_until(frameStart + std::chrono::duration<double, std::milli>(FramePeriod));
  }
  state.counters["user_management_frames"] = shown;
  for (auto _ : state) {
    chooseUser(0);
    enterLessonChoice();  // as the user management's choice does
    ScreenNumber = LessonChoiceScreen;
    displayFrame();  // the entry step
  }
  displayFrame();
  state.counters["resident_mb"] = statusMegabytes("VmRSS:");
}
BENCHMARK(BM_EnterLessonChoice)->Unit(benchmark::kMillisecond)->Iterations(1);

// The steady frames of one screen, entered as the program enters it.
void measureScreen(benchmark::State& state, int32_t screen, void (*prepare)()) {
  if (!openProgram()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  prepare();
  ScreenNumber = screen;
  displayFrame();  // the entry step
  for (auto _ : state) displayFrame();
  if (ScreenNumber != screen) state.SkipWithError("the screen left by itself");
  state.counters["resident_mb"] = statusMegabytes("VmRSS:");
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The floor under every screen: a cleared window swapped, as a screen that draws nothing costs.
void BM_DisplayNothing(benchmark::State& state) {
  if (!openProgram()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
  }
}
BENCHMARK(BM_DisplayNothing)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The loading frames that do no loading work draw everything a loading frame draws.
void BM_DisplayInitialisation(benchmark::State& state) {
  if (!openProgram()) {
    state.SkipWithError("no rig or no generated data folder (build pelmora_generated_data)");
    return;
  }
  constexpr int32_t FrameWithoutWork = 303;
  setupInitialisation();
  InitialisationVariables.ScreenPhase = 1;
  ScreenNumber = InitialisationScreen;
  for (auto _ : state) {
    InitialisationVariables.ScreenFrameCounter = FrameWithoutWork;
    displayFrame();
  }
}
BENCHMARK(BM_DisplayInitialisation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DisplayCannotContinue(benchmark::State& state) {
  measureScreen(state, CannotContinueScreen, [] {
    ErrorKind = ErrorKindNoSoundInput;
    setupCannotContinue();
  });
}
BENCHMARK(BM_DisplayCannotContinue)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// While the name is typed: the typing action runs in every frame.
void BM_DisplayFirstTimeUse(benchmark::State& state) {
  measureScreen(state, FirstTimeUseScreen, [] { setupFirstTimeUse(); });
}
BENCHMARK(BM_DisplayFirstTimeUse)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DisplayUserManagement(benchmark::State& state) {
  measureScreen(state, UserManagementScreen, [] { setupUserManagement(); });
}
BENCHMARK(BM_DisplayUserManagement)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DisplayAbout(benchmark::State& state) {
  measureScreen(state, AboutScreen, [] { setupAbout(); });
}
BENCHMARK(BM_DisplayAbout)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The octave picture is a 1024 x 1024 texture: the largest fill of these screens.
void BM_DisplayLessonChoice(benchmark::State& state) {
  measureScreen(state, LessonChoiceScreen, [] {
    chooseUser(0);
    enterLessonChoice();
  });
}
BENCHMARK(BM_DisplayLessonChoice)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The options page of the "Select Notes" lesson: the 98 note pictures, the large picture and the buttons.
void BM_DisplayExerciseOptions(benchmark::State& state) {
  measureScreen(state, ExerciseOptionsScreen, [] {
    loadAllNoteImages();
    chooseUser(0);
    CurrentLesson = 2;
    ShowExerciseOptions = 0;
    setupExerciseOptions();
  });
}
BENCHMARK(BM_DisplayExerciseOptions)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// After a Pelmora Test run, its score booked in the entry step.
void BM_DisplayScoreOverview(benchmark::State& state) {
  measureScreen(state, ScoreOverviewScreen, [] {
    chooseUser(0);
    CurrentLesson = 3;
    ExerciseType = PelmoraTestExercise;
    TestRunScore = 26400;
    ScoreOverviewVariables = {};
    setupScoreOverview();
  });
}
BENCHMARK(BM_DisplayScoreOverview)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DisplayStatistics(benchmark::State& state) {
  measureScreen(state, StatisticsScreen, [] {
    chooseUser(0);
    StatisticsVariables = {};
    setupStatistics();
  });
}
BENCHMARK(BM_DisplayStatistics)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
