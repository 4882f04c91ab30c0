// The cost of one frame of the test screen's grid at its busiest: sensitivity 12 with the distance test,
// every area painted, every bar point drawn and a statistic bar on every area.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grid/model/distance_bar.h"
#include "grid/model/grid_areas.h"
#include "grid/render/grid_painters.h"
#include "shell/globals.h"
#include "shell/media/packed_texture.h"
#include "shell/startup.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/test_state.h"
#include "bench/bench_quick.h"

namespace {

constexpr int32_t BusiestSensitivity = 12;
constexpr int32_t FillKinds = 8;
constexpr int32_t OutlineKinds = 5;
constexpr int32_t ShiftModes = 5;
constexpr int32_t IconKinds = 4;  // 0 draws none

// Without a display the benchmark runs itself again under a virtual one, so that it runs from the
// plain benchmark script too.
bool runUnderDisplay() {
  if (std::getenv("DISPLAY") != nullptr) return true;
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> arguments;
  for (std::string argument; std::getline(cmdline, argument, '\0');) arguments.push_back(argument);
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
  std::vector<char*> command = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                const_cast<char*>("-screen 0 1280x1024x24"), self};
  for (size_t i = 1; i < arguments.size(); ++i) command.push_back(arguments[i].data());
  command.push_back(nullptr);
  execvp(command[0], command.data());
  return false;  // xvfb-run is missing: the benchmark reports it
}
const bool DisplayReady = runUnderDisplay();

GLuint solidPicture(int32_t size, uint8_t alpha) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 200);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = (i / 4) % 3 == 0 ? alpha : 0;
  return buildPackedTexture(pixels.data(), size, size, WrapClamp);
}

// The test screen's window and pictures, made once.
bool openWindow() {
  static bool open = false;
  if (open) return true;
  if (!DisplayReady) return false;
  int argc = 1;
  char name[] = "bench_grid_render";
  char* argv[] = {name, nullptr};
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(WindowTitle);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  ExercisePictures.testPictures[GridBackdropPicture] = solidPicture(1024, 255);
  ExercisePictures.testPictures[AreaBadgePicture] = solidPicture(128, 255);
  ExercisePictures.testPictures[SmallIconPicture] = solidPicture(64, 255);
  for (GLuint& icon : ExercisePictures.gridIcons) icon = solidPicture(128, 255);
  open = true;
  return true;
}

void drawBusiestFrame(int32_t frame) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const GridRenderInstance& render = ExerciseGridRender;
  drawGridBackdrop(render, 20, 50, 1);
  const AreaRange& areas = gridAreaRange(BusiestSensitivity);
  int32_t i = 0;
  for (GridArea area = areas.first; area <= areas.last; ++area, ++i) {
    drawGridArea(render, static_cast<int32_t>(area), i % ShiftModes, i % FillKinds, i % OutlineKinds, frame + i);
  }
  for (GridArea area = areas.first; area <= areas.last; ++area, ++i) {
    drawAreaStatisticBar(render, BusiestSensitivity, static_cast<int32_t>(area), 4 + i % 5, i % 2, i % 3, i % 2);
  }
  drawDistanceBarScale(render);
  const DistancePointRange& points = distancePointRange(BusiestSensitivity);
  for (DistancePoint point = points.first; point <= points.last; ++point, ++i) {
    drawDistancePoint(render, point, i % FillKinds, i % OutlineKinds, i % IconKinds, 0);
  }
  drawNotesToDoBox(render);
  drawAllowedErrorsBox(render);
  drawRemainingTimeBar(render, 3, frame % 140);
  drawSmallIcon(render, 760, 4);
  drawSmallIcon(render, 880, 670);
  glFinish();
}

void setBusiestInputs() {
  TestGridSensitivity = BusiestSensitivity;
  DistanceTest = 1;
  PreviousTarget = static_cast<int32_t>(gridAreaRange(BusiestSensitivity).first) + 60;
  OctaveMask = 13;
  NoOfExercisesToDo = 7;
  NoOfAllowedErrors = 2;
}

// The whole frame, rasterised: with software OpenGL (Xvfb's llvmpipe) the fill of the pictures rules.
void BM_BusiestGridFrame(benchmark::State& state) {
  if (!openWindow()) {
    state.SkipWithError("no display and no xvfb-run");
    return;
  }
  setBusiestInputs();
  int32_t frame = 0;
  for (auto _ : state) drawBusiestFrame(frame++);
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_BusiestGridFrame)->Unit(benchmark::kMillisecond)->MinTime(minSecondsOf(2.0));

// The same calls with every fragment cut by a one-pixel scissor: what the painters and the driver's
// command path cost, apart from the rasteriser.
void BM_BusiestGridFrameCommandsOnly(benchmark::State& state) {
  if (!openWindow()) {
    state.SkipWithError("no display and no xvfb-run");
    return;
  }
  setBusiestInputs();
  glScissor(0, 0, 1, 1);
  glEnable(GL_SCISSOR_TEST);
  int32_t frame = 0;
  for (auto _ : state) drawBusiestFrame(frame++);
  glDisable(GL_SCISSOR_TEST);
}
BENCHMARK(BM_BusiestGridFrameCommandsOnly)->Unit(benchmark::kMillisecond)->MinTime(minSecondsOf(2.0));

}  // namespace
