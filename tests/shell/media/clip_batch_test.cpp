// Clips decoded on worker threads: every clip whole and in the order of its path, a fault kept with its clip,
// a batch seen done without waiting, a second batch in the same record after the first, and a failed clip
// handed over.
#include "shell/media/clip_batch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "media_fixtures.h"
#include "ogg_fixture.h"
#include "shell/media/sound_engine.h"

using namespace media_fixtures;

namespace {

TEST(ClipBatch, ClipsComeBackInTheOrderOfTheirPathsWithTheirFaults) {
  TempFolder folder;
  std::vector<std::string> paths;
  std::vector<int32_t> expectedBytes;
  for (int32_t i = 1; i <= 9; ++i) {
    const long frames = 1000L * i;
    paths.push_back(folder.write("clip" + std::to_string(i) + ".ogg", oggFile(i % 2 + 1, 44100, frames)));
    expectedBytes.push_back(static_cast<int32_t>(frames * (i % 2 + 1) * 2));
  }
  paths.insert(paths.begin() + 4, folder.file("missing.ogg"));
  expectedBytes.insert(expectedBytes.begin() + 4, 0);

  ClipBatch batch;
  for (int32_t round = 0; round < 2; ++round) {
    startClipBatch(batch, paths);
    if (round == 1) {
      // Seen done by looking alone, as a frame looks: the workers have decoded every clip by then.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!clipBatchDone(batch) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_TRUE(clipBatchDone(batch));
    }
    finishClipBatch(batch);
    EXPECT_TRUE(clipBatchDone(batch));
    ASSERT_EQ(batch.clips.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
      const DecodedClip& clip = batch.clips[i];
      EXPECT_EQ(clip.path, paths[i]) << i;
      EXPECT_EQ(clip.samples.size(), static_cast<size_t>(expectedBytes[i])) << i;
      EXPECT_EQ(clip.stopNumber, i == 4 ? 4023 : 0) << i;  // the missing file: the open's stop number
      if (i != 4) {
        EXPECT_EQ(clip.sampleRate, 44100) << i;
      }
    }
  }
  startClipBatch(batch, {});
  EXPECT_TRUE(clipBatchDone(batch));
  finishClipBatch(batch);
  EXPECT_TRUE(batch.clips.empty());
}

// A clip whose decoding failed on a worker ends the program at its hand-over, with the stop number and the
// file's name that the plain loader ends it with.
TEST(ClipBatchDeathTest, AFailedClipEndsTheProgramAsThePlainLoaderDoes) {
  TempFolder folder;
  ClipBatch batch;
  startClipBatch(batch, {folder.file("missing.ogg"), folder.write("text.ogg", std::vector<uint8_t>(5000, 'x'))});
  finishClipBatch(batch);
  for (const DecodedClip& clip : batch.clips) {
    ASSERT_NE(clip.stopNumber, 0) << clip.path;
    const std::string message = "stopNumber=" + std::to_string(clip.stopNumber) + " .*" + clip.path.substr(clip.path.rfind('/') + 1);
    EXPECT_EXIT(loadOggFile(clip.path.c_str(), 0), ::testing::ExitedWithCode(clip.stopNumber % 250), message);
    EXPECT_EXIT(loadDecodedClip(clip, 0), ::testing::ExitedWithCode(clip.stopNumber % 250), message);
  }
}

}  // namespace
