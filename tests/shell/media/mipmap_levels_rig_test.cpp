// The mipmap levels the program builds against those of the GLU builder, read back from OpenGL level by level
// under the rig: every byte of every level the same, for every picture size of the packs and for sides of 1,
// 2 and 3, over pictures of noise, of ramps and of alpha bands; and, with the generated data folder, for
// every picture of the packs the program mipmaps.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "intro/intro_packs.h"
#include "shell/media/image_pack.h"
#include "shell/media/mipmap_levels.h"
#include "shell/media/pack_contents.h"

namespace {

struct Size {
  int32_t width, height;
};

// Every size the packs hold, and small sides where the builder's rules meet their edges.
constexpr Size Sizes[] = {
    {230, 100}, {119, 82},  {190, 210}, {190, 211}, {86, 144},  {70, 70},   {95, 115},  {60, 140},
    {50, 67},   {73, 30},   {20, 28},   {50, 199},  {758, 409}, {152, 207}, {87, 130},  {749, 95},
    {124, 95},  {350, 414}, {347, 481}, {365, 456}, {482, 286}, {480, 360}, {868, 57},  {217, 436},
    {450, 641}, {843, 251}, {668, 555}, {193, 59},  {85, 82},   {128, 128}, {1024, 1024}, {64, 64},
    {512, 512}, {256, 256}, {1, 1},     {1, 5},     {7, 1},     {3, 3},     {2, 1},     {6, 6},
};

// The levels as the GLU builder leaves them in a texture: each level's bytes.
std::vector<std::vector<uint8_t>> gluLevels(const std::vector<uint8_t>& pixels, int32_t width, int32_t height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  EXPECT_EQ(gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data()), 0);
  std::vector<std::vector<uint8_t>> levels;
  for (GLint level = 0;; ++level) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    if (w == 0 || h == 0) break;
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    levels.push_back(std::move(bytes));
    if (w == 1 && h == 1) break;
  }
  glDeleteTextures(1, &texture);
  return levels;
}

void expectSameLevels(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, const std::string& what) {
  const MipmapChain chain = buildMipmapChain(pixels.data(), width, height);
  const std::vector<std::vector<uint8_t>> expected = gluLevels(pixels, width, height);
  ASSERT_EQ(chain.levels.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    const MipmapLevel& level = chain.levels[i];
    const std::vector<uint8_t> ours(chain.bytes.begin() + static_cast<std::ptrdiff_t>(level.offset),
                                    chain.bytes.begin() + static_cast<std::ptrdiff_t>(level.offset) +
                                        static_cast<std::ptrdiff_t>(expected[i].size()));
    ASSERT_EQ(static_cast<size_t>(level.width) * level.height * 4, expected[i].size()) << what << " level " << i;
    size_t differ = 0;
    while (differ < ours.size() && ours[differ] == expected[i][differ]) ++differ;
    EXPECT_EQ(differ, ours.size()) << what << " level " << i << " (" << level.width << " x " << level.height
                                   << "): first different byte " << differ;
  }
}

enum class Content { Noise, Ramps, AlphaBands };

std::vector<uint8_t> pictureOf(Content content, int32_t width, int32_t height, uint32_t seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  std::mt19937 random(seed);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      switch (content) {
        case Content::Noise:
          for (int32_t k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(random());
          break;
        case Content::Ramps:
          p[0] = static_cast<uint8_t>(x * 255 / width);
          p[1] = static_cast<uint8_t>(y * 255 / height);
          p[2] = static_cast<uint8_t>((x + y) * 7);
          p[3] = 255;
          break;
        case Content::AlphaBands:
          p[0] = p[1] = p[2] = static_cast<uint8_t>(random() % 2 == 0 ? 255 : 0);
          p[3] = (x / 5 + y / 3) % 2 == 0 ? 0 : 255;
          break;
      }
    }
  }
  return pixels;
}

TEST(MipmapLevelsRigTest, EveryLevelAsTheBuilderMakesIt) {
  uint32_t seed = 1;
  for (const Size& size : Sizes) {
    for (Content content : {Content::Noise, Content::Ramps, Content::AlphaBands}) {
      const std::string what = std::to_string(size.width) + " x " + std::to_string(size.height) + " content " +
                               std::to_string(static_cast<int>(content));
      expectSameLevels(pictureOf(content, size.width, size.height, seed++), size.width, size.height, what);
    }
  }
}

// The pictures of the generated packs that the program mipmaps (the start-up's and the introduction's).
TEST(MipmapLevelsRigTest, ThePicturesOfTheGeneratedPacks) {
  const char* generated = std::getenv("PELMORA_GENERATED_DATA");
  if (generated == nullptr) GTEST_SKIP() << "PELMORA_GENERATED_DATA names no data folder";
  const std::string images = std::string(generated) + "/images.prod/";
  std::vector<const PackContents*> packs(std::begin(StartupPacks), std::end(StartupPacks));
  packs.insert(packs.end(), std::begin(IntroductionPacks), std::end(IntroductionPacks));
  for (const PackContents* pack : packs) {
    openImagePack((images + pack->name).c_str());
    for (int32_t r = 0; r < pack->runCount; ++r) {
      const PackImageRun& run = pack->runs[r];
      for (int32_t i = 0; i < run.count; ++i) {
        readPackedImage(run.width, run.height);
        const std::vector<uint8_t> pixels(PackPixelBuffer, PackPixelBuffer + run.width * run.height * 4);
        expectSameLevels(pixels, run.width, run.height, std::string(pack->name) + " run " + std::to_string(r) +
                                                            " picture " + std::to_string(i));
      }
    }
    closeImagePack();
  }
}

}  // namespace
