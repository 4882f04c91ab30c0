// The pack reader on small packs built here: fields and streams across block ends, and every bad pack.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "shell/media/image_pack.h"

using namespace media_fixtures;

namespace {

class MediaImagePackTest : public ::testing::Test {
 protected:
  void TearDown() override { closeImagePack(); }

  std::string writePack(const Bytes& bytes) { return folder.write("Images1", bytes); }

  // Reads the next image and compares it with the pixels it was made from.
  void expectImage(int32_t width, int32_t height, const Bytes& pixels) {
    readPackedImage(width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height * PackPixelBytes);
    EXPECT_EQ(std::memcmp(PackPixelBuffer, pixels.data(), pixels.size()), 0) << width << " x " << height;
  }

  TempFolder folder;
};

TEST_F(MediaImagePackTest, ImagesComeBackInPackOrder) {
  const Bytes a = patternPixels(230, 100, 1), b = patternPixels(1, 1, 2), c = patternPixels(20, 28, 3);
  PackBuilder pack;
  pack.image(230, 100, a);
  pack.image(1, 1, b);
  pack.image(20, 28, c);
  openImagePack(writePack(pack.finished()).c_str());
  EXPECT_EQ(PackBlockPos, PackMagicBytes);
  expectImage(230, 100, a);
  expectImage(1, 1, b);
  expectImage(20, 28, c);
}

// A picture that nothing draws is passed over: the reading goes on with the next image, also after a stream
// that runs through whole blocks.
TEST_F(MediaImagePackTest, PassedOverImagesKeepThePackOrder) {
  const Bytes a = patternPixels(20, 28, 1), large = patternPixels(512, 512, 9), c = patternPixels(1, 1, 3);
  PackBuilder pack;
  pack.image(20, 28, a);
  pack.image(512, 512, large);
  pack.image(1, 1, c);
  openImagePack(writePack(pack.finished()).c_str());
  skipPackedImage(20, 28);
  skipPackedImage(512, 512);
  expectImage(1, 1, c);
}

TEST_F(MediaImagePackTest, BlanksInTheSizeFieldAreSkippedWhereverTheyStand) {
  // 2 x 2 pixels and a stream of 119 bytes: the field reads 123 however it is spaced.
  for (const char* field : {"  000123", "12 3    "}) {
    const Bytes pixels = patternPixels(2, 2, 7);
    Bytes stream = zlibStream(pixels);
    stream.resize(119, 0);
    PackBuilder pack;
    append(pack.bytes, std::string(field));
    append(pack.bytes, stream);
    openImagePack(writePack(pack.finished()).c_str());
    expectImage(2, 2, pixels);
    EXPECT_EQ(PackBlockPos, PackMagicBytes + PackSizeFieldBytes + 119) << field;
    closeImagePack();
  }
}

TEST_F(MediaImagePackTest, FieldReachingTheBlockEndReadsTheNextBlockAtOnce) {
  // A field at 32,760 lies wholly in its block but takes the split path: the stream starts at
  // offset 0 of the next block.
  const Bytes first = patternPixels(4, 4, 1), second = patternPixels(3, 5, 2);
  PackBuilder pack;
  pack.imageEndingAt(4, 4, first, 32760);
  pack.image(3, 5, second);
  openImagePack(writePack(pack.finished()).c_str());
  expectImage(4, 4, first);
  EXPECT_EQ(PackBlockPos, 32760);
  expectImage(3, 5, second);
  EXPECT_EQ(PackBlockPos, static_cast<int32_t>(zlibStream(second).size()));
}

TEST_F(MediaImagePackTest, FieldSplitByTheBlockEnd) {
  const Bytes first = patternPixels(4, 4, 1), second = patternPixels(3, 5, 2);
  PackBuilder pack;
  pack.imageEndingAt(4, 4, first, 32765);  // three characters here, five in the next block
  pack.image(3, 5, second);
  openImagePack(writePack(pack.finished()).c_str());
  expectImage(4, 4, first);
  expectImage(3, 5, second);
  EXPECT_EQ(PackBlockPos, 5 + static_cast<int32_t>(zlibStream(second).size()));
}

TEST_F(MediaImagePackTest, StreamEndingOnTheBlockEndLeavesPositionZero) {
  const Bytes first = patternPixels(4, 4, 1), second = patternPixels(6, 2, 2);
  PackBuilder pack;
  pack.imageEndingAt(4, 4, first, PackBlockBytes);
  pack.image(6, 2, second);
  openImagePack(writePack(pack.finished()).c_str());
  expectImage(4, 4, first);
  EXPECT_EQ(PackBlockPos, 0);
  expectImage(6, 2, second);
  EXPECT_EQ(PackBlockPos, PackSizeFieldBytes + static_cast<int32_t>(zlibStream(second).size()));
}

TEST_F(MediaImagePackTest, LongStreamRunsThroughAWholeBlock) {
  // 70,000 bytes from offset 100: 32,668 from this block, one whole block, 4,564 from the next.
  const Bytes small = patternPixels(1, 1, 1), large = patternPixels(130, 130, 2);
  PackBuilder pack;
  pack.imageEndingAt(1, 1, small, 100 - PackSizeFieldBytes);
  pack.image(130, 130, large, 70000);
  openImagePack(writePack(pack.finished()).c_str());
  expectImage(1, 1, small);
  EXPECT_EQ(PackBlockPos, 100 - PackSizeFieldBytes);
  expectImage(130, 130, large);
  EXPECT_EQ(PackBlockPos, 4564);
}

TEST_F(MediaImagePackTest, StreamOfManyWholeBlocks) {
  const Bytes large = patternPixels(512, 512, 9);  // incompressible: about 1 MiB of stream
  PackBuilder pack;
  pack.image(512, 512, large);
  openImagePack(writePack(pack.finished()).c_str());
  expectImage(512, 512, large);
}

// --- packs that end the program ----------------------------------------------------------------

// Each case: a pack, the size to read, the stop number and whether the log line names the pack.
struct BadPack {
  const char* name;
  Bytes (*build)();
  int32_t width, height;
  int32_t stopNumber;
};

Bytes withField(const std::string& field, size_t streamLength = 16) {
  PackBuilder pack;
  append(pack.bytes, field);
  pack.bytes.resize(pack.bytes.size() + streamLength, 0);
  return pack.finished();
}

Bytes fieldAt(size_t offset, const std::string& field) {
  PackBuilder pack;
  pack.imageEndingAt(1, 1, patternPixels(1, 1, 1), offset);
  append(pack.bytes, field);
  return pack.finished();
}

const BadPack BadPacks[] = {
    {"wrong third letter", [] { Bytes b = PackBuilder().finished(); b[2] = 'X'; return b; }, 1, 1, 4263},
    {"wrong last letter", [] { Bytes b = PackBuilder().finished(); b[5] = 'x'; return b; }, 1, 1, 4266},
    {"shorter than a block", [] { return Bytes{PackMagic, PackMagic + PackMagicBytes}; }, 1, 1, 4254},
    {"letter in a field inside its block", [] { return withField("   1x23 "); }, 1, 1, 4270},
    {"letter before the block end", [] { return fieldAt(32764, "1x2 3456"); }, 1, 1, 4271},
    {"letter after the block end", [] { return fieldAt(32764, "1234 x56"); }, 1, 1, 4272},
    {"field without a digit", [] { return withField("        "); }, 1, 1, 4276},
    {"field below width x height", [] { return withField("      99"); }, 10, 10, 4277},
    {"stream longer than its buffer", [] { return withField("99999999"); }, 1, 1, 4278},
    {"stream that does not inflate", [] { return withField("      20"); }, 1, 1, 4279},
    {"inflate of another size", [] {
       PackBuilder pack;
       pack.image(2, 2, patternPixels(2, 3, 1));
       return pack.finished();
     }, 2, 2, 4280},
    {"next image's block missing", [] {
       PackBuilder pack;
       pack.imageEndingAt(1, 1, patternPixels(1, 1, 1), PackBlockBytes);
       return pack.finished();
     }, 1, 1, 4269},
    {"split field's block missing", [] {
       PackBuilder pack;
       pack.imageEndingAt(1, 1, patternPixels(1, 1, 1), 32764);
       append(pack.bytes, std::string("1234"));
       return pack.finished();
     }, 1, 1, 4273},
    {"whole block of a stream missing", [] {
       PackBuilder pack;
       pack.imageEndingAt(1, 1, patternPixels(1, 1, 1), 100);
       append(pack.bytes, sizeField(1, 1, 70000));
       return pack.finished();
     }, 1, 1, 4274},
    {"last block of a stream missing", [] {
       PackBuilder pack;
       pack.imageEndingAt(1, 1, patternPixels(1, 1, 1), 100);
       append(pack.bytes, sizeField(1, 1, 40000));
       return pack.finished();
     }, 1, 1, 4275},
};

using MediaImagePackDeathTest = MediaImagePackTest;

TEST_F(MediaImagePackDeathTest, BadPacksEndTheProgramWithTheirStopNumber) {
  for (const BadPack& bad : BadPacks) {
    const std::string path = writePack(bad.build());
    // The first image is a 1 x 1 filler where the case builds its fault behind one.
    const bool behindFiller = bad.stopNumber == 4269 || bad.stopNumber == 4271 || bad.stopNumber == 4272 ||
                              bad.stopNumber == 4273 || bad.stopNumber == 4274 || bad.stopNumber == 4275;
    // The size-field halts carry error hint 1.
    const int32_t errorHint = (bad.stopNumber >= 4270 && bad.stopNumber <= 4272) || bad.stopNumber == 4276 ? 1 : 0;
    const std::string line = "stopNumber=" + std::to_string(bad.stopNumber) + " errorHint=" +
                             std::to_string(errorHint) + " .*Images1";
    EXPECT_EXIT(
        {
          openImagePack(path.c_str());
          if (behindFiller) readPackedImage(1, 1);
          readPackedImage(bad.width, bad.height);
        },
        ::testing::ExitedWithCode(bad.stopNumber % 250), line)
        << bad.name;
  }
}

// A reader of its own finds every fault where the program's reader halts: the same stop number and hint, at
// the same picture (-1 while opening); the pictures before it come with their streams.
TEST_F(MediaImagePackTest, AReaderOfItsOwnKeepsEachFaultAtItsPicture) {
  for (const BadPack& bad : BadPacks) {
    const std::string path = writePack(bad.build());
    const bool behindFiller = bad.stopNumber == 4269 || bad.stopNumber == 4271 || bad.stopNumber == 4272 ||
                              bad.stopNumber == 4273 || bad.stopNumber == 4274 || bad.stopNumber == 4275;
    std::vector<PackPictureOrder> pictures;
    if (behindFiller) pictures.push_back({1, 1, true});
    pictures.push_back({bad.width, bad.height, true});
    std::vector<std::vector<uint8_t>> streams;
    std::vector<int32_t> told;
    PackFault fault = readPackStreams(path, pictures, streams, [&](int32_t picture) { told.push_back(picture); });
    const int32_t last = static_cast<int32_t>(pictures.size()) - 1;
    if (fault.stopNumber == 0) {
      // The stream was read: its fault is the inflate's.
      ASSERT_EQ(told.size(), pictures.size()) << bad.name;
      std::vector<uint8_t> pixels(static_cast<size_t>(bad.width) * bad.height * PackPixelBytes);
      fault = {inflatePackStream(streams[last], bad.width, bad.height, pixels.data()), 0, last, ""};
    }
    const bool opening = bad.stopNumber >= 4252 && bad.stopNumber <= 4266;
    const int32_t errorHint = (bad.stopNumber >= 4270 && bad.stopNumber <= 4272) || bad.stopNumber == 4276 ? 1 : 0;
    EXPECT_EQ(fault.stopNumber, bad.stopNumber) << bad.name;
    EXPECT_EQ(fault.errorHint, errorHint) << bad.name;
    EXPECT_EQ(fault.picture, opening ? -1 : last) << bad.name;
    if (behindFiller) {
      ASSERT_FALSE(told.empty()) << bad.name;
      EXPECT_EQ(told[0], 0) << bad.name;
      std::vector<uint8_t> filler(PackPixelBytes);
      EXPECT_EQ(inflatePackStream(streams[0], 1, 1, filler.data()), 0) << bad.name;
    }
  }
}

// Pictures read past keep no stream; the others inflate to their pixels.
TEST_F(MediaImagePackTest, AReaderOfItsOwnReadsPastWhatIsNotKept) {
  const Bytes first = patternPixels(40, 30, 1), second = patternPixels(20, 20, 2);
  PackBuilder pack;
  pack.image(40, 30, first);
  pack.image(20, 20, second);
  std::vector<std::vector<uint8_t>> streams;
  const PackFault fault = readPackStreams(writePack(pack.finished()), {{40, 30, false}, {20, 20, true}}, streams,
                                          [](int32_t) {});
  EXPECT_EQ(fault.stopNumber, 0);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_TRUE(streams[0].empty());
  std::vector<uint8_t> pixels(second.size());
  ASSERT_EQ(inflatePackStream(streams[1], 20, 20, pixels.data()), 0);
  EXPECT_EQ(pixels, std::vector<uint8_t>(second.begin(), second.end()));
}

TEST_F(MediaImagePackDeathTest, MissingPackNamesTheFile) {
  EXPECT_EXIT(openImagePack(folder.file("Images99").c_str()), ::testing::ExitedWithCode(4253 % 250),
              "stopNumber=4253 errorHint=0 .*Images99");
}

TEST_F(MediaImagePackDeathTest, NameLongerThanItsBufferIsRefused) {
  const std::string path = folder.file(std::string(PackNameCapacity, 'x'));
  EXPECT_EXIT(openImagePack(path.c_str()), ::testing::ExitedWithCode(4252 % 250), "stopNumber=4252 errorHint=0");
}

TEST_F(MediaImagePackTest, PackFolderIsFoundWhateverItsCase) {
  PackBuilder pack;
  pack.image(1, 1, patternPixels(1, 1, 1));
  folder.write("images.prod/Images8", pack.finished());
  openImagePack(folder.file("Images.Prod/Images8").c_str());
  expectImage(1, 1, patternPixels(1, 1, 1));
}

}  // namespace
