// The mipmap levels' rules on small pictures, without OpenGL (the comparison with the GLU builder itself runs
// under the rig): the sides the builder picks, the levels' sizes, the rounding of both box filters, and a
// rescaled picture read within its bytes.
#include <gtest/gtest.h>

#include <vector>

#include "shell/media/mipmap_levels.h"

namespace {

TEST(MipmapLevels, SidesAsTheBuilderRoundsThem) {
  struct Case {
    int32_t side, expected;
  };
  constexpr Case Cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {82, 64}, {100, 128},
                            {119, 128}, {190, 128}, {210, 256}, {230, 256}, {409, 512}, {758, 512}, {1024, 1024}};
  for (const Case& c : Cases) EXPECT_EQ(mipmapSide(c.side), c.expected) << c.side;
}

TEST(MipmapLevels, LevelsHalveDownToOneTexel) {
  const std::vector<uint8_t> pixels(190 * 210 * 4, 9);
  const MipmapChain chain = buildMipmapChain(pixels.data(), 190, 210);
  const MipmapLevel expected[] = {{128, 256, 0}, {64, 128, 0}, {32, 64, 0}, {16, 32, 0}, {8, 16, 0},
                                  {4, 8, 0},     {2, 4, 0},    {1, 2, 0},   {1, 1, 0}};
  ASSERT_EQ(chain.levels.size(), std::size(expected));
  size_t offset = 0;
  for (size_t i = 0; i < chain.levels.size(); ++i) {
    EXPECT_EQ(chain.levels[i].width, expected[i].width) << i;
    EXPECT_EQ(chain.levels[i].height, expected[i].height) << i;
    EXPECT_EQ(chain.levels[i].offset, offset) << i;
    offset += static_cast<size_t>(expected[i].width) * expected[i].height * 4;
  }
  EXPECT_EQ(chain.bytes.size(), offset);
  // A picture of one colour stays that colour through the rescale and every level.
  for (uint8_t byte : chain.bytes) ASSERT_EQ(byte, 9);
}

// A 2 x 2 block rounds to the nearest, two neighbours of a side of 1 are truncated.
TEST(MipmapLevels, BoxFiltersRound) {
  const std::vector<uint8_t> square = {1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 255};
  const MipmapChain fromSquare = buildMipmapChain(square.data(), 2, 2);
  ASSERT_EQ(fromSquare.levels.size(), 2u);
  EXPECT_EQ(fromSquare.bytes[16], 2);   // (1 + 2 + 2 + 2 + 2) / 4
  EXPECT_EQ(fromSquare.bytes[19], 64);  // (255 + 2) / 4
  const std::vector<uint8_t> row = {1, 2, 3, 4, 2, 2, 4, 255};
  const MipmapChain fromRow = buildMipmapChain(row.data(), 2, 1);
  ASSERT_EQ(fromRow.levels.size(), 2u);
  EXPECT_EQ((std::vector<uint8_t>(fromRow.bytes.begin() + 8, fromRow.bytes.end())),
            (std::vector<uint8_t>{1, 2, 3, 129}));
}

TEST(MipmapLevels, LevelZeroAloneIsThePicture) {
  const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  const MipmapChain chain = levelZeroChain(pixels.data(), 2, 1);
  ASSERT_EQ(chain.levels.size(), 1u);
  EXPECT_EQ(chain.bytes, pixels);
}

}  // namespace
