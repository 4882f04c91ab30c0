// Names of 40 characters, the most a user may have, drawn in a real window under the rig: on the score
// overview, the statistics screen and the lesson overview each name ends inside its box or a blank before the
// next label. Each screen's picture lands in test-output/users of the build folder.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "notation/exercise_parts.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "test/test_state.h"
#include "tests/notation/staff_screenshot.h"
#include "tests/users/store/user_files_fixture.h"
#include "users/screens/lesson_dialogs.h"
#include "users/screens/score_overview_screen.h"
#include "users/screens/statistics_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/users_file.h"

namespace {

constexpr int WindowWidth = 1124;
constexpr int WindowHeight = 765;
constexpr int Glyph = 9;  // the 9 by 15 font's advance

constexpr char PupilName[] = "Wilhelmina-Charlotte_von_Sachsen-Coburg2";
constexpr char LeaderName[] = "Maximilian-Alexander_von_Hohenzollern-Si";
static_assert(sizeof PupilName - 1 == 40 && sizeof LeaderName - 1 == 40);

using staff_screenshot::Rgb;
using staff_screenshot::shownPixel;

bool isBackground(Rgb c) {
  constexpr int Background = 230, Tolerance = 24;
  return std::abs(c.r - Background) <= Tolerance && std::abs(c.g - Background) <= Tolerance &&
         std::abs(c.b - Background) <= Tolerance;
}

struct Ink {
  int pixels = 0;
  int red = 0;  // pixels far redder than they are green or blue
};
// The drawn pixels of a text row from x0 to x1 (inclusive) around a base line: the 9 by 15 font reaches 4
// pixels below it and 11 above.
Ink inkOnRow(int x0, int x1, int baseline) {
  Ink ink;
  for (int y = baseline - 4; y <= baseline + 11; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Rgb c = shownPixel(x, y);
      if (isBackground(c)) continue;
      ink.pixels += 1;
      if (c.r > 200 && c.g < 60 && c.b < 60) ink.red += 1;
    }
  }
  return ink;
}

// Each screen drawn as its second frame shows it (its first is its entry step), on a cleared window.
void clearWindow() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
void showScoreOverview() {
  setupScoreOverview();
  displayScoreOverview();
  clearWindow();
  displayScoreOverview();
}
void showStatistics() {
  setupStatistics();
  displayStatistics();
  clearWindow();
  displayStatistics();
}
void showLessonOverview() {
  setupLessonOverview();
  displayLessonOverview();
  clearWindow();
  displayLessonOverview();
}

// The pupil, of 40 characters, looks at lesson 3, whose high score another user of 40 characters holds at the
// top rating (shown in red).
class LongNamesRigTest : public UserFilesTest {
 protected:
  void SetUp() override {
    UserFilesTest::SetUp();
    WindowSize = {WindowWidth, WindowHeight};
    createUsersFile("Teacher", "Lantern7");
    const int32_t leader = addUser(LeaderName, HighTessitura);
    ASSERT_NE(leader, 0);
    ASSERT_NE(addUser(PupilName, MediumTessitura), 0);
    submitScore(3, leader, HighTessitura, 700);  // lesson 3's reference is 680
    chooseUser(2);
    ASSERT_EQ(CurrentUserName, PupilName);
    CurrentLesson = 3;
    ExerciseType = PelmoraTestExercise;
    TestRunScore = 300;
    TestResult = {{12, 1.5}, {0, 0.0}};  // passed at the finest grid
  }
};

TEST_F(LongNamesRigTest, EveryNameEndsInsideItsBox) {
  struct Row {
    const char* picture;
    void (*show)();
    int baseline;
    int nameX;
    int shownCharacters;  // of the 40
    int clearX0, clearX1;  // what must stay clear on the row after the name: the blank, or what is past the box
    bool red;
  };
  const Row rows[] = {
      {"score-overview", showScoreOverview, 540, 710, 21, 914, WindowWidth - 1, true},  // the leader, to x 912
      {"score-overview", showScoreOverview, 630, 90, 40, 451, 468, false},   // the user, before "Tessitura:"
      {"statistics", showStatistics, 705, 190, 14, 317, 328, false},         // the user, before "Tessitura:"
      {"lesson-overview", showLessonOverview, 620, 190, 14, 317, 328, false},  // the same line
  };
  const char* output = std::getenv("PELMORA_TEST_OUTPUT");
  ASSERT_NE(output, nullptr);
  std::filesystem::create_directories(output);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.picture) + " at y " + std::to_string(row.baseline));
    row.show();
    const std::string path = std::string(output) + "/long-names-" + row.picture + ".png";
    EXPECT_TRUE(staff_screenshot::saveBuffer(path, WindowWidth, WindowHeight, GL_BACK)) << path;
    std::printf("screenshot %s\n", path.c_str());
    const Ink name = inkOnRow(row.nameX, row.nameX + Glyph * row.shownCharacters - 1, row.baseline);
    EXPECT_GT(name.pixels, 10 * row.shownCharacters) << "the name is drawn";
    if (row.red) {
      EXPECT_EQ(name.red, name.pixels) << "another user's name in its rating's red";
    }
    EXPECT_EQ(inkOnRow(row.clearX0, row.clearX1, row.baseline).pixels, 0) << "the name runs on";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(WindowWidth, WindowHeight);
  glutCreateWindow("long names rig test");
  glutDisplayFunc([] {});
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  WindowSize = {WindowWidth, WindowHeight};
  glViewport(0, 0, WindowWidth, WindowHeight);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  return RUN_ALL_TESTS();
}
