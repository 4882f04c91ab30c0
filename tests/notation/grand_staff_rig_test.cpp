// The grand staff in a real window under the rig, with the notation pictures of the generated data folder:
// lines, clefs, notes with ledger lines, accidentals and pitch dots, the trembling note, an arrow, what
// drawing a note leaves in the voices, and a screenshot in test-output/notation of the build folder.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "notation/grand_staff.h"
#include "notation/pitch_arithmetic.h"
#include "notation/voice_notes.h"
#include "shell/globals.h"
#include "shell/media/image_steps.h"
#include "shell/media/picture_sets.h"
#include "shell/startup.h"
#include "staff_screenshot.h"

namespace {

constexpr int WindowWidth = 1124;
constexpr int WindowHeight = 765;
constexpr int Background = 230;  // the clear grey 0.9

using staff_screenshot::Rgb;
constexpr auto& pixelAt = staff_screenshot::shownPixel;

bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

bool isBackground(Rgb c) { return near(c, {Background, Background, Background}); }

// A line at a whole-pixel height fills the pixel row just below it.
bool blackLineAt(int x, int y) { return near(pixelAt(x, y - 1), {0, 0, 0}); }

// Pixels of the box x0..x1, y0..y1 (inclusive) that are not the background.
int markedPixels(int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) count += isBackground(pixelAt(x, y)) ? 0 : 1;
  }
  return count;
}

// The box of the note picture's blue pixels (the picture kind 1 is drawn in blue) in x0..x1, y0..y1.
struct Box {
  int x0 = 100000, y0 = 100000, x1 = -1, y1 = -1;
};
Box blueBox(int x0, int y0, int x1, int y1) {
  Box box;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Rgb c = pixelAt(x, y);
      if (c.b > 150 && c.r < 100) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
    }
  }
  return box;
}

void beginFrame() {
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

class GrandStaffRigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("PELMORA_GENERATED_DATA");
    ASSERT_NE(data, nullptr) << "PELMORA_GENERATED_DATA names the generated data folder";
    DataFolder = std::string(data) + "/";
    ImagesFolder = DataFolder + "images.prod/";
    for (int32_t step = FirstImages7Step; step <= LastImages7Step; ++step) loadImages7Step(step);
  }
  void SetUp() override {
    WindowSize = {WindowWidth, WindowHeight};
    initProjection();
    glLoadIdentity();
    std::fill(std::begin(VoiceNotes), std::end(VoiceNotes), VoiceNote{});
    setSingleVoiceNote(27);  // voice 1 at full gain, as the options screen leaves it
    NoteWobble = {};
  }
};

// One staff with notes at these places: x, key, NoteIndex.
struct StaffNoteCase {
  int32_t x, key, note;
};
constexpr StaffNoteCase ScreenshotNotes[] = {
    {200, KeyC, 27},   // C4 on its ledger line
    {280, KeyC, 28},   // C#4 with a sharp
    {360, KeyDb, 28},  // D flat 4
    {440, KeyC, 51},   // C6 with two ledger lines
    {520, KeyC, 3},    // C2 with two ledger lines below
    {600, KeyC, 22},   // G3
    {680, KeyBb, 34},  // G4 in B flat
    {760, KeyC, 46},   // G5
    {840, KeyDb, 42},  // E flat 5
    {920, KeyC, 37},   // A#4 as a sharp
};

void drawScreenshotScene() {
  beginFrame();
  drawGrandStaffLines(40, 1080, 1000);
  drawClefs(50);
  for (const StaffNoteCase& n : ScreenshotNotes) drawStaffNote(n.x, n.key, n.note, 1);
  // The staff's own key signature writes a natural on a plain G.
  StaffKeyAccidentals['G' - 'A'] = 1;
  drawStaffNote(1040, KeyC, 34, 1);
  StaffKeyAccidentals['G' - 'A'] = 0;
  drawArrow(1, 480, 700, 480, 620, 3);
}

TEST_F(GrandStaffRigTest, ScreenshotOfNotesAndAccidentals) {
  drawScreenshotScene();
  const char* output = std::getenv("PELMORA_TEST_OUTPUT");
  ASSERT_NE(output, nullptr);
  std::filesystem::create_directories(output);
  const std::string path = std::string(output) + "/grand_staff.png";
  EXPECT_TRUE(staff_screenshot::saveBackBuffer(path, WindowWidth, WindowHeight)) << path;
  std::printf("screenshot %s\n", path.c_str());

  // Staff lines and the bar line are black; between them the background.
  for (int y : {360, 380, 400, 420, 440, 480, 500, 520, 540, 560}) {
    EXPECT_TRUE(blackLineAt(150, y)) << "staff line at " << y;
  }
  EXPECT_TRUE(isBackground(pixelAt(150, 470)));
  EXPECT_TRUE(near(pixelAt(999, 510), {0, 0, 0}));
  EXPECT_TRUE(near(pixelAt(999, 400), {0, 0, 0}));
  EXPECT_TRUE(isBackground(pixelAt(999, 470)));
  // Both clefs show something dark.
  EXPECT_GT(markedPixels(55, 450, 135, 590), 500);
  EXPECT_GT(markedPixels(60, 380, 125, 445), 200);
  // The ledger lines beside the heads: C6's at 580 (its second, at 600, lies under the head), C2's at
  // 340 (and 320 under the head); G3 needs none.
  EXPECT_TRUE(blackLineAt(440 + 6, 580));
  EXPECT_TRUE(blackLineAt(520 + 6, 340));
  EXPECT_TRUE(isBackground(pixelAt(600 + 6, 460)));
  EXPECT_TRUE(isBackground(pixelAt(600 + 6, 459)));
  // The accidental's place beside C#4 holds far more than the same place beside C4.
  const int sharp = markedPixels(280 - 14, 448, 280 + 3, 474);
  const int plain = markedPixels(200 - 14, 448, 200 + 3, 474);
  EXPECT_GT(sharp, plain + 40) << sharp << " " << plain;
  // The pitch dot of C#4 lies half a step above C's place: (x + 18, 465); that of D flat 4 as well.
  EXPECT_TRUE(near(pixelAt(280 + 18, 465), {255, 128, 255}, 4));
  EXPECT_TRUE(near(pixelAt(360 + 18, 465), {255, 128, 255}, 4));
  EXPECT_TRUE(near(pixelAt(200 + 18, 460), {255, 128, 255}, 4));
  // Every note picture is drawn in its kind's blue.
  for (const StaffNoteCase& n : ScreenshotNotes) {
    const Box box = blueBox(n.x - 2, 280, n.x + 48, 680);
    EXPECT_GE(box.x1, 0) << "no note picture at x " << n.x;
  }
  // The arrow is red along its shaft.
  EXPECT_TRUE(near(pixelAt(480, 660), {255, 0, 0}));
}

// While voice 1 is shown the picture moves by the wobble offset; the ledger line and the dot stay.
TEST_F(GrandStaffRigTest, ShownVoiceTrembles) {
  beginFrame();
  drawStaffNote(500, KeyC, 27, 1);
  const Box still = blueBox(480, 400, 570, 540);
  voiceNote(1).shown = 1;
  NoteWobble = {3, 1, 1};
  beginFrame();
  drawStaffNote(500, KeyC, 27, 1);
  const Box moved = blueBox(480, 400, 570, 540);
  ASSERT_GE(still.x1, 0);
  EXPECT_EQ(moved.x0, still.x0 + 1);
  EXPECT_EQ(moved.y0, still.y0 + 1);
  EXPECT_EQ(moved.x1, still.x1 + 1);
  EXPECT_TRUE(near(pixelAt(500 + 18, 460), {255, 128, 255}, 4));
}

// The note borrows voice 1: the queue keeps copies of the four voices with the drawn note in slot 1,
// and voice 1 gets its own note back.
TEST_F(GrandStaffRigTest, DrawingANoteLeavesTheQueueFilled) {
  setChordVoiceNotes(15);
  voiceNote(1).included = 1;
  voiceNote(3).included = 1;
  beginFrame();
  drawStaffNote(500, KeyC, 40, 1);
  EXPECT_EQ(voiceNote(1).noteIndex, 15);
  EXPECT_EQ(voiceNote(1).staffPosition, keyToStaffPosition(15));
  EXPECT_EQ(voiceNote(1).included, 1);
  EXPECT_EQ(voiceNote(2).included, 0);
  EXPECT_EQ(queuedVoiceNote(1).noteIndex, 40);
  EXPECT_EQ(queuedVoiceNote(1).staffPosition, keyToStaffPosition(40));
  EXPECT_EQ(queuedVoiceNote(2).noteIndex, 19);
  EXPECT_EQ(queuedVoiceNote(4).noteIndex, 25);
  EXPECT_EQ(queuedVoiceNote(3).included, 1);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(WindowWidth, WindowHeight);
  glutCreateWindow("grand staff rig test");
  glutDisplayFunc([] {});
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  return RUN_ALL_TESTS();
}
