// The initialisation under the rig. Every loading frame shows the page that drawing it whole gives, though most
// draw only their figure and progress bar; and, driven by the frame timer on a clock of the test's own, the
// next screen's first drawn frame follows the last loading frame without a wait. The user management's frames
// then take the lesson choice's pictures without changing what they show.
#include <AL/al.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "shell/dispatcher.h"
#include "shell/frame_report.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/screen_table.h"
#include "shell/startup.h"
#include "shell/ui/screen_framework.h"
#include "test/note_pictures.h"
#include "users/screens/initialisation_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/screens/user_management_screen.h"

namespace {
namespace fs = std::filesystem;

constexpr int32_t DisplayCostMs = 3;  // what every display costs on the test's clock
// GLUT's elapsed time as a start-up reaches the end of its loading.
int32_t Clock = 2500;
int32_t clockNow() { return Clock; }
int32_t noSamples() { return 0; }
bool windowStays() { return false; }
void costlyDisplay() {
  dispatchDisplay();
  Clock += DisplayCostMs;
}
std::vector<int32_t> Waits;
void recordArming(int32_t milliseconds, int32_t /*value*/) { Waits.push_back(milliseconds); }

fs::path makeDataFolder() {
  const char* generated = std::getenv("PELMORA_GENERATED_DATA");
  if (generated == nullptr) return {};
  const fs::path root = fs::temp_directory_path() / ("initialisation-rig-" + std::to_string(::getpid()));
  std::error_code ignored;
  fs::remove_all(root, ignored);
  fs::create_directories(root / "ResourceFiles");
  fs::create_directory_symlink(fs::path(generated) / "images.prod", root / "images.prod");
  fs::create_directory_symlink(fs::path(generated) / "sounds", root / "sounds");
  DataFolder = root.string() + "/";
  SoundsFolder = DataFolder + "sounds/";
  ImagesFolder = DataFolder + "images.prod/";
  return root;
}

void openWindow() {
  static bool open = false;
  if (open) return;
  open = true;
  int argc = 1;
  char name[] = "initialisation_rig_test";
  char* argv[] = {name, nullptr};
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(WindowTitle);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  openPlayback();
  bindScreenTable();
}

std::vector<uint8_t> backBuffer() {
  std::vector<uint8_t> pixels(static_cast<size_t>(WindowSize.width) * WindowSize.height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, WindowSize.width, WindowSize.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

int32_t textureWidth(GLuint texture) {
  if (texture == 0) return 0;
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width;
}

// From the program's first frame to the hand-over, with no users yet: after each loading frame the back buffer,
// which the window shows, is compared with the same frame's page drawn whole.
TEST(InitialisationLoading, EveryFrameShowsItsWholePage) {
  const fs::path root = makeDataFolder();
  ASSERT_FALSE(root.empty()) << "PELMORA_GENERATED_DATA names no data folder";
  openWindow();
  setupFirstScreens();
  ScreenNumber = InitialisationScreen;
  const int32_t partsBefore = FramePartsShown;
  int32_t loadingFrames = 0;
  int32_t differing = 0;
  for (int32_t step = 0; step < LoadingFrameCount + 2 && ScreenNumber == InitialisationScreen; ++step) {
    const int32_t frame = InitialisationVariables.ScreenFrameCounter;
    const int32_t shown = FramesShown;
    dispatchDisplay();
    if (FramesShown == shown) continue;
    ++loadingFrames;
    const std::vector<uint8_t> onWindow = backBuffer();
    glClear(GL_DEPTH_BUFFER_BIT);
    drawLoadingPage(frame);
    if (backBuffer() != onWindow && ++differing <= 3) ADD_FAILURE() << "loading frame " << frame << " differs";
  }
  EXPECT_EQ(loadingFrames, LoadingFrameCount);
  EXPECT_EQ(differing, 0);
  // Only the frames whose page changed beyond the figure and the bar were drawn whole.
  EXPECT_GT(FramePartsShown - partsBefore, LoadingFrameCount - 20);
  EXPECT_EQ(ScreenNumber, FirstTimeUseScreen);
  // The note pictures, which frames with time to spare take as they get ready and frame 359 finishes, each
  // in its own place.
  ASSERT_TRUE(NoteImagesLoaded);
  for (int32_t i = 0; i < NotePictureCount; ++i) {
    EXPECT_EQ(textureWidth(NotePictures[i]), NotePictureSize) << "note picture " << i;
    EXPECT_EQ(textureWidth(PickedNotePictures[i]), NotePictureSize) << "picked note picture " << i;
  }
  EXPECT_EQ(textureWidth(OptionsPagePicture), OptionsPagePictureSize);
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

// From loading frame 358, with the count as the loading leaves it and every tick due, until the user
// management has drawn: every wait the timer arms on the way is 0.
TEST(InitialisationHandOver, TheNextScreenFollowsTheLastLoadingFrameAtOnce) {
  const fs::path root = makeDataFolder();
  ASSERT_FALSE(root.empty()) << "PELMORA_GENERATED_DATA names no data folder";
  openWindow();
  setupFirstScreens();
  // The loading song's names, which frame 359 deletes.
  alGenBuffers(2, LoadingSongBuffers);
  alGenSources(2, LoadingSongSources);
  TimerPorts = {clockNow, noSamples, windowStays, costlyDisplay, recordArming};
  InitialisationVariables.ScreenPhase = 1;
  InitialisationVariables.ScreenFrameCounter = 358;
  NextScreenAfterLoading = UserManagementScreen;
  ScreenNumber = InitialisationScreen;
  TickCount = 359;
  ScheduleOrigin = HeldScheduleOrigin;

  int32_t shownOnUserManagement = -1;
  for (int32_t frame = 0; frame < 10 && shownOnUserManagement < 0; ++frame) {
    const int32_t screen = ScreenNumber;
    const int32_t shown = FramesShown;
    onFrameTimer(FrameTimerValue);
    if (screen == UserManagementScreen && FramesShown > shown) shownOnUserManagement = frame;
    Clock += Waits.back();
  }
  ASSERT_GE(shownOnUserManagement, 0) << "the user management drew no frame";
  // Frames 358 and 359, the hand-over, the user management's entry step: four waits before its first frame.
  ASSERT_EQ(Waits.size(), 5u);
  for (size_t i = 0; i + 1 < Waits.size(); ++i) EXPECT_EQ(Waits[i], 0) << "wait " << i;
  // Its own schedule then runs a period apart.
  EXPECT_GT(Waits.back(), 0);
  EXPECT_LE(Waits.back(), 47);
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

int32_t lessonChoicePicturesTaken() {
  return static_cast<int32_t>(std::count_if(std::begin(LessonChoicePictures), std::end(LessonChoicePictures),
                                            [](GLuint texture) { return texture != 0; }));
}

// The user management's frames hand the lesson choice's pictures to OpenGL one at a time as they get ready; a
// frame that takes one, and every frame after, shows the page a frame that takes none shows at the same count.
TEST(UserManagementFrames, TakingALessonChoicePictureLeavesThePageAsItIs) {
  const fs::path root = makeDataFolder();
  ASSERT_FALSE(root.empty()) << "PELMORA_GENERATED_DATA names no data folder";
  openWindow();
  setupFirstScreens();
  setupUserManagement();
  ScreenNumber = UserManagementScreen;
  dispatchDisplay();  // the entry step, which starts the pictures
  ASSERT_EQ(lessonChoicePicturesTaken(), 0);
  struct Taken {
    int32_t counter;
    std::vector<uint8_t> shown;
  };
  std::vector<Taken> frames;
  // The pictures come as fast as the machine lets their workers run: only the end-to-end tests' time-out bounds
  // the wait.
  while (!LessonChoicePicturesLoaded) {
    const int32_t counter = UserManagementVariables.ScreenFrameCounter;
    const int32_t before = lessonChoicePicturesTaken();
    dispatchDisplay();
    ASSERT_LE(lessonChoicePicturesTaken(), before + 1) << "one picture per frame at most";
    // The first frame takes none: it shows the page as it was before any picture was taken.
    if (frames.empty() || lessonChoicePicturesTaken() > before) frames.push_back({counter, backBuffer()});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(LessonChoicePicturesLoaded);
  EXPECT_EQ(frames.size(), static_cast<size_t>(LessonChoicePictureCount) + 1);
  for (const Taken& frame : frames) {
    UserManagementVariables.ScreenFrameCounter = frame.counter;
    dispatchDisplay();
    EXPECT_TRUE(backBuffer() == frame.shown) << "the frame at count " << frame.counter << " differs";
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
