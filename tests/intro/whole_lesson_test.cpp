// The whole lesson in the dry run: from loading frame 0 through every topic to the lesson choice, with no
// halt and no jump of the demonstrated test screen, and the user's octave selection given back.
#include <gtest/gtest.h>

#include <vector>

#include "intro/demo_test_screen.h"
#include "intro/intro_screen.h"
#include "shell/globals.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"

namespace {
constexpr int32_t LessonFrameLimit = 60000;  // the lesson takes about 36,000 frames

TEST(WholeLesson, PlaysEveryTopicInOrderAndReturnsToTheLessonChoice) {
  dry_run::start();
  OctaveMask = 7;
  DemoScreenJumps = 0;
  std::vector<int32_t> states;
  const std::vector<dry_run::Frame> frames =
      dry_run::runUntil([] { return ScreenNumber != IntroductionScreen; }, LessonFrameLimit);
  for (const dry_run::Frame& f : frames)
    if (states.empty() || states.back() != f.state) states.push_back(f.state);
  std::vector<int32_t> expected = {IntroPreparation, IntroWaitInitialisation};
  for (int32_t state = FirstTopicState; state <= LastTopicState; ++state) expected.push_back(state);
  EXPECT_EQ(states, expected);
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(lessonprogress, IntroPreparation);
  EXPECT_EQ(DemoScreenJumps, 0);
  EXPECT_EQ(OctaveMask, 7);
  const dry_run::MediaCounts media = dry_run::mediaCounts();
  EXPECT_EQ(media.deletedNotAlive, 0);
  EXPECT_EQ(media.clipBufferSets, 0);
  // What stays for the program's run: "Images53", "Images54" and "Images44" (4 + 3 + 18 pictures).
  EXPECT_EQ(media.texturesAlive, 25);
  dry_run::stop();
}
}  // namespace
