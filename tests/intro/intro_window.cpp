// The introduction's window runs.
#include "tests/intro/intro_window.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "intro/intro_paint.h"
#include "intro/intro_ports.h"
#include "intro/intro_screen.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/image_pack.h"
#include "shell/media/image_steps.h"
#include "shell/media/pack_contents.h"
#include "shell/media/packed_texture.h"
#include "shell/media/picture_sets.h"
#include "shell/media/sound_bank.h"
#include "shell/resource_folder.h"
#include "shell/startup.h"
#include "test/test_state.h"
#include "tests/grid/render/probe_support.h"
#include "users/store/user_data.h"

namespace intro_window {
namespace {
// Path of the screenshot the next frame saves; empty means none, and it is cleared once used, so
// each display call saves at most one picture.
std::string PendingScreenshot;
// Region the next frame reads back; null means none, and it is reset after the read.
Region* PendingRegion = nullptr;

// The program's painter with a screenshot taken before the swap when one is asked for.
void endFrameWithScreenshot() {
  // The flush and both reads come before WindowPainter.endFrame, so they see the frame just drawn,
  // before its swap.
  if (!PendingScreenshot.empty()) {
    glFlush();
    saveScreenshot(PendingScreenshot);
    PendingScreenshot.clear();
  }
  if (PendingRegion != nullptr) {
    Region& r = *PendingRegion;
    // Width × height × 3 bytes with a pack alignment of 1, so rows are tight: a 5×3 region holds
    // 45 bytes with rows 15 apart, as the probe's rgb[1 * 15 + 7] assumes.
    r.rgb.assign(static_cast<size_t>(r.width) * r.height * 3, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(r.x, r.y, r.width, r.height, GL_RGB, GL_UNSIGNED_BYTE, r.rgb.data());
    PendingRegion = nullptr;
  }
  WindowPainter.endFrame();
}
// A copy of the program's painter; open replaces only its endFrame, and the rest of
// WindowPainter's routines stay as they are.
IntroPainter ProbePainter = WindowPainter;

void loadStartupPictures() {
  openImagePack((ImagesFolder + Images8Contents.name).c_str());
  for (int32_t i = 0; i < Images8Runs[0].count; ++i)
    FigureFrameTextures[i] = loadPackedTexture(Images8Runs[0].width, Images8Runs[0].height, WrapClamp);
  closeImagePack();
  for (int32_t step = FirstImages9Step; step <= LastImages9Step; ++step) loadImages9Step(step);
}
}  // namespace

void open() {
  buildFolderPaths();
  openDebugLog(debugLogPath());
  openPlayback();
  int argc = 1;
  char name[] = "intro_window";
  char* argv[] = {name, nullptr};
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(WindowTitle);
  // A no-op display routine: each frame is drawn only by display.
  glutDisplayFunc([] {});  // the probe draws by itself; GLUT wants a routine
  glViewport(0, 0, WindowSize.width, WindowSize.height);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  loadSoundBankStep(FirstSoundBankStep);
  loadSoundBankStep(LastSoundBankStep);
  loadStartupPictures();
  createIntroductionWidgets();
  ProbePainter.endFrame = endFrameWithScreenshot;
  IntroPaint = &ProbePainter;
  IntroIo = &WindowPorts;
  CurrentLesson = 1;
  CurrentTessitura = MediumTessitura;
  TimerInterval = 46;
  ScreenNumber = IntroductionScreen;
}

void display(const std::string& screenshot, Region* region) {
  PendingScreenshot = screenshot;
  PendingRegion = region;
  // Only the depth buffer is cleared here.
  glClear(GL_DEPTH_BUFFER_BIT);
  displayIntroduction();
  glutMainLoopEvent();
}

void displayUndrawn() {
  // SilentPainter stands in for one call, so the screen's logic runs without drawing; ProbePainter
  // comes back afterwards.
  IntroPaint = &SilentPainter;
  displayIntroduction();
  IntroPaint = &ProbePainter;
}

void displayUntilState(int state, int limit) {
  // Draws nothing if the state already holds, and stops after limit frames even if it never does.
  for (int i = 0; i < limit && lessonprogress != state; ++i) display();
}

}  // namespace intro_window
