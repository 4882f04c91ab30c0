// Screen 8's navigation by table: where "<<", ">>", Return and "Quit" lead from the loading and from the
// topics, the first frame of a topic entered by a button shown twice, and the ways back to the lesson choice.
#include <gtest/gtest.h>

#include <functional>

#include "intro/intro_screen.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "shell/dispatcher.h"
#include "shell/globals.h"
#include "shell/ui/alert_box.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"
#include "tests/intro/sample_topics.h"
#include "shell/halt.h"

namespace {
// Each test starts a dry run with the three sample topics in slots 1 to 3. OctaveMask starts at 7,
// which is the value the leaving tests expect to find again after the screen is left.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    dry_run::start();
    IntroTopicScripts[1] = &sample_topics::Greeting;
    IntroTopicScripts[2] = &sample_topics::Question;
    IntroTopicScripts[3] = &sample_topics::Counting;
    OctaveMask = 7;
  }
  void TearDown() override { dry_run::stop(); }
};

// Runs the loading up to (before) loading frame n.
void loadUpTo(int32_t frame) {
  // The run stops once the loading clock reaches frame. It is given frame + 1 as its bound, so the
  // next action falls on loading frame n.
  dry_run::runUntil([frame] { return IntroFrameClock.value >= frame; }, frame + 1);
}
// Runs the loading and state 1, then n frames of topic 1 (from its clock 0).
void enterTopicOneFor(int32_t frames) {
  dry_run::runLoading();
  // Each dry_run::frame after the loading advances topic 1 by one frame, counted from its clock 0.
  for (int32_t i = 0; i < frames; ++i) dry_run::frame();
}
// Enters topic t as ">>" would and shows its first frame twice.
void enterTopic(int32_t topic) {
  dry_run::runLoading();
  IntroTopic = topic;
  // Sets the topic and calls startNextTopic(1), the way ">>" does. The two frames that follow show
  // the topic's first frame twice, so an action in a later frame acts on a topic already entered.
  startNextTopic(1);
  dry_run::frame();
  dry_run::frame();
}

TEST_F(Navigation, ByTable) {
  enum class Press { Previous, Next, Quit, Return };
  struct Case {
    const char* what;
    std::function<void()> reach;
    Press press;
    int32_t state;   // lessonprogress after the action's frame
    int32_t clock;   // IntroFrameClock after it
    int32_t topic;   // IntroTopic after it
    // ScreenNumber after the action: 8 while the introduction stays, 6 after "Quit" or after the
    // last topic's ">>".
    int32_t screen;
  };
  // Worked cases: ">>" in topic 1 lands on topic 2 at clock 1071, the first row of the Question
  // topic, in state 3. ">>" in topic 14 lands on topic 15 at clock 1, the first frame of script
  // two, in state 16. "<<" in topic 1 stays on topic 1, resetting its clock to 1 in state 2.
  const Case cases[] = {
      {"\"<<\" in the loading only resets the button", [] { loadUpTo(30); }, Press::Previous, 0, 30, 1, 8},
      {"\">>\" in the loading only resets the button", [] { loadUpTo(30); }, Press::Next, 0, 30, 1, 8},
      {"\"Quit\" in the loading", [] { loadUpTo(30); }, Press::Quit, 0, 0, 1, 6},
      {"\">>\" in topic 1", [] { enterTopicOneFor(5); }, Press::Next, 3, 1071, 2, 8},
      {"Return on the focused \">>\"", [] { enterTopicOneFor(5); }, Press::Return, 3, 1071, 2, 8},
      {"\"<<\" in topic 1 restarts it at frame 1", [] { enterTopicOneFor(5); }, Press::Previous, 2, 1, 1, 8},
      {"\"<<\" in topic 3", [] { enterTopic(3); }, Press::Previous, 3, 1071, 2, 8},
      {"\">>\" in topic 14 crosses to script two", [] { enterTopic(14); }, Press::Next, 16, 1, 15, 8},
      {"\">>\" in the last topic ends the introduction", [] { enterTopic(22); }, Press::Next, 0, 0, 23, 6},
      {"\"Quit\" in a topic", [] { enterTopic(7); }, Press::Quit, 0, 0, 7, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case stops the previous run and calls SetUp again, so that state, clock, topic and mask
    // from one case never carry into the next.
    dry_run::stop();
    SetUp();
    c.reach();
    switch (c.press) {
      case Press::Previous: dry_run::clickButton(PreviousTopicButton); break;
      case Press::Next: dry_run::clickButton(NextTopicButton); break;
      case Press::Quit: dry_run::clickButton(QuitIntroductionButton); break;
      case Press::Return: dry_run::pressReturn(); break;
    }
    // A single frame takes the pending action. That frame draws nothing, and every row expects the
    // pending action to be cleared, including the presses that are ignored in the loading.
    const dry_run::Frame actionFrame = dry_run::frame();
    EXPECT_TRUE(actionFrame.draws.empty()) << "the action's frame draws nothing";
    EXPECT_EQ(lessonprogress, c.state);
    EXPECT_EQ(IntroFrameClock.value, c.clock);
    EXPECT_EQ(IntroTopic, c.topic);
    EXPECT_EQ(ScreenNumber, c.screen);
    EXPECT_EQ(IntroductionVariables.PendingAction, 0);
  }
}

TEST_F(Navigation, ATopicEnteredByAButtonShowsItsFirstFrameTwice) {
  enterTopicOneFor(5);
  dry_run::clickButton(NextTopicButton);
  // This is the action's frame. The next two frames both show clock 1071, and only the one after
  // them moves on to 1072.
  dry_run::frame();
  const dry_run::Frame first = dry_run::frame();
  const dry_run::Frame again = dry_run::frame();
  const dry_run::Frame next = dry_run::frame();
  EXPECT_EQ(first.clock, 1071);
  EXPECT_EQ(again.clock, 1071);
  EXPECT_EQ(next.clock, 1072);
}

TEST_F(Navigation, HoldingQuitShowsItsHintAndOnlyTheReleaseLeaves) {
  enterTopicOneFor(5);
  const int32_t x = (QuitIntroductionButton.x0 + QuitIntroductionButton.x1) / 2;
  // Mirrors the button's centre into the y axis of the mouse events, which runs opposite to the
  // button's bounds.
  const int32_t y = WindowSize.height - (QuitIntroductionButton.y0 + QuitIntroductionButton.y1) / 2;
  routeMouse(IntroductionRoutines, LeftButton, ButtonDown, x, y);
  routeMotion(IntroductionRoutines, x, y);
  EXPECT_EQ(std::string(textOf(HoverHint)), "Release Button to return to the lessons choice menu");
  // A frame while the button is still held must keep the introduction. Only the ButtonUp leaves
  // it.
  dry_run::frame();
  EXPECT_EQ(ScreenNumber, IntroductionScreen);
  routeMouse(IntroductionRoutines, LeftButton, ButtonUp, x, y);
  dry_run::frame();
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
}

TEST_F(Navigation, TheLastTopicsEndReturnsToTheLessonChoiceAndTheNextEntryLoadsAgain) {
  enterTopic(22);
  // The last topic runs out by itself within 3000 frames. Leaving resets the state to
  // IntroPreparation, the clock to 0 and the focus to none.
  dry_run::runUntil([] { return ScreenNumber != IntroductionScreen; }, 3000);
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(lessonprogress, IntroPreparation);
  EXPECT_EQ(IntroFrameClock.value, 0);
  EXPECT_EQ(FocusedWidget, nullptr);
  // Re-enters the screen by setting ScreenNumber directly. The next frame must be a loading frame
  // again, cueing the music decode and starting over at topic 1.
  ScreenNumber = IntroductionScreen;
  const dry_run::Frame loading = dry_run::frame();
  EXPECT_EQ(loading.state, IntroPreparation);
  EXPECT_TRUE(loading.cued("music decode"));
  EXPECT_EQ(IntroTopic, 1);
}

// The screen gives the user's octave selection back however it is left (topic 19 of the lesson sets 2).
TEST_F(Navigation, LeavingGivesTheUsersOctaveSelectionBack) {
  for (Widget* button : {&QuitIntroductionButton, &NextTopicButton}) {
    dry_run::stop();
    SetUp();
    enterTopic(22);
    EXPECT_EQ(OctaveMask, 15);  // the demonstrated test shows all four rows
    // Writing 2 while the topic shows checks that leaving restores the 7 held before entry, rather
    // than keeping the current mask.
    OctaveMask = 2;
    dry_run::clickButton(*button);
    dry_run::frame();
    EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
    EXPECT_EQ(OctaveMask, 7);
  }
}

// A click that waits when loading frame 0 is displayed runs there, as on every other frame.
TEST_F(Navigation, AnActionPendingAtLoadingFrameZeroRunsAndTheScreenGoesOn) {
  // The click comes before any frame, so it waits on loading frame 0. That frame consumes it
  // without drawing. The next frame still draws clock 0, and only then does the clock reach 1.
  dry_run::clickButton(NextTopicButton);
  const dry_run::Frame frame0 = dry_run::frame();
  EXPECT_TRUE(frame0.draws.empty());
  EXPECT_EQ(IntroductionVariables.PendingAction, 0);
  const dry_run::Frame again = dry_run::frame();
  EXPECT_EQ(again.clock, 0);
  EXPECT_TRUE(again.has("figure 0"));
  EXPECT_EQ(IntroFrameClock.value, 1);

  dry_run::stop();
  SetUp();
  dry_run::clickButton(QuitIntroductionButton);
  dry_run::frame();
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(OctaveMask, 7);
  // Quitting at frame 0, before any media is loaded, must not delete media that is not alive.
  EXPECT_EQ(dry_run::mediaCounts().deletedNotAlive, 0);
}

TEST_F(Navigation, TheStatesNameTheLabelAndAnUnknownStateHalts) {
  enterTopicOneFor(3);
  EXPECT_EQ(LessonProgressName, "Welcome");
  lessonprogress = 25;
  // EXPECT_EXIT runs the call in a child process, so the halt checks its exit code and message
  // without ending this test. State 25 halts with 7042, and topic 24 halts with 7005 in
  // startNextTopic.
  EXPECT_EXIT(displayIntroduction(), ::testing::ExitedWithCode(haltExitCode(7042)), "stopNumber=7042");
  lessonprogress = 2;
  IntroTopic = 24;
  EXPECT_EXIT(startNextTopic(0), ::testing::ExitedWithCode(haltExitCode(7005)), "stopNumber=7005");
}
}  // namespace
