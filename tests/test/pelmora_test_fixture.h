// What the in-process runs of the test screen share: a data folder over the generated one, a window and the
// sound devices, a chosen user, and the pointer on the grid: centres of areas, clicks through the handlers.
#pragma once

#include <GL/freeglut.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_layout.h"
#include "notation/exercise_parts.h"
#include "shell/globals.h"
#include "shell/media/sound_bank.h"
#include "shell/startup.h"
#include "shell/ui/toolkit.h"
#include "test/pelmora_test_screen.h"
#include "test/test_state.h"
#include "users/screens/score_overview_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_data.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace run_fixture {

namespace fs = std::filesystem;

// A data folder whose pictures and sounds are the generated ones and whose ResourceFiles is its own;
// in memory where it can be, since the users' files are large.
inline fs::path makeDataFolder(const std::string& name) {
  const char* generated = std::getenv("PELMORA_GENERATED_DATA");
  if (generated == nullptr) return {};
  const char* tmp = std::getenv("PELMORA_TEST_TMP");
  const fs::path shm = "/dev/shm";
  const fs::path base = fs::exists(shm) ? shm : fs::path(tmp != nullptr ? tmp : "/tmp");
  const fs::path root = base / (name + "-" + std::to_string(::getpid()));
  fs::create_directories(root / "ResourceFiles");
  fs::create_directory_symlink(fs::path(generated) / "images.prod", root / "images.prod");
  fs::create_directory_symlink(fs::path(generated) / "sounds", root / "sounds");
  DataFolder = root.string() + "/";
  SoundsFolder = DataFolder + "sounds/";
  ImagesFolder = DataFolder + "images.prod/";
  return root;
}

// The program's window with its projection, the playback device, the sound sources and tone buffers. The
// window is shown (its first events handled), so that frames are drawn into it as the program draws them.
inline void openWindowAndSound(const char* title) {
  int argc = 1;
  char name[] = "pelmora_test";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(title);
  glutDisplayFunc([] {});
  constexpr int WindowEvents = 10;
  for (int i = 0; i < WindowEvents; ++i) glutMainLoopEvent();
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glViewport(0, 0, WindowSize.width, WindowSize.height);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  openPlayback();
  loadSoundBankStep(FirstSoundBankStep);
  loadSoundBankStep(LastSoundBankStep);
}

// A user "Tester" of medium tessitura, chosen, on the Pelmora Test lesson; both screens set up.
inline void chooseTestUser() {
  createUsersFile("Tester", "secret words");
  loadScoreFile();
  chooseUser(0);
  setUserTessitura(CurrentUser, MediumTessitura);
  CurrentTessitura = MediumTessitura;
  CurrentLesson = 3;
  ExerciseType = PelmoraTestExercise;
  setupPelmoraTestScreen();
  setupScoreOverview();
}

struct Point {
  int32_t x, y;  // window pixels, y from the bottom
};

// The centre of an area's cell on the grid, one that the hit test gives back as the area; {0, 0} for none.
inline Point centreOf(int32_t sensitivity, int32_t area) {
  for (int32_t row = 0; row < GridRowCount; ++row) {
    for (int32_t cell = 0; cell < gridCellsPerRow(sensitivity); ++cell) {
      if (gridCellArea(sensitivity, row, cell) != static_cast<GridArea>(area)) continue;
      const PixelSpan xs = gridCellPixels(sensitivity, cell), ys = gridRowPixels(row);
      const Point centre = {(xs.from + xs.to) / 2, (ys.from + ys.to) / 2};
      const PointerRecord probe = {centre.x, centre.y, 1};
      if (hitTestGrid(sensitivity, probe) == static_cast<GridArea>(area)) return centre;
    }
  }
  return {0, 0};
}

// A neighbour of the target at the same sensitivity: a wrong answer.
inline int32_t wrongAreaFor(int32_t sensitivity, int32_t target) {
  const AreaRange& range = gridAreaRange(sensitivity);
  return target > static_cast<int32_t>(range.first) ? target - 1 : target + 1;
}

inline int32_t topDownY(int32_t yBottomUp) { return WindowSize.height - yBottomUp; }
inline void moveTo(Point p) { handlePelmoraTestPassiveMotion(p.x, topDownY(p.y)); }
inline void clickAt(Point p, int32_t button = LeftButton) {
  moveTo(p);
  handlePelmoraTestMouse(button, ButtonDown, p.x, topDownY(p.y));
  handlePelmoraTestMouse(button, ButtonUp, p.x, topDownY(p.y));
}

}  // namespace run_fixture
