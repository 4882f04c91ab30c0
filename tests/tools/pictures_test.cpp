// The generator's pictures as the program shows them: the figure through its alpha cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/media/pack_contents.h"
#include "tools/picture_kit.h"
#include "tools/pictures.h"

namespace {

// The program draws the figure with an alpha cut that keeps texels above a quarter of full alpha. A
// translucent note that passes the cut shows as a faint blot, and where its strokes overlap as flecks;
// an opaque note loses only the faintest rim of its outline.
constexpr int32_t AlphaCut = 64;          // 0.25 of 255
constexpr int32_t NearlyOpaque = 230;     // 0.9: the smallest note has hardly a whole pixel
constexpr int32_t NotesLeft = 90;         // the cat, its tail included, stays left of this column

int32_t alphaAt(const RgbaImage& image, int32_t x, int32_t y) {
  return image.pixels[(static_cast<size_t>(y) * image.width + x) * RgbaBytesPerPixel + 3];
}

// The largest alpha of each blob of pixels that pass the cut right of the cat (8-connected).
std::vector<int32_t> blobPeaksRightOfCat(const RgbaImage& image) {
  std::vector<uint8_t> seen(static_cast<size_t>(image.width) * image.height, 0);
  std::vector<int32_t> peaks;
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = NotesLeft; x < image.width; ++x) {
      if (seen[y * image.width + x] || alphaAt(image, x, y) <= AlphaCut) continue;
      int32_t peak = 0;
      std::vector<std::pair<int32_t, int32_t>> stack = {{x, y}};
      seen[y * image.width + x] = 1;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        peak = std::max(peak, alphaAt(image, px, py));
        for (int32_t dy = -1; dy <= 1; ++dy)
          for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t nx = px + dx, ny = py + dy;
            if (nx < NotesLeft || ny < 0 || nx >= image.width || ny >= image.height) continue;
            if (seen[ny * image.width + nx] || alphaAt(image, nx, ny) <= AlphaCut) continue;
            seen[ny * image.width + nx] = 1;
            stack.push_back({nx, ny});
          }
      }
      peaks.push_back(peak);
    }
  return peaks;
}

TEST(FigurePictures, TheNotesComeAndGoOpaque) {
  openPictureFonts();
  int32_t notesSeen = 0;
  for (int32_t frame = 0; frame < Images8ImageCount; ++frame) {
    SCOPED_TRACE(frame);
    const RgbaImage image = drawFigureFrame(frame, Images8Runs[0].width, Images8Runs[0].height);
    for (int32_t peak : blobPeaksRightOfCat(image)) {
      EXPECT_GE(peak, NearlyOpaque) << "a translucent note or a fleck of one";
      ++notesSeen;
    }
  }
  EXPECT_GT(notesSeen, Images8ImageCount) << "the notes drift right of the cat";
}

}  // namespace
