// The loading of state 0: every picture and every clip read exactly once in its frame, the packs the topics
// read once per run, the release of exactly what was loaded, and a missing file's halt naming it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "intro/intro_clips.h"
#include "intro/intro_media.h"
#include "intro/intro_ports.h"
#include "intro/intro_screen.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "singing/replay_state.h"
#include "tests/intro/intro_dry_run.h"

namespace {
class Loading : public ::testing::Test {
 protected:
  void SetUp() override { dry_run::start(); }
  void TearDown() override { dry_run::stop(); }
};

std::string pictureCue(const PackImageRun& run) {
  return "picture " + std::to_string(run.width) + "x" + std::to_string(run.height);
}

TEST(LoadingSchedule, RowsCoverFramesZeroToEightyInOrder) {
  int32_t next = 0;
  while (next <= LastLoadingFrame) {
    const LoadingRow& row = loadingRowOf(next);
    EXPECT_EQ(row.firstFrame, next);
    next = row.lastFrame + 1;
  }
  EXPECT_EQ(next, LastLoadingFrame + 1);
  EXPECT_EQ(images0PictureOf(4), 0);
  EXPECT_EQ(images0PictureOf(17), 1);
  EXPECT_EQ(images0PictureOf(46), 30);
  EXPECT_EQ(images0PictureOf(63), 47);
}

// The light frames 5..46 let the clips' decoding catch up evenly, so that it is through every Ogg clip well
// before frame 66 needs the first ones, and frame 65 gives the clips of frame 66 a head start into their
// buffers; the others wait for nothing.
TEST(LoadingSchedule, TheLightFramesPaceTheClips) {
  const std::pair<int32_t, int32_t> frameAndClip[] = {{0, 0},   {4, 0},  {5, 7},   {6, 14}, {25, 144},
                                                      {46, 287}, {47, 0}, {65, 18}, {66, 0}};
  for (const auto& [frame, clip] : frameAndClip) EXPECT_EQ(clipsReadyBy(frame), clip) << frame;
}

TEST(LoadingScheduleDeathTest, AFrameOutsideTheLoadingHalts) {
  EXPECT_EXIT(loadingRowOf(81), ::testing::ExitedWithCode(haltExitCode(7050)), "stopNumber=7050");
  EXPECT_EXIT(images0PictureOf(5), ::testing::ExitedWithCode(haltExitCode(7050)), "stopNumber=7050");
}

TEST_F(Loading, EveryPictureAndClipIsReadOnceInItsFrame) {
  const std::vector<dry_run::Frame> frames = dry_run::runLoading();
  ASSERT_EQ(frames.size(), 82u);  // loading frames 0..80 and the frame of state 1
  EXPECT_EQ(frames[81].state, IntroWaitInitialisation);
  EXPECT_TRUE(frames[81].draws.empty());

  // Frame 0: the music, and the clips' decoding begins; 1 and 2: the stills and the extra poses, whole; 3..64:
  // "Images0" one picture a frame.
  const std::vector<std::string> music = {"stop 4", "detach 4", "music load", "music start 4", "clips decoded ahead"};
  EXPECT_EQ(frames[0].cues, music);
  EXPECT_TRUE(frames[1].cued("pack Images1"));
  EXPECT_EQ(frames[1].count("picture 190x210"), 46);
  EXPECT_EQ(frames[2].count("picture 190x210"), 3);
  EXPECT_TRUE(frames[3].cued("pack Images0"));
  int32_t picture = 0;
  for (int32_t f = 0; f <= LastLoadingFrame; ++f) {
    const LoadingRow& row = loadingRowOf(f);
    if (row.step != LoadingStep::ReadImages0) {
      if (f > 2) {
        EXPECT_EQ(frames[f].count("picture"), 0) << "frame " << f;
      }
      continue;
    }
    // The picture's size by the pack's own table, in pack order.
    const PackImageRun* run = nullptr;
    for (const PackImageRun& r : Images0Runs)
      if (picture >= r.firstEntry && picture < r.firstEntry + r.count) run = &r;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(frames[f].cues, std::vector<std::string>{pictureCue(*run)}) << "frame " << f;
    ++picture;
  }
  EXPECT_EQ(picture, Images0PictureCount);
  EXPECT_TRUE(frames[64].cued("close pack"));

  // Frames 65..79: 290 buffer names, then every clip once, in its frame.
  EXPECT_TRUE(frames[65].cued("clip buffers"));
  std::map<int32_t, int32_t> loadedIn;
  for (int32_t f = 0; f <= LastLoadingFrame; ++f) {
    for (const std::string& c : frames[f].cues) {
      if (c.rfind("load clip ", 0) != 0) continue;
      const int32_t clip = std::stoi(c.substr(10));
      EXPECT_EQ(loadedIn.count(clip), 0u) << "clip " << clip << " loaded twice";
      loadedIn[clip] = f;
    }
  }
  ASSERT_EQ(loadedIn.size(), static_cast<size_t>(LastIntroClip));
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip; ++clip) {
    const LoadingRow& row = loadingRowOf(loadedIn[clip]);
    EXPECT_TRUE(row.step == LoadingStep::LoadClips && clip >= row.first && clip <= row.last) << "clip " << clip;
  }
  EXPECT_EQ(loadedIn[188], 75);
  EXPECT_EQ(loadedIn[235], 75);
  EXPECT_EQ(loadedIn[HumClip], 79);
  EXPECT_EQ(IntroClipNames[HumClip], "sounds/ZibboHmmmQuestionmark.wav");
  EXPECT_EQ(frames[80].cues, std::vector<std::string>{"stop 4"});
  EXPECT_EQ(FocusedWidget, &NextTopicButton);
  EXPECT_EQ(dry_run::mediaCounts().clipsLoaded, LastIntroClip);
}

TEST_F(Loading, TheProgressBarAndTheSecondTextLineFollowTheFrame) {
  const std::vector<dry_run::Frame> frames = dry_run::runLoading();
  EXPECT_TRUE(frames[40].has("quad -6 615,100 740,100 740,120 615,120"));
  EXPECT_TRUE(frames[10].has("figure 2"));
  EXPECT_TRUE(frames[70].has("figure 70"));
  EXPECT_FALSE(frames[64].has("text 130 540 'loading animation sounds ...'"));
  EXPECT_TRUE(frames[65].has("text 130 540 'loading animation sounds ...'"));
  EXPECT_TRUE(frames[0].has("alert-narrow 1 'Please wait: Initializing'"));
}

// A replay left behind its melody, chord and count-off beat: the loading's first frame finds the replay
// engine's melody and chord silent, and the wait before topic 1 starts the count-off's beat afresh.
TEST_F(Loading, TheReplayEngineStartsSilentAndTheCountOffBeatAfresh) {
  MelodySounding = 30;
  ChordSounding = 170;
  CountOffBeat = 3;
  dry_run::frame();
  EXPECT_EQ(MelodySounding, 0);
  EXPECT_EQ(ChordSounding, 0);
  EXPECT_EQ(CountOffBeat, 3) << "the loading leaves the beat to the wait";
  dry_run::runLoading();
  EXPECT_EQ(lessonprogress, FirstTopicState);
  EXPECT_EQ(CountOffBeat, 0);
}

// "Quit" during the loading releases exactly the pictures read so far, closes "Images0", and deletes the
// clip buffers only when they were made.
TEST_F(Loading, QuitReleasesExactlyWhatWasLoaded) {
  struct Case {
    int32_t quitAt;
    int32_t picturesRead;
    bool packClosed;
    bool buffersDeleted;
  };
  const Case cases[] = {
      {1, 0, false, false},         // before the stills
      {20, 46 + 3 + 4, true, false},  // stills, extra poses, pictures 0..3 of "Images0"
      {70, 46 + 3 + 48, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quitAt);
    dry_run::stop();
    dry_run::start();
    dry_run::runUntil([&] { return IntroFrameClock.value >= c.quitAt; }, c.quitAt + 1);
    EXPECT_EQ(dry_run::mediaCounts().picturesRead, c.picturesRead);
    dry_run::clickButton(QuitIntroductionButton);
    const dry_run::Frame quit = dry_run::frame();
    const dry_run::MediaCounts counts = dry_run::mediaCounts();
    EXPECT_EQ(counts.texturesAlive, 0);
    EXPECT_EQ(counts.deletedNotAlive, 0);
    EXPECT_EQ(counts.texturesDeleted, c.picturesRead);
    EXPECT_EQ(quit.cued("close pack"), c.packClosed);
    EXPECT_EQ(quit.cued("clip buffers deleted"), c.buffersDeleted);
    EXPECT_TRUE(quit.cued("decoded clips dropped"));
    EXPECT_EQ(counts.clipBufferSets, 0);
    for (GLuint texture : ZibboTextures) EXPECT_EQ(texture, 0u);
    for (GLuint texture : Images0Furniture) EXPECT_EQ(texture, 0u);
    for (GLuint texture : ZibboStills) EXPECT_EQ(texture, 0u);
    // The sources are stopped and emptied in the order 4, 6, 2, 5, 1.
    std::vector<std::string> sources;
    for (const std::string& cue : quit.cues)
      if (cue.rfind("detach", 0) == 0) sources.push_back(cue);
    const std::vector<std::string> order = {"detach 4", "detach 4", "detach 6", "detach 2", "detach 5", "detach 1"};
    EXPECT_EQ(sources, order);
  }
}

// The packs of topic 1 are read once per program run ("Images50" once per completed lesson); the stills
// and the extra poses on every entry.
TEST_F(Loading, ASecondEntryReadsOnlyThePacksItsLastExitFreed) {
  dry_run::runLoading();
  const std::vector<dry_run::Frame> first = dry_run::runUntil([] { return IntroFrameClock.value > 3; }, 10);
  int32_t images50 = 0;
  for (const dry_run::Frame& f : first) images50 += f.count("pack Images50");
  EXPECT_EQ(images50, 1);
  dry_run::clickButton(QuitIntroductionButton);
  dry_run::frame();
  ScreenNumber = IntroductionScreen;
  dry_run::runLoading();
  const std::vector<dry_run::Frame> second = dry_run::runUntil([] { return IntroFrameClock.value > 3; }, 10);
  for (const dry_run::Frame& f : second) {
    EXPECT_FALSE(f.cued("pack Images50"));
    EXPECT_FALSE(f.cued("pack Images53"));
    EXPECT_FALSE(f.cued("pack Images54"));
  }
  EXPECT_EQ(Images50Loaded, 1);
}

TEST(LoadingDeathTest, AMissingPackOrClipHaltsNamingTheFile) {
  ImagesFolder = "/nonexistent-pelmora/images.prod/";
  EXPECT_EXIT(WindowPorts.openPack("Images0"), ::testing::ExitedWithCode(haltExitCode(4253)), "images.prod/Images0");
  EXPECT_EXIT(WindowPorts.loadClip(4, "/nonexistent-pelmora/sounds/ZibboDartvelIsATraining.ogg"),
              ::testing::ExitedWithCode(haltExitCode(4023)), "ZibboDartvelIsATraining.ogg");
  EXPECT_EXIT(WindowPorts.loadMusic("/nonexistent-pelmora/sounds/HeIsAJollyGoodFellow.ogg"),
              ::testing::ExitedWithCode(haltExitCode(4023)), "HeIsAJollyGoodFellow.ogg");
}
}  // namespace
