// The introduction from the lesson choice and back: "Introduction" loads the introduction's lesson folder
// and opens screen 8 (played in the dry run); the end after topic 22 and "Quit" at any point lead back to
// the lesson choice with the user's choices as they were, so that "Start Test" or the test's row hands the
// test what it would have handed before.
#include <filesystem>
#include <string>

#include "intro/intro_screen.h"
#include "notation/lesson_loading_screen.h"
#include "notation/song_model.h"
#include "shell/dispatcher.h"
#include "shell/globals.h"
#include "shell/ui/text_entry.h"
#include "test/exercise_options_screen.h"
#include "test/exercise_pause_screen.h"
#include "test/note_pictures.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"
#include "tests/users/screens/main_road_screen_test.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {
using namespace screens;

LessonChoiceWidgetRecords& W = LessonChoiceWidgets;

constexpr int32_t StoredMask = 13;  // rows C2-C3, C3-C4 and C5-C6
constexpr int32_t StoredSensitivity = 5;
constexpr int32_t StoredLesson = 3;
constexpr int32_t MaskBeforeTheLesson = 6;  // what the last test was handed
constexpr int32_t LessonFrameLimit = 60000;

class IntroductionRoundTrip : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    fs::create_directory_symlink(fs::path(PELMORA_GENERATED_DATA_FOLDER) / "Introduction", folder / "Introduction");
    dry_run::start();
    TimerPorts.now = fixedNow;
    bind({&LessonChoiceRoutines, runLessonChoiceAction, &LessonChoiceVariables});
    LessonChoiceVariables = {};
    // A lesson start sets the lesson loading up, which sets the exercise screens up by their numbers.
    bindScreen(LessonLoadingScreen, LessonLoadingRoutines);
    bindScreen(ExercisePauseScreen, ExercisePauseRoutines);
    bindScreen(ExerciseOptionsScreen, ExerciseOptionsRoutines);
    LessonChoicePicturesLoaded = 1;  // the pictures need a window
    NoteImagesLoaded = 1;
    createUsersFile("Admin", "secret1");
    createScoreFile();
    setUserTestSettings(1, StoredMask, StoredSensitivity, 0);
    setUserLesson(1, StoredLesson);
    chooseUser(0);
    enterLessonChoice();
    OctaveMask = MaskBeforeTheLesson;
    ScreenNumber = LessonChoiceScreen;
    displayLessonChoice();  // the entry step
  }
  void TearDown() override {
    dry_run::stop();
    ScreenTest::TearDown();
  }

  // "Introduction", the lesson loading, and screen 8 ready for its first loading frame.
  void openIntroduction() {
    clickAndRun(W.introduction);
    ASSERT_EQ(ScreenNumber, LessonLoadingScreen);
    EXPECT_EQ(CurrentLesson, IntroductionLesson);
    displayLessonLoading();
    ASSERT_EQ(ScreenNumber, IntroductionScreen);
    EXPECT_GT(SongNoteCount, 0) << "the introduction's song is loaded";
  }

  // Back on the lesson choice: its entry step rebuilds the page from the user's choices.
  void expectTheChoicesAsTheyWere(bool byLessonRow) {
    ASSERT_EQ(ScreenNumber, LessonChoiceScreen);
    EXPECT_EQ(OctaveMask, MaskBeforeTheLesson);
    EXPECT_EQ(UserLesson, IntroductionLesson);
    EXPECT_EQ(lessonprogress, IntroPreparation);
    EXPECT_EQ(LessonChoiceVariables.ScreenPhase, EntryPhase);
    displayLessonChoice();
    EXPECT_EQ(LessonChoiceVariables.ScreenPhase, LessonChoiceWorkingPhase);
    EXPECT_EQ(FocusedWidget, &W.startTest);
    EXPECT_EQ(caption(W.sensitivityMenu), "Grid100");
    EXPECT_EQ(W.easyTest.value, 0);
    int32_t mask = -1, sensitivity = -1;
    uint8_t distance = 9;
    getUserTestSettings(1, mask, sensitivity, distance);
    EXPECT_EQ(mask, StoredMask);
    EXPECT_EQ(sensitivity, StoredSensitivity);
    EXPECT_EQ(getUserLesson(1), StoredLesson);
    if (byLessonRow) {
      // The test's row starts the test with OctaveMask as it finds it: the rows of the last test.
      for (int32_t i = 0; i < PelmoraTestLesson; ++i) special(SpecialKeyDown);
      keyAndRun(KeyReturn);
      EXPECT_EQ(ScreenNumber, LessonLoadingScreen);
      EXPECT_EQ(CurrentLesson, PelmoraTestLesson);
      EXPECT_EQ(OctaveMask, MaskBeforeTheLesson);
      return;
    }
    // "Start Test" hands the test the user's rows, not the introduction's demonstration.
    clickAndRun(W.startTest);
    EXPECT_EQ(ScreenNumber, LessonLoadingScreen);
    EXPECT_EQ(CurrentLesson, PelmoraTestLesson);
    EXPECT_EQ(OctaveMask, StoredMask);
    EXPECT_EQ(StartingGridSensitivity, StoredSensitivity);
  }
};

void pressNext(int32_t times) {
  for (int32_t i = 0; i < times; ++i) {
    dry_run::clickButton(NextTopicButton);
    dry_run::frame();
    dry_run::frame();
  }
}

// The ways back, one after the other in one run as a user would take them: "Quit" in the loading, in the
// first topic, in topic 19 (which shows a single octave row) and in the last, and the end after topic 22.
TEST_F(IntroductionRoundTrip, EveryWayBackLeavesTheUsersChoicesAsTheyWere) {
  struct Case {
    const char* way;
    int32_t loadingFrames;  // loading frames before "Quit", or -1: all of them, then ">>" presses
    int32_t nextPresses;
    int32_t topicFrames;    // frames of the topic reached before "Quit", or -1: to the topic's end
    int32_t shownMask;      // OctaveMask of the frame before "Quit"
    bool byLessonRow;       // the test started afterwards by its row (Down and Return), not "Start Test"
  };
  const Case cases[] = {
      {"\"Quit\" in the loading", 30, 0, 0, MaskBeforeTheLesson, false},
      {"\"Quit\" in topic 1", -1, 0, 40, 15, false},
      {"\"Quit\" in topic 19 showing one octave row", -1, 18, 950, 2, true},
      {"\"Quit\" in topic 22", -1, 21, 100, 15, false},
      {"the end after topic 22", -1, 21, -1, 15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // As after an earlier test: the lesson choice entered anew, the last test's rows in OctaveMask.
    OctaveMask = MaskBeforeTheLesson;
    ScreenNumber = LessonChoiceScreen;
    LessonChoiceVariables.ScreenPhase = EntryPhase;
    displayLessonChoice();
    openIntroduction();
    if (c.loadingFrames >= 0) {
      for (int32_t i = 0; i < c.loadingFrames; ++i) dry_run::frame();
    } else {
      dry_run::runLoading();
    }
    pressNext(c.nextPresses);
    if (c.topicFrames >= 0) {
      for (int32_t i = 0; i < c.topicFrames; ++i) dry_run::frame();
      EXPECT_EQ(OctaveMask, c.shownMask);
      dry_run::clickButton(QuitIntroductionButton);
      dry_run::frame();
    } else {
      dry_run::runUntil([] { return ScreenNumber != IntroductionScreen; }, LessonFrameLimit);
    }
    expectTheChoicesAsTheyWere(c.byLessonRow);
  }
}
}  // namespace
