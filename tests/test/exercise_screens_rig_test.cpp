// The exercise screens under the rig with the generated data folder: the note picture pack read step by
// step, the options page of the "Select Notes" lesson drawn (a screenshot in test-output/test of the build
// folder), and the pause screen's release of the sound sources and buffers.
#include <AL/al.h>
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/media/image_pack.h"
#include "shell/media/image_steps.h"
#include "shell/media/pack_contents.h"
#include "shell/media/packed_texture.h"
#include "shell/media/picture_bounds.h"
#include "shell/media/picture_sets.h"
#include "shell/media/sound_bank.h"
#include "shell/startup.h"
#include "shell/ui/toolkit_state.h"
#include "singing/replay_options_state.h"
#include "test/exercise_options_screen.h"
#include "test/exercise_pause_screen.h"
#include "test/note_pictures.h"
#include "tests/notation/staff_screenshot.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/user_data.h"

namespace {

constexpr int WindowWidth = 1124;
constexpr int WindowHeight = 765;
constexpr int Background = 230;

using staff_screenshot::Rgb;
using staff_screenshot::shownPixel;

int markedShownPixels(int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Rgb c = shownPixel(x, y);
      const bool background = std::abs(c.r - Background) <= 3 && std::abs(c.g - Background) <= 3 &&
                              std::abs(c.b - Background) <= 3;
      count += background ? 0 : 1;
    }
  }
  return count;
}

class ExerciseScreensRigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("PELMORA_GENERATED_DATA");
    ASSERT_NE(data, nullptr) << "PELMORA_GENERATED_DATA names the generated data folder";
    DataFolder = std::string(data) + "/";
    ImagesFolder = DataFolder + "images.prod/";
  }
  void SetUp() override {
    WindowSize = {WindowWidth, WindowHeight};
    glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);  // as start-up leaves it
    initProjection();
    glLoadIdentity();
  }
};

// 111 calls read the pack the first time, true only on the last; later runs answer at once.
TEST_F(ExerciseScreensRigTest, NotePicturePackStepByStep) {
  ASSERT_EQ(NoteImagesLoaded, 0);
  int32_t calls = 0;
  bool done = false;
  for (int32_t step = 0; !done; ++step) {
    done = loadNoteImagesStep(step);
    ++calls;
    ASSERT_LE(calls, 111);
  }
  EXPECT_EQ(calls, 111);
  EXPECT_EQ(NoteImagesLoaded, 1);
  EXPECT_EQ(PackFile, nullptr);
  for (GLuint texture : {NotePictures[0], NotePictures[48], PickedNotePictures[0], PickedNotePictures[48],
                         OptionsPagePicture}) {
    EXPECT_TRUE(glIsTexture(texture)) << texture;
  }
  for (GLuint texture : SparePictures) EXPECT_EQ(texture, 0u);  // nothing draws them
  EXPECT_NE(NotePictures[0], PickedNotePictures[0]);
  // The set-up of the pause screen runs the loader again: one call, nothing read.
  const GLuint first = NotePictures[0];
  setupExercisePause();
  EXPECT_EQ(NotePictures[0], first);
  EXPECT_TRUE(loadNoteImagesStep(0));
  EXPECT_EQ(PackFile, nullptr);
}

// The "Select Notes" lesson shows its page from the second frame on: the pictures, the large picture
// while no note sounds, the buttons and the box.
TEST_F(ExerciseScreensRigTest, OptionsPageOfTheSelectNotesLesson) {
  loadAllNoteImages();
  openImagePack((ImagesFolder + Images8Contents.name).c_str());
  for (GLuint& frame : FigureFrameTextures) frame = loadPackedTexture(230, 100, WrapClamp);
  closeImagePack();
  for (int32_t step = FirstImages9Step; step <= LastImages9Step; ++step) loadImages9Step(step);

  CurrentLesson = 2;
  ShowExerciseOptions = 0;
  setupExerciseOptions();
  ScreenNumber = ExerciseOptionsScreen;
  displayExerciseOptions();  // the first frame draws nothing
  ASSERT_EQ(ExerciseOptionsPhase, OptionsPage);
  glClear(GL_DEPTH_BUFFER_BIT);  // as the display dispatcher does before every frame
  displayExerciseOptions();
  EXPECT_EQ(ScreenNumber, ExerciseOptionsScreen);
  EXPECT_EQ(ExerciseOptionsFrame, 1);

  const char* output = std::getenv("PELMORA_TEST_OUTPUT");
  ASSERT_NE(output, nullptr);
  std::filesystem::create_directories(output);
  const std::string path = std::string(output) + "/exercise_options.png";
  EXPECT_TRUE(staff_screenshot::saveBuffer(path, WindowWidth, WindowHeight, GL_BACK)) << path;
  std::printf("screenshot %s\n", path.c_str());

  // Every note picture and the large picture show something; the empty selected-notes column below the
  // large picture does not.
  for (const Widget& picture : ExerciseOptionsWidgets.notePictures) {
    EXPECT_GT(markedShownPixels(picture.x0 + 2, picture.y0 + 2, picture.x1 - 2, picture.y1 - 2), 50) << picture.x0;
  }
  EXPECT_GT(markedShownPixels(700, 400, 1100, 700), 1000);
  EXPECT_EQ(markedShownPixels(955, 192, 1088, 335), 0);
  // "Go" holds the focus: its frame is red.
  const Widget& go = ExerciseOptionsWidgets.go;
  int red = 0;
  for (int x = go.x0 - 2; x <= go.x1 + 2; ++x) {
    const Rgb c = shownPixel(x, go.y0 + 1);  // the red frame lies one pixel inside
    red += c.r > 200 && c.g < 60 && c.b < 60 ? 1 : 0;
  }
  EXPECT_GT(red, 30);
}

// The whole window as the last frame left it in the back buffer.
std::vector<unsigned char> windowPixels() {
  std::vector<unsigned char> pixels(static_cast<size_t>(WindowWidth) * WindowHeight * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, WindowWidth, WindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Alpha-tested pictures drawn only over their opaque texels leave every pixel as the whole quads do: the
// options page with its 98 note pictures, and the lesson choice's octave picture.
TEST_F(ExerciseScreensRigTest, TrimmedPicturesDrawTheSamePixels) {
  loadAllNoteImages();
  loadLessonChoicePictures();
  CurrentLesson = 2;
  ShowExerciseOptions = 0;
  setupExerciseOptions();
  ScreenNumber = ExerciseOptionsScreen;
  displayExerciseOptions();  // the entry frame
  ASSERT_EQ(ExerciseOptionsPhase, OptionsPage);
  const int32_t frame = ExerciseOptionsFrame;
  struct Screen {
    const char* name;
    void (*draw)();
  };
  const Screen screens[] = {
      {"exercise options", [] { displayExerciseOptions(); }},
      {"octave picture", [] { drawOctaveSelectionPicture(20, 0); }},
  };
  for (const Screen& screen : screens) {
    std::vector<unsigned char> shown[2];
    for (uint8_t trim : {0, 1}) {
      TrimPictures = trim;
      ExerciseOptionsFrame = frame;
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      screen.draw();
      shown[trim] = windowPixels();
    }
    size_t differing = 0;
    for (size_t i = 0; i < shown[0].size(); ++i) differing += shown[0][i] != shown[1][i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << screen.name;
    // Not a blank window twice: the pictures show.
    size_t unlikeTheCorner = 0;
    for (size_t i = 0; i < shown[1].size(); ++i) unlikeTheCorner += shown[1][i] != shown[1][i % 4] ? 1 : 0;
    EXPECT_GT(unlikeTheCorner, 10000u) << screen.name;
  }
  TrimPictures = 1;
}

// Phase 9 stops and deletes the shared sources and the sound bank's buffers before 279.
TEST_F(ExerciseScreensRigTest, PauseReleasesTheSounds) {
  alGenSources(SoundSourceCount, SoundSources);
  alGenBuffers(279, SoundBuffers);
  ASSERT_EQ(alGetError(), AL_NO_ERROR);
  ASSERT_TRUE(alIsSource(SoundSources[0]));
  ExercisePausePhase = PauseReleaseAudio;
  DeadlineWake = 0;
  displayExercisePause();
  for (int32_t s = 0; s < SoundSourceCount; ++s) EXPECT_FALSE(alIsSource(SoundSources[s])) << s;
  EXPECT_FALSE(alIsBuffer(SoundBuffers[0]));
  EXPECT_FALSE(alIsBuffer(SoundBuffers[278]));
  ExercisePausePhase = PauseIdle;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  openPlayback();
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(WindowWidth, WindowHeight);
  glutCreateWindow("exercise screens rig test");
  glutDisplayFunc([] {});
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  return RUN_ALL_TESTS();
}
