// Walks through the lesson with "<<" and ">>" from the middle of topics, each followed by the rest of the
// lesson in the dry run: nothing halts, the demonstrated test screen never jumps, and the lesson ends at the
// lesson choice. Among them the way back from the add-distance exercise of topic 17 to topic 8, and the
// topic that counts ten questions down entered again.
#include <gtest/gtest.h>

#include <vector>

#include "intro/demo_state.h"
#include "intro/demo_test_screen.h"
#include "intro/intro_screen.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "shell/globals.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"

namespace {
constexpr int32_t LessonFrameLimit = 60000;
constexpr int32_t ReachLimit = 5000;

enum class Press { Previous, Next };

class TopicWalks : public ::testing::Test {
 protected:
  void SetUp() override {
    dry_run::start();
    OctaveMask = 7;
    DemoScreenJumps = 0;
    dry_run::runLoading();
  }
  void TearDown() override { dry_run::stop(); }
};

// Enters topic t as ">>" does and plays it until the given frame is the next one to show.
void reach(int32_t topic, int32_t frame) {
  IntroTopic = topic;
  startNextTopic(1);
  dry_run::runUntil([frame] { return IntroFrameClock.value == frame && !IntroFrameClock.skip; }, ReachLimit);
  ASSERT_EQ(IntroFrameClock.value, frame);
}

// Each press is taken by the next frame, which draws nothing; the topic entered then shows its first frame.
void press(const std::vector<Press>& presses) {
  for (Press p : presses) {
    dry_run::clickButton(p == Press::Previous ? PreviousTopicButton : NextTopicButton);
    dry_run::frame();
    dry_run::frame();
  }
}

std::vector<dry_run::Frame> playToTheEnd() {
  return dry_run::runUntil([] { return ScreenNumber != IntroductionScreen; }, LessonFrameLimit);
}

bool showsAnOctaveCount(const std::vector<dry_run::Frame>& frames, int32_t state) {
  for (const dry_run::Frame& f : frames)
    if (f.state == state && (f.has("large 388 358 ") || f.has("large 563 343 "))) return true;
  return false;
}

bool drawsTheDistancePanel(const std::vector<dry_run::Frame>& frames, int32_t state) {
  for (const dry_run::Frame& f : frames)
    if (f.state == state && f.has("bar-scale")) return true;
  return false;
}

TEST_F(TopicWalks, ByTableEachFollowedByTheRestOfTheLesson) {
  const Press B = Press::Previous, F = Press::Next;
  struct Walk {
    const char* what;
    int32_t topic;
    int32_t frame;
    std::vector<Press> presses;
    int32_t topicAfter;
  };
  const Walk walks[] = {
      {"back from the add-distance exercise to topic 8", 17, 6500, {B, B, B, B, B, B, B, B, B}, 8},
      {"back from its first frame to topic 7", 17, 6060, {B, B, B, B, B, B, B, B, B, B}, 7},
      {"on from the click on the bar at 33 cents", 16, 3917, {F}, 17},
      {"back from the sweep at 200 cents", 13, 18360, {B}, 12},
      {"on from the end of script one", 14, 20470, {F}, 15},
      {"on from the single octave", 19, 10500, {F}, 20},
      {"back from the open list", 20, 12385, {B}, 19},
      {"back and on around the timeline", 21, 12981, {B, F, F}, 22},
      {"back from the growing box", 22, 15300, {B}, 21},
      {"back into the first topics and on again", 15, 300, {B, B, B, B, F}, 12},
      {"on from the middle of the welcome", 1, 500, {F}, 2},
      {"back from the test overview to the welcome", 2, 1500, {B}, 1},
      {"back twice from the feedback", 4, 5000, {B, B}, 2},
      {"on from the moving reference over the count-down", 5, 6500, {F, F}, 7},
      {"back from the first steps", 9, 12000, {B}, 8},
      {"on from the score over the estimation", 11, 15500, {F, F}, 13},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.what);
    TearDown();
    SetUp();
    reach(w.topic, w.frame);
    press(w.presses);
    EXPECT_EQ(IntroTopic, w.topicAfter);
    EXPECT_EQ(lessonprogress, w.topicAfter + 1);
    const std::vector<dry_run::Frame> rest = playToTheEnd();
    EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
    EXPECT_EQ(DemoScreenJumps, 0);
    EXPECT_EQ(OctaveMask, 7);
    // The topics follow each other to the last.
    int32_t state = rest.front().state;
    for (const dry_run::Frame& f : rest) {
      ASSERT_GE(f.state, state) << f.clock;
      state = f.state;
    }
    EXPECT_EQ(state, LastTopicState);
  }
}

// Back from the add-distance exercise (set at 6059, cleared at 6971) the demonstrated screen of topic 8
// neither answers on the distance bar nor counts octaves of a tested area left at another sensitivity.
TEST_F(TopicWalks, BackFromTheAddDistanceExerciseTopicEightShowsNoDistancePanel) {
  for (int32_t frame : {6059 + 1, 6500, 6970}) {
    SCOPED_TRACE(frame);
    TearDown();
    SetUp();
    reach(17, frame);
    ASSERT_EQ(DemoAddDistance, 1);
    ASSERT_EQ(DemoDistanceTest, 1);
    press({Press::Previous, Press::Previous, Press::Previous, Press::Previous, Press::Previous, Press::Previous,
           Press::Previous, Press::Previous, Press::Previous});
    EXPECT_EQ(IntroTopic, 8);
    EXPECT_EQ(DemoAddDistance, 0);
    EXPECT_EQ(DemoDistanceTest, 0);
    const std::vector<dry_run::Frame> rest = playToTheEnd();
    EXPECT_FALSE(drawsTheDistancePanel(rest, 9));
    EXPECT_FALSE(showsAnOctaveCount(rest, 9));
    EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  }
}

// Topic 6 counts seven questions down, one every five frames from its first frame, and from the same count
// however often it is entered.
TEST_F(TopicWalks, TopicSixCountsDownToNinetyEveryTimeItIsEntered) {
  reach(5, 7000);
  press({Press::Next});
  EXPECT_EQ(DemoQuestionsLeft, 97);
  dry_run::runUntil([] { return lessonprogress != 7; }, ReachLimit);
  EXPECT_EQ(DemoQuestionsLeft, 90);
  for (int32_t again = 0; again < 2; ++again) {
    press({Press::Previous});
    ASSERT_EQ(IntroTopic, 6);
    EXPECT_EQ(DemoQuestionsLeft, 97);
    dry_run::runUntil([] { return lessonprogress != 7; }, ReachLimit);
    EXPECT_EQ(DemoQuestionsLeft, 90);
  }
}
}  // namespace
