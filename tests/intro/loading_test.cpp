// The loading of state 0: every picture and every clip read exactly once in its frame, the packs the topics
// read once per run, the release of exactly what was loaded, and a missing file's halt naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "grid/render/render_instance.h"
#include "intro/intro_clips.h"
#include "intro/intro_media.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "intro/intro_ports.h"
#include "intro/intro_screen.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "singing/replay_state.h"
#include "test/test_state.h"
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

// The clips held ahead: the short ones always, the topic's next three narration clips from its frame on, and the
// first ones of the topics around it; the loading loads the short ones and those topic 1 starts with.
TEST(ClipWindow, TheNextCuesAndTheNeighbouringTopicsFirsts) {
  struct Case {
    int32_t topic, frame;
    std::vector<int32_t> clips;
  };
  const Case cases[] = {
      {1, 1, {1, 2, 3, 4, 5, 6, 4, 13}},        // topic 1 from its start; topic 2 starts with clip 13
      {1, 200, {1, 2, 3, 6, 7, 8, 4, 13}},      // clip 5 at frame 174 has passed
      {2, 1071, {1, 2, 3, 13, 14, 15, 4, 13, clipCuesFrom(*IntroTopicScripts[3], topicStartFrame(4), 1)[0]}},
  };
  for (const Case& c : cases) EXPECT_EQ(clipsToKeep(c.topic, c.frame), c.clips) << c.topic << " " << c.frame;
  for (int32_t clip : {1, 2, 3, 4, 5, 6, 13, HumClip}) EXPECT_TRUE(loadedByTheLoading(clip)) << clip;
  for (int32_t clip : {7, 14, 200, 287}) EXPECT_FALSE(loadedByTheLoading(clip)) << clip;
}

// The clips to keep change only as a clip cue passes or the topic changes: every frame of a topic keeps exactly
// clipsToKeep of its clock, and they are handed over as its cues pass, not every frame.
TEST_F(Loading, TheClipsToKeepAreHandedOverOnlyWhenTheyChange) {
  dry_run::runLoading();
  for (int32_t topic : {2, 9, 16}) {
    SCOPED_TRACE(topic);
    const int32_t before = dry_run::mediaCounts().clipSetsKept;
    IntroTopic = topic;
    startNextTopic(1);
    std::set<int32_t> last;
    int32_t frames = 0, changes = 0;
    while (lessonprogress == topic + 1) {
      const dry_run::Frame f = dry_run::frame();
      const std::vector<int32_t> clips = clipsToKeep(topic, f.clock);
      const std::set<int32_t> expected(clips.begin(), clips.end());
      changes += expected != last ? 1 : 0;
      last = expected;
      ASSERT_EQ(dry_run::keptClips(), expected) << "frame " << f.clock;
      ++frames;
    }
    // Once at the topic's start and at most once more as each of its clip cues passes.
    const auto cues = static_cast<int32_t>(clipCuesFrom(*IntroTopicScripts[topic], 0, 1000).size());
    const int32_t handed = dry_run::mediaCounts().clipSetsKept - before;
    EXPECT_GT(frames, 500);
    EXPECT_GE(handed, changes);
    EXPECT_LE(handed, cues + 1);
  }
}

TEST(LoadingScheduleDeathTest, AFrameOutsideTheLoadingHalts) {
  EXPECT_EXIT(loadingRowOf(81), ::testing::ExitedWithCode(haltExitCode(7050)), "stopNumber=7050");
  EXPECT_EXIT(images0PictureOf(5), ::testing::ExitedWithCode(haltExitCode(7050)), "stopNumber=7050");
}

TEST_F(Loading, EveryPictureAndClipIsReadOnceInItsFrame) {
  const std::vector<dry_run::Frame> frames = dry_run::runLoading();
  ASSERT_EQ(frames.size(), 82u);  // loading frames 0..80 and the frame of state 1
  EXPECT_EQ(frames[81].state, IntroWaitInitialisation);
  // State 1 goes on to topic 1 and draws its first frame, the common elements alone.
  EXPECT_TRUE(frames[81].has("separator"));
  EXPECT_FALSE(frames[81].has("teacher"));

  // Frame 0: the music's and the clips' decoding begin, and frame 1 starts the music; from frame 1 on the stills
  // a few a frame until all 46 are in, beside the extra poses, whole in frame 2, then the panels one a frame;
  // 3..64: "Images0" one picture a frame, before the pictures taken ahead.
  const std::vector<std::string> music = {"stop 4", "detach 4", "music decode", "clips kept ahead"};
  EXPECT_EQ(frames[0].cues, music);
  EXPECT_EQ(frames[1].cues.front(), "music start 4");
  EXPECT_TRUE(frames[1].cued("pack beside Images1"));
  EXPECT_TRUE(frames[3].cued("pack Images0"));
  const int32_t stillFrames = (ZibboStillCount + StillsPerLoadingFrame - 1) / StillsPerLoadingFrame;
  const auto stillsAt = [&](int32_t f) {
    return f >= 1 && f <= stillFrames ? std::min(StillsPerLoadingFrame, ZibboStillCount - StillsPerLoadingFrame * (f - 1))
                                      : 0;
  };
  const auto panelsAt = [&](int32_t f) { return f > stillFrames && f <= stillFrames + PanelPictureCount ? 1 : 0; };
  EXPECT_TRUE(frames[stillFrames].cued("close pack Images1"));
  EXPECT_TRUE(frames[stillFrames + 1].cued("pack beside Images54"));
  EXPECT_TRUE(frames[stillFrames + PanelPictureCount].cued("close pack Images54"));
  EXPECT_EQ(ZibboStillsTaken + IntroPanelPicturesTaken, 0);
  EXPECT_EQ(ZibboStillsLoaded + IntroPanelPicturesLoaded, 2);
  int32_t picture = 0;
  for (int32_t f = 0; f <= LastLoadingFrame; ++f) {
    SCOPED_TRACE(f);
    const int32_t poses = loadingRowOf(f).step == LoadingStep::LoadExtraPoses ? ExtraPoseCount : 0;
    EXPECT_EQ(frames[f].count("picture 190x210"), stillsAt(f) + poses + (f >= 17 && f <= 46 ? 1 : 0));
    EXPECT_EQ(frames[f].count("picture 512x512"), panelsAt(f));
    if (loadingRowOf(f).step != LoadingStep::ReadImages0) {
      EXPECT_EQ(frames[f].count("picture"), stillsAt(f) + poses + panelsAt(f));
      continue;
    }
    // The picture's size by the pack's own table, in pack order, before the pictures taken ahead.
    const PackImageRun* run = nullptr;
    for (const PackImageRun& r : Images0Runs)
      if (picture >= r.firstEntry && picture < r.firstEntry + r.count) run = &r;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(frames[f].cues.front(), pictureCue(*run));
    EXPECT_EQ(frames[f].count("picture"), 1 + stillsAt(f) + panelsAt(f));
    ++picture;
  }
  EXPECT_EQ(picture, Images0PictureCount);
  EXPECT_TRUE(frames[64].cued("close pack"));

  // Frames 65..79: 290 buffer names, then every clip the loading loads once, in its frame.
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
  int32_t loadedByLoading = 0;
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip; ++clip) {
    if (!loadedByTheLoading(clip)) {
      EXPECT_EQ(loadedIn.count(clip), 0u) << "clip " << clip;
      continue;
    }
    ++loadedByLoading;
    ASSERT_EQ(loadedIn.count(clip), 1u) << "clip " << clip;
    const LoadingRow& row = loadingRowOf(loadedIn[clip]);
    EXPECT_TRUE(row.step == LoadingStep::LoadClips && clip >= row.first && clip <= row.last) << "clip " << clip;
  }
  EXPECT_EQ(loadedIn.size(), static_cast<size_t>(loadedByLoading));
  EXPECT_EQ(loadedIn[HumClip], 79);
  EXPECT_EQ(IntroClipNames[HumClip], "sounds/ZibboHmmmQuestionmark.wav");
  EXPECT_EQ(frames[80].cues, std::vector<std::string>{"stop 4"});
  EXPECT_EQ(FocusedWidget, &NextTopicButton);
  EXPECT_EQ(dry_run::mediaCounts().clipsLoaded, loadedByLoading);
}

// The music is decoded while the loading goes on, and the first look of a loading frame (before and after its
// step) that finds it decoded starts it, once; a loading that ends first, or "Quit", drops it unplayed, and the
// next entry decodes it again.
TEST_F(Loading, TheMusicStartsInTheFirstFrameThatFindsItDecoded) {
  struct Case {
    int32_t polls;         // the look that finds the decoding done
    int32_t startedFrame;  // -1: never
  };
  const Case cases[] = {
      {1, 0},     // at once, after frame 0's step
      {2, 1},     // before frame 1's step
      {5, 2},     // after frame 2's step
      {1000, -1}, // after the loading
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.polls);
    dry_run::stop();
    dry_run::start();
    dry_run::decodeMusicIn(c.polls);
    const std::vector<dry_run::Frame> frames = dry_run::runLoading();
    std::vector<int32_t> started;
    for (size_t f = 0; f < frames.size(); ++f)
      if (frames[f].cued("music start")) started.push_back(static_cast<int32_t>(f));
    EXPECT_EQ(started, c.startedFrame < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.startedFrame});
    const std::vector<std::string> end = c.startedFrame < 0
                                             ? std::vector<std::string>{"music emptied, its decoding dropped", "stop 4"}
                                             : std::vector<std::string>{"stop 4"};
    EXPECT_EQ(frames[LastLoadingFrame].cues, end);
  }
  dry_run::stop();
  dry_run::start();
  dry_run::decodeMusicIn(1000);
  dry_run::runUntil([] { return IntroFrameClock.value >= 3; }, 3);
  dry_run::clickButton(QuitIntroductionButton);
  EXPECT_TRUE(dry_run::frame().cued("music emptied, its decoding dropped"));
  ScreenNumber = IntroductionScreen;
  dry_run::decodeMusicIn(2);
  const std::vector<dry_run::Frame> again = dry_run::runUntil([] { return IntroFrameClock.value >= 2; }, 3);
  EXPECT_TRUE(again[0].cued("music decode"));
  EXPECT_TRUE(again[1].cued("music start 4"));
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
      {1, 0, false, false},              // before the stills
      {5, 16 + 3, true, false},          // stills 0..15 and the extra poses, "Images0" open
      {14, 46 + 3 + 1, true, false},     // the stills, the first panel picture
      {20, 46 + 3 + 3 + 3, true, false},  // the panels, pictures 1..3 of "Images0" (0 is read past)
      {70, 46 + 3 + 3 + 30, false, true},  // "Images0" whole: its 30 teacher's pictures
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
    EXPECT_EQ(std::count(quit.cues.begin(), quit.cues.end(), "close pack"), c.packClosed ? 1 : 0);
    // A pack taken a few pictures a frame is let go in the middle.
    EXPECT_EQ(quit.cued("close pack Images1"), c.quitAt > 1 && c.quitAt <= 12);
    EXPECT_EQ(quit.cued("close pack Images54"), c.quitAt == 14);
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

// Every picture of the screen goes when it is left, the packs of topic 1 too: a second entry reads them again,
// and after "Quit" no texture of the screen is left, nor samples of its music.
TEST_F(Loading, ASecondEntryReadsTheTopicsPacksAgain) {
  dry_run::runLoading();
  dry_run::runUntil([] { return IntroFrameClock.value > 3; }, 10);
  dry_run::clickButton(QuitIntroductionButton);
  const dry_run::Frame quit = dry_run::frame();
  EXPECT_TRUE(quit.cued("music emptied"));
  EXPECT_EQ(dry_run::mediaCounts().texturesAlive, 0);
  EXPECT_EQ(IntroTestPicturesLoaded + IntroPanelPicturesLoaded + IntroGridIconsLoaded + Images50Loaded, 0);
  ScreenNumber = IntroductionScreen;
  std::vector<dry_run::Frame> second = dry_run::runLoading();
  for (const dry_run::Frame& f : dry_run::runUntil([] { return IntroFrameClock.value > 3; }, 10)) second.push_back(f);
  int32_t packs = 0, shared = 0;
  for (const dry_run::Frame& f : second) {
    packs += f.count("pack beside Images54") + f.count("pack Images50");
    shared += f.count("shared test pictures");
  }
  EXPECT_EQ(packs, 2);
  EXPECT_EQ(shared, 1);
}

TEST(LoadingDeathTest, AMissingPackOrClipHaltsNamingTheFile) {
  // The workers of the picture batches before run on in this process only: the test runs anew in its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ImagesFolder = "/nonexistent-pelmora/images.prod/";
  EXPECT_EXIT(
      {
        WindowPorts.preparePack("Images0", {{758, 409, PictureUse::Skipped}});
        WindowPorts.openPack("Images0");
      },
      ::testing::ExitedWithCode(haltExitCode(4253)), "images.prod/Images0");
  EXPECT_EXIT(WindowPorts.loadClip(4, "/nonexistent-pelmora/sounds/ZibboDartvelIsATraining.ogg"),
              ::testing::ExitedWithCode(haltExitCode(4023)), "ZibboDartvelIsATraining.ogg");
  EXPECT_EXIT(WindowPorts.decodeMusic("/nonexistent-pelmora/sounds/HeIsAJollyGoodFellow.ogg"),
              ::testing::ExitedWithCode(haltExitCode(4023)), "HeIsAJollyGoodFellow.ogg");
}
}  // namespace
