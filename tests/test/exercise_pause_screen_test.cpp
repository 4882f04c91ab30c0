// The exercise pause screen, selected by setting the screen number: buttons that post codes nothing
// carries out, keys by phase, hints, the frame guard and the display's phases.
#include <string>

#include "shell/ui/alert_box.h"
#include "shell/ui/text_entry.h"
#include "singing/recording.h"
#include "test/exercise_pause_screen.h"
#include "test/note_pictures.h"
#include "tests/users/screens/main_road_screen_test.h"

namespace {
using namespace screens;

ExercisePauseWidgetRecords& W = ExercisePauseWidgets;

TEST(ExercisePauseGuard, DeadlineFramesPassOnlyInPhaseFourWithTheFlagClear) {
  struct Case {
    int32_t phase;
    uint8_t deadline, delay, held;
    bool runs;
  };
  const Case cases[] = {
      {1, 0, 0, 0, true},  {1, 1, 1, 0, true},  {1, 1, 0, 0, false}, {4, 1, 0, 0, true},
      {4, 1, 0, 1, false}, {9, 1, 0, 0, false}, {9, 0, 0, 1, true},  {0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exercisePauseFrameRuns(c.phase, c.deadline, c.delay, c.held), c.runs)
        << c.phase << " " << int(c.deadline) << int(c.delay) << int(c.held);
  }
}

// A loader that has read its pack reads nothing more, whatever the step.
TEST(NotePictureLoader, LoadedPackAnswersAtOnce) {
  NoteImagesLoaded = 1;
  for (int32_t step : {0, 1, 55, 110, 111, -1}) EXPECT_TRUE(loadNoteImagesStep(step)) << step;
  NoteImagesLoaded = 0;
  for (int32_t step : {111, -1, 500}) EXPECT_FALSE(loadNoteImagesStep(step)) << step;
  EXPECT_EQ(NoteImagesLoaded, 0);
}

class ExercisePauseTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen = {&ExercisePauseRoutines, nullptr, nullptr};
    NoteImagesLoaded = 1;  // the pack is read by the rig test
    ExercisePausePendingAction = ExercisePauseDeferredAction = 0;
    setupExercisePause();
    ScreenNumber = ExercisePauseScreen;
    DeadlineWake = 0;
    DelayRequest = {};
  }
  void TearDown() override {
    NoteImagesLoaded = 0;
    ExercisePausePhase = PauseIdle;
    ScreenTest::TearDown();
  }
};

TEST_F(ExercisePauseTest, SetUp) {
  EXPECT_EQ(ExercisePausePhase, PauseIdle);
  EXPECT_EQ(W.pause.x0, 700);
  EXPECT_EQ(W.pause.x1, 785);
  EXPECT_EQ(W.stop.x0, 640);
  EXPECT_EQ(W.stop.x1, 689);
  EXPECT_EQ(W.stop.y0, 40);
  EXPECT_EQ(W.stop.y1, 60);
  EXPECT_EQ(W.pause.next, &W.stop);
  EXPECT_EQ(W.stop.value, 1);
  EXPECT_EQ(std::string(textOf(W.pause.caption)), "Pause");
}

// The released buttons post their codes; nothing carries them out.
TEST_F(ExercisePauseTest, ButtonsPostCodesThatChangeNothing) {
  click(W.stop);
  EXPECT_EQ(ExercisePausePendingAction, StopCode);
  EXPECT_EQ(ExercisePauseDeferredAction, StopCode);
  click(W.pause);
  EXPECT_EQ(ExercisePausePendingAction, PauseCode);
  displayExercisePause();
  EXPECT_EQ(ScreenNumber, ExercisePauseScreen);
  EXPECT_EQ(ExercisePausePhase, PauseIdle);
  EXPECT_EQ(ExercisePausePendingAction, PauseCode);
  click(5, 5);
  EXPECT_EQ(ExercisePausePendingAction, PauseCode);  // a click on nothing posts nothing
}

TEST_F(ExercisePauseTest, KeysByPhase) {
  moveFocusTo(W.stop);
  setAlert("", "hint", "");
  key(KeyReturn);  // phase 0: the key only clears the alert lines
  EXPECT_EQ(ExercisePausePendingAction, ActionNone);
  EXPECT_TRUE(line2().empty());
  for (int32_t phase = PauseFirstKeyPhase; phase <= PauseLastKeyPhase; ++phase) {
    ExercisePausePhase = phase;
    ExercisePausePendingAction = 0;
    moveFocusTo(W.stop);
    key(KeyReturn);
    EXPECT_EQ(ExercisePausePendingAction, StopCode) << phase;
    moveFocusTo(W.pause);
    key(KeyReturn);
    EXPECT_EQ(line1(), "Click \"Quit\"") << phase;
    EXPECT_EQ(line2(), "to end exercise") << phase;
    key(KeyEscape);
    EXPECT_TRUE(line1().empty()) << phase;
    key('s');
    EXPECT_EQ(line1(), "Click \"Quit\" or hit <Return>") << phase;
    key(KeyReturn);
  }
  // An alert goes with Return in every phase the pointer acts in, whatever its kind.
  ExercisePausePhase = PauseIdle;
  setAlert("Note", "", "");
  AlertKind = 2;
  ExercisePausePendingAction = 9;
  key(KeyReturn);
  EXPECT_TRUE(line1().empty());
  EXPECT_EQ(ExercisePausePendingAction, ActionNone);
  setAlert("Note", "", "");
  ExercisePausePhase = 7;
  key(KeyReturn);
  EXPECT_FALSE(line1().empty());
}

TEST_F(ExercisePauseTest, Hints) {
  struct Case {
    Widget* widget;
    const char* held;
    const char* hover;
  };
  const Case cases[] = {{&W.stop, "Release Button to quit exercise", "Click to finish exercise"},
                        {&W.pause, "Release Button to continue exercise", "Click to continue exercise"}};
  for (const Case& c : cases) {
    hover(centreX(*c.widget), centreY(*c.widget));
    EXPECT_EQ(std::string(textOf(HoverHint)), c.hover);
    press(centreX(*c.widget), centreY(*c.widget));
    routeMotion(*screen.routines, centreX(*c.widget), glutY(centreY(*c.widget)));
    EXPECT_EQ(std::string(textOf(HoverHint)), c.held);
    release(0, 0);
  }
  hover(5, 5);
  EXPECT_TRUE(std::string(textOf(HoverHint)).empty());
}

// The take held in the recording is left whole: an export after the reset writes it as it was.
TEST_F(ExercisePauseTest, PhaseOneResetsThePlaybackAndKeepsTheTake) {
  SheetView = {100, 200};
  NextCountMark = 1;
  NextMelodyNote = 2;
  NextChord = 3;
  AccompanimentOffset = 4;
  MelodySounding = 6;
  ChordSounding = 7;
  SongTimeOffset = 33;
  DelayRequest = {1, 50};
  ExercisePauseHeld = 1;
  SheetShift.active = 1;
  CurrentNoteIndex = 12;
  BlockCounter = 40;
  RecordingBuffer[0] = RecordingBuffer[4095] = 99;
  ExercisePausePhase = PauseResetPlayback;
  displayExercisePause();
  EXPECT_EQ(SheetView.start, 0);
  EXPECT_EQ(SheetView.spacedStart, 0);
  EXPECT_EQ(NextCountMark + NextMelodyNote + NextChord + AccompanimentOffset, 0);
  EXPECT_EQ(MelodySounding + ChordSounding, 0);
  EXPECT_EQ(SongTimeOffset, 0);
  EXPECT_EQ(DelayRequest.flag, 0);
  EXPECT_EQ(ExercisePauseHeld, 0);
  EXPECT_EQ(SheetShift.active, 0);
  EXPECT_EQ(CurrentNoteIndex, 0);
  EXPECT_EQ(BlockCounter, -1);
  EXPECT_EQ(RecordingBuffer[0], 99);
  EXPECT_EQ(RecordingBuffer[4095], 99);
  RecordingBuffer[0] = RecordingBuffer[4095] = 0;
}

// A frame woken for a deadline does nothing; the quiet phases do nothing either.
TEST_F(ExercisePauseTest, GuardedAndQuietPhases) {
  BlockCounter = 40;
  ExercisePausePhase = PauseResetPlayback;
  DeadlineWake = 1;
  displayExercisePause();
  EXPECT_EQ(BlockCounter, 40);
  DeadlineWake = 0;
  for (int32_t phase : {0, 2, 3, 4, 5, 6}) {
    ExercisePausePhase = phase;
    displayExercisePause();
    EXPECT_EQ(BlockCounter, 40) << phase;
  }
}

TEST_F(ExercisePauseTest, OtherPhasesHalt) {
  for (int32_t phase : {7, 8, 10, -1}) {
    ExercisePausePhase = phase;
    EXPECT_EXIT(displayExercisePause(), ::testing::ExitedWithCode(StopExercisePausePhase % 250), "stopNumber=8015");
  }
}

}  // namespace
