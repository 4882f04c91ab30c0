// The lesson loading screen, selected by setting the screen number: the lesson's folder is read in one
// frame, the block references are cleared, and the next screen follows by lesson.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "notation/lesson_loading_screen.h"
#include "notation/song_model.h"
#include "shell/dispatcher.h"
#include "shell/globals.h"
#include "singing/block_analysis.h"
#include "singing/replay_options_state.h"
#include "test/exercise_options_screen.h"
#include "users/store/user_data.h"

namespace {
namespace fs = std::filesystem;

std::string crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A short scale of its own for every lesson folder, so that the test sees which folder was read.
std::string notesOf(const std::string& melody) {
  return crlf({"X:1", "T:Scale", "M:4/4", "L:1/4", "Q:1/4=80", "K:C", melody});
}
const std::string Chords = crlf({"X:1", "M:4/4", "L:1/4", "Q:1/4=80", "K:C", "\"C\"z4 |]"});
const std::string Parts = crlf({"PelmoraTest", "1.0", "0;3;f;27-39;a;27;n."});

class LessonLoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("PELMORA_TEST_TMP");
    folder = fs::path(root != nullptr ? root : fs::temp_directory_path().string()) /
             ("lesson-loading-" + std::to_string(getpid()));
    fs::remove_all(folder);
    DataFolder = folder.string() + "/";
    writeLesson("Introduction/", "C D E F |]");
    writeLesson("Lesson1/", "G A B c |]");   // lesson 4's "lesson1/" finds it as well
    writeLesson("Lesson2/", "c d e f |]");
    CurrentTessitura = HighTessitura;
    ScreenNumber = LessonLoadingScreen;
    bindScreen(ExerciseOptionsScreen, ExerciseOptionsRoutines);  // set up by number before it is shown
  }
  void TearDown() override {
    DataFolder.clear();
    fs::remove_all(folder);
  }
  void writeLesson(const std::string& name, const std::string& melody) {
    fs::create_directories(folder / name);
    const std::pair<const char*, std::string> files[] = {
        {"ABC-Notes.txt", notesOf(melody)}, {"ABC-Chords.txt", Chords}, {"ExerciseParts.txt", Parts}};
    for (const auto& [file, text] : files) std::ofstream(folder / name / file, std::ios::binary) << text;
  }
  fs::path folder;
};

TEST_F(LessonLoadingScreenTest, NextScreenByLesson) {
  struct Case {
    int32_t lesson;
    int32_t screen;
    int32_t firstNote;  // NoteIndex of the melody's first note: which folder was read
  };
  const Case cases[] = {{1, IntroductionScreen, 27}, {2, ExerciseOptionsScreen, 34},
                        {3, ExerciseOptionsScreen, 39}, {4, EmptyScreen, 34}};
  for (const Case& c : cases) {
    CurrentLesson = c.lesson;
    ScreenNumber = LessonLoadingScreen;
    ExerciseOptionsPhase = OptionsPage;
    displayLessonLoading();
    EXPECT_EQ(ScreenNumber, c.screen) << c.lesson;
    EXPECT_EQ(SongNoteCount, 4) << c.lesson;
    EXPECT_EQ(SongNotes[0].noteIndex, c.firstNote) << c.lesson;
    // Only the lessons that go on to the options screen set it up.
    EXPECT_EQ(ExerciseOptionsPhase, c.screen == ExerciseOptionsScreen ? OptionsFirstFrame : OptionsPage) << c.lesson;
  }
}

// The bands are built with the working tolerance; the options' set-up follows the load.
TEST_F(LessonLoadingScreenTest, TolerancesAndBlockReferences) {
  for (int32_t i = 0; i < BlockCapacity; ++i) {
    BlockReferenceFrequency[i] = 1.0;
    BlockReferenceTime[i] = 1;
    BlockReferenceStaffHeight[i] = 1.0f;
  }
  PitchSensitivitySetting = 33;
  CurrentLesson = 3;
  displayLessonLoading();
  EXPECT_EQ(PitchSensitivity, 33.0);
  EXPECT_EQ(PitchSensitivitySetting, 70);  // the Pelmora Test's settings, copied after the load
  for (int32_t i = 0; i < ClearedReferenceBlocks; ++i) {
    ASSERT_EQ(BlockReferenceFrequency[i], 0.0) << i;
    ASSERT_EQ(BlockReferenceTime[i], 0) << i;
    ASSERT_EQ(BlockReferenceStaffHeight[i], 0.0f) << i;
  }
  EXPECT_EQ(BlockReferenceFrequency[ClearedReferenceBlocks], 1.0);
  EXPECT_EQ(BlockReferenceTime[ClearedReferenceBlocks], 1);
}

// A number that names no lesson reads nothing and ends in the options' set-up.
TEST_F(LessonLoadingScreenTest, OtherLessonNumbersHalt) {
  for (int32_t lesson : {0, 5, -1}) {
    CurrentLesson = lesson;
    EXPECT_EQ(firstScreenOfLesson(lesson), ExerciseOptionsScreen);
    EXPECT_EXIT(displayLessonLoading(), ::testing::ExitedWithCode(StopExerciseOptionsLesson % 250),
                "stopNumber=7751");
  }
}

}  // namespace
