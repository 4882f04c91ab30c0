// Picture batches on small packs built here, without OpenGL: pictures come back in pack order with the levels
// the program builds on the main thread, skipped ones without any; a fault of the pack ends the program at the
// take of its picture, with the reader's stop number, and not before; a batch dropped unfinished stops.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "media_fixtures.h"
#include "shell/media/picture_batch.h"

using namespace media_fixtures;

namespace {

class PictureBatchTest : public ::testing::Test {
 protected:
  std::string writePack(const Bytes& bytes) { return folder.write("Images3", bytes); }
  TempFolder folder;
};

TEST_F(PictureBatchTest, PicturesComeInPackOrderAsTheirUseBuildsThem) {
  const Bytes own = patternPixels(64, 32, 1), rescaled = patternPixels(50, 67, 2), mipmapped = patternPixels(16, 8, 3);
  Bytes transparent = solidPixels(8, 8, 9, 9, 9, 0);
  transparent[(3 * 8 + 5) * 4 + 3] = 200;  // one opaque texel
  PackBuilder pack;
  pack.image(64, 32, own);
  pack.image(30, 30, patternPixels(30, 30, 4));
  pack.image(50, 67, rescaled);
  pack.image(16, 8, mipmapped);
  pack.image(8, 8, transparent);
  PictureBatch batch;
  startPictureBatch(batch, writePack(pack.finished()),
                    {{64, 32, PictureUse::OwnSize},
                     {30, 30, PictureUse::Skipped},
                     {50, 67, PictureUse::OwnSize},
                     {16, 8, PictureUse::Mipmapped},
                     {8, 8, PictureUse::Mipmapped}});
  EXPECT_TRUE(pictureBatchStarted(batch));

  const PreparedPicture first = takeNextPrepared(batch);
  ASSERT_EQ(first.chain.levels.size(), 1u);  // drawn at its own size, from level 0 alone
  EXPECT_EQ(first.chain.bytes, std::vector<uint8_t>(own.begin(), own.end()));
  EXPECT_TRUE(takeNextPrepared(batch).chain.levels.empty());
  // A side that is not a power of two keeps every level, as on the main thread.
  EXPECT_EQ(takeNextPrepared(batch).chain.bytes, buildMipmapChain(rescaled.data(), 50, 67).bytes);
  EXPECT_EQ(takeNextPrepared(batch).chain.bytes, buildMipmapChain(mipmapped.data(), 16, 8).bytes);
  const PreparedPicture last = takeNextPrepared(batch);
  EXPECT_EQ(last.opaque.x0 <= 5 && 5 < last.opaque.x1 && last.opaque.y0 <= 3 && 3 < last.opaque.y1, true);
  EXPECT_EQ(last.opaque.x0, opaqueTexelRect(transparent.data(), 8, 8).x0);
  dropPictureBatch(batch);
  EXPECT_FALSE(pictureBatchStarted(batch));
}

// Started and dropped at once, again and again: the workers stop after their picture.
TEST_F(PictureBatchTest, ABatchDroppedUnfinishedStops) {
  PackBuilder pack;
  for (int32_t i = 0; i < 12; ++i) pack.image(256, 256, patternPixels(256, 256, i));
  const std::string path = writePack(pack.finished());
  const std::vector<PictureOrder> orders(12, {256, 256, PictureUse::Mipmapped});
  PictureBatch batch;
  for (int32_t round = 0; round < 5; ++round) startPictureBatch(batch, path, orders);
  EXPECT_EQ(takeNextPrepared(batch).chain.levels.size(), 9u);
}

// A frame with time to spare asks whether the next picture is ready, and takes it only then.
TEST_F(PictureBatchTest, TheNextPictureIsOfferedOnceItIsBuilt) {
  PackBuilder pack;
  pack.image(64, 64, patternPixels(64, 64, 1));
  PictureBatch batch;
  startPictureBatch(batch, writePack(pack.finished()), {{64, 64, PictureUse::Mipmapped}});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!nextPictureReady(batch) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(nextPictureReady(batch));
  EXPECT_EQ(takeNextPrepared(batch).chain.levels.size(), 7u);
  EXPECT_FALSE(nextPictureReady(batch));  // none left
}

TEST(PictureBatchOrders, RunsGiveTheUseOfTheirEntries) {
  constexpr PackImageRun Runs[] = {{2, 10, 20, 0}, {1, 30, 40, 5}};
  const std::vector<PictureOrder> orders =
      ordersOfRuns(Runs, 2, [](int32_t entry) { return entry == 1 ? PictureUse::Skipped : PictureUse::Mipmapped; });
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[0].use, PictureUse::Mipmapped);
  EXPECT_EQ(orders[1].use, PictureUse::Skipped);
  EXPECT_EQ(orders[2].width, 30);
  EXPECT_EQ(orders[2].use, PictureUse::Mipmapped);
  EXPECT_EQ(pictureWorkerThreads(1), 1);
  EXPECT_EQ(pictureWorkerThreads(8), PictureWorkerCapacity);
}

using PictureBatchDeathTest = PictureBatchTest;

// Each fault ends the program at the take of the picture where the program's reader would halt.
TEST_F(PictureBatchDeathTest, AFaultEndsTheProgramAtItsPicture) {
  // The workers of the batches before run on in this process only: the test runs anew in its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PackBuilder good;
  good.image(4, 4, patternPixels(4, 4, 1));
  PackBuilder badField = good;
  append(badField.bytes, std::string("   1x23 "));
  PackBuilder otherSize = good;
  otherSize.image(2, 2, patternPixels(2, 3, 1));
  struct Case {
    const char* name;
    std::string path;
    int32_t stopNumber;
    const char* line;
  };
  const Case Cases[] = {
      {"missing pack", folder.file("Images98"), 4253, "stopNumber=4253 errorHint=0 .*Images98"},
      {"letter in the second field", writePack(badField.finished()), 4270, "stopNumber=4270 errorHint=1 .*Images3"},
  };
  for (const Case& c : Cases) {
    EXPECT_EXIT(
        {
          PictureBatch batch;
          startPictureBatch(batch, c.path, {{4, 4, PictureUse::Mipmapped}, {2, 2, PictureUse::Mipmapped}});
          if (c.stopNumber != 4253) takeNextPrepared(batch);  // the picture before the fault comes
          takeNextPrepared(batch);
        },
        ::testing::ExitedWithCode(c.stopNumber % 250), c.line)
        << c.name;
  }
  // A picture at the fault is never offered to a frame that could do without it: the halt waits for the
  // frame that needs the picture. (On a busy machine the fault may be found only after the polling.)
  const std::string badPath = writePack(badField.finished());
  EXPECT_EXIT(
      {
        PictureBatch batch;
        startPictureBatch(batch, badPath, {{4, 4, PictureUse::Mipmapped}, {2, 2, PictureUse::Mipmapped}});
        takeNextPrepared(batch);
        for (int32_t i = 0; i < 200; ++i) {
          if (nextPictureReady(batch)) std::exit(99);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        takeNextPrepared(batch);
      },
      ::testing::ExitedWithCode(4270 % 250), "stopNumber=4270 errorHint=1 .*Images3");
  const std::string other = folder.write("Images4", otherSize.finished());
  EXPECT_EXIT(
      {
        PictureBatch batch;
        startPictureBatch(batch, other, {{4, 4, PictureUse::Skipped}, {2, 2, PictureUse::OwnSize}});
        takeNextPrepared(batch);
        takeNextPrepared(batch);
      },
      ::testing::ExitedWithCode(4280 % 250), "stopNumber=4280 errorHint=0 .*Images4");
  EXPECT_EXIT(
      {
        PictureBatch batch;
        startPictureBatch(batch, other, {{4, 4, PictureUse::Skipped}});
        takeNextPrepared(batch);
        takeNextPrepared(batch);
      },
      ::testing::ExitedWithCode(PictureBatchStop % 250), "stopNumber=4281 errorHint=1 .*Images4");
}

}  // namespace
