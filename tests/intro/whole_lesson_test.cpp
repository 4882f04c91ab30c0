// The whole lesson in the dry run: from loading frame 0 through every topic to the lesson choice, every
// sentence spoken once and in order, no halt and no jump of the demonstrated test screen, and the user's
// octave selection and lesson given back.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "intro/demo_test_screen.h"
#include "intro/intro_screen.h"
#include "shell/globals.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"
#include "users/store/user_data.h"

namespace {
constexpr int32_t LessonFrameLimit = 60000;  // the lesson takes about 36,000 frames

constexpr int32_t DingDongClip = 1;
constexpr int32_t MouseClickClip = 2;    // wherever the teacher demonstrates a click
constexpr int32_t NoiseClip = 3;         // loaded, never played
constexpr int32_t LastSentenceClip = 287;
constexpr int32_t HumClip = 288;         // loaded, never played
constexpr int32_t FirstSentenceClip = 4;

struct CuedClips {
  std::vector<int32_t> sentences;  // in the order cued
  int32_t dingDongs = 0;
  int32_t clicks = 0;
  int32_t unplayed = 0;  // the noise and the hum
  int32_t elsewhere = 0;  // cued on another source than the narration's
};

CuedClips cuedClips(const std::vector<dry_run::Frame>& frames) {
  CuedClips clips;
  for (const dry_run::Frame& f : frames) {
    for (const std::string& cue : f.cues) {
      int32_t clip = 0, source = 0;
      if (std::sscanf(cue.c_str(), "clip %d on %d", &clip, &source) != 2) continue;
      if (source != 1) clips.elsewhere += 1;
      if (clip == DingDongClip) clips.dingDongs += 1;
      else if (clip == MouseClickClip) clips.clicks += 1;
      else if (clip == NoiseClip || clip == HumClip) clips.unplayed += 1;
      else clips.sentences.push_back(clip);
    }
  }
  return clips;
}

TEST(WholeLesson, PlaysEveryTopicInOrderAndReturnsToTheLessonChoice) {
  dry_run::start();
  OctaveMask = 7;
  CurrentLesson = 1;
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
  EXPECT_EQ(CurrentLesson, 1);

  const CuedClips clips = cuedClips(frames);
  std::vector<int32_t> sentences;
  for (int32_t clip = FirstSentenceClip; clip <= LastSentenceClip; ++clip) sentences.push_back(clip);
  EXPECT_EQ(clips.sentences, sentences);
  EXPECT_EQ(clips.unplayed, 0);
  EXPECT_EQ(clips.elsewhere, 0);
  EXPECT_EQ(clips.dingDongs, 1);
  EXPECT_GT(clips.clicks, 0);

  const dry_run::MediaCounts media = dry_run::mediaCounts();
  EXPECT_EQ(media.deletedNotAlive, 0);
  EXPECT_EQ(media.clipBufferSets, 0);
  // Every clip cue found its clip held ahead of it.
  EXPECT_EQ(media.clipsPlayedUnkept, 0);
  // Nothing of the screen's stays after its end.
  EXPECT_EQ(media.texturesAlive, 0);
  dry_run::stop();
}
}  // namespace
